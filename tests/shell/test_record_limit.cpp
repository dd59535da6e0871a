// SPDX-License-Identifier: GPL-3.0-or-later
// The record limit in the menu bar: its caption, what it accepts, the run it limits,
// and fuelkart.ini at close and start.
#include "filters_dialog.h"
#include "record_limit_box.h"
#include "support/main_window.h"

#include <QMenuBar>
#include <QSignalSpy>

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
    void kept_limit_is_read_back();
    void typed_limit_counts_for_a_run_started_by_key();
    void caption_stands_in_the_menu_bar();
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
        {"5000", "5000"}, {"все", "все"},        {"all", "все"},      {" 12 ", "12"},
        {"0", "12"},      {"-3", "12"},          {"1e6", "12"},       {"4294967296", "12"},
        {"", "12"},       {"4294967295", "все"}, {"10 000", "10000"}, {"20\u00a0000", "20000"},
    };
    for (const auto& c : cases) {
        type(box, QString::fromUtf8(c.typed));
        QCOMPARE(box.currentText(), QString::fromUtf8(c.shown));
    }
    // A text put back says so at the box, with what is kept.
    QSignalSpy notes(&box, &RecordLimitBox::put_back);
    type(box, QStringLiteral("много"));
    QCOMPARE(box.currentText(), QStringLiteral("20000"));
    QCOMPARE(notes.count(), 1);
    const QString note = notes.at(0).at(0).toString();
    QVERIFY(note.contains(QStringLiteral("«много» — не число записей")));
    QVERIFY(note.contains(QStringLiteral("Оставлено 20000.")));
}

void TestRecordLimit::limit_cuts_the_run_and_is_kept() {
    {
        Window w;
        type(*w.ui.record_limit, QStringLiteral("5"));
        w.chosen = {example("trip1.txt")};
        w.setup.open_button->click();
        w.setup.start_button->click();
        QVERIFY(w.log().contains(QStringLiteral("Записей движения на газе: 5 (!максимум!)")));
        type(*w.ui.record_limit, QStringLiteral("все"));
        QVERIFY(w.window->close());
    }
    QVERIFY(read_bytes(QStringLiteral("fuelkart.ini")).contains("\nmax_records = all\n"));
    Window again;
    QCOMPARE(again.ui.record_limit->currentText(), QStringLiteral("все"));
}

// A count typed into the box and not yet left counts for the run that F5 starts and is
// kept at a close by Ctrl+Q: the box keeps the focus then, and never hears that the
// editing is over.
void TestRecordLimit::typed_limit_counts_for_a_run_started_by_key() {
    Window w;
    w.chosen = {example("trip1.txt")};
    w.setup.open_button->click();
    w.ui.record_limit->setEditText(QStringLiteral("7"));
    w.ui.menu.start->trigger();
    QVERIFY(w.log().contains(QStringLiteral("Записей движения на газе: 7 (!максимум!)")));
    QCOMPARE(w.window->session().record_limit, 7u);
    // So does one typed just before Ctrl+Q.
    w.ui.record_limit->setEditText(QStringLiteral("все"));
    w.ui.menu.exit->trigger();
    QVERIFY(read_bytes(QStringLiteral("fuelkart.ini")).contains("\nmax_records = all\n"));
}

// What fuelkart.ini holds comes back at the next start; a bad value gives the default.
void TestRecordLimit::kept_limit_is_read_back() {
    const struct {
        const char* line;
        const char* shown;
    } cases[] = {
        {"max_records = 5000\n", "5000"},
        {"max_records = all\n", "все"},
        {"max_records = 0\n", "131072"},
        {"max_records = много\n", "131072"},
    };
    for (const auto& c : cases) {
        write_bytes(QStringLiteral("fuelkart.ini"), QByteArray(c.line));
        Window w;
        QCOMPARE(w.ui.record_limit->currentText(), QString::fromUtf8(c.shown));
        QCOMPARE(w.window->session().record_limit, QByteArray(c.shown) == "все"
                                                       ? no_record_limit
                                                       : w.ui.record_limit->currentText().toUInt());
    }
}

// The box says what it is, at the smallest window too, without making the menu bar (and
// so the tabs and the log) any taller than it is without it.
void TestRecordLimit::caption_stands_in_the_menu_bar() {
    Window w;
    w.window->resize(w.window->minimumSize());
    QCoreApplication::processEvents();
    const QLabel* label = w.ui.record_limit_label;
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("&Записей не более:"));
    QCOMPARE(label->buddy(), w.ui.record_limit);
    QVERIFY(label->width() >= label->sizeHint().width());
    QMenuBar plain;
    for (const char* menu : {"&Файл", "&Карта", "&Справка"}) {
        plain.addMenu(QString::fromUtf8(menu));
    }
    QCOMPARE(w.ui.menu_bar->height(), plain.sizeHint().height());
    // Left of the filters, right of the last menu, inside the bar.
    const QWidget* bar = w.ui.menu_bar;
    const QRect limit(w.ui.record_limit->mapTo(bar, QPoint()), w.ui.record_limit->size());
    const QRect filters(w.ui.filters->mapTo(bar, QPoint()), w.ui.filters->size());
    const QRect caption(label->mapTo(bar, QPoint()), label->size());
    const QList<QAction*> menus = w.ui.menu_bar->actions();
    QVERIFY(w.ui.menu_bar->actionGeometry(menus.back()).right() < caption.left());
    QVERIFY(caption.right() < limit.left());
    QVERIFY(limit.right() < filters.left());
    QVERIFY(bar->rect().contains(filters));
    QVERIFY(bar->rect().contains(limit));
    QVERIFY(w.ui.record_limit->width() >= w.ui.record_limit->minimumSizeHint().width());

    // The filters' button says how many are on; the caption and the box make room for it.
    LineFilterSet& set = w.window->session().filters;
    set.settle = 5;
    set.max_step.resize(12);
    w.ui.filters->refresh();
    QTRY_VERIFY(w.ui.filters->width() >= w.ui.filters->sizeHint().width());
    QVERIFY(label->width() >= label->sizeHint().width());
    QVERIFY(w.ui.record_limit->width() >= w.ui.record_limit->minimumSizeHint().width());
    QVERIFY(bar->rect().contains(QRect(w.ui.filters->mapTo(bar, QPoint()), w.ui.filters->size())));
}

QTEST_MAIN(TestRecordLimit)
#include "test_record_limit.moc"
