// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_save.h"

#include "core/session.h"
#include "dialog_hooks.h"
#include "methods/cell_interval.h"
#include "output/run_report.h"
#include "table_save.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace fuelkart {

// Runs the save dialog and, once a name is chosen, works through the session in order: intervals,
// report, then an error box or a note of the output.
void save_report_as(Session& s, const DialogHooks& hooks, QWidget* parent) {
    QFileDialog dlg(parent, QCoreApplication::translate("Window", "Сохранить отчёт"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilters({QCoreApplication::translate("Window", "Отчёт JSON (*.json)")});
    dlg.setDefaultSuffix(QStringLiteral("json"));
    start_save_dialog(s, dlg, QCoreApplication::translate("Window", "отчёт.json"));
    const QString name = chosen_file(hooks, dlg);
    if (name.isEmpty()) {
        return;
    }
    // Left until a name is chosen, so that cancelling costs no work.
    ensure_intervals(s);
    const Outcome res = save_report(s, name.toStdString());
    // An outcome that is neither failed nor ok passes silently, without a message or a note.
    if (res.is_failed()) {
        s.ui->message_box("Fuelkart", res.reason(), MsgIcon::error, MsgButtons::ok);
    } else if (res.ok()) {
        note_output(s, name);
    }
}

} // namespace fuelkart
