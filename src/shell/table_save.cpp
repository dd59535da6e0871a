// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_save.h"

#include "core/session.h"
#include "dialog_hooks.h"
#include "qt_text.h"
#include "qtprint/map_png.h"

#include <QFileDialog>

namespace fuelkart {

// Asks where and in which format to save a result table, then hands the work to the CSV or PNG
// writer. A filter's place in the list carries meaning: save_table() picks the first filter by the
// number of the remembered CSV format and tells the chosen format by its index, with PNG at 2.
QStringList table_save_filters(bool with_png) {
    QStringList f{QStringLiteral("CSV: разделитель «;», десятичная запятая (*.csv)"),
                  QStringLiteral("CSV: разделитель «,», десятичная точка (*.csv)")};
    if (with_png) {
        f << QStringLiteral("Рисунок PNG карты изменений (*.png)");
    }
    return f;
}

void save_table(Session& s, const DialogHooks& hooks, QWidget* parent, const NamedTable& table,
                bool with_png) {
    QFileDialog dlg(parent, QStringLiteral("Сохранить: ") + qs(table.caption));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = table_save_filters(with_png);
    dlg.setNameFilters(filters);
    dlg.selectNameFilter(filters[static_cast<int>(s.map_output.csv_format)]);
    dlg.setDefaultSuffix(QStringLiteral("csv"));
    QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&dlg, filters](const QString& f) {
        // Without PNG the list has two entries; value(2) then gives an empty string, where an
        // index of 2 would be out of range.
        dlg.setDefaultSuffix(f == filters.value(2) ? QStringLiteral("png") : QStringLiteral("csv"));
    });
    QString name;
    if (hooks.file_dialog) {
        name = hooks.file_dialog(dlg);
    } else if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) {
        name = dlg.selectedFiles().front();
    }
    if (name.isEmpty()) {
        return;
    }
    const int chosen = static_cast<int>(filters.indexOf(dlg.selectedNameFilter()));
    Outcome res = Outcome::cancelled();
    if (chosen == 2) {
        // The image is made from the session and not from `table`, so `with_png` belongs to the
        // correction map alone.
        res = save_map_png(s, name.toStdString());
    } else {
        // Remembered before writing, so the choice stays for the next dialog even if the save
        // fails.
        s.map_output.csv_format = chosen == 1 ? CsvFormat::comma : CsvFormat::semicolon;
        res = save_table_csv(s, *table.table, s.map_output.csv_format, name.toStdString());
    }
    if (res.is_failed()) {
        s.ui->message_box("Fuelkart", res.reason(), MsgIcon::error, MsgButtons::ok);
    }
}

} // namespace fuelkart
