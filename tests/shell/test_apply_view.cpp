// SPDX-License-Identifier: GPL-3.0-or-later
// «Применить к карте газа»: the current map from a file or the clipboard, the tables
// before and after with the capped cells marked, the cap and smoothing, saving and
// copying the new map; and the cell menu's entries of the main window.
#include "apply_view.h"
#include "colour_legend.h"
#include "core/ini_settings.h"
#include "dialog_hooks.h"
#include "map_compare_dialog.h"
#include "map_tables.h"
#include "support/correction_2x3.h"
#include "support/main_window.h"
#include "support/recording_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>

using namespace fuelkart;
using namespace fuelkart::test;

namespace {

// A run's result as the methods leave it: RPM 500, 1000, 1500 over 2,0 and 2,5 ms.
struct RunResult {
    RunResult() {
        s.axes.rpm_count = 3;
        s.axes.rpm_points[0] = 500;
        s.axes.rpm_points[1] = 1000;
        s.axes.rpm_points[2] = 1500;
        s.axes.injection_count = 2;
        s.axes.injection_points[0] = 2.0f;
        s.axes.injection_points[1] = 2.5f;
        fill_correction_2x3(s.correction);
        hooks.file_dialog = [this](QFileDialog& dlg) {
            dialog_titles << dlg.windowTitle();
            return file_answer;
        };
    }
    RecordingUi ui;
    Session s{ui};
    DialogHooks hooks;
    QStringList dialog_titles;
    QString file_answer;
};

const char* current_map = "Впр\\Об\t500\t1000\t1500\r\n2,0\t1,00\t1,00\t1,00\r\n"
                          "2,5\t2,00\t1,00\t-\r\n";

QString cell(const QTableWidget* t, int row, int col) {
    const QTableWidgetItem* item = t->item(row, col);
    return item != nullptr ? item->text() : QString();
}

bool has_mark(const QTableWidget* t, int role, int row, int col) {
    const QTableWidgetItem* item = t->item(row, col);
    return item != nullptr && item->data(role).toBool();
}

// The centre of a cell, where a click lands on it.
QPoint cell_centre(const QTableWidget* t, int row, int col) {
    return t->visualRect(t->model()->index(row, col)).center();
}

// The map file "карта.txt" in `dir`, holding `bytes`.
QString map_file(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("карта.txt"));
    write_bytes(path, bytes);
    return path;
}

// The view on a map file, as a user opens it.
void open_map_file(RunResult& run, ApplyView& view, const QString& path) {
    run.file_answer = path;
    view.open_file();
}

bool marked(const QTableWidget* t, int row, int col) {
    const QTableWidgetItem* item = t->item(row, col);
    return item != nullptr && item->font().bold();
}

} // namespace

class TestApplyView : public WindowTestCase {
    Q_OBJECT
  private slots:
    void shows_before_after_and_change_with_capped_cells_marked();
    void cap_and_smoothing_apply_again_and_are_kept();
    void refuses_malformed_and_mismatched_maps();
    void pasted_copy_of_a_grid_is_a_current_map();
    void saves_and_copies_the_new_map();
    void cell_menus_save_tables_and_open_the_view();
    void opens_over_the_main_window();
    void escape_closes_the_view();
    void tables_scroll_together_in_the_maps_colours();
    void click_and_space_lock_cells_kept_per_map_file();
    void limit_from_the_original_map_holds_and_marks_cells();
    void saved_rounds_are_listed_and_undone_byte_for_byte();
    void compare_dialog_shows_both_maps_and_the_change();
};

