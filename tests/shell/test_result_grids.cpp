// SPDX-License-Identifier: GPL-3.0-or-later
// The result grids: the correction map's colours and its menu cell.
#include "core/axes.h"
#include "support/main_window.h"

#include "colour_legend.h"
#include "correction_cell_delegate.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QSignalSpy>

using namespace fuelkart;
using namespace fuelkart::test;

class TestResultGrids : public WindowTestCase {
    Q_OBJECT

  private slots:
    void correction_map_colours();
    void menu_cell_hit_test();
    void menu_cell_opens_output_menu();
    void colour_range_is_chosen_under_the_map_and_kept();
    void refresh_tells_the_views_what_changed();
    void cells_follow_a_change_of_font();
    void headings_keep_room_for_their_text();
    void headers_fit_new_headings_of_the_same_count();
};

void TestResultGrids::correction_map_colours() {
    Window w;
    MainWindow& f = *w.window;
    f.resize(900, 600);
    w.ui.pages->setCurrentWidget(w.ui.correction_tab);
    Session& s = f.session();
    build_axes(s, false);
    s.correction.set_cell(1, 1, "12,5");
    s.correction.set_cell(2, 1, "-40,00");
    s.correction.set_cell(3, 1, "-");
    s.correction.set_cell(4, 1, "250,7");
    s.correction.set_cell(1, 2, "-100");
    s.petrol.set_cell(1, 1, "12,5");
    w.ui.correction_grid->table_model().refresh();
    w.ui.petrol_grid->table_model().refresh();
    // A grey base tells the ordinary look of an empty cell from a white fill.
    QPalette pal = w.ui.correction_grid->palette();
    pal.setColor(QPalette::Base, QColor(200, 200, 200));
    w.ui.correction_grid->setPalette(pal);
    w.ui.petrol_grid->setPalette(pal);
    QCoreApplication::processEvents();

    const QPoint corner(2, 2);
    QCOMPARE(pixel_in_cell(w.ui.correction_grid, 0, 0, corner), QColor(255, 240, 223));
    QCOMPARE(pixel_in_cell(w.ui.correction_grid, 0, 1, corner), QColor(153, 207, 255));
    QCOMPARE(pixel_in_cell(w.ui.correction_grid, 0, 2, corner), QColor(255, 255, 255));
    QCOMPARE(pixel_in_cell(w.ui.correction_grid, 0, 3, corner), QColor(255, 135, 0));
    QCOMPARE(pixel_in_cell(w.ui.correction_grid, 1, 0, corner), QColor(0, 135, 255));
    QCOMPARE(pixel_in_cell(w.ui.correction_grid, 2, 0, corner), QColor(200, 200, 200));
    // The petrol map keeps the ordinary look.
    w.ui.pages->setCurrentWidget(w.ui.petrol_tab);
    QCOMPARE(pixel_in_cell(w.ui.petrol_grid, 0, 0, corner), QColor(200, 200, 200));
    w.ui.pages->setCurrentWidget(w.ui.correction_tab);

    // The selected cell gets the same fill.
    w.ui.correction_grid->setCurrentIndex(w.ui.correction_grid->model()->index(0, 1));
    QCOMPARE(pixel_in_cell(w.ui.correction_grid, 0, 1, QPoint(4, 4)), QColor(153, 207, 255));

    // The hyphen of "-" is drawn in the middle of its white cell, and only there.
    const QRect cell = w.ui.correction_grid->visualRect(w.ui.correction_grid->model()->index(0, 2));
    const QImage img = w.ui.correction_grid->viewport()->grab().toImage();
    int dark_left = -1, dark_right = -1;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (img.pixelColor(x, y).lightness() < 128) {
                dark_left = dark_left < 0 ? x : std::min(dark_left, x);
                dark_right = std::max(dark_right, x);
            }
        }
    }
    QVERIFY(dark_left > 0);
    const int centre = cell.left() + cell.width() / 2;
    QVERIFY(std::abs((dark_left + dark_right) / 2 - centre) <= 2);
}

