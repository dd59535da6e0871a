// SPDX-License-Identifier: GPL-3.0-or-later
#include "fill_points_dialog.h"

#include "core/axes.h"
#include "core/session.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fuelkart {

// Offers a minimum, a maximum and a step, and has fill_points() turn them into the injection lines
// of the session. The constructor builds the widgets and then sets the starting texts; fill()
// either reports bad input and stays open, or stores the lines, notifies the interface and hides.
// Losing the focus also hides the dialog, unless one of two flags forbids it: held_, set from
// outside, or in_message_box_, set around the dialog's own error box.
FillPointsDialog::FillPointsDialog(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setWindowTitle(QCoreApplication::translate("Window", "Время впрыска"));
    setModal(false);

    auto* grid = new QGridLayout;
    ui_.min_edit = new QLineEdit(this);
    ui_.max_edit = new QLineEdit(this);
    ui_.step_edit = new QLineEdit(this);
    const QString captions[] = {QCoreApplication::translate("Window", "Минимум"),
                                QCoreApplication::translate("Window", "Максимум"),
                                QCoreApplication::translate("Window", "Шаг")};
    QLineEdit* edits[] = {ui_.min_edit, ui_.max_edit, ui_.step_edit};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(captions[i], this), 0, i);
        edits[i]->setMinimumWidth(72);
        grid->addWidget(edits[i], 1, i);
    }

    ui_.fill_button = new QPushButton(QCoreApplication::translate("Window", "Заполнить"), this);
    ui_.cancel_button = new QPushButton(QCoreApplication::translate("Window", "Отмена"), this);
    // Enter in one of the fields presses this button.
    ui_.fill_button->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ui_.fill_button);
    buttons->addWidget(ui_.cancel_button);

    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(buttons);
    // Holds the dialog at the size its layout asks for, so the user cannot resize it.
    top->setSizeConstraint(QLayout::SetFixedSize);

    // QDialog already maps Escape to reject(); that is "Отмена" here.
    connect(ui_.fill_button, &QPushButton::clicked, this, &FillPointsDialog::fill);
    connect(ui_.cancel_button, &QPushButton::clicked, this, &FillPointsDialog::cancel);
    connect(this, &QDialog::rejected, this, &FillPointsDialog::cancel);
    // Has to come after the fields are made, as it writes into them.
    create_widgets();
}

void FillPointsDialog::set_fill_enabled(bool enabled) {
    // Greys out the button only; fill() tests session_.running itself, so a direct call during a
    // run does nothing either.
    ui_.fill_button->setEnabled(enabled);
}

void FillPointsDialog::hold_open(bool held) {
    held_ = held;
}

void FillPointsDialog::create_widgets() {
    // Starting values only: with ',' as the separator the step reads "0,5", with '.' it reads
    // "0.5". The separator is read once, at construction.
    ui_.min_edit->setText(QStringLiteral("2"));
    ui_.max_edit->setText(QStringLiteral("14"));
    // In the separator of the run's numbers, as the points it writes.
    ui_.step_edit->setText(QStringLiteral("0") + QLatin1Char(session_.decimal_separator) +
                           QStringLiteral("5"));
}

void FillPointsDialog::fill() {
    if (session_.running) {
        return; // the points feed the run in progress
    }
    const FillResult res =
        fill_points(ui_.min_edit->text().toStdString(), ui_.max_edit->text().toStdString(),
                    ui_.step_edit->text().toStdString(), session_.decimal_separator);
    if (!res.ok) {
        // Our own box takes the focus; that must not count as leaving the dialog.
        in_message_box_ = true;
        session_.ui->message_box(
            QCoreApplication::translate("Window", "Ошибка").toStdString(),
            QCoreApplication::translate("Window", "Ошибка исходных данных!").toStdString(),
            MsgIcon::error, MsgButtons::ok);
        in_message_box_ = false;
        // The dialog stays open with the texts as typed, and the session's lines are untouched.
        return;
    }
    ui_.min_edit->setText(QString::fromStdString(res.min_text));
    ui_.max_edit->setText(QString::fromStdString(res.max_text));
    ui_.step_edit->setText(QString::fromStdString(res.step_text));
    // Must precede controls_changed(), which announces the new lines.
    session_.controls.injection_lines = res.lines;
    session_.ui->controls_changed();
    hide();
}

void FillPointsDialog::cancel() {
    hide();
}

void FillPointsDialog::hide_unless_held() {
    // Tests only the message box flag and visibility; held_ is tested by changeEvent() before the
    // call.
    if (!in_message_box_ && isVisible()) {
        hide();
    }
}

void FillPointsDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !held_) {
        hide_unless_held();
    }
}

} // namespace fuelkart
