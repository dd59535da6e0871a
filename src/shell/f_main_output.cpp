// SPDX-License-Identifier: GPL-3.0-or-later
// The output menu: text export and printing of the correction map.
#include "f_main.h"
#include "output/print_map.h"
#include "output/text_export.h"
#include "qtprint/qt_print.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace fuelkart {

QFileDialog* TMainForm::make_save_dialog() {
    auto* dlg = new QFileDialog(this, QStringLiteral("Экспорт данных в текстовый файл"));
    dlg->setAcceptMode(QFileDialog::AcceptSave);
    dlg->setFileMode(QFileDialog::AnyFile);
    // The export asks its own question before replacing a file.
    dlg->setOption(QFileDialog::DontConfirmOverwrite);
    // No filter and no default extension: the name is used as the user typed it.
    dlg->setNameFilters({});
    dlg->setDefaultSuffix(QString());
    if (!last_export_name_.isEmpty()) {
        dlg->selectFile(last_export_name_);
    }
    return dlg;
}

void TMainForm::em_textClick() {
    QString name;
    if (save_file_handler) {
        name = save_file_handler();
    } else {
        QFileDialog* dlg = make_save_dialog();
        if (dlg->exec() == QDialog::Accepted && !dlg->selectedFiles().isEmpty()) {
            name = dlg->selectedFiles().front();
        }
        dlg->deleteLater();
    }
    if (name.isEmpty()) {
        return;
    }
    last_export_name_ = name;
    const Outcome result = fuelkart::export_text_confirming_replace(session_, name.toStdString());
    if (result.is_failed()) {
        show_failure(result.reason());
    }
}

void TMainForm::em_printClick() {
    print_map(false);
}

void TMainForm::em_printcClick() {
    print_map(true);
}

void TMainForm::print_map(bool colour) {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    QPrinter& printer = *printer_;
    QtPrintTarget target(printer, [this, &printer] {
        if (print_dialog_handler) {
            return print_dialog_handler(printer);
        }
        QPrintDialog dlg(&printer, this);
        return dlg.exec() == QDialog::Accepted;
    });
    const Outcome result = fuelkart::print_map(session_, colour, target);
    if (result.is_failed()) {
        show_failure(result.reason());
    }
}

} // namespace fuelkart
