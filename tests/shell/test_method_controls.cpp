// SPDX-License-Identifier: GPL-3.0-or-later
// Which set-up controls each method shows and enables.
#include "support/main_window.h"

using namespace fuelkart;
using namespace fuelkart::test;

class TestMethodControls : public WindowTestCase {
    Q_OBJECT

  private slots:
    void method_switch_data();
    void method_switch();
};

void TestMethodControls::method_switch_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // Enabled: dm_vprysk, dp_vprysk, dm_map, dp_map; then whether the two-controller set is shown.
    QTest::addColumn<QList<bool>>("enabled");
    QTest::addColumn<bool>("two_controllers");
    QTest::newRow("0") << 1 << 0 << QList<bool>{true, true, true, true} << false;
    QTest::newRow("1") << 0 << 1 << QList<bool>{true, true, false, false} << false;
    QTest::newRow("2") << 0 << 2 << QList<bool>{true, false, false, false} << false;
    QTest::newRow("3") << 0 << 3 << QList<bool>{false, false, true, true} << false;
    QTest::newRow("4") << 0 << 4 << QList<bool>{true, true, false, false} << false;
    QTest::newRow("5") << 0 << 5 << QList<bool>{true, true, false, false} << true;
    QTest::newRow("5 to 0") << 5 << 0 << QList<bool>{true, true, true, true} << false;
    QTest::newRow("3 to none") << 3 << -1 << QList<bool>{false, false, true, true} << false;
    QTest::newRow("5 to none") << 5 << -1 << QList<bool>{true, true, false, false} << false;
}

void TestMethodControls::method_switch() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<bool>, enabled);
    QFETCH(bool, two_controllers);
    Window w;
    TMainForm& f = *w.form;
    w.setup.alg_select->setCurrentIndex(from);
    w.setup.alg_select->setCurrentIndex(to);
    QCOMPARE(f.session().controls.alg_select, to);
    const QLineEdit* edits[] = {w.setup.dm_vprysk, w.setup.dp_vprysk, w.setup.dm_map,
                                w.setup.dp_map};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(edits[i]->isEnabled(), enabled[i]);
    }
    QVERIFY(w.setup.dm_oboroty->isEnabled());
    QVERIFY(w.setup.dp_oboroty->isEnabled());
    QCOMPARE(w.setup.ecu_group->isVisible(), two_controllers);
    QCOMPARE(w.setup.files_list->isVisible(), !two_controllers);
    for (QWidget* shown_in_5 : std::initializer_list<QWidget*>{
             w.setup.file_gas, w.setup.file_cont, w.setup.ds_k_text, w.setup.ds_b_text,
             w.setup.ds_k_label, w.setup.ds_b_label}) {
        QCOMPARE(shown_in_5->isVisible(), two_controllers);
    }
}

QTEST_MAIN(TestMethodControls)
#include "test_method_controls.moc"
