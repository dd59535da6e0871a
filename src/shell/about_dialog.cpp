// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_dialog.h"

#include "core/version.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace fuelkart {

namespace {

// Builds the About window once in the constructor and refills its caption, memos and tooltip
// whenever the language changes. The constructor makes the labels, the two read-only memos and the
// close button; it calls create_widgets only after both memos exist, because that method writes
// into them. changeEvent calls create_widgets again on a language change and also hides the window
// when it stops being the active one. Hiding leaves the object and its widgets in place, so the
// same window can be shown again.
QPlainTextEdit* make_memo(QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With both scroll bars off, a long line has to wrap at the memo's width or its end would be
    // out of view.
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // setReadOnly sets interaction flags of its own, so this call has to come after it.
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

// The picture of a map beside the title and the version; what the program is for below,
// with the tank; the close button at the bottom. The memos are as tall as their lines.
AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    // Non-modal, so the user can go back to the main window; that loss of activation is what
    // changeEvent waits for.
    setModal(false);

    ui_.title_label = new QLabel(QStringLiteral("Fuelkart"), this);
    QFont title = ui_.title_label->font();
    title.setBold(true);
    // Twice the label's own size, so the title follows the desktop font: 9 pt gives 18 pt.
    title.setPointSizeF(title.pointSizeF() * 2.0);
    ui_.title_label->setFont(title);

    ui_.map_image = new QLabel(this);
    ui_.map_image->setPixmap(QPixmap(QStringLiteral(":/fuelkart/about_map.png")));
    ui_.map_image->setFixedSize(ui_.map_image->pixmap().size());
    ui_.tank_image = new QLabel(this);
    ui_.tank_image->setPixmap(QPixmap(QStringLiteral(":/fuelkart/about_tank.png")));
    ui_.tank_image->setFixedSize(ui_.tank_image->pixmap().size());

    ui_.version_memo = make_memo(this);
    ui_.purpose_memo = make_memo(this);
    create_widgets();
    const QFontMetrics fm(font());
    // Six line heights for the five lines appended, which leaves one for a line that wraps.
    ui_.version_memo->setMinimumSize(fm.horizontalAdvance(QString(44, QLatin1Char('x'))),
                                     6 * fm.lineSpacing());
    // Two paragraphs go in here, so four line heights let each wrap once.
    ui_.purpose_memo->setMinimumSize(fm.horizontalAdvance(QString(40, QLatin1Char('x'))),
                                     4 * fm.lineSpacing());
    ui_.close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    ui_.close->button(QDialogButtonBox::Close)
        ->setText(QCoreApplication::translate("Window", "Закрыть"));
    // The Close button has the reject role, so its click arrives as rejected.
    connect(ui_.close, &QDialogButtonBox::rejected, this, &QDialog::hide);

    auto* text = new QVBoxLayout;
    text->addWidget(ui_.title_label);
    text->addWidget(ui_.version_memo, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(ui_.map_image, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ui_.purpose_memo, 1);
    bottom->addWidget(ui_.tank_image, 0, Qt::AlignBottom);
    // Given the dialog as parent, this layout becomes the dialog's own; the others are made
    // without a parent and taken over by addLayout.
    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addLayout(bottom, 1);
    page->addWidget(ui_.close);
}

// Clears both memos first, because appendPlainText adds to what is there and a second call would
// double the lines. Each string is looked up at the call, so it comes out in the language
// installed at that moment.
void AboutDialog::create_widgets() {
    ui_.version_memo->clear();
    ui_.purpose_memo->clear();
    setWindowTitle(QCoreApplication::translate("Window", "Fuelkart - о программе"));
    ui_.version_memo->appendPlainText(QCoreApplication::translate("Window", "Версия: v. ") +
                                      QStringLiteral(FUELKART_VERSION));
    ui_.version_memo->appendPlainText(QCoreApplication::translate("Window", "Дата сборки: ") +
                                      QStringLiteral(FUELKART_BUILD_DATE));
    ui_.version_memo->appendPlainText(
        QCoreApplication::translate("Window", "Авторы: команда Fuelkart"));
    ui_.version_memo->appendPlainText(QCoreApplication::translate(
        "Window", "Основано на макросе для настройки ГБО 4 поколения:"));
    ui_.version_memo->appendPlainText(
        QCoreApplication::translate("Window", "опубликован на форумах по настройке ГБО"));
    ui_.purpose_memo->appendPlainText(QCoreApplication::translate(
        "Window", "Программа предназначена для расчёта карты коэффициентов газовых контроллеров."));
    ui_.purpose_memo->appendPlainText(QCoreApplication::translate(
        "Window", "Более подробная информация об использовании программы в файле readme.txt"));
    // The file named above is installed with the documentation and opened from the menu.
    ui_.purpose_memo->setToolTip(QCoreApplication::translate(
        "Window", "readme.txt открывается из меню «Справка» > «Руководство» (F1)."));
    for (QPlainTextEdit* memo : {ui_.version_memo, ui_.purpose_memo}) {
        memo->moveCursor(QTextCursor::Start); // appending left them scrolled to the end
    }
}

void AboutDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        create_widgets(); // its texts in the language chosen now
    }
    // ActivationChange comes on gaining and on losing activation, and isActiveWindow tells them
    // apart; isVisible skips a dialog already hidden by its button.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) {
        hide(); // like the fill dialog, it goes when the user turns elsewhere
    }
}

} // namespace fuelkart
