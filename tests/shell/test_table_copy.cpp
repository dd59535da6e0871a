// SPDX-License-Identifier: GPL-3.0-or-later
// Copying from the result grids: the keys, the cell menu's actions and what lands on
// the clipboard for a block, a ragged selection and no selection.
#include "result_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QTest>

using namespace fuelkart;

namespace {

// RPM 500 and 1000 over injection times 2,0 and 2,5.
void fill(ResultTable& t) {
    // The size is set before the cells are filled.
    t.set_col_count(3);
    t.set_row_count(3);
    const char* cells[3][3] = {
        {"[Меню]", "500", "1000"}, {"2,0", "1,25", "-"}, {"2,5", "-3,40", "0,00"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // The array is indexed by row first, but set_cell takes the column first.
            t.set_cell(c, r, cells[r][c]);
        }
    }
}

} // namespace

// Fills a small table, shows it in a grid and compares the clipboard text for several selections,
// each copied once by key and once by menu action.
class TestTableCopy : public QObject {
    Q_OBJECT
  private slots:
    void keys_and_menu_copy_the_selection();
};

void TestTableCopy::keys_and_menu_copy_the_selection() {
    ResultTable table;
    fill(table);
    ResultTableModel model(table);
    ResultGrid grid(model, true);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QClipboard* clip = QGuiApplication::clipboard();
    const auto select = [&](std::initializer_list<std::pair<int, int>> cells) {
        // Select adds to the present selection, so cells from the previous case must be cleared
        // first.
        grid.selectionModel()->clearSelection();
        for (const auto& [row, col] : cells) {
            grid.selectionModel()->select(model.index(row, col), QItemSelectionModel::Select);
        }
    };

    struct Case {
        const char* what;
        std::initializer_list<std::pair<int, int>> cells; // (row, col) of the model
        bool values_only;
        const char* expected;
    };
    // Tabs separate columns and each row ends in CR LF. With headings, the corner reads "Впр\Об"
    // instead of the table's "[Меню]". The ragged case selects (0, 0) and (1, 1): the copy spans
    // both rows and columns, and unselected cells stay empty.
    const Case cases[] = {
        {"nothing selected: the whole map",
         {},
         false,
         "Впр\\Об\t500\t1000\r\n2,0\t1,25\t-\r\n2,5\t-3,40\t0,00\r\n"},
        {"one column", {{0, 1}, {1, 1}}, false, "Впр\\Об\t1000\r\n2,0\t-\r\n2,5\t0,00\r\n"},
        {"one cell", {{1, 0}}, false, "Впр\\Об\t500\r\n2,5\t-3,40\r\n"},
        {"a ragged selection keeps its shape", {{0, 0}, {1, 1}}, true, "1,25\t\r\n\t0,00\r\n"},
        {"values only", {}, true, "1,25\t-\r\n-3,40\t0,00\r\n"},
    };
    for (const Case& c : cases) {
        select(c.cells);
        // Cleared so that text left by an earlier copy cannot pass for this one.
        clip->clear();
        QTest::keyClick(&grid, Qt::Key_C,
                        c.values_only ? Qt::ControlModifier | Qt::ShiftModifier
                                      : Qt::ControlModifier);
        QCOMPARE(clip->text(), QString::fromUtf8(c.expected));
        // The cell menu's actions copy the same.
        clip->clear();
        (c.values_only ? grid.copier()->copy_values_action() : grid.copier()->copy_action())
            ->trigger();
        QCOMPARE(clip->text(), QString::fromUtf8(c.expected));
    }
}

QTEST_MAIN(TestTableCopy)
#include "test_table_copy.moc"
