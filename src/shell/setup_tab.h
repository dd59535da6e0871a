// SPDX-License-Identifier: GPL-3.0-or-later
// The set-up tab: the method, the trip files, the axes, the windows around a point and,
// for the two-controller method, the engine-computer trims and the sync chart, on
// layouts that follow the window's size.
#pragma once

#include <QWidget>

#include <array>

class QBoxLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace fuelkart {

class SyncChart;
class TripFileList;

// The tab's controls. The names of the controls that feed a run match the fields of
// SetupControls they are bound to.
struct SetupWidgets {
    QLabel* method_label = nullptr;
    QComboBox* method_choice = nullptr;

    QLabel* files_label = nullptr;
    TripFileList* files_list = nullptr;
    // The two-controller method shows its detected files here instead of the list.
    QLabel *gas_file = nullptr, *ecu_file = nullptr;
    QPushButton *open_button = nullptr, *clear_button = nullptr;

    QLabel* injection_label = nullptr;
    QComboBox* injection_preset = nullptr;
    QPlainTextEdit* injection_lines = nullptr;

    QLabel *rpm_label = nullptr, *rpm_from_label = nullptr, *rpm_to_label = nullptr,
           *rpm_every_label = nullptr;
    QLineEdit *rpm_from = nullptr, *rpm_to = nullptr, *rpm_every = nullptr;

    // The windows around a point: the *_minus edits below it, the *_plus edits above it.
    QGroupBox* windows_group = nullptr;
    QLineEdit *injection_minus = nullptr, *injection_plus = nullptr;
    QLineEdit *rpm_minus = nullptr, *rpm_plus = nullptr;
    QLineEdit *map_minus = nullptr, *map_plus = nullptr;

    QPushButton* start_button = nullptr;
    // The factors K and B of the fit between the two controllers' RPM readings.
    QLabel *sync_k_label = nullptr, *sync_b_label = nullptr;
    QLineEdit *sync_k_text = nullptr, *sync_b_text = nullptr;

    QGroupBox* ecu_group = nullptr;
    QLabel *ltft_label = nullptr, *stft_label = nullptr;
    QComboBox *ltft_list = nullptr, *stft_list = nullptr;
    SyncChart* sync_chart = nullptr;
};

class SetupTab : public QWidget {
    Q_OBJECT
  public:
    explicit SetupTab(QWidget* parent = nullptr);

    const SetupWidgets& widgets() const { return w_; }

    // The captions the window sets again when it is first shown.
    void set_captions();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void set_tooltips();

    void create_windows_group();
    void create_ecu_group();

    SetupWidgets w_;
    QBoxLayout *rows_ = nullptr, *lower_ = nullptr;
    // The windows group's column headings and row labels.
    std::array<QLabel*, 3> window_heads_{};
    QLabel *row_minus_ = nullptr, *row_plus_ = nullptr;
};

} // namespace fuelkart
