// SPDX-License-Identifier: GPL-3.0-or-later
// The fill dialog: writes injection-time points from a minimum, a maximum and a step.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace fuelkart {

struct Session;

class TZVVForm : public QDialog {
    Q_OBJECT
  public:
    explicit TZVVForm(Session& session, QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr; // minimum
    QLineEdit* Edit2 = nullptr; // maximum
    QLineEdit* Edit3 = nullptr; // step
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    void Button1Click();
    void Button2Click();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void FormCreate();
    void FormDeactivate();

    Session& session_;
    bool in_message_box_ = false;
};

} // namespace fuelkart
