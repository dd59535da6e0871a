// SPDX-License-Identifier: GPL-3.0-or-later
// The injection-time points: the presets and the fill dialog.
#include "support/main_window.h"

using namespace fuelkart;
using namespace fuelkart::test;

// Checks that the injection-time lines in the set-up, the preset combo box and the session's copy
// of the lines stay in step. The two data-driven tests take their rows from the matching _data
// slots and build a new Window per row, so no row depends on what an earlier one left behind.
// Choosing the manual preset makes the lines editable and opens the fill dialog, whose fields then
// either replace the lines or, when refused or cancelled, leave them alone.
class TestInjectionPoints : public WindowTestCase {
    Q_OBJECT

  private slots:
    void presets_data();
    void presets();
    void fill_dialog_data();
    void fill_dialog();
    void fill_dialog_cancel_keeps_lines();
};

// The fifth line tells the spacings apart: an even 0,5 step from 2,0 reaches 4,0 there, while the
// OMVL list has 4,5. The counts follow from the step too: 2 to 10 by 0,5 is 16 steps, so 17 lines.
void TestInjectionPoints::presets_data() {
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("fifth");
    QTest::addColumn<bool>("manual");
    QTest::newRow("OMVL, Lovato") << 1 << 12 << "18,0"
                                  << "4,5" << false;
    QTest::newRow("2-10") << 2 << 17 << "10,0"
                          << "4,0" << false;
    QTest::newRow("2-18") << 3 << 33 << "18,0"
                          << "4,0" << false;
    // From the 2-18 preset: "Вручную" keeps the lines and opens the fill dialog.
    QTest::newRow("Вручную") << 0 << 33 << "18,0"
                             << "4,0" << true;
}

void TestInjectionPoints::presets() {
    QFETCH(int, preset);
    QFETCH(int, count);
    QFETCH(QString, last);
    QFETCH(QString, fifth);
    QFETCH(bool, manual);
    Window w;
    MainWindow& f = *w.window;
    // A known start: the manual row can expect 33 lines ending in 18,0 only because these were in
    // place before it.
    w.choose(InjectionPreset::range_2_18);
    w.setup.injection_preset->setCurrentIndex(preset);
    QCOMPARE(w.lines().size(), count);
    QCOMPARE(w.lines().front(), QStringLiteral("2,0"));
    QCOMPARE(w.lines()[4], fifth);
    QCOMPARE(w.lines().back(), last);
    QCOMPARE(w.setup.injection_lines->isReadOnly(), !manual);
    QCOMPARE(f.fill_points_dialog()->isVisible(), manual);
    // Replacing the text must leave the cursor at the start with nothing selected, whichever
    // preset wrote it.
    QCOMPARE(w.setup.injection_lines->textCursor().position(), 0);
    QVERIFY(!w.setup.injection_lines->textCursor().hasSelection());
    QCOMPARE(f.session().controls.injection_lines.size(), std::size_t(count));
}

void TestInjectionPoints::fill_dialog_data() {
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("count"); // -1: the input is refused
    QTest::addColumn<QString>("last");
    QTest::addColumn<QStringList>("written_back");
    QTest::newRow("2..14 by 0,5") << "2"
                                  << "14"
                                  << "0,5" << 25 << "14,0" << QStringList{"2,0", "14,0", "0,5"};
    // Exact arithmetic would give 121 points ending at 14,0. The expected 120 ending at 13,9 pin
    // the floating-point result, where the last sum misses the maximum. The step is also typed
    // with a point and comes back with a comma.
    QTest::newRow("float drift") << "2"
                                 << "14"
                                 << "0.1" << 120 << "13,9" << QStringList{"2,0", "14,0", "0,1"};
    // The minimum is cut to 20 before the points are made: 20 to 30 by 1 gives 11.
    QTest::newRow("min limited") << "25"
                                 << "30"
                                 << "1" << 11 << "30,0" << QStringList{"20,0", "30,0", "1,0"};
    // The step is cut to 10, so the points are 2 and 12; the next, 22, is past 14.
    QTest::newRow("step limited") << "2"
                                  << "14"
                                  << "15" << 2 << "12,0" << QStringList{"2,0", "14,0", "10,0"};
    // The maximum is cut to 100: 2, 12 and so on up to 92 is 10 points, as 102 would be past it.
    QTest::newRow("max limited") << "2"
                                 << "150"
                                 << "10" << 10 << "92,0" << QStringList{"2,0", "100,0", "10,0"};
    QTest::newRow("min above max") << "14"
                                   << "2"
                                   << "0,5" << -1 << "" << QStringList{};
    // Zero is refused, not raised to a smallest value, unlike the too large inputs above, which
    // are cut and accepted.
    QTest::newRow("min zero") << "0"
                              << "14"
                              << "0,5" << -1 << "" << QStringList{};
    QTest::newRow("step zero") << "2"
                               << "14"
                               << "0" << -1 << "" << QStringList{};
    QTest::newRow("no digits") << "abc"
                               << "14"
                               << "1" << -1 << "" << QStringList{};
}

