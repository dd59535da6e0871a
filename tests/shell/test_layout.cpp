// SPDX-License-Identifier: GPL-3.0-or-later
// The window's geometry: the split between the tabs and the log, and the set-up tab at two sizes.
#include "support/main_window.h"

#include "core/run_driver.h"
#include "main_window_layout.h"
#include "trim_learning_note.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>

using namespace fuelkart;
using namespace fuelkart::test;

class TestLayout : public WindowTestCase {
    Q_OBJECT

  private slots:
    void tabs_and_log_share_the_height_data();
    void tabs_and_log_share_the_height();
    void moved_split_keeps_the_log_height();
    void moved_split_is_kept_for_the_next_start();
    void stored_split_that_cannot_apply_data();
    void stored_split_that_cannot_apply();
    void setup_tab_layout();
    void log_shows_its_last_line();
    void trip_list_grows_with_the_window();
    void large_window_is_used_by_the_list_and_the_map();
    void note_over_the_map_takes_its_room_from_the_log();
};

void TestLayout::tabs_and_log_share_the_height_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("tabs");
    QTest::newRow("minimum") << 460 << 356; // 356.5: the half goes down
    QTest::newRow("exact") << 600 << 465;
    QTest::newRow("half") << 620 << 480;
    QTest::newRow("above half") << 701 << 543; // 543.275
    QTest::newRow("below half") << 799 << 619; // 619.225
    // Below the set-up tab's design height the tabs keep it while the log keeps 60 px.
    QTest::newRow("below the design height") << 445 << 356; // 345 by the share
}

// `height` is the area between the menu bar and the status bar, which the tabs and the
// log share.
void TestLayout::tabs_and_log_share_the_height() {
    QFETCH(int, height);
    QFETCH(int, tabs);
    Window w;
    const int bar = w.ui.menu_bar->height();
    QVERIFY(bar > 0);
    w.window->setMinimumSize(0, 0);
    w.window->resize(700, bar + height + w.ui.status_bar->height());
    QCOMPARE(w.ui.split->geometry(), QRect(0, bar, 700, height));
    QCOMPARE(w.ui.pages->height(), tabs);
    QCOMPARE(w.ui.log_view->height(), height - tabs - split_handle_width);
    QCOMPARE(w.ui.log_view->geometry().bottom(), height - 1);
    QCOMPARE(w.ui.status_bar->geometry().top(), bar + height);
    QCOMPARE(w.ui.pages->width(), 700);
}

// Once the user has moved the handle, the log keeps its height and the tabs take what a
// larger window adds.
void TestLayout::moved_split_keeps_the_log_height() {
    Window w;
    w.window->resize(700, 500);
    QSplitter* split = w.ui.split;
    const int total = split->sizes()[0] + split->sizes()[1];
    split->setSizes({total - 200, 200});
    emit split->splitterMoved(total - 200, 1);
    w.window->resize(900, 700);
    QCoreApplication::processEvents();
    QCOMPARE(w.ui.log_view->height(), 200);
    QCOMPARE(w.ui.pages->height(), w.ui.split->height() - 200 - split_handle_width);
}

namespace {

// The log's height in a window of this height whose split was never moved.
int shared_log_height(const Window& w) {
    return log_height(w.ui.split->height());
}

} // namespace

// The log's height goes into fuelkart.ini (fuelkart.bcfg keeps its bytes) and comes back
// at the next start, also in a window that is made taller later.
void TestLayout::moved_split_is_kept_for_the_next_start() {
    QByteArray bcfg_unmoved;
    {
        Window w;
        w.window->resize(700, 500);
        QVERIFY(w.window->close());
        bcfg_unmoved = read_bytes(settings_path());
        QVERIFY(!read_bytes(QStringLiteral("fuelkart.ini")).contains("log_height"));
    }
    {
        Window w;
        QSplitter* split = w.ui.split;
        const int total = split->sizes()[0] + split->sizes()[1];
        split->setSizes({total - 150, 150});
        emit split->splitterMoved(total - 150, 1);
        QVERIFY(w.window->close());
    }
    QCOMPARE(read_bytes(settings_path()), bcfg_unmoved);
    QVERIFY(read_bytes(QStringLiteral("fuelkart.ini")).contains("\nlog_height = 150\n"));
    {
        Window w;
        QCOMPARE(w.window->size(), QSize(700, 500));
        QCOMPARE(w.ui.log_view->height(), 150);
        w.window->resize(900, 700);
        QCoreApplication::processEvents();
        QCOMPARE(w.ui.log_view->height(), 150);
    }
    // Too tall for the smallest window: shared as always there, applied once it fits.
    remove_settings();
    write_bytes(QStringLiteral("fuelkart.ini"), "log_height = 500\n");
    Window w;
    QCOMPARE(w.ui.log_view->height(), shared_log_height(w));
    w.window->resize(900, w.window->height() - w.ui.split->height() + 500 + split_handle_width +
                              w.ui.pages->minimumSizeHint().height());
    QCoreApplication::processEvents();
    QCOMPARE(w.ui.log_view->height(), 500);
}

