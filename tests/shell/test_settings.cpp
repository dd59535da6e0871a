// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file as the window reads it at start-up and writes it at close.
#include "support/main_window.h"

using namespace fuelkart;
using namespace fuelkart::test;

// Checks that what one window writes at close is what the next window reads at start-up. The state
// shared between them is the file at settings_path(): closing a window saves it and constructing a
// Window loads it. So a test either closes a first window inside a block of its own, or puts the
// file in place by hand, before it makes the window it examines. Failures are watched through the
// log lines and the recorded message boxes.
class TestSettings : public WindowTestCase {
    Q_OBJECT

  private slots:
    void settings_round_trip();
    void settings_maximised();
    void settings_manual_points_open_fill_dialog();
    // Qt Test pairs this with settings_damaged by the _data suffix and calls that test once per
    // row, so the two names must change together.
    void settings_damaged_data();
    void settings_damaged();
    void settings_unreadable();
    void settings_read_only_and_linked();
};

void TestSettings::settings_round_trip() {
    const QStringList trips = {example("trip1.txt"), example("trip2.txt"),
                               example("drive3_gas.txt")};
    {
        Window w;
        MainWindow& f = *w.window;
        f.move(40, 30);
        f.resize(700, 500);
        w.chosen = trips;
        // The logs are opened before the method is chosen: under the two-controller method this
        // click would sort them into the gas and engine-computer fields instead of the list.
        w.setup.open_button->click();
        w.choose(InjectionPreset::omvl_lovato);
        w.choose(CalcMethod::two_controllers);
        w.setup.rpm_plus->setText(QStringLiteral("150"));
        QVERIFY(f.close());
        QVERIFY(w.boxes.empty());
    }
    QVERIFY(QFileInfo(settings_path()).size() > 0);

    Window w;
    MainWindow& f = *w.window;
    QVERIFY(w.boxes.empty());
    // The greeting is the whole log, so a good load adds no line of its own.
    QCOMPARE(w.log(), QStringList{"Fuelkart v. 0.4.1 (сборка 2019/01/02)"});
    // The method with its control set.
    QCOMPARE(w.setup.method_choice->currentIndex(), 5);
    QVERIFY(w.setup.ecu_group->isVisible());
    QVERIFY(!w.setup.files_list->isVisible());
    QVERIFY(w.setup.gas_file->isVisible());
    QVERIFY(!w.setup.map_minus->isEnabled());
    // The list is restored although the two-controller method does not show it.
    QCOMPARE(w.files(), trips);
    // The preset rewrites the lines after the load.
    QCOMPARE(w.setup.injection_preset->currentIndex(), 1);
    QCOMPARE(w.lines().size(), 12);
    QVERIFY(!f.fill_points_dialog()->isVisible());
    // The window edits come back in their stored notation.
    QCOMPARE(w.setup.injection_minus->text(), QStringLiteral("0,050"));
    QCOMPARE(w.setup.rpm_plus->text(), QStringLiteral("150"));
    QCOMPARE(w.setup.map_minus->text(), QStringLiteral("0,01"));
    QCOMPARE(w.setup.rpm_to->text(), QStringLiteral("4500"));
    QCOMPARE(f.pos(), QPoint(40, 30));
    QCOMPARE(f.size(), QSize(700, 500));
    // The correction map: the headings of the axes at close, no values.
    const ResultTable& correction = f.session().correction;
    // One more than the grid shows, because column 0 and row 0 of the table hold the headings: 9
    // RPM points from 500 to 4500 make 10 columns, and 12 injection times make 13 rows. Cells are
    // addressed column first.
    QCOMPARE(correction.col_count(), 10);
    QCOMPARE(correction.row_count(), 13);
    QCOMPARE(correction.cell(9, 0), std::string("4500"));
    QCOMPARE(correction.cell(0, 12), std::string("18,0"));
    QCOMPARE(correction.cell(1, 1), std::string());
    QCOMPARE(w.ui.correction_grid->model()->columnCount(), 9);
    QCOMPARE(w.ui.correction_grid->model()->rowCount(), 12);
}

