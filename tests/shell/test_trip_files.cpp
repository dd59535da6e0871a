// SPDX-License-Identifier: GPL-3.0-or-later
// The trip file list: the open dialog, the buttons, keys, menu and dropped files.
#include "core/settings_file.h"
#include "open_dialog.h"
#include "stale_note.h"
#include "support/main_window.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMimeData>
#include <QStatusBar>
#include <QTemporaryDir>

using namespace fuelkart;
using namespace fuelkart::test;

// Drives the trip file list through the routes a user has (button, Insert and Delete keys, menu,
// drop) and through add_trip_files() directly, then compares the widget, the session and the log.
// Paths put in the fixture's chosen member stand for what the user picks in the open dialog, so no
// real dialog has to be answered. The calculation method decides where added files go: into the
// list, or to the detection of a gas and an engine-computer file. Tests on log lines note the
// log's length first and look at what follows, or read the last two lines, as a refusal logs a
// reason and then the path.
class TestTripFiles : public WindowTestCase {
    Q_OBJECT

  private slots:
    // Qt Test pairs a slot ending in _data with the slot of the same name and runs the latter once
    // per row; the _data slot is not a test itself.
    void filter_patterns_data();
    void filter_patterns();
    void open_dialog_setup();
    void trip_list_append_and_delete();
    void trip_list_stops_at_what_the_settings_file_keeps();
    void added_files_are_checked_data();
    void added_files_are_checked();
    void trip_list_refuses_a_file_listed_under_another_name();
    void trip_list_menu();
    void trip_list_clear_resets_two_controller_state();
    void trip_list_two_controllers_go_to_detection();
    void trip_list_drop();
    void two_controllers_refused_files_are_logged();
    void two_controllers_read_russian_names_and_say_why();
    void open_dialog_starts_where_the_last_log_came_from();
    void unchecked_log_is_left_out_of_the_run();
};

void TestTripFiles::filter_patterns_data() {
    // The column names and types must match the QFETCH lines in the test, which look them up by
    // name while it runs.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("patterns");
    QTest::newRow("semicolon and blank") << "Все (*.txt; *.csv)" << QStringList{"*.txt", "*.csv"};
    QTest::newRow("semicolon only") << "Все (*.txt;*.csv)" << QStringList{"*.txt", "*.csv"};
    QTest::newRow("blanks only") << "Все (*.txt  *.csv)" << QStringList{"*.txt", "*.csv"};
    // "*.*" has to turn into "*", because as a wildcard it would hide files that have no dot in
    // their name.
    QTest::newRow("every file") << "Все файлы (*.*)" << QStringList{"*"};
    // The patterns come from the last pair of brackets, so "2019" in the first pair is not taken
    // for one.
    QTest::newRow("last brackets") << "Логи (2019) (*.txt)" << QStringList{"*.txt"};
    QTest::newRow("no brackets") << "Все файлы" << QStringList{"*"};
    // With no usable pair of brackets, here because the closing one comes first, the result falls
    // back to "*" and shows every file.
    QTest::newRow("brackets reversed") << "Все )*.txt(" << QStringList{"*"};
}

void TestTripFiles::filter_patterns() {
    QFETCH(QString, filter);
    QFETCH(QStringList, patterns);
    // The namespace is needed: inside this member the bare name would find the test slot itself
    // and not the function under test.
    QCOMPARE(fuelkart::filter_patterns(filter), patterns);
}

void TestTripFiles::open_dialog_setup() {
    Window w;
    // The caller owns the dialog. Declared after w, it is deleted before the window is.
    std::unique_ptr<QFileDialog> dlg(w.window->make_open_dialog());
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Добавить файлы поездок"));
    QCOMPARE(dlg->fileMode(), QFileDialog::ExistingFiles);
    QCOMPARE(dlg->viewMode(), QFileDialog::Detail);
    QCOMPARE(dlg->nameFilters(),
             (QStringList{"Все файлы данных (*.txt; *.csv)", "Файлы газовых данных (*.txt)",
                          "Файлы данных контроллера двигателя (*.csv)", "Все файлы (*.*)"}));
    QCOMPARE(dlg->selectedNameFilter(), dlg->nameFilters().front());
    // The file model is a child of the dialog when Qt draws the dialog itself, not when the
    // system's native one is used, so the null check also covers that choice.
    auto* model = dlg->findChild<QFileSystemModel*>();
    QVERIFY(model != nullptr);
    QCOMPARE(model->nameFilters(), (QStringList{"*.txt", "*.csv"}));
    dlg->selectNameFilter(dlg->nameFilters()[3]);
    // Selecting a filter from code does not send filterSelected, which a user's pick does, so the
    // test sends it by hand. The model must then drop the two patterns it started with.
    emit dlg->filterSelected(dlg->nameFilters()[3]);
    QCOMPARE(model->nameFilters(), QStringList{"*"});
}