void TestLayout::stored_split_that_cannot_apply_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("logged");
    QTest::newRow("not a number") << QByteArray("log_height = высоко\n") << true;
    QTest::newRow("negative") << QByteArray("log_height = -40\n") << true;
    QTest::newRow("zero") << QByteArray("log_height = 0\n") << false;
    QTest::newRow("taller than any window") << QByteArray("log_height = 90000\n") << false;
    QTest::newRow("below the log's least height") << QByteArray("log_height = 1\n") << false;
}

// A bad or unusable height leaves the split as the window shares it.
void TestLayout::stored_split_that_cannot_apply() {
    QFETCH(QByteArray, line);
    QFETCH(bool, logged);
    write_bytes(QStringLiteral("fuelkart.ini"), line);
    Window w;
    QCOMPARE(w.ui.log_view->height(), shared_log_height(w));
    w.window->resize(800, 600);
    QCoreApplication::processEvents();
    QCOMPARE(w.ui.log_view->height(), shared_log_height(w));
    QCOMPARE(
        w.log().join(QLatin1Char('\n')).contains(QStringLiteral("неверное значение log_height")),
        logged);
}

// At the smallest window and a large one, with either control set, every shown control
// of the set-up tab lies inside it at no less than its least size (no clipped caption)
// and no two of them overlap.
void TestLayout::setup_tab_layout() {
    Window w;
    MainWindow& f = *w.window;
    for (const CalcMethod method : {CalcMethod::avg_inj_time, CalcMethod::two_controllers}) {
        w.choose(method);
        for (const QSize size : {f.minimumSize(), QSize(1200, 780)}) {
            f.resize(size);
            QCoreApplication::processEvents();
            QCOMPARE(f.size(), size);
            const QRect tab = w.ui.setup_tab->rect();
            QList<QWidget*> shown;
            for (QWidget* c : w.ui.setup_tab->findChildren<QWidget*>()) {
                const bool control = qobject_cast<QLabel*>(c) || qobject_cast<QLineEdit*>(c) ||
                                     qobject_cast<QComboBox*>(c) ||
                                     qobject_cast<QAbstractButton*>(c);
                if (control && c->isVisibleTo(w.ui.setup_tab) &&
                    c->parentWidget()->isVisibleTo(w.ui.setup_tab) &&
                    !c->parentWidget()->inherits("QAbstractSpinBox") &&
                    !c->parentWidget()->inherits("QComboBox")) {
                    shown.append(c);
                }
            }
            QVERIFY(shown.size() > 20);
            for (QWidget* c : shown) {
                const QRect r(c->mapTo(w.ui.setup_tab, QPoint(0, 0)), c->size());
                const QString name = QStringLiteral("%1 «%2» at %3x%4")
                                         .arg(QLatin1String(c->metaObject()->className()),
                                              c->property("text").toString())
                                         .arg(size.width())
                                         .arg(size.height());
                QVERIFY2(tab.contains(r), qPrintable(name));
                QVERIFY2(c->width() >= c->minimumSizeHint().width(), qPrintable(name));
                for (QWidget* other : shown) {
                    const QRect o(other->mapTo(w.ui.setup_tab, QPoint(0, 0)), other->size());
                    QVERIFY2(other == c || !r.intersects(o),
                             qPrintable(name + QStringLiteral(" overlaps ") +
                                        other->property("text").toString()));
                }
            }
        }
    }
}

