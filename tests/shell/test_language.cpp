// SPDX-License-Identifier: GPL-3.0-or-later
// «Вид» > «Язык»: the window's texts switch at once, both ways, the choice is kept in
// fuelkart.ini, and the settings files hold the same bytes in both languages.
#include "result_grid.h"
#include "support/main_window.h"
#include "table_copy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>

using namespace fuelkart;
using namespace fuelkart::test;

class TestLanguage : public WindowTestCase {
    Q_OBJECT

  private slots:
    void switches_at_once_and_back();
    void kept_in_the_ini_and_read_at_start();
    void settings_bytes_do_not_depend_on_it();
};

namespace {

QByteArray file_bytes(const QString& name) {
    QFile f(QDir::current().filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a user reads of the window: the menu titles, the tabs, the set-up's captions.
QStringList shown_texts(const Window& w) {
    QStringList out;
    for (QAction* a : w.ui.menu_bar->actions()) {
        out << a->text();
    }
    for (int i = 0; i < 4; ++i) { // the set-up and the three maps
        out << w.ui.pages->tabText(i);
    }
    out << w.setup.start_button->text() << w.setup.open_button->text()
        << w.setup.method_choice->itemText(0) << w.setup.gas_file->text()
        << w.window->windowTitle();
    return out;
}

} // namespace

void TestLanguage::switches_at_once_and_back() {
    Window w;
    const QStringList russian = shown_texts(w);
    QCOMPARE(russian.value(0), QStringLiteral("&Файл"));
    QVERIFY(w.ui.menu.language_ru->isChecked());
    w.ui.menu.language_en->trigger();
    QCOMPARE(w.window->session().language, Language::en);
    QVERIFY(w.ui.menu.language_en->isChecked() && !w.ui.menu.language_ru->isChecked());
    const QStringList english = shown_texts(w);
    const QStringList expected = {"&File",          "&Map",       "&View",   "&Help", "Set-up",
                                  "Correction map", "Petrol map", "Gas map", "START", "Open"};
    QCOMPARE(english.mid(0, expected.size()), expected);
    QVERIFY2(english.value(10).startsWith(QStringLiteral("0 — mean injection time")),
             qPrintable(english.value(10)));
    // No text of these is left in Russian.
    for (const QString& t : english) {
        QVERIFY2(!t.contains(QRegularExpression(QStringLiteral("[\u0400-\u04FF]"))), qPrintable(t));
    }
    // A run logs in English.
    w.window->add_trip_files({QStringLiteral(FUELKART_EXAMPLES "/trip1.txt")});
    w.window->start_run();
    QVERIFY(w.log().contains(QStringLiteral("Computing by the original macro...")));
    // The window's copy heads the table in English too.
    w.ui.correction_grid->copier()->copy(CopyLayout::with_headings);
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Inj\\RPM\t")));
    // The same set-up in other words is no reason for a new run.
    w.ui.menu.language_ru->trigger();
    QCOMPARE(stale_notes(w), 0);
    w.ui.menu.language_en->trigger();
    QCOMPARE(stale_notes(w), 0);
    w.ui.menu.language_ru->trigger();
    QCOMPARE(shown_texts(w), russian);
    QCOMPARE(w.window->session().language, Language::ru);
}

void TestLanguage::kept_in_the_ini_and_read_at_start() {
    {
        Window w;
        w.ui.menu.language_en->trigger();
        w.window->close();
    }
    QVERIFY(file_bytes(QStringLiteral("fuelkart.ini")).contains("\nlanguage = en\n") ||
            file_bytes(QStringLiteral("fuelkart.ini")).startsWith("language = en\n"));
    {
        Window w;
        QCOMPARE(w.window->session().language, Language::en);
        QVERIFY(w.ui.menu.language_en->isChecked());
        QCOMPARE(w.ui.pages->tabText(0), QStringLiteral("Set-up"));
        QCOMPARE(w.log().value(0), QString::fromStdString(program_banner(Language::en)));
        w.ui.menu.language_ru->trigger();
        w.window->close();
    }
    // Russian, the default, writes no line.
    QVERIFY(!file_bytes(QStringLiteral("fuelkart.ini")).contains("language"));
}

void TestLanguage::settings_bytes_do_not_depend_on_it() {
    QByteArray bytes[2], ini[2];
    for (int i = 0; i < 2; ++i) {
        remove_settings();
        Window w;
        if (i == 1) {
            w.ui.menu.language_en->trigger();
        }
        w.window->add_trip_files({QStringLiteral(FUELKART_EXAMPLES "/trip1.txt")});
        w.choose(InjectionPreset::manual);
        w.window->close();
        bytes[i] = file_bytes(QStringLiteral("fuelkart.bcfg"));
        ini[i] = file_bytes(QStringLiteral("fuelkart.ini"));
    }
    QVERIFY(!bytes[0].isEmpty());
    QCOMPARE(bytes[1], bytes[0]);
    // The ini differs by its language line alone.
    QCOMPARE(QByteArray(ini[1]).replace("language = en\n", ""), ini[0]);
}

QTEST_MAIN(TestLanguage)
#include "test_language.moc"
