// SPDX-License-Identifier: GPL-3.0-or-later
// A run without the mouse, on a real X server with a window manager: the keys come from
// xdotool through the X server, as a keyboard's would. Logs added through the open
// dialog, F5, a cell's tooltip, the tabs, «мин.» changed and the stale note, F5 again.
#include "diagnostics_tab.h"
#include "evidence_view.h"
#include "result_grid.h"
#include "support/main_window.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabBar>
#include <QToolTip>

using namespace fuelkart;
using namespace fuelkart::test;

namespace {

// Keys to the focused window; words as xdotool names them ("ctrl+o", "F5").
void keys(const QStringList& args) {
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                                           QStringLiteral("60")} +
                                   args),
             0);
}

// The open dialog runs its own loop: the path is typed by a process of its own.
void open_through_dialog(const QString& path) {
    QVERIFY(QProcess::startDetached(
        QStringLiteral("sh"),
        {QStringLiteral("-c"),
         QStringLiteral("xdotool key ctrl+o; sleep 1.5; xdotool type --delay 20 \"$0\"; "
                        "sleep 0.3; xdotool key Return"),
         path}));
}

bool stale_shown(const Window& w) {
    for (const QLabel* l : w.ui.status_bar->findChildren<QLabel*>()) {
        if (l->text() == QStringLiteral("Настройки изменены — нажмите СТАРТ")) {
            return !l->isHidden();
        }
    }
    return false;
}

} // namespace

class TestKeyboard : public WindowTestCase {
    Q_OBJECT

  private slots:
    void keyboard_only_run();
};

void TestKeyboard::keyboard_only_run() {
    if (qEnvironmentVariableIntValue("FUELKART_TEST_WM") == 0) {
        QSKIP("the keyboard goes to the window the manager activates");
    }
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        QSKIP("no xdotool");
    }
    Window w;
    w.window->dialog_hooks().open_files = nullptr; // the toolkit's own open dialog
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    QTest::qWait(300);

    const QString logs[] = {example("trip1.txt"), example("trip2.txt")};
    for (int i = 0; i < 2; ++i) {
        open_through_dialog(logs[i]);
        QVERIFY2(QTest::qWaitFor([&] { return w.setup.files_list->count() == i + 1; }, 15000),
                 qPrintable(logs[i]));
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    }
    QCOMPARE(w.files(), QStringList(std::begin(logs), std::end(logs)));

    keys({QStringLiteral("F5")});
    QVERIFY(QTest::qWaitFor(
        [&] { return w.log().back().startsWith(QStringLiteral("Завершение: ")); }, 15000));
    QCOMPARE(w.ui.pages->currentWidget(), w.ui.correction_tab);

    // Esc to the tab bar, Tab into the map, arrows to a cell with samples, its tooltip.
    keys({QStringLiteral("Escape")});
    QVERIFY(QTest::qWaitFor([&] { return w.ui.pages->tabBar()->hasFocus(); }, 3000));
    keys({QStringLiteral("Tab")});
    QVERIFY(QTest::qWaitFor([&] { return w.ui.correction_grid->hasFocus(); }, 3000));
    QTest::qWait(200);
    const QModelIndex start = w.ui.correction_grid->currentIndex();
    QVERIFY(start.isValid());
    QStringList moves;
    for (int r = start.row(); r < 3; ++r) {
        moves << QStringLiteral("Down");
    }
    for (int c = start.column(); c < 2; ++c) {
        moves << QStringLiteral("Right");
    }
    if (!moves.isEmpty()) {
        keys(moves);
    }
    QVERIFY(QTest::qWaitFor(
        [&] {
            const QModelIndex i = w.ui.correction_grid->currentIndex();
            return i.row() == 3 && i.column() == 2;
        },
        3000));
    const QString tip = w.ui.correction_grid->currentIndex().data(Qt::ToolTipRole).toString();
    QVERIFY(!tip.isEmpty());
    keys({QStringLiteral("shift+F1")});
    QVERIFY(
        QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == tip; }, 3000));

    // Ctrl+PgDn twice: «Карта газа»; Ctrl+Tab: «Диагностика», with the focus in it, then
    // round to «Настройки».
    keys({QStringLiteral("ctrl+Next"), QStringLiteral("ctrl+Next")});
    QVERIFY(QTest::qWaitFor([&] { return w.ui.pages->currentWidget() == w.ui.gas_tab; }, 3000));
    QVERIFY(w.ui.gas_grid->hasFocus());
    keys({QStringLiteral("ctrl+Tab")});
    QVERIFY(
        QTest::qWaitFor([&] { return w.ui.pages->currentWidget() == w.ui.diagnostics_tab; }, 3000));
    QVERIFY(w.ui.diagnostics_tab->isAncestorOf(QApplication::focusWidget()));
    keys({QStringLiteral("ctrl+Tab")});
    QVERIFY(QTest::qWaitFor([&] { return w.ui.pages->currentWidget() == w.ui.setup_tab; }, 3000));
    QVERIFY(w.ui.setup_tab->isAncestorOf(QApplication::focusWidget()));

    // Back (Ctrl+Shift+Tab, twice) to the gas map; Tab leaves the grid for the counts switch and
    // «мин.»; Up raises the minimum, and the maps are marked stale.
    keys({QStringLiteral("ctrl+shift+Tab"), QStringLiteral("ctrl+shift+Tab")});
    QVERIFY(QTest::qWaitFor([&] { return w.ui.gas_grid->hasFocus(); }, 3000));
    QVERIFY(!stale_shown(w));
    keys({QStringLiteral("Tab")});
    QVERIFY(QTest::qWaitFor([&] { return w.ui.evidence[2]->counts()->hasFocus(); }, 3000));
    keys({QStringLiteral("Tab")});
    QSpinBox* min_hits = w.ui.evidence[2]->min_hits();
    QVERIFY(QTest::qWaitFor([&] { return min_hits->hasFocus(); }, 3000));
    keys({QStringLiteral("Up")});
    QVERIFY(QTest::qWaitFor([&] { return min_hits->value() == 1; }, 3000));
    QVERIFY(stale_shown(w));

    keys({QStringLiteral("F5")});
    QVERIFY(QTest::qWaitFor([&] { return !stale_shown(w); }, 15000));
    QCOMPARE(w.window->session().min_hits, 1);
}

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
