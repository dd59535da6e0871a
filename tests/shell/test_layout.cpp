// SPDX-License-Identifier: GPL-3.0-or-later
// The window's geometry: the split between the tabs and the log, and the set-up tab at two sizes.
#include "support/main_window.h"

#include "core/run_driver.h"
#include "main_window_layout.h"

#include <QMenuBar>
#include <QScrollBar>
#include <QSplitter>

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

// `height` is the area below the menu bar, which the tabs and the log share.
void TestLayout::tabs_and_log_share_the_height() {
    QFETCH(int, height);
    QFETCH(int, tabs);
    Window w;
    const int bar = w.ui.menu_bar->height();
    QVERIFY(bar > 0);
    w.window->resize(700, bar + height);
    QCOMPARE(w.ui.split->geometry(), QRect(0, bar, 700, height));
    QCOMPARE(w.ui.pages->height(), tabs);
    QCOMPARE(w.ui.log_view->height(), height - tabs - split_handle_width);
    QCOMPARE(w.ui.log_view->geometry().bottom(), height - 1);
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
    return log_height(w.window->height() - w.ui.menu_bar->height());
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
    w.window->resize(900, 760);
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

void TestLayout::setup_tab_layout() {
    Window w;
    MainWindow& f = *w.window;
    for (const QSize size : {QSize(640, 460), QSize(1200, 780)}) {
        f.resize(size);
        QCoreApplication::processEvents();
        const int tw = w.ui.setup_tab->width();
        const int th = w.ui.setup_tab->height();
        QCOMPARE(w.setup.files_list->width(), tw - 90);
        QCOMPARE(w.setup.gas_file->width(), tw - 90);
        QCOMPARE(w.setup.ecu_file->width(), tw - 90);
        QCOMPARE(w.setup.open_button->x(), tw - 90);
        QCOMPARE(w.setup.clear_button->x(), tw - 90);
        QCOMPARE(w.setup.method_choice->width(), tw - 176);
        QCOMPARE(w.setup.injection_lines->y(), w.setup.injection_preset->geometry().bottom() + 2);
        QCOMPARE(w.setup.injection_lines->geometry().bottom(), th - 2);
        QCOMPARE(w.setup.start_button->geometry().right(), tw - 2);
        // Sized while hidden, so the two-controller method shows a laid-out group.
        QVERIFY(!w.setup.ecu_group->isVisible());
        QCOMPARE(w.setup.ecu_group->geometry().right(), tw - 1);
        QCOMPARE(w.setup.ecu_group->geometry().bottom(), th - 1);
        QCOMPARE(w.setup.ltft_list->x() - w.setup.ltft_label->x(), w.setup.ltft_label->width());
        QCOMPARE(w.setup.stft_list->width(), w.setup.ltft_list->width());
        QCOMPARE(w.setup.stft_list->x(), w.setup.stft_label->x() + w.setup.stft_label->width());
        QVERIFY(w.setup.stft_list->geometry().right() < w.setup.ecu_group->width());
        QVERIFY(w.setup.sync_chart->y() > w.setup.ltft_list->geometry().bottom());
        QVERIFY(w.setup.sync_chart->geometry().bottom() < w.setup.ecu_group->height());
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
// one, moving what stands below it; the two-controller method's fixed file fields stay.
void TestLayout::trip_list_grows_with_the_window() {
    Window w;
    w.window->resize(640, 460);
    QCoreApplication::processEvents();
    QCOMPARE(w.setup.files_list->height(), 68);
    const int start_y = w.setup.start_button->y();
    w.window->resize(1200, 780);
    QCoreApplication::processEvents();
    const int grown = w.setup.files_list->height() - 68;
    QVERIFY(grown > 60);
    QCOMPARE(w.setup.start_button->y(), start_y + grown);
    QVERIFY(w.setup.injection_label->y() > w.setup.files_list->geometry().bottom());
    w.choose(CalcMethod::two_controllers);
    QCOMPARE(w.setup.start_button->y(), start_y);
    QVERIFY(w.setup.sync_chart->height() > 200);
}

QTEST_MAIN(TestLayout)
#include "test_layout.moc"