void TestApplyView::shows_before_after_and_change_with_capped_cells_marked() {
    RunResult run;
    ApplyView view(run.s, run.hooks);
    const ApplyWidgets& w = view.widgets();
    QVERIFY(!w.save->isEnabled());
    view.load_text(current_map, QStringLiteral("карта.txt"));
    QCOMPARE(w.before->columnCount(), 3);
    QCOMPARE(w.before->horizontalHeaderItem(2)->text(), QStringLiteral("1500"));
    QCOMPARE(w.after->verticalHeaderItem(1)->text(), QStringLiteral("2,5"));
    // +5 | - | +15 (held at 10) over -25 (held at -10) | -3,4 | 0.
    const QStringList before{"1,00", "1,00", "1,00", "2,00", "1,00", "-"};
    const QStringList after{"1,05", "1,00", "1,10", "1,80", "0,97", "-"};
    const QStringList change{"5,0", "-", "10,0", "-10,0", "-3,0", "-"};
    const bool capped[] = {false, false, true, true, false, false};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(cell(w.before, i / 3, i % 3), before[i]);
        QCOMPARE(cell(w.after, i / 3, i % 3), after[i]);
        QCOMPARE(cell(w.change, i / 3, i % 3), change[i]);
        QCOMPARE(marked(w.after, i / 3, i % 3), capped[i]);
        QCOMPARE(marked(w.change, i / 3, i % 3), capped[i]);
    }
    QCOMPARE(w.status->text(), QStringLiteral("Изменено ячеек: 4, из них ограничено: 2."));
    QVERIFY(w.save->isEnabled() && w.copy->isEnabled());
}

void TestApplyView::cap_and_smoothing_apply_again_and_are_kept() {
    RunResult run;
    ApplyView view(run.s, run.hooks);
    const ApplyWidgets& w = view.widgets();
    view.load_text(current_map, QStringLiteral("карта.txt"));
    w.cap->setValue(20);
    QCOMPARE(run.s.map_output.apply.cap_percent, 20.0);
    QCOMPARE(cell(w.after, 0, 2), QStringLiteral("1,15"));
    QCOMPARE(cell(w.after, 1, 0), QStringLiteral("1,60"));
    QVERIFY(!marked(w.after, 0, 2));
    QVERIFY(marked(w.after, 1, 0));
    // Smoothed, +15 becomes (2 * 15 + 0) / 3 = 10.
    w.smooth->setChecked(true);
    QVERIFY(run.s.map_output.apply.smooth);
    QCOMPARE(cell(w.after, 0, 2), QStringLiteral("1,10"));
    QCOMPARE(cell(w.after, 0, 1), QStringLiteral("1,00")); // «-» is never filled
    // A new view starts from the kept settings.
    ApplyView again(run.s, run.hooks);
    QCOMPARE(again.widgets().cap->value(), 20.0);
    QVERIFY(again.widgets().smooth->isChecked());
}

void TestApplyView::refuses_malformed_and_mismatched_maps() {
    RunResult run;
    ApplyView view(run.s, run.hooks);
    const ApplyWidgets& w = view.widgets();
    view.load_text("x\t500\t1000\t1500\n2\t1\t1,2x\t1\n2,5\t1\t1\t1\n", QStringLiteral("a.txt"));
    QCOMPARE(w.status->text(), QStringLiteral("a.txt: строка 2, столбец 3: «1,2x» - не число"));
    QVERIFY(!w.save->isEnabled());
    QCOMPARE(w.after->rowCount(), 0);
    view.load_text("x\t500\t1200\t1500\n2\t1\t1\t1\n2,5\t1\t1\t1\n", QStringLiteral("b.txt"));
    QVERIFY(w.status->text().contains(QStringLiteral("столбец 3: в карте 1200, в расчёте 1000")));
    QVERIFY(!w.save->isEnabled() && !w.copy->isEnabled());
    QCOMPARE(cell(w.before, 0, 0), QStringLiteral("1")); // the map is still shown
}

void TestApplyView::pasted_copy_of_a_grid_is_a_current_map() {
    RunResult run;
    ApplyView view(run.s, run.hooks);
    QGuiApplication::clipboard()->setText(QString::fromStdString(
        copy_text(run.s.correction, whole_table(run.s.correction), CopyLayout::with_headings)));
    view.paste();
    QCOMPARE(view.widgets().source->text(), QStringLiteral("буфер обмена"));
    QVERIFY(view.result() != nullptr);
    QCOMPARE(view.result()->error, std::string());
    // The cells of the correction map itself, moved by their own capped corrections.
    QCOMPARE(cell(view.widgets().after, 0, 0), QStringLiteral("5,25"));
}

