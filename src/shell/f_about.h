// SPDX-License-Identifier: GPL-3.0-or-later
// The About window: shown without blocking, hidden again when it loses the focus.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace fuelkart {

class TAboutForm : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutForm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void FormCreate();
};

} // namespace fuelkart
