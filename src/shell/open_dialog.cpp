// SPDX-License-Identifier: GPL-3.0-or-later
#include "open_dialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QRegularExpression>

namespace fuelkart {

namespace {

// Builds the dialog for adding trip files and corrects the name patterns Qt takes from its filter
// texts. filter_patterns reads the patterns out of a text, and make_open_dialog puts them on the
// dialog's file model at the start and after each filter change. The first filter listed here is
// the preselected one.
QStringList open_filters() {
    return {
        QCoreApplication::translate("Window", "Все файлы данных (*.txt; *.csv)"),
        QCoreApplication::translate("Window", "Файлы газовых данных (*.txt)"),
        QCoreApplication::translate("Window", "Файлы данных контроллера двигателя (*.csv)"),
        QCoreApplication::translate("Window", "Все файлы (*.*)"),
    };
}

} // namespace

QStringList filter_patterns(const QString& filter) {
    // Searching from the end skips brackets in the description: "Logs (new) (*.txt; *.csv)" gives
    // *.txt and *.csv. Without a bracket pair everything matches.
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open) {
        return {QStringLiteral("*")};
    }
    QStringList out;
    const QString inner = filter.mid(open + 1, close - open - 1);
    for (QString p :
         inner.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts)) {
        // As a wildcard "*.*" would miss names without a dot.
        out << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
    }
    return out;
}

QFileDialog* make_open_dialog(QWidget* parent) {
    auto* dlg =
        new QFileDialog(parent, QCoreApplication::translate("Window", "Добавить файлы поездок"));
    // Qt's own dialog: its filter patterns can be corrected, see filter_patterns.
    dlg->setOption(QFileDialog::DontUseNativeDialog);
    dlg->setFileMode(QFileDialog::ExistingFiles);
    dlg->setViewMode(QFileDialog::Detail);
    dlg->setAcceptMode(QFileDialog::AcceptOpen);
    dlg->setSizeGripEnabled(true);
    const QStringList filters = open_filters();
    dlg->setNameFilters(filters);
    const auto fix_patterns = [dlg](const QString& filter) {
        if (auto* model = dlg->findChild<QFileSystemModel*>()) {
            model->setNameFilters(filter_patterns(filter));
        }
    };
    QObject::connect(dlg, &QFileDialog::filterSelected, dlg, fix_patterns);
    dlg->selectNameFilter(filters.front());
    // filterSelected reports the user's choice, not the call above, so the first filter is
    // corrected by hand, after Qt has set its own patterns.
    fix_patterns(filters.front());
    return dlg;
}

} // namespace fuelkart
