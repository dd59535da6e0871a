// SPDX-License-Identifier: GPL-3.0-or-later
// The «Диагностика» tab: nothing worked out until it is shown after a run, then a verdict,
// a sentence and a scatter plot per check; a fault of a generated drive marked as found;
// a method without gas-controller logs says it has no checks.
#include "support/main_window.h"

#include "diagnostics_tab.h"
#include "plot_widget.h"

#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using namespace fuelkart;
using namespace fuelkart::test;

class TestDiagnostics : public WindowTestCase {
    Q_OBJECT

  private slots:
    void worked_out_when_shown_after_a_run();
    void engine_computer_method_has_no_checks();
};

namespace {

// The checks' boxes in the order of DiagnosticKind, and each one's verdict (its first
// label).
QList<QGroupBox*> boxes_of(DiagnosticsTab* tab) {
    return tab->findChildren<QGroupBox*>();
}

QString verdict_of(QGroupBox* box) {
    return box->findChildren<QLabel*>().value(0)->text();
}

} // namespace

void TestDiagnostics::worked_out_when_shown_after_a_run() {
    QTemporaryDir dir;
    const QString drive = dir.filePath(QStringLiteral("fault.txt"));
    QCOMPARE(QProcess::execute(QStringLiteral(FUELKART_GEN_TRIP_LOGS),
                               {QStringLiteral("--out"), drive, QStringLiteral("--samples"),
                                QStringLiteral("30000"), QStringLiteral("--fault"),
                                QStringLiteral("gas_temperature")}),
             0);
    Window w;
    DiagnosticsTab* tab = w.ui.diagnostics_tab;
    QCOMPARE(w.ui.pages->tabText(w.ui.pages->indexOf(tab)), QStringLiteral("Диагностика"));
    w.ui.pages->setCurrentWidget(tab);
    QVERIFY(boxes_of(tab).value(0)->isHidden()); // nothing to show before a run
    w.ui.pages->setCurrentIndex(0);

    w.chosen = {drive};
    w.setup.open_button->click();
    QTest::mouseClick(w.setup.start_button, Qt::LeftButton);
    const QList<QGroupBox*> boxes = boxes_of(tab);
    QCOMPARE(boxes.size(), diagnostic_kind_count);
    QVERIFY(verdict_of(boxes[0]).isEmpty()); // not worked out while hidden

    w.ui.pages->setCurrentWidget(tab);
    QCOMPARE(verdict_of(boxes[0]), QStringLiteral("Неисправность"));
    for (int k = 1; k < diagnostic_kind_count; ++k) {
        QVERIFY2(verdict_of(boxes[k]) != QStringLiteral("Неисправность"),
                 qPrintable(boxes[k]->title()));
        QVERIFY(!verdict_of(boxes[k]).isEmpty());
    }
    const auto* plot = boxes[0]->findChild<PlotWidget*>();
    QVERIFY(plot != nullptr);
    QCOMPARE(plot->series().size(), std::size_t{2}); // the points and the slope found
    QVERIFY(plot->series()[0].points.size() > 1000);
    QCOMPARE(plot->x_title(), QStringLiteral("температура газа, °C"));
    QVERIFY(tab->diagnostics() != nullptr);
    QVERIFY(tab->diagnostics()->of(DiagnosticKind::gas_temperature).detected);

    // In English the verdicts and sentences are made again in it.
    w.ui.menu.language_en->trigger();
    const QLabel* sentence = boxes[0]->findChildren<QLabel*>().value(1);
    QTRY_VERIFY2(sentence->text().startsWith(QStringLiteral("The mixture on gas leans by 0.4")),
                 qPrintable(sentence->text()));
    QCOMPARE(verdict_of(boxes[0]), QStringLiteral("Fault"));
    QCOMPARE(boxes[0]->title(), QStringLiteral("Gas temperature (T_GAS)"));
}

void TestDiagnostics::engine_computer_method_has_no_checks() {
    Window w;
    w.choose(CalcMethod::ecu_trim);
    w.chosen = {example("drive3_ecu.csv")};
    w.setup.open_button->click();
    QTest::mouseClick(w.setup.start_button, Qt::LeftButton);
    DiagnosticsTab* tab = w.ui.diagnostics_tab;
    w.ui.pages->setCurrentWidget(tab);
    QVERIFY(tab->diagnostics() != nullptr);
    QVERIFY(!tab->diagnostics()->applicable);
    for (QGroupBox* box : boxes_of(tab)) {
        QVERIFY(box->isHidden());
    }
    const QList<QLabel*> labels = tab->findChildren<QLabel*>();
    QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* l) {
        return l->text().startsWith(QStringLiteral("Метод расчёта не читает журналы"));
    }));
}

QTEST_MAIN(TestDiagnostics)
#include "test_diagnostics.moc"
