// SPDX-License-Identifier: GPL-3.0-or-later
#include "f_zvv.h"

#include "core/axes.h"
#include "core/session.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fuelkart {

// Builds a small modeless dialog with three number fields and turns them into the session's
// injection-time lines. Filling hands the three texts to fill_points(): refused input raises a
// message box and leaves the dialog open, while an accepted result goes into the session's
// controls, is announced through session_.ui and ends in hide(). Cancelling or losing the focus
// only hides the dialog, so the same object, with its texts, serves the next showing.
TZVVForm::TZVVForm(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setWindowTitle(QStringLiteral("Время впрыска"));
    setModal(false);

    auto* grid = new QGridLayout;
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    const QString captions[] = {QStringLiteral("Минимум"), QStringLiteral("Максимум"),
                                QStringLiteral("Шаг")};
    // Kept in the order of the captions, as the loop pairs them by index: edits[2] stands under
    // "Шаг" in column 2.
    QLineEdit* edits[] = {Edit1, Edit2, Edit3};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(captions[i], this), 0, i);
        edits[i]->setMinimumWidth(72);
        grid->addWidget(edits[i], 1, i);
    }

    Button1 = new QPushButton(QStringLiteral("Заполнить"), this);
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button1->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);

    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(buttons);
    top->setSizeConstraint(QLayout::SetFixedSize);

    // QDialog already maps Escape to reject(); that is "Отмена" here.
    connect(Button1, &QPushButton::clicked, this, &TZVVForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TZVVForm::Button2Click);
    // reject() has already hidden the dialog when this signal arrives, so the second hide()
    // changes nothing.
    connect(this, &QDialog::rejected, this, &TZVVForm::Button2Click);
    FormCreate();
}

void TZVVForm::FormCreate() {
    Edit1->setText(QStringLiteral("2"));
    Edit2->setText(QStringLiteral("14"));
    Edit3->setText(QStringLiteral("0,5"));
}

void TZVVForm::Button1Click() {
    if (session_.running) {
        return; // the points feed the run in progress
    }
    const FillResult res = fill_points(Edit1->text().toStdString(), Edit2->text().toStdString(),
                                       Edit3->text().toStdString(), session_.decimal_separator);
    if (!res.ok) {
        // Our own box takes the focus; that must not count as leaving the dialog.
        in_message_box_ = true;
        session_.ui->message_box("Ошибка", "Ошибка исходных данных!", MsgIcon::error,
                                 MsgButtons::ok);
        // Cleared only after the call returns, so a focus change during it finds the flag set in
        // FormDeactivate().
        in_message_box_ = false;
        return;
    }
    Edit1->setText(QString::fromStdString(res.min_text));
    Edit2->setText(QString::fromStdString(res.max_text));
    Edit3->setText(QString::fromStdString(res.step_text));
    // Stored before controls_changed(), so that whatever the call refreshes finds the new lines.
    session_.controls.l_vprysk = res.lines;
    session_.ui->controls_changed();
    hide();
}

void TZVVForm::Button2Click() {
    hide();
}

void TZVVForm::FormDeactivate() {
    if (!in_message_box_ && isVisible()) {
        hide();
    }
}

void TZVVForm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The event comes on gaining the focus as well; the second test leaves only the loss.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        FormDeactivate();
    }
}

} // namespace fuelkart