void TestInjectionPoints::fill_dialog() {
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, step);
    QFETCH(int, count);
    QFETCH(QString, last);
    QFETCH(QStringList, written_back);
    Window w;
    MainWindow& f = *w.window;
    FillPointsDialog* fill_points_dialog = f.fill_points_dialog();
    QCOMPARE(fill_points_dialog->windowTitle(), QStringLiteral("Время впрыска"));
    QCOMPARE(w.fill_points_dialog().min_edit->text(), QStringLiteral("2"));
    QCOMPARE(w.fill_points_dialog().max_edit->text(), QStringLiteral("14"));
    QCOMPARE(w.fill_points_dialog().step_edit->text(), QStringLiteral("0,5"));
    w.choose(InjectionPreset::manual);
    QVERIFY(fill_points_dialog->isVisible());
    // Taken after the manual preset is chosen, so a refused fill is compared with the lines the
    // dialog opened over.
    const QStringList before = w.lines();

    w.fill_points_dialog().min_edit->setText(min);
    w.fill_points_dialog().max_edit->setText(max);
    w.fill_points_dialog().step_edit->setText(step);
    QTest::mouseClick(w.fill_points_dialog().fill_button, Qt::LeftButton);

    // A refusal shows one error box and changes nothing else: the dialog stays open with the
    // minimum as typed, and neither the run state nor the log records a failure. The early return
    // also keeps the -1 count from the comparisons below.
    if (count < 0) {
        QCOMPARE(w.boxes.size(), std::size_t(1));
        QCOMPARE(w.boxes[0].caption, QStringLiteral("Ошибка"));
        QCOMPARE(w.boxes[0].text, QStringLiteral("Ошибка исходных данных!"));
        QCOMPARE(w.boxes[0].icon, MsgIcon::error);
        QVERIFY(fill_points_dialog->isVisible());
        QCOMPARE(w.lines(), before);
        QCOMPARE(w.fill_points_dialog().min_edit->text(), min);
        QVERIFY(!f.session().run_failed);
        QVERIFY(!w.ui.log_view->toPlainText().contains(QStringLiteral("Ошибка")));
        return;
    }
    QVERIFY(w.boxes.empty());
    QVERIFY(!fill_points_dialog->isVisible());
    QCOMPARE(w.lines().size(), count);
    QCOMPARE(w.lines().back(), last);
    // The fields show the values really used, after limiting and in one-decimal form, so 25 reads
    // 20,0.
    QCOMPARE((QStringList{w.fill_points_dialog().min_edit->text(),
                          w.fill_points_dialog().max_edit->text(),
                          w.fill_points_dialog().step_edit->text()}),
             written_back);
    QCOMPARE(w.setup.injection_preset->currentIndex(), 0);
    QCOMPARE(f.session().controls.injection_lines.size(), std::size_t(count));
}

void TestInjectionPoints::fill_dialog_cancel_keeps_lines() {
    Window w;
    MainWindow& f = *w.window;
    w.choose(InjectionPreset::manual);
    FillPointsDialog* fill_points_dialog = f.fill_points_dialog();
    const QStringList before = w.lines();
    QTest::keyClick(fill_points_dialog, Qt::Key_Escape);
    QVERIFY(!fill_points_dialog->isVisible());
    // Leaving the manual preset and coming back opens the dialog again, this time over the 12 OMVL
    // lines.
    w.choose(InjectionPreset::omvl_lovato);
    w.choose(InjectionPreset::manual);
    QVERIFY(fill_points_dialog->isVisible());
    QTest::mouseClick(w.fill_points_dialog().cancel_button, Qt::LeftButton);
    QVERIFY(!fill_points_dialog->isVisible());
    QCOMPARE(w.lines().size(), 12); // the OMVL lines, kept by "Вручную"
    // Shows that the lines did change in between, so the count above is not that of the starting
    // lines.
    QVERIFY(before != w.lines());
    // Typed by hand while the preset is "Вручную".
    QVERIFY(!w.setup.injection_lines->isReadOnly());
    // Typed lines reach the session as they stand: the descending order is kept, not sorted.
    w.setup.injection_lines->setPlainText(QStringLiteral("3,0\n2,5"));
    QCOMPARE(f.session().controls.injection_lines, (std::vector<std::string>{"3,0", "2,5"}));
}

QTEST_MAIN(TestInjectionPoints)
#include "test_injection_points.moc"
