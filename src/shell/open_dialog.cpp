// SPDX-License-Identifier: GPL-3.0-or-later
#include "open_dialog.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QRegularExpression>

namespace fuelkart {

namespace {

// Sets up the dialog for trip files and corrects the patterns it filters by. The dialog gets the
// filter texts as they are, for display; when one is chosen, filter_patterns turns it into
// separate patterns, which replace those in the dialog's file model.
const QStringList& open_filters() {
    static const QStringList filters = {
        QStringLiteral("Все файлы данных (*.txt; *.csv)"),
        QStringLiteral("Файлы газовых данных (*.txt)"),
        QStringLiteral("Файлы данных контроллера двигателя (*.csv)"),
        QStringLiteral("Все файлы (*.*)"),
    };
    return filters;
}

} // namespace

QStringList filter_patterns(const QString& filter) {
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
    // Without an opening bracket and a closing one after it, the filter lets everything through.
    if (open < 0 || close < open) {
        return {QStringLiteral("*")};
    }
    QStringList out;
    // For "(*.txt; *.csv)" this is "*.txt; *.csv", which the split at semicolons and blanks turns
    // into "*.txt" and "*.csv".
    const QString inner = filter.mid(open + 1, close - open - 1);
    for (QString p :
         inner.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts)) {
        // As a wildcard "*.*" needs a dot in the name and would leave out files without an
        // extension.
        out << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
    }
    return out;
}

QFileDialog* make_open_dialog(QWidget* parent) {
    auto* dlg = new QFileDialog(parent, QStringLiteral("Добавить файлы поездок"));
    // Qt's own dialog: its filter patterns can be corrected, see filter_patterns.
    dlg->setOption(QFileDialog::DontUseNativeDialog);
    dlg->setFileMode(QFileDialog::ExistingFiles);
    dlg->setViewMode(QFileDialog::Detail);
    dlg->setAcceptMode(QFileDialog::AcceptOpen);
    dlg->setSizeGripEnabled(true);
    dlg->setNameFilters(open_filters());
    const auto fix_patterns = [dlg](const QString& filter) {
        if (auto* model = dlg->findChild<QFileSystemModel*>()) {
            model->setNameFilters(filter_patterns(filter));
        }
    };
    QObject::connect(dlg, &QFileDialog::filterSelected, dlg, fix_patterns);
    dlg->selectNameFilter(open_filters().front());
    // filterSelected reports the user's choice, so the filter set at the start is corrected by a
    // direct call.
    fix_patterns(open_filters().front());
    return dlg;
}

} // namespace fuelkart