void TestTripFiles::trip_list_append_and_delete() {
    Window w;
    MainWindow& f = *w.window;
    const QString a = example("trip1.txt"), b = example("trip2.txt");
    // The order b, a is deliberate: the list has to keep the order of the choice, not sort it, and
    // a missing file in the middle must not stop the one after it.
    w.chosen = {b, example("missing.txt"), a};
    QTest::mouseClick(w.setup.open_button, Qt::LeftButton);
    QCOMPARE(w.files(), (QStringList{b, a}));
    const QString c = example("drive3_gas.txt");
    w.chosen = {c};
    QTest::keyClick(w.setup.files_list, Qt::Key_Insert);
    // One call came from the button and one from Insert, so both open the same dialog. The new
    // file goes to the end of the list.
    QCOMPARE(w.open_calls, 2);
    QCOMPARE(w.files(), (QStringList{b, a, c}));
    QCOMPARE(f.session().controls.files_list.size(), std::size_t(3));

    // Delete without a selection does nothing; with one, removes exactly that item.
    w.setup.files_list->clearSelection();
    // Clearing the selection leaves the current row in place, so that is reset as well; otherwise
    // Delete could still have a row to act on.
    w.setup.files_list->setCurrentRow(-1);
    QTest::keyClick(w.setup.files_list, Qt::Key_Delete);
    QCOMPARE(w.files().size(), 3);
    w.setup.files_list->setCurrentRow(1);
    QTest::keyClick(w.setup.files_list, Qt::Key_Delete);
    QCOMPARE(w.files(), (QStringList{b, c}));
    // The session keeps its own copy of the paths, which must follow the widget: removing row 1 of
    // b, a, c leaves b, c in both.
    QCOMPARE(f.session().controls.files_list,
             (std::vector<std::string>{b.toStdString(), c.toStdString()}));

    // Cancelling the dialog adds nothing.
    w.chosen.clear();
    w.setup.open_button->click();
    QCOMPARE(w.files().size(), 2);
}

// A list longer than the settings file reads back would be saved and then refused as
// damaged at the next start: the extra files are named and left out instead.
void TestTripFiles::trip_list_stops_at_what_the_settings_file_keeps() {
    // Distinct files: the same one twice is refused for another reason.
    QTemporaryDir dir;
    QStringList logs;
    // The bound is inclusive, so this makes one file more than the limit: a limit of 3 would give
    // files 0 to 3, four in all. The last one has to be refused.
    for (int i = 0; i <= max_settings_files; ++i) {
        logs << dir.filePath(QString::number(i) + QStringLiteral(".txt"));
        write_bytes(logs.back(), "TIME\tGIRI\tGAS\tBENZ\tMAP\r\n0\t900\t1\t1\t0,5\r\n");
    }
    Window w;
    const QString b = logs[max_settings_files - 1], a = logs[max_settings_files];
    w.chosen = logs;
    w.setup.open_button->click();
    QCOMPARE(w.files().size(), max_settings_files);
    QCOMPARE(w.files().back(), b);
    const std::vector<std::string>& log = w.window->session().log_lines;
    // The size is unsigned, so log.size() - 2 would wrap to a huge index on a shorter log. This
    // check has to come first.
    QVERIFY(log.size() >= 2);
    QVERIFY(QString::fromStdString(log[log.size() - 2]).startsWith("Список файлов полон"));
    QCOMPARE(QString::fromStdString(log.back()), a);
}