void TestApplyView::saves_and_copies_the_new_map() {
    RunResult run;
    ApplyView view(run.s, run.hooks);
    QTemporaryDir dir;
    view.load_text("Впр\\Об;500;1000;1500\r\n2,0;1,000;1,000;1,000\r\n2,5;1,000;1,000;1,000\r\n",
                   QStringLiteral("карта.csv"), dir.filePath(QStringLiteral("карта.csv")));
    run.file_answer = dir.filePath(QStringLiteral("новая.csv"));
    view.save_new_map();
    QCOMPARE(read_bytes(run.file_answer),
             QByteArray("Впр\\Об;500;1000;1500\r\n2,0;1,050;1,000;1,100\r\n"
                        "2,5;0,900;0,966;1,000\r\n"));
    QCOMPARE(run.s.log_lines.back(), "Новая карта газа сохранена в файл " +
                                         run.file_answer.toStdString() +
                                         ": изменено ячеек 4, ограничено ±10 %: 2");
    QVERIFY(run.ui.boxes.empty());
    // A write that fails: an error box naming the file, the old file kept.
    write_bytes(run.file_answer, "old");
    QVERIFY(QFile::setPermissions(run.file_answer, QFileDevice::ReadOwner));
    view.save_new_map();
    QCOMPARE(read_bytes(run.file_answer), QByteArray("old"));
    QCOMPARE(run.ui.boxes.size(), std::size_t(1));
    QVERIFY(run.ui.boxes[0].text.find(run.file_answer.toStdString()) != std::string::npos);
    // Copied for the controller's grid: tab-separated.
    view.copy_new_map();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString::fromUtf8("Впр\\Об\t500\t1000\t1500\r\n2,0\t1,050\t1,000\t1,100\r\n"
                               "2,5\t0,900\t0,966\t1,000\r\n"));
    QCOMPARE(run.dialog_titles.size(), 2);
}

void TestApplyView::cell_menus_save_tables_and_open_the_view() {
    Window w;
    QTemporaryDir dir;
    QString answer;
    int chosen_filter = 0;
    QStringList offered;
    QString preselected;
    w.window->dialog_hooks().file_dialog = [&](QFileDialog& dlg) {
        offered = dlg.nameFilters();
        preselected = dlg.selectedNameFilter();
        dlg.selectNameFilter(offered.value(chosen_filter));
        return answer;
    };
    QStringList captions;
    for (const QAction* a : w.ui.petrol_grid->copier()->menu_actions()) {
        captions << a->text();
    }
    QCOMPARE(captions, (QStringList{"Копировать", "Копировать только значения", "",
                                    "Сохранить таблицу (CSV)...", "Применить к карте газа...",
                                    "Сохранить число записей (CSV)..."}));
    const auto trigger = [](ResultGrid* grid, int index) {
        grid->copier()->menu_actions().at(index)->trigger();
    };
    // The petrol map as CSV with commas: the filter chosen in the dialog decides.
    answer = dir.filePath(QStringLiteral("benz.csv"));
    chosen_filter = 1;
    trigger(w.ui.petrol_grid, 3);
    QCOMPARE(offered.size(), 3);
    QCOMPARE(read_bytes(answer),
             QByteArray::fromStdString(csv_text(w.window->session().petrol, CsvFormat::comma)));
    QCOMPARE(w.window->session().map_output.csv_format, CsvFormat::comma);
    // The third filter writes it for Excel on Windows, and the dialog offers that next time.
    answer = dir.filePath(QStringLiteral("benz-excel.csv"));
    chosen_filter = 2;
    trigger(w.ui.petrol_grid, 3);
    QVERIFY(read_bytes(answer).startsWith(QByteArray("\xEF\xBB\xBF\xD0\x92")));
    QCOMPARE(read_bytes(answer),
             QByteArray::fromStdString(csv_text(w.window->session().petrol, CsvFormat::excel)));
    QCOMPARE(w.window->session().map_output.csv_format, CsvFormat::excel);
    // The petrol map's menu also saves the count of samples behind each cell.
    w.chosen = {example("trip1.txt"), example("trip2.txt")};
    w.setup.open_button->click();
    QTest::mouseClick(w.setup.start_button, Qt::LeftButton);
    QVERIFY(w.boxes.empty());
    answer = dir.filePath(QStringLiteral("benz-n.csv"));
    chosen_filter = 0;
    trigger(w.ui.petrol_grid, 5);
    QCOMPARE(offered.size(), 3);
    QCOMPARE(preselected, offered.value(2));
    QCOMPARE(read_bytes(answer), QByteArray::fromStdString(csv_text(
                                     w.window->session().petrol_counts, CsvFormat::semicolon)));
    QVERIFY(read_bytes(answer).startsWith(QByteArray("Впр\\Об;500;1000")));
    // The correction map's menu offers PNG too.
    answer = dir.filePath(QStringLiteral("kor.png"));
    chosen_filter = 3;
    trigger(w.ui.correction_grid, 3);
    QCOMPARE(offered.size(), 4);
    QVERIFY(read_bytes(answer).startsWith("\x89PNG"));
    QVERIFY(w.log().contains(QStringLiteral("Карта изменений сохранена в рисунок ") + answer));
    // The view opens from any grid's menu.
    trigger(w.ui.gas_grid, 4);
    QVERIFY(w.window->apply_view() != nullptr && w.window->apply_view()->isVisible());
    w.window->apply_view()->close();
}