void TestResultGrids::menu_cell_hit_test() {
    Window w;
    w.ui.pages->setCurrentWidget(w.ui.correction_tab);
    ResultGrid* g = w.ui.correction_grid;
    const int w0 = g->verticalHeader()->width();
    const int h0 = g->horizontalHeader()->height();
    QVERIFY(w0 > 0 && h0 > 0);
    QCOMPARE(g->corner()->size(), QSize(w0, h0));
    QVERIFY(g->menu_cell_hit({0, 0}));
    QVERIFY(g->menu_cell_hit({w0, h0}));
    QVERIFY(!g->menu_cell_hit({w0 + 1, 1}));
    QVERIFY(!g->menu_cell_hit({1, h0 + 1}));

    g->track_pointer({w0 / 2, h0 / 2});
    QCOMPARE(g->corner()->cursor().shape(), Qt::PointingHandCursor);
    g->track_pointer({w0 + 5, h0 / 2});
    QCOMPARE(g->corner()->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(g->corner(), QPoint(w0 / 2, h0 / 2));
    QCOMPARE(g->corner()->cursor().shape(), Qt::PointingHandCursor);
}

void TestResultGrids::menu_cell_opens_output_menu() {
    Window w;
    MainWindow& f = *w.window;
    w.ui.pages->setCurrentWidget(w.ui.correction_tab);
    QCoreApplication::processEvents();
    QStringList captions;
    for (QAction* a : w.ui.output_menu->actions()) {
        captions << a->text();
    }
    QCOMPARE(captions,
             (QStringList{"Сохранить как текст", "Печать ч/б", "Печать в цвете", "О программе"}));

    // Any button released over the corner opens it; over a data or header cell, nothing.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        QTest::mouseClick(w.ui.correction_grid->corner(), button, {}, QPoint(3, 3));
        QVERIFY(w.ui.output_menu->isVisible());
        w.ui.output_menu->hide();
    }
    QTest::mouseClick(w.ui.correction_grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!w.ui.output_menu->isVisible());
    QTest::mouseClick(w.ui.correction_grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(5, 5));
    QVERIFY(!w.ui.output_menu->isVisible());
    // Not the select-all button of a plain table.
    QVERIFY(w.ui.correction_grid->selectionModel()->selectedIndexes().size() <= 1);

    w.ui.output_print_mono->trigger();
    QCOMPARE(w.boxes.size(), std::size_t(1));
    w.ui.output_about->trigger();
    QVERIFY(f.about_dialog()->isVisible());
}

// The legend under the map offers the ranges, ±100 % first and chosen; a tighter one
// repaints the cells, its band ends in full orange, and the next start keeps it.
void TestResultGrids::colour_range_is_chosen_under_the_map_and_kept() {
    const QPoint corner(2, 2);
    {
        Window w;
        w.window->resize(900, 600);
        w.ui.pages->setCurrentWidget(w.ui.correction_tab);
        QComboBox* ranges = w.ui.legend->range_list();
        QCOMPARE(texts_of(ranges), (QStringList{"±100 %", "±50 %", "±20 %", "±10 %"}));
        QCOMPARE(ranges->currentText(), QStringLiteral("±100 %"));
        QVERIFY(w.ui.legend->isVisible());
        QVERIFY(w.ui.legend->geometry().top() >= w.ui.correction_grid->geometry().bottom());
        Session& s = w.window->session();
        build_axes(s, false);
        s.correction.set_cell(1, 1, "2,5");
        w.ui.correction_grid->table_model().refresh();
        QCoreApplication::processEvents();
        QCOMPARE(pixel_in_cell(w.ui.correction_grid, 0, 0, corner), QColor(255, 252, 249));

        ranges->setCurrentIndex(2);
        emit ranges->activated(2);
        QCOMPARE(s.map_output.colour_scale, 20);
        QCOMPARE(pixel_in_cell(w.ui.correction_grid, 0, 0, corner), QColor(255, 240, 223));
        // Inside its frame the band ends in (nearly) full orange.
        const QImage band = w.ui.legend->bar()->grab().toImage();
        QColor right_end;
        for (int x = band.width() - 1; x > 0; --x) {
            const QColor c = band.pixelColor(x, 5);
            if (c.red() == 255 && c.blue() < 250) {
                right_end = c;
                break;
            }
        }
        QVERIFY2(right_end.green() <= 140 && right_end.blue() <= 5, qPrintable(right_end.name()));
        QVERIFY(w.window->close());
    }
    Window w;
    QCOMPARE(w.ui.legend->range_list()->currentText(), QStringLiteral("±20 %"));
    QCOMPARE(w.window->session().map_output.colour_scale, 20);
}

