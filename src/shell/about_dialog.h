// SPDX-License-Identifier: GPL-3.0-or-later
// The About window: shown without blocking, hidden again when it loses the focus or
// by its close button.
#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;

namespace fuelkart {

namespace test {
struct ShellAccess;
}

struct AboutWidgets {
    QLabel* title_label = nullptr;
    QLabel *map_image = nullptr, *tank_image = nullptr;
    QPlainTextEdit* version_memo = nullptr; // version, build date, authors, origin
    QPlainTextEdit* purpose_memo = nullptr; // what the program is for
    QDialogButtonBox* close = nullptr;
};

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    friend struct test::ShellAccess;

    void create_widgets();

    AboutWidgets ui_;
};

} // namespace fuelkart