// Centred on the main window where the screen allows, never past its edges; not where
// the window manager finds room, which is a corner of the screen.
void TestApplyView::opens_over_the_main_window() {
    for (const bool in_corner : {false, true}) {
        Window w;
        const QRect avail = w.window->screen()->availableGeometry();
        w.window->move(in_corner ? avail.topLeft() + QPoint(avail.width() - w.window->width(), 0)
                                 : avail.center() - w.window->rect().center());
        w.ui.menu.apply->trigger();
        const ApplyView* view = w.window->apply_view();
        QVERIFY(view != nullptr && view->isVisible());
        const auto text = [](QRect r) {
            return QStringLiteral("%1,%2 %3x%4")
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height());
        };
        QVERIFY2(avail.contains(view->frameGeometry()),
                 qPrintable(text(view->frameGeometry()) + QStringLiteral(" in ") + text(avail)));
        if (!in_corner) {
            const QPoint off = view->geometry().center() - w.window->geometry().center();
            QVERIFY(off.manhattanLength() <= 2);
        }
    }
}

// Esc closes the view, as it closes a dialog.
void TestApplyView::escape_closes_the_view() {
    Window w;
    w.ui.menu.apply->trigger();
    ApplyView* view = w.window->apply_view();
    QApplication::setActiveWindow(view);
    QVERIFY(QTest::qWaitForWindowActive(view));
    QTest::keyClick(view->widgets().cap, Qt::Key_Escape);
    QVERIFY(!view->isVisible());
}

// A run on the example trips applied to the example's current map: the three tables
// scroll as one, and the change is coloured in the correction map's colour range.
void TestApplyView::tables_scroll_together_in_the_maps_colours() {
    Window w;
    w.chosen = {example("trip1.txt"), example("trip2.txt")};
    w.setup.open_button->click();
    QTest::mouseClick(w.setup.start_button, Qt::LeftButton);
    QVERIFY(w.boxes.empty());
    w.window->dialog_hooks().file_dialog = [](QFileDialog&) {
        return example("current_gas_map.txt");
    };
    w.ui.menu.apply->trigger();
    ApplyView* view = w.window->apply_view();
    view->open_file();
    QVERIFY(view->result() != nullptr && view->result()->error.empty());
    const ApplyWidgets& ui = view->widgets();
    QCoreApplication::processEvents();
    for (const bool horizontal : {true, false}) {
        const auto bar = [horizontal](const QTableWidget* t) {
            return horizontal ? t->horizontalScrollBar() : t->verticalScrollBar();
        };
        QVERIFY(bar(ui.before)->maximum() > 0); // the view is too small for the whole map
        for (QTableWidget* moved : {ui.before, ui.after, ui.change}) {
            for (const int to : {bar(moved)->maximum(), 1}) {
                bar(moved)->setValue(to);
                for (const QTableWidget* t : {ui.before, ui.after, ui.change}) {
                    QCOMPARE(bar(t)->value(), to);
                }
            }
        }
    }
    // The palest channel of the most changed cell's fill, at ±100 % and at ±20 %.
    const auto strongest = [&ui] {
        int least = 255;
        for (int r = 0; r < ui.change->rowCount(); ++r) {
            for (int c = 0; c < ui.change->columnCount(); ++c) {
                const QColor bg = ui.change->item(r, c)->background().color();
                least = std::min({least, bg.red(), bg.green(), bg.blue()});
            }
        }
        return least;
    };
    QVERIFY(strongest() > 200);
    QComboBox* ranges = w.ui.legend->range_list();
    ranges->setCurrentIndex(2);
    emit ranges->activated(2);
    view->recompute();
    QVERIFY(strongest() < 160); // the cap of 10 % is half the range: half the colour
}

