// SPDX-License-Identifier: GPL-3.0-or-later
// Which set-up controls each method shows and enables.
#include "support/main_window.h"

using namespace fuelkart;
using namespace fuelkart::test;

// Moves the method list from one index to another and checks which tolerance edits are enabled and
// which of the two file sets is shown. Each data row names the start, the end and the expected
// state, so a row also shows that the earlier method's state was undone.
class TestMethodControls : public WindowTestCase {
    Q_OBJECT

  private slots:
    void method_switch_data();
    void method_switch();
};

void TestMethodControls::method_switch_data() {
    // Indices of the method list; with -1 (none) the window edits keep the last method's state.
    QTest::addColumn<int>("from");
    // Differs from `from` in each row, because a combo box signals only a change of index.
    QTest::addColumn<int>("to");
    // Enabled: injection_minus, injection_plus, map_minus, map_plus; then whether the
    // two-controller set is shown.
    QTest::addColumn<QList<bool>>("enabled");
    QTest::addColumn<bool>("two_controllers");
    QTest::newRow("average injection time")
        << 1 << 0 << QList<bool>{true, true, true, true} << false;
    QTest::newRow("average MAP") << 0 << 1 << QList<bool>{true, true, false, false} << false;
    QTest::newRow("approximation") << 0 << 2 << QList<bool>{true, false, false, false} << false;
    QTest::newRow("MAP table") << 0 << 3 << QList<bool>{false, false, true, true} << false;
    QTest::newRow("engine-computer trims")
        << 0 << 4 << QList<bool>{true, true, false, false} << false;
    QTest::newRow("two controllers") << 0 << 5 << QList<bool>{true, true, false, false} << true;
    QTest::newRow("two controllers, then average injection time")
        << 5 << 0 << QList<bool>{true, true, true, true} << false;
    QTest::newRow("MAP table, then none")
        << 3 << -1 << QList<bool>{false, false, true, true} << false;
    // The edits stay as index 5 left them, but the two-controller set does not: it is hidden and
    // the trip list returns.
    QTest::newRow("two controllers, then none")
        << 5 << -1 << QList<bool>{true, true, false, false} << false;
}

void TestMethodControls::method_switch() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<bool>, enabled);
    QFETCH(bool, two_controllers);
    Window w;
    MainWindow& f = *w.window;
    w.setup.method_choice->setCurrentIndex(from);
    w.setup.method_choice->setCurrentIndex(to);
    // The session must follow the list, also to -1.
    QCOMPARE(f.session().controls.method_choice, to);
    // Same order as the `enabled` column; the loop below pairs them by position.
    const QLineEdit* edits[] = {w.setup.injection_minus, w.setup.injection_plus, w.setup.map_minus,
                                w.setup.map_plus};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(edits[i]->isEnabled(), enabled[i]);
    }
    // The rpm edits are in no column since no method, nor having none, disables them.
    QVERIFY(w.setup.rpm_minus->isEnabled());
    QVERIFY(w.setup.rpm_plus->isEnabled());
    // isVisible() is true only if every parent is shown too, so these checks need the set-up tab
    // in front.
    QCOMPARE(w.setup.ecu_group->isVisible(), two_controllers);
    // Exactly one of the two is shown at a time.
    QCOMPARE(w.setup.files_list->isVisible(), !two_controllers);
    // Each control is asked by itself, so one left behind by the switch is noticed. The
    // spelled-out element type lets different widget classes share the list.
    for (QWidget* pair_control : std::initializer_list<QWidget*>{
             w.setup.gas_file, w.setup.ecu_file, w.setup.sync_k_text, w.setup.sync_b_text,
             w.setup.sync_k_label, w.setup.sync_b_label}) {
        QCOMPARE(pair_control->isVisible(), two_controllers);
    }
}

QTEST_MAIN(TestMethodControls)
#include "test_method_controls.moc"
