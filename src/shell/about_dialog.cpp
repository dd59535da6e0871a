// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_dialog.h"

#include "core/version.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>

namespace fuelkart {

namespace {

QPlainTextEdit* make_memo(QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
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

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setFixedSize(400, 250);
    setModal(false);

    ui_.title_label = new QLabel(QStringLiteral("Fuelkart"), this);
    QFont title = ui_.title_label->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 2.0);
    ui_.title_label->setFont(title);
    ui_.title_label->setGeometry(152, 8, 240, 40);

    ui_.map_image = new QLabel(this);
    ui_.map_image->setPixmap(QPixmap(QStringLiteral(":/fuelkart/about_map.png")));
    ui_.map_image->setGeometry(12, 12, 128, 128);

    ui_.tank_image = new QLabel(this);
    ui_.tank_image->setPixmap(QPixmap(QStringLiteral(":/fuelkart/about_tank.png")));
    ui_.tank_image->setGeometry(400 - 96 - 12, 250 - 58 - 12, 96, 58);

    ui_.version_memo = make_memo(this);
    ui_.version_memo->setGeometry(148, 48, 248, 110);
    ui_.purpose_memo = make_memo(this);
    ui_.purpose_memo->setGeometry(8, 160, 400 - 96 - 12 - 8 - 4, 250 - 160 - 4);
    create_widgets();
}

void AboutDialog::create_widgets() {
    ui_.version_memo->clear();
    ui_.purpose_memo->clear();
    setWindowTitle(QStringLiteral("Fuelkart - о программе"));
    ui_.version_memo->appendPlainText(QStringLiteral("Версия: v. " FUELKART_VERSION));
    ui_.version_memo->appendPlainText(QStringLiteral("Дата сборки: " FUELKART_BUILD_DATE));
    ui_.version_memo->appendPlainText(QStringLiteral("Авторы: команда Fuelkart"));
    ui_.version_memo->appendPlainText(
        QStringLiteral("Основано на макросе для настройки ГБО 4 поколения:"));
    ui_.version_memo->appendPlainText(QStringLiteral("опубликован на форумах по настройке ГБО"));
    ui_.purpose_memo->appendPlainText(QStringLiteral(
        "Программа предназначена для расчёта карты коэффициентов газовых контроллеров."));
    ui_.purpose_memo->appendPlainText(
        QStringLiteral("Более подробная информация об использовании программы в файле readme.txt"));
    // The file named above is installed with the documentation and opened from the menu.
    ui_.purpose_memo->setToolTip(
        QStringLiteral("readme.txt открывается из меню «Справка» > «Руководство» (F1)."));
    for (QPlainTextEdit* memo : {ui_.version_memo, ui_.purpose_memo}) {
        memo->moveCursor(QTextCursor::Start); // appending left them scrolled to the end
    }
}

void AboutDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) {
        hide(); // like the fill dialog, it goes when the user turns elsewhere
    }
}

} // namespace fuelkart