// A click or Space on a cell locks it (drawn in all three tables) and it keeps the
// current map's value; again frees it. The locks are kept in fuelkart.ini for that
// file and come back when it is opened after a restart; a cell without a number
// takes none.
void TestApplyView::click_and_space_lock_cells_kept_per_map_file() {
    RunResult run;
    QTemporaryDir dir;
    const QString path = map_file(dir, current_map);
    ApplyView view(run.s, run.hooks);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const ApplyWidgets& w = view.widgets();
    open_map_file(run, view, path);
    QCOMPARE(cell(w.after, 0, 0), QStringLiteral("1,05"));
    QTest::mouseClick(w.after->viewport(), Qt::LeftButton, {}, cell_centre(w.after, 0, 0));
    for (const QTableWidget* t : {w.before, w.after, w.change}) {
        QVERIFY(has_mark(t, locked_role, 0, 0));
        QVERIFY(!has_mark(t, locked_role, 0, 2));
    }
    QCOMPARE(cell(w.after, 0, 0), QStringLiteral("1,00"));
    QCOMPARE(w.status->text(),
             QStringLiteral("Изменено ячеек: 3, из них ограничено: 2. Закреплено ячеек: 1."));
    // Space on the current cell of any table; «-» (row 2, 1500) takes no lock.
    w.change->setFocus();
    w.change->setCurrentCell(1, 0);
    QTest::keyClick(w.change, Qt::Key_Space);
    QVERIFY(has_mark(w.before, locked_role, 1, 0));
    QCOMPARE(cell(w.after, 1, 0), QStringLiteral("2,00"));
    QTest::mouseClick(w.before->viewport(), Qt::LeftButton, {}, cell_centre(w.before, 1, 2));
    QVERIFY(!has_mark(w.before, locked_role, 1, 2));
    QCOMPARE(run.s.map_output.locks.size(), std::size_t(1));
    QCOMPARE(run.s.map_output.locks[0].map, path.toStdString());
    QCOMPARE(run.s.map_output.locks[0].points, std::string("2@500;2.5@500"));

    // Through the settings file into a new session, as after a restart.
    RunResult later;
    decode_ini(later.s, encode_ini(run.s));
    ApplyView again(later.s, later.hooks);
    open_map_file(later, again, path);
    QVERIFY(has_mark(again.widgets().after, locked_role, 0, 0));
    QVERIFY(has_mark(again.widgets().after, locked_role, 1, 0));
    QVERIFY(!has_mark(again.widgets().after, locked_role, 0, 2));
    // Freed again: nothing of this map is kept.
    QTest::mouseClick(w.after->viewport(), Qt::LeftButton, {}, cell_centre(w.after, 0, 0));
    w.change->setCurrentCell(1, 0);
    QTest::keyClick(w.change, Qt::Key_Space);
    QVERIFY(!has_mark(w.after, locked_role, 0, 0));
    QCOMPARE(cell(w.after, 0, 0), QStringLiteral("1,05"));
    QVERIFY(run.s.map_output.locks.empty());
    QCOMPARE(w.status->text(), QStringLiteral("Изменено ячеек: 4, из них ограничено: 2."));
}