// A table laid out again with the counts and headings it had needs no reset: the grid
// keeps its header measures, drops its selection and sizes its columns as after one.
// New counts or headings reset it; a cell or a heading written in place is only redrawn.
void TestResultGrids::refresh_tells_the_views_what_changed() {
    struct Case {
        const char* what;
        std::function<void(Session&)> change;
        bool reset, selection_kept;
        int heading_first, heading_last; // the RPM headings announced; -1: none
    };
    const auto relaid = [](auto set) {
        return [set](Session& s) {
            set(s.controls);
            build_axes(s, false);
        };
    };
    const Case cases[] = {
        {"the same axes again", relaid([](SetupControls&) {}), false, false, -1, -1},
        {"other RPM headings, same count", relaid([](SetupControls& c) { c.rpm_from = "600"; }),
         true, false, -1, -1},
        {"more RPM points", relaid([](SetupControls& c) { c.rpm_to = "6000"; }), true, false, -1,
         -1},
        {"a cell written", [](Session& s) { s.correction.set_cell(2, 3, "1,00"); }, false, true, -1,
         -1},
        {"a heading written in place", [](Session& s) { s.correction.set_cell(3, 0, "777"); },
         false, true, 2, 2},
    };
    Window w;
    w.ui.pages->setCurrentWidget(w.ui.correction_tab);
    Session& s = w.window->session();
    ResultGrid* grid = w.ui.correction_grid;
    ResultTableModel& model = grid->table_model();
    for (const Case& c : cases) {
        s.controls.rpm_from = "500";
        s.controls.rpm_to = "4500";
        build_axes(s, false);
        model.refresh();
        QCoreApplication::processEvents();
        const int width = grid->horizontalHeader()->sectionSize(1);
        grid->horizontalHeader()->resizeSection(0, width - 20);
        grid->setCurrentIndex(model.index(1, 1));
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy headings(&model, &QAbstractItemModel::headerDataChanged);
        QSignalSpy cells(&model, &QAbstractItemModel::dataChanged);

        c.change(s);
        model.refresh();
        QCoreApplication::processEvents();
        QCOMPARE_EQ(resets.size(), c.reset ? 1 : 0);
        QVERIFY2(c.reset || cells.size() == 1, c.what);
        QVERIFY2(grid->selectionModel()->hasSelection() == c.selection_kept, c.what);
        // The column the user narrowed is as wide as the others again.
        QVERIFY2(c.selection_kept || grid->horizontalHeader()->sectionSize(0) ==
                                         grid->horizontalHeader()->sectionSize(1),
                 c.what);
        if (c.heading_first < 0) {
            QVERIFY2(headings.isEmpty(), c.what);
        } else {
            QCOMPARE_EQ(headings.size(), 1);
            QCOMPARE_EQ(headings[0][0].value<Qt::Orientation>(), Qt::Horizontal);
            QCOMPARE_EQ(headings[0][1].toInt(), c.heading_first);
            QCOMPARE_EQ(headings[0][2].toInt(), c.heading_last);
        }
        QCOMPARE(model.columnCount(), s.correction.col_count() - 1);
        for (int col = 0; col < model.columnCount(); ++col) {
            QCOMPARE(model.headerData(col, Qt::Horizontal).toString(),
                     QString::fromStdString(s.correction.cell(col + 1, 0)));
        }
        QCOMPARE(model.index(2, 1).data().toString(),
                 QString::fromStdString(s.correction.cell(2, 3)));
    }
}

// The correction map's cells keep their fonts and text widths between paints: a grid
// given another font (a selected cell's bold one too) paints as a grid new to it.
void TestResultGrids::cells_follow_a_change_of_font() {
    Window w;
    w.ui.pages->setCurrentWidget(w.ui.correction_tab);
    Session& s = w.window->session();
    build_axes(s, false);
    const char* texts[] = {"12,5", "-40,00", "-", "250,7", "0,25", "-1,80"};
    for (int c = 0; c < 6; ++c) {
        s.correction.set_cell(c + 1, 1, texts[c]);
        s.correction.set_cell(c + 1, 2, texts[5 - c]);
    }
    ResultGrid* grid = w.ui.correction_grid;
    grid->table_model().refresh();
    grid->setCurrentIndex(grid->model()->index(1, 2));
    const QImage before = grid->viewport()->grab().toImage();
    QFont wide = grid->font();
    wide.setPointSizeF(wide.pointSizeF() * 1.6);
    wide.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    grid->setFont(wide);
    const QImage shown = grid->viewport()->grab().toImage();
    grid->setItemDelegate(new CorrectionCellDelegate(grid));
    const QImage fresh = grid->viewport()->grab().toImage();
    QVERIFY(shown != before);
    QCOMPARE(shown, fresh);
}

