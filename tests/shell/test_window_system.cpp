// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a real X server, with or without a window manager (run_under_x.sh runs
// it both ways): where a restart puts the window, and the fill dialog at start-up.
#include "support/main_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

using namespace fuelkart;
using namespace fuelkart::test;

namespace {

bool with_window_manager() {
    return qEnvironmentVariableIntValue("FUELKART_TEST_WM") != 0;
}

// Waits until the window is mapped and, under a window manager, framed: only then do
// x() and y() report the frame and the window stands where the manager put it.
bool settle(QWidget* w) {
    if (!QTest::qWaitForWindowExposed(w)) {
        return false;
    }
    if (with_window_manager()) {
        if (!QTest::qWaitFor([w] { return w->frameGeometry() != w->geometry(); }, 3000)) {
            qWarning() << "no frame:" << w->frameGeometry() << w->geometry();
            return false;
        }
    }
    // Late configure events of the manager: wait until the frame stays where it is.
    QRect last = w->frameGeometry();
    for (int i = 0; i < 20; ++i) {
        QTest::qWait(150);
        if (w->frameGeometry() == last) {
            return true;
        }
        last = w->frameGeometry();
    }
    return true;
}

// What the X server says of a window, independent of what the toolkit believes.
QString xwininfo(const QWidget* w) {
    QProcess p;
    p.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(w->winId())});
    return p.waitForFinished(5000) ? QString::fromLocal8Bit(p.readAllStandardOutput()) : QString();
}

} // namespace

class TestWindowSystem : public WindowTestCase {
    Q_OBJECT

  private slots:
    void restart_keeps_the_window_in_place();
    void maximised_window_restores_its_size_after_a_restart();
    void manual_preset_shows_the_fill_dialog_at_start();
    void startup_error_box_stands_over_the_window();
    void default_size_shows_the_default_map_on_the_screen();
};

void TestWindowSystem::restart_keeps_the_window_in_place() {
    QRect first_frame, first_client;
    for (int start = 0; start < 6; ++start) {
        Window w;
        QVERIFY(settle(w.window.get()));
        if (start == 0) {
            // The first start centres the window on its screen.
            const QRect avail = w.window->screen()->availableGeometry();
            QVERIFY(qAbs(w.window->frameGeometry().center().x() - avail.center().x()) <= 2);
            QVERIFY(qAbs(w.window->frameGeometry().center().y() - avail.center().y()) <= 40);
            w.window->move(480, 235);
            w.window->resize(700, 500);
            QVERIFY(QTest::qWaitFor(
                [&w] {
                    return w.window->frameGeometry().topLeft() == QPoint(480, 235) &&
                           w.window->size() == QSize(700, 500);
                },
                5000));
        } else if (start == 1) {
            first_frame = w.window->frameGeometry();
            first_client = w.window->geometry();
            QCOMPARE(first_frame.topLeft(), QPoint(480, 235));
            QCOMPARE(first_client.size(), QSize(700, 500));
        } else {
            QCOMPARE(w.window->frameGeometry(), first_frame);
            QCOMPARE(w.window->geometry(), first_client);
            const QString info = xwininfo(w.window.get());
            QVERIFY2(
                info.contains(QStringLiteral("Absolute upper-left X:  %1").arg(first_client.x())),
                qPrintable(info));
            QVERIFY2(
                info.contains(QStringLiteral("Absolute upper-left Y:  %1").arg(first_client.y())),
                qPrintable(info));
        }
        QVERIFY(w.window->close());
    }
}

// Closed maximised, started maximised, and restored by the user: the window returns to
// the place and size it had before it was maximised, not to the default size.
void TestWindowSystem::maximised_window_restores_its_size_after_a_restart() {
    if (!with_window_manager()) {
        QSKIP("only a window manager maximises a window");
    }
    const QString ini = QDir::current().filePath(QStringLiteral("fuelkart.ini"));
    const QPoint place(300, 120);
    const QSize size(760, 520);
    {
        Window w;
        QVERIFY(settle(w.window.get()));
        w.window->move(place);
        w.window->resize(size);
        QVERIFY(QTest::qWaitFor([&] { return w.window->size() == size; }, 5000));
        QVERIFY(settle(w.window.get()));
        w.window->showMaximized();
        QVERIFY(QTest::qWaitFor(
            [&] { return w.window->isMaximized() && w.window->width() > size.width(); }, 5000));
        QVERIFY(w.window->close());
    }
    QVERIFY2(read_bytes(ini).contains("\nnormal_window = 300 120 760 520\n"),
             read_bytes(ini).constData());
    for (int start = 0; start < 2; ++start) {
        Window w;
        QVERIFY(settle(w.window.get()));
        QVERIFY(w.window->isMaximized());
        if (start == 0) {
            QVERIFY(w.window->close()); // closed maximised again: the bounds are kept
            continue;
        }
        w.window->showNormal();
        QVERIFY(QTest::qWaitFor(
            [&] { return !w.window->isMaximized() && w.window->size() == size; }, 5000));
        QVERIFY(settle(w.window.get()));
        QCOMPARE(w.window->frameGeometry().topLeft(), place);
        QVERIFY(w.window->close());
    }
    // Closed at its normal size: the key is not written.
    QVERIFY(!read_bytes(ini).contains("normal_window"));
}