// The limit holds each new cell within ± P % of the original map's, marks the cells
// it held, and is kept per map file; an original map that cannot be taken says why in
// the map reader's words and holds nothing.
void TestApplyView::limit_from_the_original_map_holds_and_marks_cells() {
    RunResult run;
    QTemporaryDir dir;
    const QString path = map_file(dir, current_map);
    const QString original = dir.filePath(QStringLiteral("исходная.txt"));
    write_bytes(original, current_map);
    ApplyView view(run.s, run.hooks);
    const ApplyWidgets& w = view.widgets();
    open_map_file(run, view, path);
    w.limit->setValue(3);
    view.set_original(original);
    // 1,05 and 1,10 held at 1,03; 1,80 at 1,94; 0,97 lies within.
    const QStringList after{"1,03", "1,00", "1,03", "1,94", "0,97", "-"};
    const bool held[] = {true, false, true, true, false, false};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(cell(w.after, i / 3, i % 3), after[i]);
        QCOMPARE(has_mark(w.after, limited_role, i / 3, i % 3), held[i]);
        QCOMPARE(has_mark(w.change, limited_role, i / 3, i % 3), held[i]);
    }
    QVERIFY(w.status->text().endsWith(
        QStringLiteral("Удержано пределом ±3,0 % от исходной карты: 3.")));
    QCOMPARE(w.limit_source->text(), QStringLiteral("исходная.txt"));
    QCOMPARE(run.s.map_output.limits.size(), std::size_t(1));
    QCOMPARE(run.s.map_output.limits[0].original, original.toStdString());
    QCOMPARE(run.s.map_output.limits[0].percent, 3.0);
    w.limit->setValue(5);
    QCOMPARE(run.s.map_output.limits[0].percent, 5.0);
    QCOMPARE(cell(w.after, 0, 0), QStringLiteral("1,05"));
    {
        RunResult later;
        decode_ini(later.s, encode_ini(run.s));
        ApplyView again(later.s, later.hooks);
        open_map_file(later, again, path);
        QCOMPARE(again.widgets().limit->value(), 5.0);
        QCOMPARE(cell(again.widgets().after, 0, 2), QStringLiteral("1,05"));
    }

    const struct {
        QByteArray text;
        QString error;
    } refused[] = {
        {"x\t500\t1000\t1500\n2,0\t1\tx\t1\n2,5\t1\t1\t1\n",
         QStringLiteral(": строка 2, столбец 3: «x» - не число")},
        {"x\t500\t1000\t1600\n2,0\t1\t1\t1\n2,5\t1\t1\t1\n",
         QStringLiteral("Точки оборотов исходной карты не совпадают с текущей картой: столбец 4: "
                        "в плохая.txt 1600, в текущей карте 1500")},
    };
    const QString bad = dir.filePath(QStringLiteral("плохая.txt"));
    for (const auto& c : refused) {
        write_bytes(bad, c.text);
        view.set_original(bad);
        QVERIFY2(w.limit_source->text().endsWith(c.error), qPrintable(w.limit_source->text()));
        QCOMPARE(cell(w.after, 0, 0), QStringLiteral("1,05"));
        QVERIFY(!has_mark(w.after, limited_role, 0, 0));
    }
    QVERIFY(w.limit_source->text().startsWith(QStringLiteral("Точки")));
    QVERIFY(w.limit_clear->isEnabled());
    w.limit_clear->click();
    QVERIFY(run.s.map_output.limits.empty());
    QVERIFY(w.limit_source->text().isEmpty());
}