// Each file the list does not take is named with the reason; the two-controller method
// refuses the same files with the same reasons.
void TestTripFiles::added_files_are_checked_data() {
    // What the file holds; "<folder>", "<missing>" or a device's path.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("why"); // the reason logged; empty: the file is added
    const QString text = QStringLiteral("это не текстовый журнал, выберите журнал поездки");
    const QString header =
        QStringLiteral("в журнале только строка заголовка, выберите журнал с записями");
    QTest::newRow("gas log") << QByteArray("Trip\r\nTIME\tGIRI\tGAS\tBENZ\tMAP\r\n"
                                           "0\t900\t1\t1\t0,5\r\n")
                             << QString();
    // The list takes any readable text with lines in it, even when its columns are not known ones.
    // The two-controller method is stricter, as a later test shows with the same bytes.
    QTest::newRow("text of another kind") << QByteArray("a;b;c\n1;2;3\n") << QString();
    QTest::newRow("folder") << QByteArray("<folder>")
                            << QStringLiteral("это папка, выберите файлы журналов в ней");
#ifndef _WIN32
    QTest::newRow("device") << QByteArray("/dev/null")
                            << QStringLiteral("это не обычный файл, выберите файл журнала");
#endif
    QTest::newRow("missing") << QByteArray("<missing>") << QStringLiteral("файл не найден");
    QTest::newRow("empty") << QByteArray()
                           << QStringLiteral("в файле нет строк, выберите журнал с записями");
    QTest::newRow("blank lines") << QByteArray("\r\n\r\n")
                                 << QStringLiteral("в файле нет строк, выберите журнал с записями");
    // The length is given because the data holds zero bytes, at which a plain literal would be
    // cut: 8 + 4 + 4 + 4 = 20 bytes.
    QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20) << text;
    QByteArray binary(200000, '\0');
    for (int i = 0; i < binary.size(); ++i) {
        // Gives the same mixed bytes on every run. 251 is prime and does not divide 7919, so each
        // stretch of 251 bytes holds every value from 0 to 250 once, zero included; byte 1 is 7919
        // % 251 = 138. The largest product, 199999 * 7919, still fits a 32-bit int.
        binary[i] = static_cast<char>((i * 7919) % 251);
    }
    QTest::newRow("large binary") << binary << text;
    QTest::newRow("gas header only")
        << QByteArray("Trip\r\nTIME\tGIRI\tGAS\tBENZ\tMAP\r\n\r\n") << header;
    QTest::newRow("ecu header only")
        << QByteArray("Time (s),Engine RPM,Long term fuel trim (%),Short term fuel trim (%)\n")
        << header;
    // The length is again explicit, as every second byte is zero: 2 bytes of byte order mark and
    // 24 characters of 2 bytes make 50. The header must be recognised in this encoding too.
    QTest::newRow("utf-16 gas header only")
        << QByteArray("\xFF\xFET\0I\0M\0E\0\t\0G\0I\0R\0I\0\t\0G\0A\0S\0\t\0B\0E\0N\0Z\0"
                      "\t\0M\0A\0P\0\r\0\n\0",
                      50)
        << header;
}

void TestTripFiles::added_files_are_checked() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("log.txt"));
    // Markers replace the path and no file is written for them. For "<missing>" neither branch
    // below applies, so path names a file that was never created.
    if (bytes == "<folder>") {
        path = dir.path();
    } else if (bytes.startsWith("/dev/")) {
        path = QString::fromLatin1(bytes);
    } else if (bytes != "<missing>") {
        write_bytes(path, bytes);
    }
    Window w;
    const int before = int(w.log().size());
    w.window->add_trip_files({path});
    if (why.isEmpty()) {
        QCOMPARE(w.files(), QStringList{path});
        // A file that is taken logs nothing, so the log must keep its length.
        QCOMPARE(w.log().size(), before);
    } else {
        QVERIFY(w.files().isEmpty());
        QCOMPARE(w.log().mid(before), (QStringList{"Файл не добавлен: " + why + ":", path}));
    }

    // A second window repeats the case under the other method. The reason is the same, but the
    // line opens with "не принят" in place of "не добавлен".
    Window pair;
    pair.choose(CalcMethod::two_controllers);
    const int pair_before = int(pair.log().size());
    pair.window->add_trip_files({path});
    // Rows without a reason are left out here, because the two-controller method takes the gas log
    // and turns down the unknown text for a reason of its own.
    if (!why.isEmpty()) {
        QCOMPARE(pair.log().mid(pair_before), (QStringList{"Файл не принят: " + why + ":", path}));
        QCOMPARE(pair.window->session().detected.gas_rpm_col, -1);
        QCOMPARE(pair.window->session().detected.ecu_rpm_col, -1);
    }
}

