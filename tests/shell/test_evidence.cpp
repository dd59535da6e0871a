// SPDX-License-Identifier: GPL-3.0-or-later
// The evidence on the maps: the tooltips, the counts switch, the minimum and the
// threshold under each map (one value for all three, kept in fuelkart.ini), and the
// corner mark on cells with few samples.
#include "support/main_window.h"

#include "drive_next_view.h"
#include "evidence_view.h"
#include "output/run_report.h"
#include "result_model.h"
#include "trim_learning_note.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QTemporaryDir>

#include <QSpinBox>
#include <cmath>

using namespace fuelkart;
using namespace fuelkart::test;

// Each slot builds its own Window, so nothing carries over in memory from one test to the next.
// Expected counts, intervals and cell lists are mostly read from that window's session and
// compared with what the grids give for their roles, so few numbers are fixed by the example
// trips. Qt Test finds the private slots through the meta-object and runs them in the order
// declared.
class TestEvidence : public WindowTestCase {
    Q_OBJECT

  private slots:
    void tooltips_name_counts_spread_and_reason();
    void tooltip_names_its_cell();
    void counts_switch_shows_counts_on_every_map();
    void minimum_and_threshold_are_shared_and_kept();
    void few_sample_cells_are_marked();
    void correction_tooltip_names_the_interval_and_the_report_is_saved();
    void cells_with_a_wide_interval_are_hatched();
    void cells_to_drive_next_are_listed_and_hatched();
    void trim_method_run_shows_the_engine_computers_learning();
};

namespace {

// Loads the two example trips and runs the calculation. The files are set before the open button
// is clicked, and the run must be finished when the click on start returns: the evidence is
// checked at once, with no wait.
void run_trips(Window& w) {
    w.chosen = {example("trip1.txt"), example("trip2.txt")};
    w.setup.open_button->click();
    QTest::mouseClick(w.setup.start_button, Qt::LeftButton);
    QVERIFY(w.boxes.empty());
    QVERIFY(w.window->session().evidence.recorded);
}

// The first cell of the grid whose text is (or is not) «-».
QModelIndex first_cell(ResultGrid* grid, bool dash) {
    // Goes row by row, left to right, and returns an invalid index when nothing matches. Callers
    // that depend on a hit check isValid() first.
    QAbstractItemModel* m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            // Comparing the test with the flag serves both searches: with dash true a «-» cell
            // gives true == true and is returned, with dash false the same cell is passed over and
            // the first number is returned.
            if ((i.data().toString() == QStringLiteral("-")) == dash) {
                return i;
            }
        }
    }
    return {};
}

// How many cells of a model the role is true for.
int cells_with(const QAbstractItemModel& m, int role) {
    int n = 0;
    for (int r = 0; r < m.rowCount(); ++r) {
        for (int c = 0; c < m.columnCount(); ++c) {
            // A bool adds 0 or 1. A role the model does not answer gives an empty QVariant, which
            // counts as false.
            n += m.index(r, c).data(role).toBool();
        }
    }
    return n;
}

} // namespace

void TestEvidence::tooltips_name_counts_spread_and_reason() {
    Window w;
    run_trips(w);
    const CellEvidence& e = w.window->session().evidence;
    const QModelIndex value = first_cell(w.ui.correction_grid, false);
    QVERIFY(value.isValid());
    // The evidence is addressed column first, the model row first. Swapping the arguments would
    // read the counts of another cell.
    const std::size_t k = e.at(value.column(), value.row());
    const QString tip = value.data(Qt::ToolTipRole).toString();
    QVERIFY2(tip.startsWith(QStringLiteral("Значение: ") + value.data().toString()),
             qPrintable(tip));
    QVERIFY(tip.contains(QStringLiteral("Бензиновых записей: %1, разброс: ").arg(e.petrol_n[k])));
    QVERIFY(tip.contains(QStringLiteral("Газовых записей: %1, разброс: ").arg(e.gas_n[k])));
    // The reason line belongs to «-» cells only, so a cell with a value must not have it.
    QVERIFY(!tip.contains(QStringLiteral("Почему")));

    for (ResultGrid* grid : {w.ui.correction_grid, w.ui.petrol_grid, w.ui.gas_grid}) {
        const QModelIndex dash = first_cell(grid, true);
        QVERIFY(dash.isValid());
        QVERIFY(dash.data(Qt::ToolTipRole).toString().contains(QStringLiteral("Почему «-»: нет ")));
    }
}

