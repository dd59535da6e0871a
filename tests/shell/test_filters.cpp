// SPDX-License-Identifier: GPL-3.0-or-later
// The filters dialog: the columns it offers, what it accepts, the corner button's count,
// fuelkart.ini at close and start, and a run that reports the filters.
#include "core/ini_settings.h"
#include "filters_dialog.h"
#include "support/ini_bytes.h"
#include "support/main_window.h"

#include <QAbstractSpinBox>
#include <QDialogButtonBox>
#include <QLayout>

#include <QApplication>
#include <QSpinBox>
#include <QTimer>

using namespace fuelkart;
using namespace fuelkart::test;

class TestFilters : public WindowTestCase {
    Q_OBJECT

  private slots:
    void filters_dialog_offers_log_columns_and_is_kept();
    void filters_dialog_refuses_bad_rows();
    void filters_shortcut_opens_the_dialog();
    void dialog_rows_get_their_height();
    void filters_past_the_settings_limit_are_refused();
};

namespace {

// Answers the next modal dialog, a FiltersDialog, with `fill` and OK.
void answer_filters_dialog(std::function<void(FiltersDialog&)> fill) {
    // The zero timer fires once an event loop runs, here the dialog's own modal loop, so this must
    // be called before the action that opens the dialog. The function returns before then, which
    // is why the callback is moved into the lambda.
    QTimer::singleShot(0, [fill = std::move(fill)] {
        auto* d = qobject_cast<FiltersDialog*>(QApplication::activeModalWidget());
        QVERIFY(d != nullptr);
        fill(*d);
        d->accept();
    });
}

} // namespace

void TestFilters::filters_dialog_offers_log_columns_and_is_kept() {
    {
        Window w;
        w.chosen = {example("trip1.txt"), example("drive3_ecu.csv")};
        w.setup.open_button->click();
        QCOMPARE(w.ui.filters->text(), QStringLiteral("Фильтры…"));
        QStringList offered;
        answer_filters_dialog([&](FiltersDialog& d) {
            FiltersDialog::WhereRow& r = d.add_where_row();
            offered = texts_of(r.column);
            r.column->setEditText(QStringLiteral("t_rid"));
            r.op->setCurrentText(QStringLiteral(">="));
            r.value->setText(QStringLiteral("40"));
            FiltersDialog::StepRow& st = d.add_step_row();
            st.column->setEditText(QStringLiteral("GIRI"));
            st.delta->setText(QStringLiteral("300"));
            d.add_step_row(); // left empty: ignored
            d.settle()->setValue(5);
        });
        w.ui.filters->click();
        // Both logs' header fields, each once, in order.
        QCOMPARE(offered, (QStringList{"TIME", "GIRI", "GAS", "BENZ", "MAP", "T_RID", "T_GAS",
                                       "PRESS", "Time (s)", "Engine RPM", "Long term fuel trim (%)",
                                       "Short term fuel trim (%)", "Fuel PW (ms)"}));
        QCOMPARE(w.ui.filters->text(), QStringLiteral("Фильтры (3)…"));
        QVERIFY(w.ui.filters->toolTip().contains(QStringLiteral("t_rid >= 40")));

        w.chosen = {};
        w.setup.start_button->click();
        QVERIFY(w.log().contains(QStringLiteral("Фильтр t_rid >= 40: отброшено 0 строк")));
        QVERIFY(w.log().contains(QStringLiteral("Фильтр 5 строк после смены топлива: "
                                                "отброшено 5 строк")));
        QVERIFY(w.window->close());
    }
    QCOMPARE(read_bytes(QStringLiteral("fuelkart.ini")),
             QByteArray::fromStdString(test::ini_bytes("where = t_rid >= 40\n"
                                                       "max_step = GIRI 300\n"
                                                       "settle = 5\n")));

    Window w;
    QCOMPARE(w.ui.filters->text(), QStringLiteral("Фильтры (3)…"));
    const LineFilterSet& set = w.window->session().filters;
    QCOMPARE(set.where.size(), std::size_t(1));
    QCOMPARE(set.settle, 5);
    // The dialog opens on what is kept.
    answer_filters_dialog([](FiltersDialog& d) {
        QCOMPARE(d.where_rows().size(), std::size_t(1));
        QCOMPARE(d.where_rows()[0].column->currentText(), QStringLiteral("t_rid"));
        QCOMPARE(d.where_rows()[0].op->currentText(), QStringLiteral(">="));
        QCOMPARE(d.step_rows()[0].delta->text(), QStringLiteral("300"));
        d.settle()->setValue(0);
    });
    w.ui.filters->click();
    QCOMPARE(w.ui.filters->text(), QStringLiteral("Фильтры (2)…"));
}