// A log already in the list would count every record twice: it is refused however it is
// named, in one batch or later.
void TestTripFiles::trip_list_refuses_a_file_listed_under_another_name() {
    QTemporaryDir dir;
    // The folder must exist for "sub/../trip.txt" to resolve; the path then leads back to the same
    // file under a different spelling.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString log = dir.filePath(QStringLiteral("trip.txt"));
    QVERIFY(QFile::copy(example("trip1.txt"), log));
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    QVERIFY(QFile::link(log, link));
    const QString dotted = dir.filePath(QStringLiteral("sub/../trip.txt"));
    Window w;
    const int before = int(w.log().size());
    // The duplicate sits between two good files, which shows that refusing it does not end the
    // batch. The link comes in a later call, to be checked against what the list already holds.
    w.window->add_trip_files({log, dotted, example("trip2.txt")});
    w.window->add_trip_files({link});
    QCOMPARE(w.files(), (QStringList{log, example("trip2.txt")}));
    const QString refused = QStringLiteral("Файл уже в списке — не добавлен:");
    QCOMPARE(w.log().mid(before), (QStringList{refused, dotted, refused, link}));
    // Once removed from the list, it can be added again.
    w.setup.files_list->setCurrentRow(0);
    QTest::keyClick(w.setup.files_list, Qt::Key_Delete);
    w.window->add_trip_files({link});
    // Files are compared by what they refer to, but the list keeps the path it was given, here
    // that of the link and not its target.
    QCOMPARE(w.files(), (QStringList{example("trip2.txt"), link}));
}

void TestTripFiles::trip_list_menu() {
    Window w;
    MainWindow& f = *w.window;
    QCOMPARE(w.ui.trip_menu->actions().size(), 3);
    QCOMPARE(w.ui.trip_add->text(), QStringLiteral("Добавить"));
    QCOMPARE(w.ui.trip_delete->text(), QStringLiteral("Удалить"));
    QCOMPARE(w.ui.trip_clear->text(), QStringLiteral("Очистить"));

    // A right click opens the menu even with nothing selected; a left click does not.
    QTest::mouseClick(w.setup.files_list->viewport(), Qt::LeftButton, {}, QPoint(20, 50));
    QVERIFY(!w.ui.trip_menu->isVisible());
    QTest::mouseClick(w.setup.files_list->viewport(), Qt::RightButton, {}, QPoint(20, 50));
    // The check runs while the menu is up, so the menu has to open without blocking; a call that
    // waited for a choice would hold the test at the click.
    QVERIFY(w.ui.trip_menu->isVisible());
    w.ui.trip_menu->hide();

    w.chosen = {example("trip1.txt")};
    w.ui.trip_add->trigger();
    QCOMPARE(w.files().size(), 1);
    w.setup.files_list->setCurrentRow(-1);
    w.ui.trip_delete->trigger();
    QCOMPARE(w.files().size(), 1);
    w.setup.files_list->setCurrentRow(0);
    w.ui.trip_delete->trigger();
    QCOMPARE(w.files().size(), 0);
    w.ui.trip_add->trigger();
    // The same path is chosen again and refused as a duplicate, so the clear that follows empties
    // a list of one.
    w.ui.trip_add->trigger();
    w.ui.trip_clear->trigger();
    QCOMPARE(w.files().size(), 0);
    QVERIFY(f.session().controls.files_list.empty());
}

