// SPDX-License-Identifier: GPL-3.0-or-later
#include "f_about.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>

namespace fuelkart {

namespace {

// Builds a small non-modal window of fixed size with a title, two pictures and two read-only text
// boxes, and hides it when it stops being the active window. The constructor creates and places
// the children, then FormCreate() fills in the texts. Hiding does not destroy the window, so its
// owner can show the same object again.
QPlainTextEdit* make_memo(QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    // With both scroll bars off, a text has to fit the size its box is given below.
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    memo->document()->setDocumentMargin(2);
    // Borderless on the window colour: it reads as plain text of the window.
    QPalette pal = memo->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Window));
    memo->setPalette(pal);
    memo->viewport()->setAutoFillBackground(false);
    return memo;
}

} // namespace

TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    // The children are placed by fixed pixel positions without a layout, so the window must not
    // change size.
    setFixedSize(400, 250);
    setModal(false);

    Label1 = new QLabel(QStringLiteral("Fuelkart"), this);
    QFont title = Label1->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 2.0);
    Label1->setFont(title);
    Label1->setGeometry(152, 8, 240, 40);

    Image1 = new QLabel(this);
    Image1->setPixmap(QPixmap(QStringLiteral(":/fuelkart/about_map.png")));
    Image1->setGeometry(12, 12, 128, 128);

    Image2 = new QLabel(this);
    Image2->setPixmap(QPixmap(QStringLiteral(":/fuelkart/about_tank.png")));
    // Set 12 pixels from the right and bottom edges: x = 400 - 96 - 12 = 292, y = 250 - 58 - 12 =
    // 180.
    Image2->setGeometry(400 - 96 - 12, 250 - 58 - 12, 96, 58);

    Memo1 = make_memo(this);
    Memo1->setGeometry(148, 48, 248, 110);
    Memo2 = make_memo(this);
    // The width of 280 ends the text at x = 288, which leaves 4 pixels before the picture at 292.
    Memo2->setGeometry(8, 160, 400 - 96 - 12 - 8 - 4, 250 - 160 - 4);
    // Comes last because it writes into both text boxes, which must exist by then.
    FormCreate();
}

void TAboutForm::FormCreate() {
    // Clearing first keeps the lines from doubling should this be called again.
    Memo1->clear();
    Memo2->clear();
    setWindowTitle(QStringLiteral("Fuelkart - о программе"));
    Memo1->appendPlainText(QStringLiteral("Версия: v. 0.4.1"));
    Memo1->appendPlainText(QStringLiteral("Дата сборки: 2019/01/02"));
    Memo1->appendPlainText(QStringLiteral("Авторы: команда Fuelkart"));
    Memo1->appendPlainText(QStringLiteral("Основано на макросе для настройки ГБО 4 поколения:"));
    Memo1->appendPlainText(QStringLiteral("опубликован на форумах по настройке ГБО"));
    Memo2->appendPlainText(QStringLiteral(
        "Программа предназначена для расчёта карты коэффициентов газовых контроллеров."));
    Memo2->appendPlainText(
        QStringLiteral("Более подробная информация об использовании программы в файле readme.txt"));
    for (QPlainTextEdit* memo : {Memo1, Memo2}) {
        memo->moveCursor(QTextCursor::Start); // appending left them scrolled to the end
    }
}

void TAboutForm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The event comes on gaining as well as on losing activation, so the state is checked. The
    // visibility test skips the change that hiding the window itself can cause.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) {
        hide(); // FormDeactivate
    }
}

} // namespace fuelkart
