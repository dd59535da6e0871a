// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_save.h"

#include "core/session.h"
#include "dialog_hooks.h"
#include "qt_text.h"
#include "qtprint/map_png.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include <iterator>

namespace fuelkart {

namespace {

// The filter of the PNG image, after those of the CSV formats.
constexpr int png_filter = static_cast<int>(std::size(csv_formats));

} // namespace

// The position in this list is what save_table reads the format from, so a new CSV format needs
// its filter at the same place here as in csv_formats, with PNG staying last.
QStringList table_save_filters(bool with_png) {
    // One per CSV format, in the order of csv_formats.
    QStringList f{
        QCoreApplication::translate("Window", "CSV: разделитель «;», десятичная запятая (*.csv)"),
        QCoreApplication::translate("Window", "CSV: разделитель «,», десятичная точка (*.csv)"),
        QCoreApplication::translate("Window",
                                    "CSV для Excel в Windows: «;», десятичная запятая, UTF-8 с BOM "
                                    "(*.csv)")};
    if (with_png) {
        f << QCoreApplication::translate("Window", "Рисунок PNG карты изменений (*.png)");
    }
    return f;
}

// A hook replaces showing the dialog, so the suffix rule is repeated for it: with the suffix
// "csv", "map" becomes "map.csv" while "map.v2" stays. Only the file name is searched for a dot,
// so one in a folder's name does not count.
QString chosen_file(const DialogHooks& hooks, QFileDialog& dlg) {
    if (hooks.file_dialog) {
        QString name = hooks.file_dialog(dlg);
        // As the dialog does: a name without a dot gets the default suffix.
        if (!name.isEmpty() && dlg.acceptMode() == QFileDialog::AcceptSave &&
            !dlg.defaultSuffix().isEmpty() && !QFileInfo(name).fileName().contains(u'.')) {
            name += u'.' + dlg.defaultSuffix();
        }
        return name;
    }
    return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()
               ? dlg.selectedFiles().front()
               : QString();
}

void start_save_dialog(const Session& s, QFileDialog& dlg, const QString& name,
                       const QString& fallback_folder) {
    const QString last = QString::fromStdString(s.last_output_folder);
    // The remembered folder may have been removed since, hence the check that it exists. If the
    // fallback is empty too, the dialog keeps its own starting folder.
    const QString folder = !last.isEmpty() && QDir(last).exists() ? last : fallback_folder;
    if (!folder.isEmpty()) {
        dlg.setDirectory(folder);
    }
    dlg.selectFile(name);
}

void note_output(Session& s, const QString& written) {
    s.last_output_folder = QFileInfo(written).absolutePath().toStdString();
}

void save_table(Session& s, const DialogHooks& hooks, QWidget* parent, const NamedTable& table,
                bool with_png) {
    QFileDialog dlg(parent,
                    QCoreApplication::translate("Window", "Сохранить: ") + qs(table.caption));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = table_save_filters(with_png);
    dlg.setNameFilters(filters);
    // Using the format's value as an index relies on the enum's values following the order of the
    // filters.
    dlg.selectNameFilter(filters[static_cast<int>(s.map_output.csv_format)]);
    dlg.setDefaultSuffix(QStringLiteral("csv"));
    // The table's caption as the name, without the characters file systems refuse.
    QString suggested = qs(table.caption);
    // Each refused character becomes an underscore: "a/b: c" gives "a_b_ c".
    suggested.replace(QRegularExpression(QStringLiteral(R"([\\/:*?"<>|])")), QStringLiteral("_"));
    start_save_dialog(s, dlg, suggested + QStringLiteral(".csv"));
    // Keeps the suffix in step with the filter. Without PNG the list has no entry at png_filter,
    // and value() then gives an empty string, which matches no real filter.
    QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&dlg, filters](const QString& f) {
        dlg.setDefaultSuffix(f == filters.value(png_filter) ? QStringLiteral("png")
                                                            : QStringLiteral("csv"));
    });
    const QString name = chosen_file(hooks, dlg);
    if (name.isEmpty()) {
        return;
    }
    // A filter that is not in the list gives -1, which ends in the semicolon format below.
    const int chosen = static_cast<int>(filters.indexOf(dlg.selectedNameFilter()));
    Outcome res = Outcome::cancelled();
    if (chosen == png_filter) {
        // The image is made from the session, not from `table`, so with_png suits only the table
        // that the image shows.
        res = save_map_png(s, name.toStdString());
    } else {
        // The choice is stored before writing, so the next dialog starts on it even if this write
        // fails. Saving a PNG leaves it unchanged.
        s.map_output.csv_format = chosen >= 0 && chosen < png_filter
                                      ? csv_formats[static_cast<std::size_t>(chosen)]
                                      : CsvFormat::semicolon;
        res = save_table_csv(s, *table.table, s.map_output.csv_format, name.toStdString());
    }
    // A cancelled outcome is neither failed nor ok: no box appears and the remembered folder
    // stays.
    if (res.is_failed()) {
        s.ui->message_box("Fuelkart", res.reason(), MsgIcon::error, MsgButtons::ok);
    } else if (res.ok()) {
        note_output(s, name);
    }
}

} // namespace fuelkart