void TestTripFiles::trip_list_clear_resets_two_controller_state() {
    Window w;
    MainWindow& f = *w.window;
    w.chosen = {example("trip1.txt")};
    w.setup.open_button->click();
    // The two-controller state is filled in by hand with values unlike the defaults of 1, 0 and
    // -1, so each check after the clear can tell a reset from a value that was never set.
    w.setup.sync_k_text->setText(QStringLiteral("2,23"));
    w.setup.sync_b_text->setText(QStringLiteral("12"));
    f.session().detected.gas_rpm_col = 1;
    f.session().detected.ecu_rpm_col = 2;
    f.session().controls.gas_file = "/tmp/gas.txt";
    f.session().ui->chart_add_series({255, 0, 0}, {{0, 800}, {1, 900}});
    // Makes sure the series really arrived; without this the empty chart at the end would prove
    // nothing.
    QCOMPARE(w.setup.sync_chart->series().size(), std::size_t{1});

    w.setup.clear_button->click();
    QCOMPARE(w.setup.files_list->count(), 0);
    QCOMPARE(w.setup.sync_k_text->text(), QStringLiteral("1"));
    QCOMPARE(w.setup.sync_b_text->text(), QStringLiteral("0"));
    QCOMPARE(f.session().detected.gas_rpm_col, -1);
    QCOMPARE(f.session().detected.ecu_rpm_col, -1);
    QCOMPARE(w.setup.gas_file->text(),
             QStringLiteral("Файл данных газового контроллера не открыт"));
    QVERIFY(w.setup.sync_chart->series().empty());
}

void TestTripFiles::trip_list_two_controllers_go_to_detection() {
    Window w;
    MainWindow& f = *w.window;
    w.chosen = {example("trip1.txt")};
    w.setup.open_button->click();
    w.choose(CalcMethod::two_controllers);
    w.chosen = {example("trip2.txt")};
    w.setup.open_button->click();
    // Under the two-controller method a chosen file goes to detection, so the list keeps just the
    // file added before the switch. The direct call below must behave the same, since the rule
    // does not depend on the dialog.
    QCOMPARE(w.files(), QStringList{example("trip1.txt")});
    f.add_trip_files({example("trip2.txt")});
    QCOMPARE(w.files(), QStringList{example("trip1.txt")});
}

void TestTripFiles::trip_list_drop() {
    Window w;
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(example("trip1.txt")),
                  QUrl::fromLocalFile(example("nothing.txt")),
                  QUrl::fromLocalFile(example("trip2.txt"))});
    const QPoint at(10, 10);
    // The events are built by hand and hold a pointer to mime, which therefore has to outlive
    // both. The enter event must be accepted first, as in real use an unaccepted drag brings no
    // drop.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w.setup.files_list->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w.setup.files_list->viewport(), &drop);
    // The middle file is not taken, and the one after it still is.
    QCOMPARE(w.files(), (QStringList{example("trip1.txt"), example("trip2.txt")}));
}

// A second pair chosen after the first is refused in the log, not silently; the clear
// button then empties the trim lists with the engine-computer file.
void TestTripFiles::two_controllers_refused_files_are_logged() {
    Window w;
    w.choose(CalcMethod::two_controllers);
    w.chosen = {example("drive3_gas.txt"), example("drive3_ecu.csv")};
    w.setup.open_button->click();
    // The two bounds differ because the long-term list has its "off" entry from the start, so a
    // trim shows as a count above 1, while in the short-term list any entry is a trim.
    QVERIFY(w.setup.ltft_list->count() > 1 || w.setup.stft_list->count() > 0);
    const int before = int(w.log().size());
    w.chosen = {example("trip1.txt")};
    w.setup.open_button->click();
    const QStringList added = w.log().mid(before);
    QCOMPARE(added.size(), 2);
    QVERIFY(added[0].startsWith(QStringLiteral("Файл не принят: ")));
    // The reason has to name the clear button, which is how the user makes room for another pair.
    QVERIFY(added[0].contains(QStringLiteral("«Очистить»")));
    QCOMPARE(added[1], example("trip1.txt"));
    QCOMPARE(w.setup.gas_file->text(), example("drive3_gas.txt"));

    w.setup.clear_button->click();
    QCOMPARE(w.setup.ecu_file->text(),
             QStringLiteral("Файл данных контроллера двигателя не открыт"));
    QCOMPARE(texts_of(w.setup.ltft_list), QStringList{"Отключено"});
    QCOMPARE(w.setup.stft_list->count(), 0);
    // An unknown file after the clear: refused with its own reason.
    w.chosen = {example("nothing.txt")};
    w.setup.open_button->click();
    QVERIFY(w.log().back() == example("nothing.txt"));
}

