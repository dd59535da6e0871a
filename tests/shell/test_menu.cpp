// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar and the keyboard: every command reachable by its shortcut.
#include "support/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMenuBar>
#include <QUrl>

using namespace fuelkart;
using namespace fuelkart::test;

// Holds the menu's titles and keys to a fixed table, then sends key events and looks for what each
// command brings about. Every test, and every data row, builds its own Window, and files and
// dialogs are answered through its fields and hooks, so nothing waits for a user. Commands that
// work on a map get one first, from a loaded trip and a run. The guide test also depends on a file
// beside the test program and leaves that folder as it found it.
class TestMenu : public WindowTestCase {
    Q_OBJECT

  private slots:
    void menus_and_shortcuts();
    void shortcuts_reach_their_commands_data();
    void shortcuts_reach_their_commands();
    void enter_in_a_setup_edit_starts();
    void guide_is_shown_where_the_system_has_no_viewer();
};

void TestMenu::menus_and_shortcuts() {
    Window w;
    QStringList titles;
    for (QAction* a : w.ui.menu_bar->actions()) {
        titles << a->text();
    }
    QCOMPARE(titles, (QStringList{"&Файл", "&Карта", "&Вид", "&Справка"}));
    const MainMenuActions& m = w.ui.menu;
    const std::pair<QAction*, QString> keys[] = {
        {m.add_logs, "Ctrl+O"},
        {m.export_text, "Ctrl+S"},
        {m.print_colour, "Ctrl+P"},
        {m.print_bw, "Ctrl+Shift+P"},
        {m.exit, "Ctrl+Q"},
        {m.copy, "Ctrl+C"},
        {m.start, "F5"},
        {m.filters, "Ctrl+L"},
        {m.readme, "F1"},
    };
    // Portable text keeps the comparison free of the system's language and key names. shortcut()
    // gives just the first key of an action, so the second key of the start command is checked
    // apart, below.
    for (const auto& [action, key] : keys) {
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), key);
    }
    QCOMPARE(m.start->shortcuts().value(1), QKeySequence(Qt::CTRL | Qt::Key_R));
    QVERIFY(w.setup.start_button->isDefault());
    // The corner cell's menu keeps its entries.
    QCOMPARE(w.ui.output_menu->actions().size(), 4);
}

// The effect is a word that the test's if chain turns into a check; a new word needs its own
// branch there.
void TestMenu::shortcuts_reach_their_commands_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("effect");
    QTest::newRow("add logs") << QKeySequence(Qt::CTRL | Qt::Key_O) << "open";
    QTest::newRow("start F5") << QKeySequence(Qt::Key_F5) << "run";
    QTest::newRow("start Ctrl+R") << QKeySequence(Qt::CTRL | Qt::Key_R) << "run";
    QTest::newRow("export") << QKeySequence(Qt::CTRL | Qt::Key_S) << "save";
    QTest::newRow("print") << QKeySequence(Qt::CTRL | Qt::Key_P) << "print";
    QTest::newRow("copy") << QKeySequence(Qt::CTRL | Qt::Key_C) << "copy";
    QTest::newRow("exit") << QKeySequence(Qt::CTRL | Qt::Key_Q) << "close";
    QTest::newRow("save table") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S) << "save";
}

