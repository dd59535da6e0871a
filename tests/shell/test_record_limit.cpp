// SPDX-License-Identifier: GPL-3.0-or-later
// The record limit in the corner of the tabs: what it accepts, the run it limits, and
// fuelkart.ini at close and start.
#include "record_limit_box.h"
#include "support/main_window.h"

using namespace fuelkart;
using namespace fuelkart::test;

class TestRecordLimit : public WindowTestCase {
    Q_OBJECT

  private slots:
    void init() {
        remove_settings();
        QFile::remove(QStringLiteral("fuelkart.ini"));
    }
    void typed_limits_are_taken_or_put_back();
    void limit_cuts_the_run_and_is_kept();
};

namespace {

// As a user types into the box and leaves it.
void type(RecordLimitBox& box, const QString& text) {
    box.setEditText(text);
    box.commit();
}

} // namespace

void TestRecordLimit::typed_limits_are_taken_or_put_back() {
    Window w;
    RecordLimitBox& box = *w.ui.record_limit;
    QCOMPARE(box.currentText(), QStringLiteral("131072"));
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"5000", "5000"}, {"все", "все"},        {"all", "все"}, {" 12 ", "12"},
        {"0", "12"},      {"-3", "12"},          {"1e6", "12"},  {"4294967296", "12"},
        {"", "12"},       {"4294967295", "все"},
    };
    for (const auto& c : cases) {
        type(box, QString::fromUtf8(c.typed));
        QCOMPARE(box.currentText(), QString::fromUtf8(c.shown));
    }
}

void TestRecordLimit::limit_cuts_the_run_and_is_kept() {
    {
        Window w;
        type(*w.ui.record_limit, QStringLiteral("5"));
        w.chosen = {example("trip1.txt")};
        w.setup.file_button->click();
        w.setup.go_button->click();
        QVERIFY(w.log().contains(QStringLiteral("Записей движения на газе: 5 (!максимум!)")));
        type(*w.ui.record_limit, QStringLiteral("все"));
        QVERIFY(w.form->close());
    }
    QVERIFY(read_bytes(QStringLiteral("fuelkart.ini")).contains("\nmax_records = all\n"));
    Window again;
    QCOMPARE(again.ui.record_limit->currentText(), QStringLiteral("все"));
}

QTEST_MAIN(TestRecordLimit)
#include "test_record_limit.moc"