// The tooltip ends with the cell it belongs to, by its headings: on a large grid they
// stand far from it.
void TestEvidence::tooltip_names_its_cell() {
    Window w;
    run_trips(w);
    for (ResultGrid* grid : {w.ui.correction_grid, w.ui.petrol_grid, w.ui.gas_grid}) {
        const QAbstractItemModel* m = grid->model();
        // Three cells per map: one with a value, one without, and the bottom right corner, the
        // farthest from both headings.
        for (const QModelIndex& i : {first_cell(grid, false), first_cell(grid, true),
                                     m->index(m->rowCount() - 1, m->columnCount() - 1)}) {
            const QString tip = i.data(Qt::ToolTipRole).toString();
            // Rows are milliseconds and columns are rpm, so the vertical heading goes in first.
            // The leading line break makes the check demand that the cell stands on a last line of
            // its own.
            const QString where = QStringLiteral("\nЯчейка: %1 мс, %2 об/мин")
                                      .arg(m->headerData(i.row(), Qt::Vertical).toString(),
                                           m->headerData(i.column(), Qt::Horizontal).toString());
            QVERIFY2(tip.endsWith(where), qPrintable(tip));
        }
    }
    // A literal for the top left cell, because the loop above takes its headings from the same
    // model and would not notice if both were wrong in the same way.
    QCOMPARE(w.ui.correction_grid->model()
                 ->index(0, 0)
                 .data(Qt::ToolTipRole)
                 .toString()
                 .section('\n', -1),
             QStringLiteral("Ячейка: 2,0 мс, 500 об/мин"));
}

void TestEvidence::counts_switch_shows_counts_on_every_map() {
    Window w;
    run_trips(w);
    const CellEvidence& e = w.window->session().evidence;
    const QString correction_before = w.ui.correction_grid->model()->index(0, 0).data().toString();
    // Switched on from the second bar and later off from the first, so the state has to be shared
    // between the bars and not kept in one of them.
    w.ui.evidence[1]->counts()->setChecked(true);
    for (EvidenceBar* bar : w.ui.evidence) {
        QVERIFY(bar->counts()->isChecked());
    }
    const std::size_t k = e.at(0, 0);
    QCOMPARE(w.ui.petrol_grid->model()->index(0, 0).data().toString(),
             QString::number(e.petrol_n[k]));
    QCOMPARE(w.ui.gas_grid->model()->index(0, 0).data().toString(), QString::number(e.gas_n[k]));
    // A correction needs both fuels, so its map shows the smaller count: 12 petrol and 5 gas
    // samples would show as 5.
    QCOMPARE(w.ui.correction_grid->model()->index(0, 0).data().toString(),
             QString::number(std::min(e.petrol_n[k], e.gas_n[k])));
    // The tables behind the view are untouched; switching back shows the values again.
    w.ui.evidence[0]->counts()->setChecked(false);
    QCOMPARE(w.ui.correction_grid->model()->index(0, 0).data().toString(), correction_before);
}

void TestEvidence::minimum_and_threshold_are_shared_and_kept() {
    {
        // The inner block destroys the first window before the second is built, so the values can
        // reach the second one only through the file.
        Window w;
        w.ui.evidence[2]->min_hits()->setValue(7);
        w.ui.evidence[0]->few_hits()->setValue(20);
        QCOMPARE(w.window->session().min_hits, 7);
        QCOMPARE(w.window->session().few_hits, 20);
        for (EvidenceBar* bar : w.ui.evidence) {
            QCOMPARE(bar->min_hits()->value(), 7);
            QCOMPARE(bar->few_hits()->value(), 20);
        }
        // Run after the minimum is set, since the evidence records the minimum its run was made
        // with.
        run_trips(w);
        // The run took the minimum from the bar.
        const CellEvidence& e = w.window->session().evidence;
        QCOMPARE(e.min_count, 7u);
        w.window->close();
    }
    const QByteArray ini = read_bytes(QDir::current().filePath(QStringLiteral("fuelkart.ini")));
    // The line break in the expected text pins the whole number: 70 would not pass for 7.
    QVERIFY(ini.contains("min_hits = 7\n"));
    QVERIFY(ini.contains("few_hits = 20\n"));
    Window again;
    QCOMPARE(again.ui.evidence[1]->min_hits()->value(), 7);
    QCOMPARE(again.ui.evidence[1]->few_hits()->value(), 20);
}

