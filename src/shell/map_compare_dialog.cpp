// SPDX-License-Identifier: GPL-3.0-or-later
#include "map_compare_dialog.h"

#include "core/colour.h"
#include "core/session.h"
#include "core/text.h"
#include "dialog_hooks.h"
#include "map_tables.h"
#include "output/map_compare.h"
#include "qt_text.h"
#include "table_save.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

namespace fuelkart {

// Shows two map files and the change between them in percent. choose asks for a file, load stores
// its path, and show_maps rebuilds all three tables from paths_ alone, reading both files again
// each time, so no map data is kept between calls. The constructor ends with show_maps while both
// paths are empty, which puts up the opening hint. The session and the hooks are held by reference
// and must outlive the dialog.
MapCompareDialog::MapCompareDialog(Session& session, const DialogHooks& hooks, QWidget* parent)
    : QDialog(parent), session_(session), hooks_(hooks) {
    setWindowTitle(tr("Сравнить карты"));
    ui_.open_a = new QPushButton(tr("Карта A..."));
    ui_.open_b = new QPushButton(tr("Карта B..."));
    ui_.source_a = new QLabel;
    ui_.source_b = new QLabel;
    ui_.status = new QLabel;
    ui_.status->setWordWrap(true);
    ui_.a = make_map_table(this);
    ui_.b = make_map_table(this);
    ui_.change = make_map_table(this);
    scroll_together({ui_.a, ui_.b, ui_.change});
    auto* close = new QPushButton(tr("Закрыть"));

    auto* top = new QHBoxLayout;
    top->addWidget(ui_.open_a);
    top->addWidget(ui_.source_a, 1);
    top->addWidget(ui_.open_b);
    top->addWidget(ui_.source_b, 1);
    auto* tables = new QHBoxLayout;
    tables->addWidget(titled_table(tr("Карта A"), ui_.a));
    tables->addWidget(titled_table(tr("Карта B"), ui_.b));
    tables->addWidget(titled_table(tr("Изменение от A к B, %"), ui_.change));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("(B / A - 1) × 100 в каждой ячейке; «-» - где в одной из "
                                    "карт нет числа.")),
                      1);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ui_.status);
    layout->addLayout(tables, 1);
    layout->addLayout(bottom);
    connect(ui_.open_a, &QPushButton::clicked, this, [this] { choose(false); });
    connect(ui_.open_b, &QPushButton::clicked, this, [this] { choose(true); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Three default maps side by side, all their rows, within the screen less a frame.
    ui_.a->setColumnCount(9);
    const QMargins m = layout->contentsMargins();
    // Height of 17 rows with the header, scroll bar and frame. With rows of 24 pixels, the rows
    // alone take 408.
    const int table_h = 17 * ui_.a->verticalHeader()->defaultSectionSize() +
                        ui_.a->horizontalHeader()->sizeHint().height() +
                        ui_.a->horizontalScrollBar()->sizeHint().height() + 2 * ui_.a->frameWidth();
    QSize size(3 * whole_width(ui_.a) + 2 * layout->spacing() + m.left() + m.right(),
               m.top() + m.bottom() + 3 * layout->spacing() + top->sizeHint().height() +
                   fontMetrics().lineSpacing() + fontMetrics().height() + tables->spacing() +
                   table_h + bottom->sizeHint().height());
    ui_.a->setColumnCount(0);
    if (const QScreen* sc = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(sc->availableGeometry().size() - QSize(16, 48));
    }
    // The layout's minimum is applied after the screen limit and so wins over it: on a very small
    // screen the dialog may be larger than the screen rather than cut its contents.
    resize(size.expandedTo(layout->minimumSize()));
    show_maps();
}

void MapCompareDialog::choose(bool second) {
    QFileDialog dlg(this, second ? tr("Карта B") : tr("Карта A"));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilters({tr("Таблицы (*.txt *.csv *.tsv)"), tr("Все файлы (*)")});
    // Starts from this map's own file, or else from the other map's. With A loaded and B not yet,
    // choosing B opens where A was found; with neither loaded, the dialog keeps its default
    // folder.
    const QString& start =
        paths_[second ? 1 : 0].isEmpty() ? paths_[second ? 0 : 1] : paths_[second ? 1 : 0];
    if (!start.isEmpty()) {
        dlg.selectFile(start);
    }
    const QString name = chosen_file(hooks_, dlg);
    // An empty name means that nothing was chosen, and the map loaded before stays.
    if (!name.isEmpty()) {
        load(second, name);
    }
}

void MapCompareDialog::load(bool second, const QString& path) {
    // Stored before the file is read, so a file that fails still has its name beside the button
    // while the status line gives the reason.
    paths_[second ? 1 : 0] = path;
    (second ? ui_.source_b : ui_.source_a)->setText(QFileInfo(path).fileName());
    (second ? ui_.source_b : ui_.source_a)->setToolTip(QDir::toNativeSeparators(path));
    show_maps();
}

// Works in stages: empty the tables, read the files, fill A and B, compare if both were read, then
// set the status line. One bad file does not keep the other map from being shown.
void MapCompareDialog::show_maps() {
    for (QTableWidget* t : {ui_.a, ui_.b, ui_.change}) {
        // clear drops the items and headings but keeps the table's dimensions, so both counts are
        // set to 0 as well.
        t->clear();
        t->setRowCount(0);
        t->setColumnCount(0);
    }
    // An entry stays empty both when no file is chosen and when reading failed; errors tells the
    // two cases apart.
    std::optional<CurrentMap> maps[2];
    QStringList errors;
    for (int i = 0; i < 2; ++i) {
        if (paths_[i].isEmpty()) {
            continue;
        }
        CurrentMap m;
        // The reader returns the error text, and an empty string means success. A map is moved
        // into maps only then, so a half-read one is never shown.
        if (const std::string e = read_map_file(paths_[i].toStdString(), m); !e.empty()) {
            errors << qs(e);
        } else {
            maps[i] = std::move(m);
        }
    }
    QTableWidget* tables[2] = {ui_.a, ui_.b};
    for (int i = 0; i < 2; ++i) {
        if (!maps[i]) {
            continue;
        }
        const CurrentMap& m = *maps[i];
        // The dimensions must be set before the items, since setItem places an item only in a cell
        // that exists.
        tables[i]->setRowCount(m.rows());
        tables[i]->setColumnCount(m.cols());
        set_map_headings(m, {tables[i]});
        for (int r = 0; r < m.rows(); ++r) {
            for (int c = 0; c < m.cols(); ++c) {
                const MapField& f = m.cell(c, r);
                auto* item = new QTableWidgetItem(f.value ? field_text(f) : QStringLiteral("-"));
                item->setTextAlignment(Qt::AlignCenter);
                tables[i]->setItem(r, c, item);
            }
        }
    }
    if (maps[0] && maps[1]) {
        const QString a = QFileInfo(paths_[0]).fileName(), b = QFileInfo(paths_[1]).fileName();
        const auto in = [](const QString& name) {
            return QCoreApplication::translate("Window", "в %1").arg(name).toStdString();
        };
        // The file names go in as ready translated phrases, from which the comparison can word its
        // error message.
        const MapComparison cmp =
            compare_maps(*maps[0], *maps[1],
                         {QCoreApplication::translate("Window", "карт %1 и %2 не совпадают")
                              .arg(a, b)
                              .toStdString(),
                          in(a), in(b)});
        // On an error, such as maps that do not match, the change table stays empty as cleared
        // above, while A and B remain visible.
        if (!cmp.error.empty()) {
            errors << qs(cmp.error);
        } else {
            const char sep = session_.decimal_separator;
            ui_.change->setRowCount(cmp.change.rows);
            ui_.change->setColumnCount(cmp.change.cols);
            // The headings of map A serve for the change too, because the comparison has already
            // accepted the two maps as matching.
            set_map_headings(*maps[0], {ui_.change});
            for (int r = 0; r < cmp.change.rows; ++r) {
                for (int c = 0; c < cmp.change.cols; ++c) {
                    const std::optional<double>& v = cmp.change.at(c, r);
                    auto* item =
                        new QTableWidgetItem(v ? qs(fixed(*v, 2, sep)) : QStringLiteral("-"));
                    // The colour is taken from the number at the two decimals shown, so cells that
                    // read the same look the same. A cell without a value gets the colour of 0 and
                    // differs from a zero change by its "-".
                    const Rgb rgb = correction_colour(v ? shown_number(*v, 2) : 0,
                                                      session_.map_output.colour_scale);
                    item->setBackground(QColor(rgb.r, rgb.g, rgb.b));
                    item->setTextAlignment(Qt::AlignCenter);
                    ui_.change->setItem(r, c, item);
                }
            }
        }
    }
    // Done after all the filling, as the widths depend on the texts in the cells.
    fit_columns({ui_.a, ui_.b, ui_.change});
    if (!errors.isEmpty()) {
        // One line per problem, so two unreadable files are both reported.
        ui_.status->setText(errors.join(u'\n'));
        ui_.status->setStyleSheet(QStringLiteral("color: #a00000"));
    } else {
        // With both maps compared, the line is left blank; otherwise it asks for the two maps.
        ui_.status->setText(maps[0] && maps[1] ? QString()
                                               : tr("Откройте две карты одной сетки: A - прежнюю, "
                                                    "B - новую."));
        // Takes away the red left by an earlier error, which would otherwise colour the hint.
        ui_.status->setStyleSheet(QString());
    }
}

} // namespace fuelkart