void TestFilters::filters_dialog_refuses_bad_rows() {
    struct Case {
        const char *column, *value, *delta, *error;
    };
    // Each case has one half-filled row. In the first three the step row stays empty and is passed
    // over, so the error comes from the condition; in the last the condition is empty and the step
    // has a size but no column. The messages number the rows from 1.
    const Case cases[] = {
        {"T_RID", "сорок", "", "Условие 1: значение «сорок» не число."},
        {"T_RID", "", "", "Условие 1: не указано значение."},
        {"", "40", "", "Условие 1: не указан столбец."},
        {"", "", "-5", "Шаг 1: не указан столбец."},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, as rows added to a shared one would pile up and change the
        // numbers in the messages.
        FiltersDialog d({}, {});
        FiltersDialog::WhereRow& r = d.add_where_row();
        r.column->setEditText(QString::fromUtf8(c.column));
        r.value->setText(QString::fromUtf8(c.value));
        d.add_step_row().delta->setText(QString::fromUtf8(c.delta));
        LineFilterSet out;
        QCOMPARE(QString::fromStdString(d.collect(out)), QString::fromUtf8(c.error));
    }
    // Apart from the table, whose step rows never get a column: here the column is given, so the
    // check reaches the sign of the step.
    FiltersDialog d({}, {});
    FiltersDialog::StepRow& st = d.add_step_row();
    st.column->setEditText(QStringLiteral("GIRI"));
    st.delta->setText(QStringLiteral("-5"));
    LineFilterSet out;
    QCOMPARE(QString::fromStdString(d.collect(out)),
             QStringLiteral("Шаг 1: шаг «-5» меньше нуля."));
}

void TestFilters::filters_shortcut_opens_the_dialog() {
    Window w;
    QApplication::setActiveWindow(w.window.get());
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    answer_filters_dialog([](FiltersDialog& d) { d.settle()->setValue(3); });
    QTest::keySequence(w.window.get(), QKeySequence(Qt::CTRL | Qt::Key_L));
    QCOMPARE(w.window->session().filters.settle, 3);
    QCOMPARE(w.ui.filters->text(), QStringLiteral("Фильтры (1)…"));
}

// Every control of the dialog has at least its own height, on opening and after rows
// are added to the shown dialog: none is squeezed and cut.
void TestFilters::dialog_rows_get_their_height() {
    LineFilterSet kept;
    kept.where.emplace_back();
    QCOMPARE(parse_where("T_RID >= 40", kept.where.back()), std::string());
    Window main; // opened over the main window, as its button does
    FiltersDialog d(kept, {"T_RID", "GIRI"}, main.window.get());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // The controls shorter than they want; each is named with its heights.
    const auto squeezed = [&d] {
        QStringList out;
        for (QWidget* w : d.findChildren<QWidget*>()) {
            const bool control = qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
                                 qobject_cast<QAbstractButton*>(w) ||
                                 qobject_cast<QAbstractSpinBox*>(w);
            if (!control || !w->isVisible() || qobject_cast<QComboBox*>(w->parentWidget()) ||
                qobject_cast<QAbstractSpinBox*>(w->parentWidget())) {
                continue; // the edit inside a combo or spin box goes with its box
            }
            if (w->height() < w->sizeHint().height()) {
                out << QStringLiteral("%1 %2 < %3")
                           .arg(QLatin1String(w->metaObject()->className()))
                           .arg(w->height())
                           .arg(w->sizeHint().height());
            }
        }
        return out;
    };
    // A window manager gives a new size a moment later.
    const auto check = [&squeezed](const char* when) {
        const bool fits = QTest::qWaitFor([&squeezed] { return squeezed().isEmpty(); }, 2000);
        QVERIFY2(fits,
                 qPrintable(QLatin1String(when) + QStringLiteral(": ") + squeezed().join(", ")));
    };
    check("opened");
    for (int i = 0; i < 3; ++i) {
        d.add_where_row();
        d.add_step_row();
    }
    check("rows added");
    QVERIFY(d.geometry().bottom() >= d.findChild<QDialogButtonBox*>()->geometry().bottom());
}

QTEST_MAIN(TestFilters)
// Keys of another version fill fuelkart.ini to near its read limit: a filter that would
// take the file past it is refused at the dialog, one that leaves room is taken.
void TestFilters::filters_past_the_settings_limit_are_refused() {
    Window w;
    Session& s = w.window->session();
    const std::string other = "other_key = " + std::string(100, 'v'); // and its line end
    s.ini_other_keys.assign((max_ini_file_bytes - encode_ini(s).size() - 200) / (other.size() + 1),
                            other);
    std::string refused, taken;
    answer_filters_dialog([&](FiltersDialog& d) {
        FiltersDialog::WhereRow& r = d.add_where_row();
        r.column->setEditText(QString(300, QLatin1Char('T')));
        r.value->setText(QStringLiteral("40"));
        LineFilterSet out;
        refused = d.collect(out);
        r.column->setEditText(QStringLiteral("T_RID"));
        taken = d.collect(out);
    });
    w.ui.filters->click();
    QVERIFY2(refused.find("стал бы больше 1 МиБ") != std::string::npos, refused.c_str());
    QCOMPARE(taken, std::string());
    QCOMPARE(s.filters.where.size(), std::size_t(1));
    QVERIFY(encode_ini_within_limit(s).left_out == 0);
}

#include "test_filters.moc"