// A Windows-1251 log with Russian column names is taken and its trims offered by name;
// a file of neither kind is refused with what its first line holds.
void TestTripFiles::two_controllers_read_russian_names_and_say_why() {
    QTemporaryDir dir;
    // Writes the bytes unchanged, without text mode, so the encoding and line ends stay as given.
    // The file is closed when f goes out of scope, before the window reads it.
    const auto write = [&dir](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    // "Время;Обороты двигателя;Долговременная коррекция - Блок 1;Кратковременная
    // коррекция - Блок 1" in Windows-1251.
    const QString ecu = write(
        "ecu.csv", "\xC2\xF0\xE5\xEC\xFF;\xCE\xE1\xEE\xF0\xEE\xF2\xFB \xE4\xE2\xE8\xE3\xE0\xF2"
                   "\xE5\xEB\xFF;\xC4\xEE\xEB\xE3\xEE\xE2\xF0\xE5\xEC\xE5\xED\xED\xE0\xFF "
                   "\xEA\xEE\xF0\xF0\xE5\xEA\xF6\xE8\xFF - \xC1\xEB\xEE\xEA 1;\xCA\xF0\xE0\xF2"
                   "\xEA\xEE\xE2\xF0\xE5\xEC\xE5\xED\xED\xE0\xFF \xEA\xEE\xF0\xF0\xE5\xEA\xF6"
                   "\xE8\xFF - \xC1\xEB\xEE\xEA 1\r\n0;900;1,5;-2\r\n");
    const QString other = write("other.csv", "a;b;c\n1;2;3\n");
    Window w;
    w.choose(CalcMethod::two_controllers);
    // Both go in as one choice: the first is taken, and the second must be refused without undoing
    // that.
    w.chosen = {ecu, other};
    w.setup.open_button->click();
    QCOMPARE(w.setup.ecu_file->text(), ecu);
    QCOMPARE(texts_of(w.setup.ltft_list),
             (QStringList{"Отключено", "Долговременная коррекция - Блок 1"}));
    QCOMPARE(texts_of(w.setup.stft_list), QStringList{"Кратковременная коррекция - Блок 1"});
    const QStringList log = w.log();
    QVERIFY(log.size() >= 2);
    QVERIFY(log[log.size() - 2].contains(QStringLiteral("первая строка: «a;b;c»")));
    QCOMPARE(log.back(), other);
}

void TestTripFiles::open_dialog_starts_where_the_last_log_came_from() {
    QTemporaryDir other;
    const QString elsewhere = other.filePath(QStringLiteral("trip.txt"));
    QVERIFY(QFile::copy(example("trip1.txt"), elsewhere));
    {
        Window w;
        // The files lie in two folders, and the one chosen last decides where the next dialog
        // starts.
        w.chosen = {example("trip2.txt"), elsewhere};
        w.setup.open_button->click();
        std::unique_ptr<QFileDialog> dlg(w.window->make_open_dialog());
        // Both sides are resolved to their real paths, because a temporary folder may be reached
        // through a symbolic link and would then differ as text.
        QCOMPARE(QFileInfo(dlg->directory().absolutePath()).canonicalFilePath(),
                 QFileInfo(other.path()).canonicalFilePath());
        // The two-controller method's files count too.
        w.choose(CalcMethod::two_controllers);
        // This file does not enter the list, yet it moves the starting folder.
        w.window->add_trip_files({example("drive3_gas.txt")});
        dlg.reset(w.window->make_open_dialog());
        QCOMPARE(QFileInfo(dlg->directory().absolutePath()).canonicalFilePath(),
                 QFileInfo(QStringLiteral(FUELKART_EXAMPLES)).canonicalFilePath());
        w.choose(CalcMethod::avg_inj_time);
        QVERIFY(w.window->close());
    }
    // After a restart: the last file of the list kept in the settings file.
    Window w;
    std::unique_ptr<QFileDialog> dlg(w.window->make_open_dialog());
    QCOMPARE(QFileInfo(dlg->directory().absolutePath()).canonicalFilePath(),
             QFileInfo(other.path()).canonicalFilePath());
}

namespace {

// Finds the note by its text among the status bar's labels. isHidden() asks whether the label
// itself was hidden, so the answer does not depend on its parents being on screen.
bool stale_shown(const Window& w) {
    for (const QLabel* l : w.ui.status_bar->findChildren<QLabel*>()) {
        if (l->text() == StaleNote::text() && !l->isHidden()) {
            return true;
        }
    }
    return false;
}

} // namespace

// An unchecked log stays in the list (and in the settings file's list) but the next run
// reads only the others; the change marks the maps stale; a cell's tooltip names the
// samples each log gave it.
void TestTripFiles::unchecked_log_is_left_out_of_the_run() {
    Window w;
    // A reference to the live session, so the checks after the second run see that run's results.
    const Session& s = w.window->session();
    const QString a = example("trip1.txt"), b = example("trip2.txt");
    w.chosen = {a, b};
    w.setup.open_button->click();
    QCOMPARE(w.setup.files_list->item(1)->checkState(), Qt::Checked);
    w.setup.start_button->click();
    QVERIFY(w.boxes.empty());
    QCOMPARE(s.run_logs.size(), std::size_t(2));
    // Copied as a number because the second run replaces the records; it is the figure to compare
    // with later.
    const std::uint32_t both = s.store.petrol_records.petrol_count;

    // Each log of a valued cell named with its samples, as the counts per log hold them.
    QAbstractItemModel* m = w.ui.correction_grid->model();
    QModelIndex cell;
    // Looks for the first cell that is not "-", the text of a cell without a value. The isValid()
    // tests in both loop conditions stop the search as soon as one is found.
    for (int r = 0; r < m->rowCount() && !cell.isValid(); ++r) {
        for (int c = 0; c < m->columnCount() && !cell.isValid(); ++c) {
            if (m->index(r, c).data().toString() != QStringLiteral("-")) {
                cell = m->index(r, c);
            }
        }
    }
    QVERIFY(cell.isValid());
    const QString tip = cell.data(Qt::ToolTipRole).toString();
    const CellEvidence& e = s.evidence;
    QCOMPARE(e.log_count, std::size_t(2));
    // at() takes the column first, unlike the model's index(). The counts per log lie end to end,
    // one full grid after another: with 100 cells and k = 7, the second log's count is at 1 * 100
    // + 7 = 107.
    const std::size_t k = e.at(cell.column(), cell.row());
    const std::size_t cells = e.petrol_n.size();
    for (std::size_t log = 0; log < 2; ++log) {
        const std::uint32_t np = e.log_petrol_n[log * cells + k], ng = e.log_gas_n[log * cells + k];
        const QString line = QStringLiteral("Журнал %1: бензин %2, газ %3")
                                 .arg(QFileInfo(log == 0 ? a : b).fileName())
                                 .arg(np)
                                 .arg(ng);
        // Compares two truths: the tooltip must name the log if it gave the cell samples, and must
        // leave it out if both counts are zero.
        QVERIFY2(tip.contains(line) == (np + ng > 0), qPrintable(tip));
    }

    w.setup.files_list->item(1)->setCheckState(Qt::Unchecked); // as a click on the box does
    QCOMPARE(w.files(), (QStringList{a, b}));
    QCOMPARE(s.controls.files_list.size(), std::size_t(2));
    // Unchecking does not shorten the file list; the path is held in a second list of files to
    // leave out.
    QCOMPARE(s.controls.files_left_out, std::vector<std::string>{b.toStdString()});
    QVERIFY(stale_shown(w));

    w.setup.start_button->click();
    QVERIFY(w.boxes.empty());
    QVERIFY(!stale_shown(w));
    QCOMPARE(s.run_logs.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(s.run_logs[0].path), a);
    // Strictly fewer, so the second log must have added at least one petrol record to the first
    // run; with equal counts the test could not tell that it was skipped.
    QVERIFY(s.store.petrol_records.petrol_count < both);
    QVERIFY(!w.log().join(QLatin1Char('\n')).contains(b));
    // Still unchecked when the list is shown again, and checked back it is stale again.
    w.chosen = {example("drive3_gas.txt")};
    // Adding a file brings the list up again, which must not check row 1 anew, while the new row
    // starts checked.
    w.setup.open_button->click();
    QCOMPARE(w.setup.files_list->item(1)->checkState(), Qt::Unchecked);
    QCOMPARE(w.setup.files_list->item(2)->checkState(), Qt::Checked);
}

QTEST_MAIN(TestTripFiles)
#include "test_trip_files.moc"