void TestWindowSystem::manual_preset_shows_the_fill_dialog_at_start() {
    {
        Window w;
        QVERIFY(settle(w.window.get()));
        w.choose(InjectionPreset::manual);
        w.fill_points_dialog().fill_button->click();
        QVERIFY(w.window->close());
    }
    Window w;
    QVERIFY(settle(w.window.get()));
    FillPointsDialog* fill_points_dialog = w.window->fill_points_dialog();
    // The activation of the main window comes late from the manager.
    QVERIFY(QTest::qWaitFor(
        [&w, fill_points_dialog] {
            return w.window->isActiveWindow() || fill_points_dialog->isActiveWindow();
        },
        5000));
    QTest::qWait(300);
    QVERIFY(fill_points_dialog->isVisible());
    QVERIFY(fill_points_dialog->windowHandle()->isExposed());
    const QString info = xwininfo(fill_points_dialog);
    QVERIFY2(info.contains(QStringLiteral("IsViewable")), qPrintable(info));
    // Usable: it takes typing.
    w.fill_points_dialog().min_edit->setFocus();
    QTest::keyClicks(w.fill_points_dialog().min_edit, QStringLiteral("3"));
    QVERIFY(fill_points_dialog->isVisible());
}

// A settings file that cannot be read: the box comes after the window is on the
// screen, parented to it and over it.
void TestWindowSystem::startup_error_box_stands_over_the_window() {
    QVERIFY(QDir::current().mkdir(QStringLiteral("fuelkart.bcfg")));
    MainWindow window; // no test hooks: the real box
    QRect box_frame;
    bool form_exposed = false;
    QWidget* box_parent = nullptr;
    QTimer::singleShot(1000, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(top); box != nullptr && box->isVisible()) {
                box_frame = box->frameGeometry();
                box_parent = box->parentWidget();
                form_exposed = window.windowHandle()->isExposed();
                box->accept();
            }
        }
    });
    window.show();
    QTest::qWait(1200);
    QCOMPARE(box_parent, &window);
    QVERIFY(form_exposed);
    QVERIFY2(window.frameGeometry().contains(box_frame.center()),
             qPrintable(QStringLiteral("box at %1,%2").arg(box_frame.x()).arg(box_frame.y())));
    QDir(QDir::current().filePath(QStringLiteral("fuelkart.bcfg"))).removeRecursively();
}

// The virtual screen is 1366 x 768, a common laptop's: the first start shows the whole
// correction map of the default axes, framed, on the screen, without scrolling.
void TestWindowSystem::default_size_shows_the_default_map_on_the_screen() {
    Window w;
    QVERIFY(settle(w.window.get()));
    QCOMPARE(w.window->screen()->size(), QSize(1366, 768));
    QVERIFY(w.window->screen()->availableGeometry().contains(w.window->frameGeometry()));
    QVERIFY2(w.window->height() > 460,
             qPrintable(QStringLiteral("%1 x %2").arg(w.window->width()).arg(w.window->height())));
    w.chosen = {example("trip1.txt")};
    w.setup.open_button->click();
    w.setup.start_button->click();
    QCOMPARE(w.ui.pages->currentWidget(), w.ui.correction_tab);
    QCoreApplication::processEvents();
    ResultGrid* g = w.ui.correction_grid;
    QCOMPARE(g->model()->columnCount(), 9);
    QCOMPARE(g->model()->rowCount(), 17);
    QVERIFY(!g->horizontalScrollBar()->isVisible());
    QVERIFY(!g->verticalScrollBar()->isVisible());
    const QRect last = g->visualRect(g->model()->index(16, 8));
    QVERIFY(g->viewport()->rect().contains(last));
    QVERIFY(w.window->close());
}

QTEST_MAIN(TestWindowSystem)
#include "test_window_system.moc"