// Each save keeps a round in "<map>.history", listed with its statistics; «Отменить»
// and Ctrl+Z put the file back byte for byte, the undo is listed too, and a new view
// reads the same list.
void TestApplyView::saved_rounds_are_listed_and_undone_byte_for_byte() {
    RunResult run;
    QTemporaryDir dir;
    const QByteArray first = "\xEF\xBB\xBF" + QByteArray(current_map);
    const QString path = map_file(dir, first);
    ApplyView view(run.s, run.hooks);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const ApplyWidgets& w = view.widgets();
    open_map_file(run, view, path);
    QCOMPARE(w.history->topLevelItemCount(), 0);
    QVERIFY(!w.undo->isEnabled());
    view.save_new_map(); // over the map itself
    const QByteArray saved = read_bytes(path);
    QCOMPARE(saved, QByteArray(view.result()->text.c_str()));
    QCOMPARE(w.history->topLevelItemCount(), 1);
    const QTreeWidgetItem* round = w.history->topLevelItem(0);
    QCOMPARE(round->text(0), QStringLiteral("1"));
    QCOMPARE(round->text(3), QStringLiteral("4"));     // cells changed
    QCOMPARE(round->text(4), QStringLiteral("+0,50")); // (5 + 10 - 10 - 3) / 4
    QCOMPARE(round->text(5), QStringLiteral("+10,00"));
    QVERIFY(w.undo->isEnabled());
    QVERIFY(run.ui.boxes.empty());

    QApplication::setActiveWindow(&view);
    QVERIFY(QTest::qWaitForWindowActive(&view));
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(read_bytes(path), first);
    QCOMPARE(w.history->topLevelItemCount(), 2);
    QCOMPARE(w.history->topLevelItem(1)->text(2), QStringLiteral("отмена раунда 1"));
    QVERIFY(!w.undo->isEnabled());
    QVERIFY(run.s.log_lines.back().find("Раунд 1 карты") != std::string::npos);
    // Nothing more to undo: said, and the file stays.
    view.undo();
    QCOMPARE(run.ui.boxes.size(), std::size_t(1));
    QCOMPARE(run.ui.boxes[0].text, std::string("В истории нет раунда, который можно отменить"));
    QCOMPARE(read_bytes(path), first);

    // A file changed after a round is not undone.
    view.save_new_map();
    write_bytes(path, "edited");
    w.undo->click();
    QCOMPARE(read_bytes(path), QByteArray("edited"));
    QCOMPARE(run.ui.boxes.size(), std::size_t(2));

    ApplyView again(run.s, run.hooks);
    open_map_file(run, again, path);
    QCOMPARE(again.widgets().history->topLevelItemCount(), 3);
    QVERIFY(again.history_path() == path);
}

// Two maps of one grid and the change from A to B, in the legend's colours; a map
// the reader refuses or another grid is said as the reader or the comparison says it.
void TestApplyView::compare_dialog_shows_both_maps_and_the_change() {
    RunResult run;
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.txt")),
                  b = dir.filePath(QStringLiteral("b.csv"));
    write_bytes(a, current_map);
    write_bytes(b, "x;500;1000;1500\n2,0;1,1;0,5;1\n2,5;2;-;3\n");
    MapCompareDialog d(run.s, run.hooks);
    const CompareWidgets& w = d.widgets();
    run.file_answer = a;
    w.open_a->click();
    QCOMPARE(cell(w.a, 1, 0), QStringLiteral("2,00"));
    QCOMPARE(w.change->rowCount(), 0);
    run.file_answer = b;
    w.open_b->click();
    QCOMPARE(w.status->text(), QString());
    const QStringList change{"10,00", "-50,00", "0,00", "0,00", "-", "-"};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(cell(w.change, i / 3, i % 3), change[i]);
    }
    QCOMPARE(w.change->horizontalHeaderItem(2)->text(), QStringLiteral("1500"));
    // The palest channel: -50 % is coloured more strongly than +10 %, 0 % not at all.
    const auto strength = [&w](int row, int col) {
        const QColor bg = w.change->item(row, col)->background().color();
        return 255 - std::min({bg.red(), bg.green(), bg.blue()});
    };
    QVERIFY(strength(0, 1) > strength(0, 0));
    QVERIFY(strength(0, 0) > strength(0, 2));
    for (QTableWidget* moved : {w.a, w.b, w.change}) {
        moved->verticalScrollBar()->setValue(1);
        QCOMPARE(w.change->verticalScrollBar()->value(), moved->verticalScrollBar()->value());
    }

    const struct {
        QByteArray b;
        QString error;
    } refused[] = {
        {"x;500;1000;1500\n2,0;1;1;1\n2,5;1;1,2,3;1\n",
         b + QStringLiteral(": строка 3, столбец 3: «1,2,3» - не число")},
        {"x;500;1000\n2,0;1;1\n2,5;1;1\n",
         QStringLiteral("Точки оборотов карт a.txt и b.csv не совпадают: в a.txt лишняя точка 1500 "
                        "(столбец 4)")},
    };
    for (const auto& c : refused) {
        write_bytes(b, c.b);
        d.load(true, b);
        QCOMPARE(w.status->text(), c.error);
        QCOMPARE(w.change->rowCount(), 0);
    }
    QFile::remove(a);
    d.load(false, a);
    QVERIFY(w.status->text().startsWith(QStringLiteral("Не удалось прочитать файл ") + a));
}

QTEST_MAIN(TestApplyView)
#include "test_apply_view.moc"
