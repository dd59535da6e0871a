// SPDX-License-Identifier: GPL-3.0-or-later
#include "map_output.h"

#include "core/session.h"
#include "dialog_hooks.h"
#include "output/print_map.h"
#include "output/text_export.h"
#include "qtprint/qt_print.h"
#include "table_save.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

namespace fuelkart {

// Asks the user for a target, runs the text export or the print of the correction map, and shows a
// failed outcome in an error box. The questions go through a hook if one is set, otherwise through
// a Qt dialog. An Outcome that is neither failed nor ok passes without a message. The printer and
// the last export name stay in the object, so later calls start from earlier choices. Session and
// hooks are held by reference and must outlive it.
MapOutput::MapOutput(Session& session, const DialogHooks& hooks, QWidget* window)
    : session_(session), hooks_(hooks), window_(window) {}

// Defaulted here because the header just forward-declares QPrinter, and unique_ptr needs the
// complete type to delete it.
MapOutput::~MapOutput() = default;

QFileDialog* MapOutput::make_save_dialog() {
    auto* dlg = new QFileDialog(
        window_, QCoreApplication::translate("Window", "Экспорт данных в текстовый файл"));
    dlg->setAcceptMode(QFileDialog::AcceptSave);
    dlg->setFileMode(QFileDialog::AnyFile);
    // The export asks its own question before replacing a file.
    dlg->setOption(QFileDialog::DontConfirmOverwrite);
    dlg->setNameFilters({QCoreApplication::translate("Window", "Текст с табуляцией (*.txt)")});
    dlg->setDefaultSuffix(QStringLiteral("txt"));
    start_save_dialog(session_, *dlg,
                      last_export_name_.isEmpty()
                          ? QCoreApplication::translate("Window", "карта_изменений.txt")
                          : QFileInfo(last_export_name_).fileName());
    return dlg;
}

void MapOutput::export_text() {
    QString name;
    if (hooks_.save_file) {
        name = hooks_.save_file();
    } else {
        QFileDialog* dlg = make_save_dialog();
        name = chosen_file(hooks_, *dlg);
        // The dialog is a child of the window, so without this each export would leave one more
        // alive until the window goes.
        dlg->deleteLater();
    }
    if (name.isEmpty()) {
        return;
    }
    // Set before the export runs, so the name is offered again even after a failed or declined
    // export.
    last_export_name_ = name;
    const Outcome result = fuelkart::export_text_confirming_replace(session_, name.toStdString());
    if (result.is_failed()) {
        show_failure(result.reason());
    } else if (result.ok()) {
        note_output(session_, name);
    }
}

void MapOutput::print(bool colour) {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    QPrinter& printer = *printer_;
    QtPrintTarget target(
        printer,
        [this, &printer] {
            if (hooks_.print_dialog) {
                return hooks_.print_dialog(printer);
            }
            QPrintDialog dlg(&printer, window_);
            return dlg.exec() == QDialog::Accepted;
        },
        session_.language);
    const Outcome result = fuelkart::print_map(session_, colour, target, PrintLayout::readable);
    if (result.is_failed()) {
        show_failure(result.reason());
    }
}

void MapOutput::show_failure(const std::string& text) {
    session_.ui->message_box("Fuelkart", text, MsgIcon::error, MsgButtons::ok);
}

} // namespace fuelkart