void TestSettings::settings_maximised() {
    {
        Window w;
        w.window->showMaximized();
        QVERIFY(w.window->isMaximized());
        QVERIFY(w.window->close());
    }
    // A maximised window leaves four 32-bit values of -1024 as the last 16 bytes of the file, each
    // stored low byte first as 00 FC FF FF.
    QByteArray marker;
    for (int i = 0; i < 4; ++i) {
        append_le32(marker, static_cast<std::uint32_t>(-1024));
    }
    QVERIFY(read_bytes(settings_path()).endsWith(marker));
    Window w;
    QVERIFY(w.window->isMaximized());
    QVERIFY(!w.log().contains(QStringLiteral("Ошибка загрузки файла настроек!")));
}

void TestSettings::settings_manual_points_open_fill_dialog() {
    // Both ends count: from 2 to 5 by 0,5 gives (5 - 2) / 0,5 + 1 = 7 points.
    const QStringList seven = {"2,0", "2,5", "3,0", "3,5", "4,0", "4,5", "5,0"};
    {
        Window w;
        MainWindow& f = *w.window;
        w.choose(InjectionPreset::manual);
        w.fill_points_dialog().min_edit->setText(QStringLiteral("2"));
        w.fill_points_dialog().max_edit->setText(QStringLiteral("5"));
        w.fill_points_dialog().step_edit->setText(QStringLiteral("0,5"));
        w.fill_points_dialog().fill_button->click();
        QCOMPARE(w.lines(), seven);
        QVERIFY(f.close());
    }
    Window w;
    MainWindow& f = *w.window;
    QCOMPARE(w.setup.injection_preset->currentIndex(), 0);
    // Under the manual preset the typed points themselves must survive the restart, and the fill
    // dialog opens again with them.
    QCOMPARE(w.lines(), seven);
    QVERIFY(f.fill_points_dialog()->isVisible());
    QVERIFY(!w.setup.injection_lines->isReadOnly());
    QCOMPARE(f.session().controls.injection_lines.size(), std::size_t(7));
}

void TestSettings::settings_damaged_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("rpm_to");

    // A well-formed start of 33 bytes: 5 of magic, three integers and four floats of 4 bytes each.
    // The 3000 is the value the last row expects back in rpm_to.
    QByteArray head("BCFG2");
    append_le32(head, 700);
    append_le32(head, 3000);
    append_le32(head, 250);
    for (int i = 0; i < 4; ++i) {
        append_f32(head, 0.05f);
    }
    // Only the magic differs here, since mid(5) keeps the rest of the head; none of it may be
    // applied, so method 0 and 4500 remain.
    QTest::newRow("other magic") << QByteArray("BCFG1").append(head.mid(5)) << 0 << "4500";
    QTest::newRow("shorter than the magic") << QByteArray("BCF") << 0 << "4500";
    // The fields before the end stay applied, the method with its controls.
    QTest::newRow("ends after the method") << QByteArray(head).append(char(5)) << 5 << "3000";
}

void TestSettings::settings_damaged() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, method);
    QFETCH(QString, rpm_to);
    // The bytes must be in place before the window is made, as its construction reads them.
    write_bytes(settings_path(), bytes);
    Window w;
    MainWindow& f = *w.window;
    QVERIFY(w.boxes.empty());
    QCOMPARE(w.log().count(QStringLiteral("Ошибка загрузки файла настроек!")), 1);
    // A failed load is logged as an error but must not count as a failed run.
    QVERIFY(!f.session().run_failed);
    QCOMPARE(w.setup.method_choice->currentIndex(), method);
    QCOMPARE(w.setup.ecu_group->isVisible(), method == 5);
    QCOMPARE(w.setup.rpm_to->text(), rpm_to);
    // The start-up goes on to the preset.
    QCOMPARE(w.lines().size(), 17);
}

