// SPDX-License-Identifier: GPL-3.0-or-later
// The fill dialog: writes injection-time points from a minimum, a maximum and a step.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace fuelkart {

struct Session;
namespace test {
struct ShellAccess;
}

struct FillPointsWidgets {
    QLineEdit *min_edit = nullptr, *max_edit = nullptr, *step_edit = nullptr; // ms
    QPushButton *fill_button = nullptr, *cancel_button = nullptr;
};

class FillPointsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit FillPointsDialog(Session& session, QWidget* parent = nullptr);

    // Locked with the main window's inputs during a run.
    void set_fill_enabled(bool enabled);

    // While held, losing the focus does not hide the dialog: shown at start-up, it is
    // mapped before the main window, and the window manager then gives the main window
    // the focus, which is no choice of the user's.
    void hold_open(bool held);

    void fill();
    void cancel();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    friend struct test::ShellAccess;

    void create_widgets();
    void hide_unless_held();

    FillPointsWidgets ui_;
    Session& session_;
    bool in_message_box_ = false;
    bool held_ = false;
};

} // namespace fuelkart