void TestEvidence::few_sample_cells_are_marked() {
    Window w;
    w.window->resize(900, 600);
    run_trips(w);
    const QModelIndex value = first_cell(w.ui.petrol_grid, false);
    const std::uint32_t n =
        w.window->session()
            .evidence.petrol_n[w.window->session().evidence.at(value.column(), value.row())];
    // With the default threshold this cell has enough samples, which gives the unmarked state to
    // compare with.
    QVERIFY(!value.data(FewSamplesRole).toBool());
    // The pixels are read from the petrol grid, so its tab has to be the current one, and pending
    // events are handled before the cell is measured.
    w.ui.pages->setCurrentWidget(w.ui.petrol_tab);
    QCoreApplication::processEvents();
    const QRect cell = w.ui.petrol_grid->visualRect(value);
    // Relative to the cell: for a cell 60 pixels wide this is x 58, y 1, just inside the top right
    // corner.
    const QPoint corner(cell.width() - 2, 1);
    QVERIFY(pixel_in_cell(w.ui.petrol_grid, value.row(), value.column(), corner) !=
            QColor(90, 90, 90));
    // One more than the cell's own count puts it just below the threshold: with 25 samples the
    // threshold becomes 26.
    w.ui.evidence[1]->few_hits()->setValue(static_cast<int>(n) + 1);
    QVERIFY(value.data(FewSamplesRole).toBool());
    QCoreApplication::processEvents();
    QCOMPARE(pixel_in_cell(w.ui.petrol_grid, value.row(), value.column(), corner),
             QColor(90, 90, 90));
    // A «-» cell has nothing to mark.
    QVERIFY(!first_cell(w.ui.petrol_grid, true).data(FewSamplesRole).toBool());
}

// The intervals are worked out only when a tooltip of the correction map (or the
// report) asks for them; the report menu writes the command line's JSON.
void TestEvidence::correction_tooltip_names_the_interval_and_the_report_is_saved() {
    Window w;
    run_trips(w);
    // A reference, not a copy: the intervals are filled in later in the session's own evidence,
    // and a copy taken here would stay empty.
    const CellEvidence& e = w.window->session().evidence;
    QVERIFY(e.ci95.empty());
    const QModelIndex petrol = first_cell(w.ui.petrol_grid, false);
    QVERIFY(!petrol.data(Qt::ToolTipRole).toString().contains(QStringLiteral("Интервал")));
    QVERIFY(e.ci95.empty());
    const QAbstractItemModel* m = w.ui.correction_grid->model();
    (void)first_cell(w.ui.correction_grid, false).data(Qt::ToolTipRole);
    // One tooltip fills the intervals of the whole map, one entry per cell, so the loop below may
    // index any of them.
    QCOMPARE(e.ci95.size(), e.gas_n.size());
    int shown = 0;
    for (int r = 0; r < m->rowCount(); ++r) {
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString tip = m->index(r, c).data(Qt::ToolTipRole).toString();
            const double h = e.ci95[e.at(c, r)];
            // A cell without an interval holds a value that is not finite, and its tooltip must
            // then leave the line out.
            QCOMPARE(tip.contains(QStringLiteral("\nИнтервал: ±")), std::isfinite(h));
            if (std::isfinite(h)) {
                QVERIFY2(tip.contains(QString::fromStdString(interval_text(h, ','))),
                         qPrintable(tip));
                ++shown;
            }
        }
    }
    // Keeps the loop from passing on a map where hardly any cell has an interval.
    QVERIFY(shown > 10);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.json"));
    // The hook answers in place of the file dialog. It holds path by reference, so path must still
    // exist when the menu action is triggered.
    w.window->dialog_hooks().file_dialog = [&](QFileDialog&) { return path; };
    w.ui.menu.save_report->trigger();
    QVERIFY(w.boxes.empty());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray json = f.readAll();
    QVERIFY(json.startsWith("{\n  \"program\": \"Fuelkart\""));
    QVERIFY(json.contains("\"ci95\": "));
    QCOMPARE(w.log().last(), QStringLiteral("Отчёт сохранён в файл ") + path);
}