void TestSettings::settings_unreadable() {
    // A folder of the settings file's name exists but cannot be read or replaced.
    QVERIFY(QDir::current().mkdir(QStringLiteral("fuelkart.bcfg")));
    Window w;
    MainWindow& f = *w.window;
    QCOMPARE(w.log().count(QStringLiteral("Ошибка загрузки файла настроек!")), 1);
    // Unlike damaged contents, which are only logged, a file that cannot be read also raises a
    // box.
    QCOMPARE(w.boxes.size(), std::size_t(1));
    QCOMPARE(w.boxes[0].icon, MsgIcon::error);
    QVERIFY(w.boxes[0].text.contains(QStringLiteral("fuelkart.bcfg")));
    // The start-up still applies the preset, and the window works on.
    QCOMPARE(w.lines().size(), 17);
    QVERIFY(f.isVisible());
    w.choose(InjectionPreset::range_2_18);
    QCOMPARE(w.lines().size(), 33);
    w.chosen = {example("trip1.txt")};
    w.setup.open_button->click();
    w.setup.start_button->click();
    QVERIFY(w.log().back().startsWith(QStringLiteral("Завершение: ")));

    // Saving over it fails: reported, and the program closes normally.
    QVERIFY(f.close());
    // The start-up box is still in the list, so the one from saving is the second.
    QCOMPARE(w.boxes.size(), std::size_t(2));
    QCOMPARE(w.boxes[1].icon, MsgIcon::error);
    QVERIFY(w.boxes[1].text.contains(QStringLiteral("fuelkart.bcfg")));
    QVERIFY(w.boxes[1].text.contains(
        QStringLiteral("Не удалось записать файл fuelkart.bcfg: это папка")));
    QVERIFY(QFileInfo(settings_path()).isDir());
}

// At close, a read-only settings file is kept and the window says why; a settings file
// that is a link stays a link to the file it points to.
void TestSettings::settings_read_only_and_linked() {
    {
        Window w;
        QVERIFY(w.window->close());
    }
    const QByteArray saved = [] {
        QFile f(settings_path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QVERIFY(!saved.isEmpty());
    QFile::setPermissions(settings_path(), QFile::ReadOwner | QFile::ReadGroup);
    {
        Window w;
        // Changes a setting so that a save would alter the bytes; otherwise finding them equal
        // below would prove nothing.
        w.setup.rpm_plus->setText(QStringLiteral("150"));
        QVERIFY(w.window->close());
        QCOMPARE(w.boxes.size(), std::size_t(1));
        QCOMPARE(w.boxes[0].text,
                 QStringLiteral("Не удалось записать файл fuelkart.bcfg: нет доступа"));
    }
    QFile kept(settings_path());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), saved);
    kept.close();

    // Write access comes back first, so that the next close can save through the link.
    QVERIFY(QFile::setPermissions(settings_path(), QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QFile::rename(settings_path(), QStringLiteral("real.bcfg")));
    QVERIFY(QFile::link(QStringLiteral("real.bcfg"), settings_path()));
    {
        Window w;
        w.setup.rpm_plus->setText(QStringLiteral("150"));
        QVERIFY(w.window->close());
        QVERIFY(w.boxes.empty());
    }
    // A save that put a new file in place of the name would leave a plain file here. The changed
    // bytes in real.bcfg show that the write went through the link.
    QVERIFY(QFileInfo(settings_path()).isSymLink());
    QFile real(QStringLiteral("real.bcfg"));
    QVERIFY(real.open(QIODevice::ReadOnly));
    QVERIFY(real.readAll() != saved);
    QFile::remove(QStringLiteral("real.bcfg"));
}

// The class with Q_OBJECT is declared in a .cpp file, so its moc file has to be included after it.
QTEST_MAIN(TestSettings)
#include "test_settings.moc"