// The headings' room grows with what it is measured from: a longer heading written in
// place, new axes, a bigger font; a chart shown and hidden beside the map leaves it.
void TestResultGrids::headings_keep_room_for_their_text() {
    const std::string longer = "123456,5";
    struct Case {
        const char* what;
        std::function<void(Session&, QHeaderView&, const QFont&)> change;
        QString widest;
        bool in_big_font;
    };
    const Case cases[] = {
        {"a longer heading written",
         [&](Session& s, QHeaderView&, const QFont&) { s.correction.set_cell(0, 3, longer); },
         QString::fromStdString(longer), false},
        {"new axes with another count",
         [&](Session& s, QHeaderView&, const QFont&) {
             s.controls.injection_lines = {"2,0", longer};
             build_axes(s, false);
         },
         QString::fromStdString(longer), false},
        {"a bigger font", [](Session&, QHeaderView& h, const QFont& big) { h.setFont(big); },
         QStringLiteral("10,0"), true},
    };
    for (const Case& c : cases) {
        Window w;
        w.ui.pages->setCurrentWidget(w.ui.correction_tab);
        Session& s = w.window->session();
        ResultGrid* grid = w.ui.correction_grid;
        QHeaderView* down = grid->verticalHeader();
        QFont big = down->font();
        big.setPointSizeF(big.pointSizeF() * 2.5);
        const auto fits = [&] {
            QCoreApplication::processEvents();
            const QFontMetrics fm(c.in_big_font ? big : down->font());
            return down->width() >= fm.horizontalAdvance(c.widest) + 8;
        };
        build_axes(s, false);
        grid->table_model().refresh();
        QVERIFY2(!fits(), c.what);
        const int width = down->width();
        for (bool shown : {true, false}) {
            w.ui.correction_chart->setVisible(shown);
            QCoreApplication::processEvents();
            QCOMPARE(down->width(), width);
        }
        c.change(s, *down, big);
        grid->table_model().refresh();
        QVERIFY2(fits(), c.what);
    }
}

// New headings of the count the grid has leave its headers and columns as a grid that
// shows the same table from the start has them: after a run, on the tabs not shown
// during it too, and at start-up from settings with a map of as many cells as the
// window starts with.
void TestResultGrids::headers_fit_new_headings_of_the_same_count() {
    const auto points = [](int first, int count) {
        std::vector<std::string> lines;
        for (int k = 0; k < count; ++k) {
            lines.push_back(std::to_string(first + k) + ",5");
        }
        return lines;
    };
    using Step = std::function<void(Window&)>;
    const auto run_with = [](std::vector<std::string> lines, const char* rpm_min,
                             const char* rpm_max) -> Step {
        return [=](Window& w) {
            Session& s = w.window->session();
            s.controls.injection_lines = lines;
            s.controls.rpm_from = rpm_min;
            s.controls.rpm_to = rpm_max;
            build_axes(s, false);
            for (ResultGrid* g : {w.ui.correction_grid, w.ui.petrol_grid, w.ui.gas_grid}) {
                g->table_model().hold();
                g->table_model().release();
            }
            QCoreApplication::processEvents();
        };
    };
    const auto narrow = points(2, 17), wide = points(1000000, 17);
    struct Case {
        const char* what;
        Step saved; // what the window before this one was closed with
        std::vector<Step> runs;
    };
    const Case cases[] = {
        {"wider injection-time headings",
         {},
         {run_with(narrow, "500", "4500"), run_with(wide, "500", "4500")}},
        {"narrower injection-time headings",
         {},
         {run_with(wide, "500", "4500"), run_with(narrow, "500", "4500")}},
        {"wider RPM headings",
         {},
         {run_with(narrow, "500", "4500"), run_with(narrow, "5000", "9000")}},
        {"start-up from the settings",
         [&](Window& w) {
             w.choose(InjectionPreset::manual);
             w.window->fill_points_dialog()->hide();
             w.setup.injection_lines->setPlainText(QStringLiteral("1000000,5"));
             run_with({"1000000,5"}, "5000", "5000")(w);
         },
         {}},
    };
    for (const Case& c : cases) {
        remove_settings();
        if (c.saved) {
            Window before;
            c.saved(before);
            before.window->close();
        }
        Window w;
        const std::pair<QWidget*, ResultGrid*> tabs[] = {
            {w.ui.correction_tab, w.ui.correction_grid},
            {w.ui.petrol_tab, w.ui.petrol_grid},
            {w.ui.gas_tab, w.ui.gas_grid}};
        // The user has looked at the maps: a grid shown for the first time is laid out then.
        for (const auto& tab : tabs) {
            w.ui.pages->setCurrentWidget(tab.first);
            QCoreApplication::processEvents();
        }
        w.ui.pages->setCurrentWidget(w.ui.correction_tab);
        for (const Step& run : c.runs) {
            run(w);
        }
        for (const auto& [tab, g] : tabs) {
            w.ui.pages->setCurrentWidget(tab);
            QCoreApplication::processEvents();
            ResultTableModel model(g->table_model().table());
            ResultGrid fresh(model, g == w.ui.correction_grid);
            fresh.resize(g->size());
            fresh.show();
            QCoreApplication::processEvents();
            QVERIFY2(g->verticalHeader()->sizeHint().width() > 0, c.what);
            QVERIFY2(g->verticalHeader()->width() == fresh.verticalHeader()->width(), c.what);
            QVERIFY2(g->horizontalHeader()->height() == fresh.horizontalHeader()->height(), c.what);
            QVERIFY2(g->horizontalHeader()->sectionSize(0) ==
                         fresh.horizontalHeader()->sectionSize(0),
                     c.what);
        }
    }
}

QTEST_MAIN(TestResultGrids)
#include "test_result_grids.moc"