void TestMenu::shortcuts_reach_their_commands() {
    QFETCH(QKeySequence, key);
    QFETCH(QString, effect);
    Window w;
    QApplication::setActiveWindow(w.window.get());
    // Shortcuts work in the active window; waiting here makes a window that never became active
    // fail at this line, not as a lost key later.
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    w.chosen = {example("trip1.txt")};
    w.setup.open_button->click();
    w.setup.start_button->click(); // a map to save, print and copy
    // The run leaves the map's tab in front. Going back moves the focus off the map, so Ctrl+C has
    // to copy it from another tab.
    w.ui.pages->setCurrentWidget(w.ui.setup_tab);
    w.setup.method_choice->setFocus();
    // The clipboard is shared by all rows, and the preparation has already opened files and logged
    // a run. Clearing or counting from here leaves just the key's own effect to be seen.
    QGuiApplication::clipboard()->clear();
    const int opens = w.open_calls;
    w.ui.log_view->clear(); // a run writes its log anew
    bool saved = false;
    // The text export asks through save_file and the table through file_dialog, so both raise the
    // flag. The empty name they return means a cancelled dialog: no file is written.
    w.window->dialog_hooks().save_file = [&saved] {
        saved = true;
        return QString();
    };
    w.window->dialog_hooks().file_dialog = [&saved](QFileDialog&) {
        saved = true;
        return QString();
    };

    QTest::keySequence(w.window.get(), key);
    QCoreApplication::processEvents();
    if (effect == "open") {
        QCOMPARE(w.open_calls, opens + 1);
    } else if (effect == "run") {
        QVERIFY(w.log().back().startsWith(QStringLiteral("Завершение: ")));
    } else if (effect == "save") {
        QVERIFY(saved);
    } else if (effect == "print") {
        // The print dialog comes up only for a laid-out table; without the run above, a message
        // box would come instead and the count stay 0.
        QCOMPARE(w.print_dialogs, 1);
    } else if (effect == "copy") {
        const QString text = QGuiApplication::clipboard()->text();
        QVERIFY2(text.contains(QStringLiteral("4500")), qPrintable(text));
    } else if (effect == "close") {
        QVERIFY(!w.window->isVisible());
    }
}

void TestMenu::enter_in_a_setup_edit_starts() {
    Window w;
    w.chosen = {example("trip1.txt")};
    w.setup.open_button->click();
    w.setup.rpm_to->setFocus();
    // The key goes to the edit and the start button is never clicked; the closing log line shows
    // that the run was started from there.
    QTest::keyClick(w.setup.rpm_to, Qt::Key_Return);
    QVERIFY(w.log().back().startsWith(QStringLiteral("Завершение: ")));
}

// F1 hands readme.txt to the system's viewer; where there is none, the guide opens in a
// window of the program's, not in a box saying that the file was not found.
void TestMenu::guide_is_shown_where_the_system_has_no_viewer() {
    // The guide as it stands beside an installed program.
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/readme.txt");
    // Remembers whether the copy is the test's own, so that a guide already there is neither
    // replaced nor removed at the end.
    const bool placed = !QFileInfo::exists(beside);
    if (placed) {
        QVERIFY(QFile::copy(QStringLiteral(FUELKART_EXAMPLES "/../packaging/readme.txt"), beside));
    }
    const QByteArray guide = read_bytes(beside);
    for (const bool viewer : {true, false}) {
        Window w;
        QList<QUrl> handed;
        w.window->dialog_hooks().open_url = [&](const QUrl& url) {
            // The return value plays the system's answer: true for a viewer that took the file,
            // false for none. The address must be handed over once in both cases.
            handed << url;
            return viewer;
        };
        w.ui.menu.readme->trigger();
        QCOMPARE(handed, QList<QUrl>{QUrl::fromLocalFile(beside)});
        QVERIFY(w.boxes.empty());
        const QPlainTextEdit* view = w.window->readme_view();
        // With a viewer the view may be null or merely hidden; either counts as not shown.
        QCOMPARE(view != nullptr && view->isVisible(), !viewer);
        if (!viewer) {
            // The edit gives its text back with bare line feeds, so this also needs the guide to
            // be UTF-8 with such line ends.
            QCOMPARE(view->toPlainText().toUtf8(), guide);
            QVERIFY(view->isReadOnly());
            QPlainTextEdit* shown = w.window->readme_view();
            QApplication::setActiveWindow(shown);
            QVERIFY(QTest::qWaitForWindowActive(shown));
            QTest::keyClick(shown, Qt::Key_Escape); // closes it, as it closes a dialog
            QVERIFY(!shown->isVisible());
        }
    }
    if (placed) {
        QFile::remove(beside);
    }
}

QTEST_MAIN(TestMenu)
#include "test_menu.moc"