// The limit under the maps hatches the correction cells whose interval is wider (or
// that have none), and asks for the intervals; 0 hatches none.
void TestEvidence::cells_with_a_wide_interval_are_hatched() {
    Window w;
    run_trips(w);
    const CellEvidence& e = w.window->session().evidence;
    const QAbstractItemModel* m = w.ui.correction_grid->model();
    const auto hatched = [&] { return cells_with(*m, WideIntervalRole); };
    QCOMPARE(hatched(), 0);
    QVERIFY(e.ci95.empty());
    w.ui.evidence[0]->wide_interval()->setValue(2.0);
    QCOMPARE(w.window->session().wide_interval, 2.0);
    // Counted before the loop reads ci95, which was still empty before the limit was set.
    const int shown = hatched();
    int wider = 0, narrow = 0;
    for (int r = 0; r < m->rowCount(); ++r) {
        for (int c = 0; c < m->columnCount(); ++c) {
            const double h = e.ci95[e.at(c, r)];
            if (m->index(r, c).data().toString() != QStringLiteral("-")) {
                // Written as a negation so that NaN counts as wider: 1.5 and 2.0 are narrow, 2.4
                // and NaN are wider.
                wider += !(h <= 2.0);
                narrow += h <= 2.0;
            }
        }
    }
    // Both kinds must occur, or hatching every cell with a number, or none, could pass the next
    // check.
    QVERIFY(wider > 0 && narrow > 0);
    // The loop leaves out «-» cells, so equality also shows that none of them is hatched.
    QCOMPARE(shown, wider);
    // The petrol map has no intervals.
    QVERIFY(!first_cell(w.ui.petrol_grid, false).data(WideIntervalRole).toBool());
    w.ui.evidence[0]->wide_interval()->setValue(0);
    QCOMPARE(hatched(), 0);
}

// «Где ещё проехать»: while on, the cells to drive next are hatched and listed, most
// complete neighbours first; a click selects the cell; a width adds the cells known less
// well than it.
void TestEvidence::cells_to_drive_next_are_listed_and_hatched() {
    Window w;
    run_trips(w);
    // A live reference, so the later call of drive_next works on the session as it is after the
    // limit has changed.
    const Session& s = w.window->session();
    const QAbstractItemModel* m = w.ui.correction_grid->model();
    const auto marked = [&] { return cells_with(*m, DriveNextRole); };
    QListWidget* list = w.ui.drive_next->list();
    QCOMPARE(marked(), 0);
    QVERIFY(list->isHidden());
    w.ui.drive_next->switch_box()->setChecked(true);
    QVERIFY(!list->isHidden());
    const std::vector<DriveNextCell> next = drive_next(s);
    QVERIFY(!next.empty());
    QCOMPARE(marked(), static_cast<int>(next.size()));
    QCOMPARE(list->count(), static_cast<int>(next.size()));
    const DriveNextCell& top = next.front();
    QVERIFY(m->index(top.row, top.col).data(DriveNextRole).toBool());
    // The correction table keeps its headings in row 0 and column 0, so a cell's position is
    // shifted by one: column 0 of the map has its rpm in table column 1.
    QCOMPARE(list->item(0)->text(),
             QString::fromStdString(s.correction.cell(top.col + 1, 0) + " об/мин, " +
                                    s.correction.cell(0, top.row + 1) + " мс: нет числа"));
    QCOMPARE(list->item(0)->toolTip(),
             QStringLiteral("Соседних ячеек с числом: %1 из 8").arg(top.neighbours));
    // The item's rectangle is in viewport coordinates, which is why the click goes to the viewport
    // and not to the list.
    const QRect at = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
    QCOMPARE(w.ui.correction_grid->currentIndex(), m->index(top.row, top.col));

    w.ui.evidence[0]->wide_interval()->setValue(2.0);
    QVERIFY(marked() > static_cast<int>(next.size()));
    QCOMPARE(marked(), static_cast<int>(drive_next(s, 2.0).size()));
    // The width stays at 2.0 here, so this shows that the switch alone clears the marks and hides
    // the list.
    w.ui.drive_next->switch_box()->setChecked(false);
    QCOMPARE(marked(), 0);
    QVERIFY(list->isHidden());
}

// Over the correction map after a method 5 run: the trims on each fuel and the cells near
// the adaptation limit; nothing after a gas-controller method.
void TestEvidence::trim_method_run_shows_the_engine_computers_learning() {
    Window w;
    w.choose(CalcMethod::two_controllers);
    // This method is given two logs of the same drive, one from the gas controller and one from
    // the engine computer.
    w.chosen = {example("drive3_gas.txt"), example("drive3_ecu.csv")};
    w.setup.open_button->click();
    w.setup.start_button->click();
    QVERIFY(!w.window->session().run_failed);
    QVERIFY(!w.ui.trim_note->isHidden());
    const QStringList lines = w.ui.trim_note->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith(QStringLiteral("LTFT ЭБУ: на бензине ")));
    QVERIFY(lines[1].startsWith(QStringLiteral("STFT ЭБУ: на бензине ")));
    QCOMPARE(lines[2], QStringLiteral("Ячеек у предела адаптации ±15 %: нет"));

    // A fresh window, in which no method is chosen, so the run uses the default one.
    Window gas;
    run_trips(gas);
    QVERIFY(gas.ui.trim_note->isHidden());
}

QTEST_MAIN(TestEvidence)
#include "test_evidence.moc"