void TestLayout::log_shows_its_last_line() {
    Window w;
    w.window->resize(640, 460);
    QCoreApplication::processEvents();
    QPlainTextEdit* log = w.ui.log_view;
    const std::string wide = "Ошибка: " + std::string(400, 'x') + " конец";
    for (int i = 0; i < 30; ++i) {
        log_line(w.window->session(), i % 7 == 0 ? wide : "строка " + std::to_string(i));
        if (i == 20) {
            log->verticalScrollBar()->setValue(0); // the user reads an earlier line
        }
    }
    log_line(w.window->session(), wide);
    QCoreApplication::processEvents();
    QVERIFY(!log->horizontalScrollBar()->isVisible());
    QTextCursor end(log->document());
    end.movePosition(QTextCursor::End);
    const QRect last = log->cursorRect(end);
    QVERIFY2(
        log->viewport()->rect().contains(last),
        qPrintable(QStringLiteral("%1 in %2").arg(last.bottom()).arg(log->viewport()->height())));

    // A shorter and narrower pane (the window made smaller) still ends on that line.
    w.window->resize(640, 400);
    log->resize(log->width() - 120, log->height() - 40);
    QCoreApplication::processEvents();
    const QRect shrunk = log->cursorRect(end);
    QVERIFY2(
        log->viewport()->rect().contains(shrunk),
        qPrintable(QStringLiteral("%1 in %2").arg(shrunk.bottom()).arg(log->viewport()->height())));
}

// The trip list has its design height at the smallest window and grows with a tall
// one, moving what stands below it; the two-controller method's fixed file fields leave
// the height to its chart.
void TestLayout::trip_list_grows_with_the_window() {
    Window w;
    w.window->resize(w.window->minimumSize());
    QCoreApplication::processEvents();
    const int least = w.setup.files_list->height();
    QVERIFY(least >= 68);
    const int start_y = w.setup.start_button->y();
    w.window->resize(1200, 780);
    QCoreApplication::processEvents();
    const int grown = w.setup.files_list->height() - least;
    QVERIFY(grown > 60);
    QVERIFY(w.setup.start_button->y() >= start_y + grown);
    QVERIFY(w.setup.injection_label->y() > w.setup.files_list->geometry().bottom());
    w.choose(CalcMethod::two_controllers);
    QCoreApplication::processEvents();
    QVERIFY(w.setup.start_button->y() < start_y + grown);
    QVERIFY(w.setup.sync_chart->height() > 200);
}

// A window of a maximised 1920 x 1080 screen: for the methods that read a trip list, the
// height it adds goes to the list, not to a grey area beside the axes; the map's rows
// spread down its tab.
void TestLayout::large_window_is_used_by_the_list_and_the_map() {
    Window w;
    w.window->resize(1200, 780);
    QCoreApplication::processEvents();
    const int points = w.setup.injection_lines->height();
    const int list = w.setup.files_list->height();
    const int tabs = w.ui.pages->height();
    w.window->resize(1920, 1050);
    QCoreApplication::processEvents();
    QCOMPARE(w.setup.injection_lines->height(), points);
    QCOMPARE(w.setup.files_list->height() - list, w.ui.pages->height() - tabs);
    w.chosen = {example("trip1.txt")};
    w.setup.open_button->click();
    w.setup.start_button->click();
    QCoreApplication::processEvents();
    const ResultGrid* g = w.ui.correction_grid;
    const QRect last = g->visualRect(g->model()->index(g->model()->rowCount() - 1, 0));
    const int unused = g->viewport()->height() - last.bottom();
    QVERIFY2(unused < last.height(), qPrintable(QString::number(unused)));
}

// After a run of method 5 the engine computer's note stands over the map: the window of a
// 1366 x 768 screen still shows the whole map, the log giving up the note's room.
void TestLayout::note_over_the_map_takes_its_room_from_the_log() {
    Window w;
    w.window->resize(1318, 673);
    w.choose(CalcMethod::two_controllers);
    w.chosen = {example("drive3_gas.txt"), example("drive3_ecu.csv")};
    w.setup.open_button->click();
    const int log = w.ui.log_view->height();
    w.setup.start_button->click();
    QVERIFY(w.boxes.empty());
    QCOMPARE(w.ui.pages->currentWidget(), w.ui.correction_tab);
    QCoreApplication::processEvents();
    QVERIFY(!w.ui.trim_note->isHidden());
    const ResultGrid* g = w.ui.correction_grid;
    QVERIFY(!g->verticalScrollBar()->isVisible());
    QVERIFY(!g->horizontalScrollBar()->isVisible());
    const QRect last = g->visualRect(g->model()->index(g->model()->rowCount() - 1, 0));
    QVERIFY(g->viewport()->rect().contains(last));
    QVERIFY(w.ui.log_view->height() < log);
    QVERIFY(w.ui.log_view->height() >= least_log_height);
}

QTEST_MAIN(TestLayout)
#include "test_layout.moc"
