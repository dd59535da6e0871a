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

struct ZvvWidgets {
    QLineEdit *min_edit = nullptr, *max_edit = nullptr, *step_edit = nullptr; // ms
    QPushButton *fill_button = nullptr, *cancel_button = nullptr;
};

class TZVVForm : public QDialog {
    Q_OBJECT
  public:
    explicit TZVVForm(Session& session, QWidget* parent = nullptr);

    // Locked with the main window's inputs during a run.
    void set_fill_enabled(bool enabled);

    void fill_buttonClick();
    void cancel_buttonClick();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    friend struct test::ShellAccess;

    void FormCreate();
    void FormDeactivate();

    ZvvWidgets ui_;
    Session& session_;
    bool in_message_box_ = false;
};

} // namespace fuelkart
