// SPDX-License-Identifier: GPL-3.0-or-later
// A run from the START button: the filled grids, the locked inputs, the two-controller run with its
// chart.
#include "core/run_driver.h"
#include "core/version.h"
#include "support/main_window.h"

#include "evidence_view.h"
#include "record_limit_box.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#ifdef __linux__
#include <sys/resource.h>
#endif

using namespace fuelkart;
using namespace fuelkart::test;

class TestRun : public WindowTestCase {
    Q_OBJECT

  private slots:
    void run_from_start_fills_grids();
    void run_locks_inputs_and_delays_close();
    void two_controllers_detection_and_run();
    void log_shows_control_characters();
    void two_controllers_chart_is_readable_and_beside_the_map();
    void big_run_refreshes_the_grids_a_bounded_number_of_times();
    void cancelled_run_keeps_the_maps();
    void run_without_memory_fails_and_the_window_stays();
    void changed_settings_mark_the_maps_stale();
    void one_decimal_separator_in_the_whole_window();
    void empty_maps_say_why_data();
    void empty_maps_say_why();
};

void TestRun::run_from_start_fills_grids() {
    Window w;
    MainWindow& f = *w.window;
    w.chosen = {example("trip1.txt")};
    w.setup.open_button->click();
    QVERIFY(w.ui.petrol_title->isHidden() && w.ui.gas_title->isHidden());
    QTest::mouseClick(w.setup.start_button, Qt::LeftButton);

    QVERIFY(w.boxes.empty());
    QVERIFY(!f.session().running);
    QVERIFY(w.setup.start_button->isEnabled());
    QCOMPARE(w.ui.pages->currentWidget(), w.ui.correction_tab);
    const QStringList log = w.log();
    QCOMPARE(log.front(), QStringLiteral("Fuelkart v. 0.4.1 (сборка 2019/01/02)"));
    QVERIFY(log.back().startsWith(QStringLiteral("Завершение: ")));

    for (ResultGrid* grid : {w.ui.correction_grid, w.ui.petrol_grid, w.ui.gas_grid}) {
        QAbstractItemModel* m = grid->model();
        QCOMPARE(m->columnCount(), 9);
        QCOMPARE(m->rowCount(), 17);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("500"));
        QCOMPARE(m->headerData(8, Qt::Horizontal).toString(), QStringLiteral("4500"));
        QCOMPARE(m->headerData(0, Qt::Vertical).toString(), QStringLiteral("2,0"));
        QCOMPARE(m->headerData(16, Qt::Vertical).toString(), QStringLiteral("10,0"));
        QCOMPARE(grid->horizontalHeader()->count(), 9);
        int numbers = 0;
        for (int r = 0; r < m->rowCount(); ++r) {
            for (int c = 0; c < m->columnCount(); ++c) {
                const QString t = m->index(r, c).data().toString();
                QVERIFY2(!t.isEmpty(),
                         "every cell is written by the average injection-time method");
                numbers += t != QLatin1String("-") ? 1 : 0;
            }
        }
        QVERIFY(numbers > 0);
    }
    const ResultTable& correction = f.session().correction;
    QCOMPARE(w.ui.correction_grid->model()->index(3, 2).data().toString(),
             QString::fromStdString(correction.cell(3, 4)));

    // Over the other two maps, what this method puts in them.
    QCOMPARE(w.ui.petrol_title->text(), QStringLiteral("Средний MAP бензиновых записей, бар"));
    QCOMPARE(w.ui.gas_title->text(), QStringLiteral("Среднее время впрыска бензина на газе, мс"));
    QVERIFY(!w.ui.petrol_title->isHidden() && !w.ui.gas_title->isHidden());

    // A second run starts from an empty log; the titles follow its method.
    w.setup.method_choice->setCurrentIndex(static_cast<int>(CalcMethod::avg_map));
    w.setup.start_button->click();
    QCOMPARE(w.log().count(QStringLiteral("Fuelkart v. 0.4.1 (сборка 2019/01/02)")), 1);
    QCOMPARE(w.ui.gas_title->text(), QStringLiteral("Средний MAP газовых записей, бар"));
}

void TestRun::run_locks_inputs_and_delays_close() {
    Window w;
    MainWindow& f = *w.window;
    w.setup.rpm_from->setText(QStringLiteral("50")); // fails the RPM check: an error box mid-run
    bool locked = false, second_refused = false, still_open = false;
    w.on_box = [&] {
        locked = !w.setup.start_button->isEnabled() && !w.setup.method_choice->isEnabled() &&
                 !w.setup.rpm_from->isEnabled() && !w.setup.open_button->isEnabled() &&
                 !w.setup.injection_lines->isEnabled() && !w.setup.map_minus->isEnabled();
        const int lines = w.ui.log_view->blockCount();
        f.start_run();
        f.clear_trip_list();
        second_refused = w.ui.log_view->blockCount() == lines;
        f.close();
        still_open = f.isVisible();
    };
    w.setup.start_button->click();
    QCOMPARE(w.boxes.size(), std::size_t(1));
    QCOMPARE(w.boxes[0].caption, QStringLiteral("Ошибка"));
    QCOMPARE(w.boxes[0].text, QStringLiteral("Ошибка настройки оборотов!"));
    QVERIFY(locked);
    QVERIFY(second_refused);
    QVERIFY(still_open);
    QVERIFY(w.log().contains(QStringLiteral("Ошибка: Ошибка настройки оборотов!")));
    // The close asked for during the run happens once it has ended; closing relays the
    // axes out without checks, which writes one more injection-time line.
    QVERIFY(!f.isVisible());
    QVERIFY(w.log().back().startsWith(QStringLiteral("Точки времени впрыска: ")));
    QVERIFY(w.setup.start_button->isEnabled());
    QVERIFY(w.setup.map_minus->isEnabled());
}

void TestRun::two_controllers_detection_and_run() {
    Window w;
    MainWindow& f = *w.window;
    w.choose(CalcMethod::two_controllers);
    const QString gas = example("drive3_gas.txt"), ecu = example("drive3_ecu.csv");
    // The engine computer's log first: the detection sorts them by kind.
    w.chosen = {ecu, gas};
    w.setup.open_button->click();
    QCOMPARE(w.setup.files_list->count(), 0);
    QCOMPARE(w.setup.gas_file->text(), gas);
    QCOMPARE(w.setup.ecu_file->text(), ecu);
    QCOMPARE(texts_of(w.setup.ltft_list), (QStringList{"Отключено", "Long term fuel trim (%)"}));
    QCOMPARE(w.setup.ltft_list->currentIndex(), 1);
    QCOMPARE(texts_of(w.setup.stft_list), QStringList{"Short term fuel trim (%)"});
    QCOMPARE(w.setup.stft_list->currentIndex(), 0);

    w.setup.start_button->click();
    QVERIFY(w.boxes.empty());
    QVERIFY(!f.session().run_failed);
    QVERIFY(w.log().back().startsWith(QStringLiteral("Завершение: ")));
    QCOMPARE(w.setup.sync_k_text->text(), QStringLiteral("2,20"));
    QCOMPARE(w.setup.sync_b_text->text(), QStringLiteral("12"));

    const auto& series = w.setup.sync_chart->series();
    QCOMPARE(series.size(), std::size_t{2});
    const QColor colours[] = {QColor(255, 0, 0), QColor(0, 0, 255)};
    for (std::size_t i = 0; i < 2; ++i) {
        QCOMPARE(series[i].style, PlotWidget::Style::line);
        QCOMPARE(series[i].colour, colours[i]);
        QVERIFY(series[i].points.size() > 100);
    }
    int values = 0;
    QAbstractItemModel* m = w.ui.correction_grid->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString t = m->index(r, c).data().toString();
            values += !t.isEmpty() && t != QLatin1String("-") ? 1 : 0;
        }
    }
    QVERIFY(values > 5);
}

// Control characters of outside text (a file name, a header field) are shown as visible
// symbols, so no line is hidden or faked; the session's log keeps the text itself.
void TestRun::log_shows_control_characters() {
    Window w;
    log_line(w.window->session(), "Загрузка \"a\nОшибка: b\x1b.txt\"");
    QCOMPARE(w.log().back(), QStringLiteral("Загрузка \"a\u240aОшибка: b\u241b.txt\""));
    QCOMPARE(w.window->session().log_lines.back(),
             std::string("Загрузка \"a\nОшибка: b\x1b.txt\""));
}

// After the run the map's tab shows the traces under the map, named, with axis titles;
// the set-up tab's chart has a usable height at a laptop-sized window. Another method's
// run takes the chart off the map's tab.
void TestRun::two_controllers_chart_is_readable_and_beside_the_map() {
    Window w;
    w.window->resize(760, 650);
    w.choose(CalcMethod::two_controllers);
    w.chosen = {example("drive3_gas.txt"), example("drive3_ecu.csv")};
    w.setup.open_button->click();
    w.setup.start_button->click();
    QVERIFY(!w.window->session().run_failed);
    QCOMPARE(w.ui.pages->currentWidget(), w.ui.correction_tab);
    QCoreApplication::processEvents();
    // Folded where the whole map would not keep its room above it, shown on request.
    QVERIFY(w.ui.chart_shown->isVisible());
    QCOMPARE(w.ui.correction_chart->isVisible(), w.ui.chart_shown->isChecked());
    w.ui.chart_shown->setChecked(true);
    QCoreApplication::processEvents();
    QVERIFY(w.ui.correction_chart->isVisible());
    QVERIFY(w.ui.correction_chart->height() >= 110);
    for (SyncChart* chart : {w.ui.correction_chart, w.setup.sync_chart}) {
        const auto& series = chart->series();
        QCOMPARE(series.size(), std::size_t{2});
        QCOMPARE(series[0].name, QStringLiteral("Контроллер двигателя"));
        QVERIFY(series[1].name.startsWith(QStringLiteral("Газовый контроллер")));
        // The first trace is drawn wider, so the second on top leaves it visible.
        QVERIFY(series[0].width > series[1].width);
        QCOMPARE(chart->y_title(), QStringLiteral("об/мин"));
        // Both axes take in every point of both traces.
        for (const PlotWidget::Series& s : series) {
            for (const QPointF& p : s.points) {
                QVERIFY(p.x() >= chart->x_scale().lo && p.x() <= chart->x_scale().hi);
                QVERIFY(p.y() >= chart->y_scale().lo && p.y() <= chart->y_scale().hi);
            }
        }
    }
    w.ui.pages->setCurrentWidget(w.ui.setup_tab);
    QCoreApplication::processEvents();
    QVERIFY(w.setup.sync_chart->height() >= 110);
    QVERIFY(w.setup.sync_chart->legend_shown());

    w.choose(CalcMethod::avg_inj_time);
    w.setup.clear_button->click();
    w.chosen = {example("trip1.txt")};
    w.setup.open_button->click();
    w.setup.start_button->click();
    QVERIFY(!w.ui.correction_chart->isVisible());
    QVERIFY(!w.ui.chart_shown->isVisible());
}

namespace {

// A map of 255 × 255 cells on trip1.txt, the largest the points allow.
void choose_big_map(Window& w) {
    w.choose(InjectionPreset::manual);
    w.window->fill_points_dialog()->hide();
    QStringList lines;
    for (int r = 0; r < 255; ++r) {
        lines << QLocale().toString(2.0 + 0.04 * r, 'f', 2);
    }
    w.setup.injection_lines->setPlainText(lines.join(QLatin1Char('\n')));
    w.setup.rpm_every->setText(QStringLiteral("20"));
    w.setup.rpm_to->setText(QStringLiteral("5580"));
    w.chosen = {example("trip1.txt")};
    w.setup.open_button->click();
}

} // namespace

void TestRun::big_run_refreshes_the_grids_a_bounded_number_of_times() {
    Window w;
    int refreshes = 0;
    QObject::connect(w.ui.correction_grid->model(), &QAbstractItemModel::dataChanged,
                     [&] { ++refreshes; });
    choose_big_map(w);
    w.setup.start_button->click();
    QVERIFY(w.boxes.empty());
    QCOMPARE(w.ui.correction_grid->model()->columnCount(), 255);
    QCOMPARE(w.ui.correction_grid->model()->rowCount(), 255);
    // A refresh per cell or per column would be tens of thousands or hundreds.
    QVERIFY(refreshes > 0);
    QVERIFY2(refreshes < 100, qPrintable(QString::number(refreshes)));

    // The outputs, which read the tables the run writes, wait for its end.
    w.setup.rpm_from->setText(QStringLiteral("50"));
    bool outputs_locked = false;
    w.on_box = [&] {
        outputs_locked = !w.ui.menu.export_text->isEnabled() && !w.ui.menu.copy->isEnabled() &&
                         !w.ui.output_text->isEnabled() && !w.ui.output_print_colour->isEnabled();
    };
    w.setup.start_button->click();
    QCOMPARE(w.boxes.size(), std::size_t(1));
    QVERIFY(outputs_locked);
    QVERIFY(w.ui.menu.export_text->isEnabled());
    QVERIFY(w.ui.output_text->isEnabled());
}

namespace {

bool same_cells(const ResultTable& a, const ResultTable& b) {
    if (a.col_count() != b.col_count() || a.row_count() != b.row_count()) {
        return false;
    }
    for (int c = 0; c < a.col_count(); ++c) {
        for (int r = 0; r < a.row_count(); ++r) {
            if (a.cell(c, r) != b.cell(c, r) || a.number(c, r).state != b.number(c, r).state) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// A stopped run is told as such and leaves every map as the run before it left it.
void TestRun::cancelled_run_keeps_the_maps() {
    Window w;
    choose_big_map(w);
    w.setup.start_button->click();
    QVERIFY(w.boxes.empty());
    const Session& s = w.window->session();
    QVERIFY(!s.run_cancelled);
    const ResultTable correction = s.correction, petrol = s.petrol, gas = s.gas;
    const QString shown = w.ui.correction_grid->model()->index(3, 2).data().toString();

    QPushButton* cancel = nullptr;
    for (QPushButton* b : w.window->findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("Прервать")) {
            cancel = b;
        }
    }
    QVERIFY(cancel != nullptr);
    QVERIFY(!cancel->isVisible());
    // A run on other points, stopped as soon as the window's loop turns under it.
    w.setup.rpm_every->setText(QStringLiteral("40"));
    QTimer::singleShot(0, cancel, [cancel] { cancel->click(); });
    w.setup.start_button->click();
    QVERIFY(w.boxes.empty());
    QVERIFY(s.run_cancelled);
    QVERIFY(s.run_failed);
    QCOMPARE(w.log().back(), QStringLiteral("Расчёт прерван"));
    QVERIFY(w.ui.status_bar->currentMessage().contains(QStringLiteral("прерван")));
    QVERIFY(!cancel->isVisible());
    QVERIFY(w.setup.start_button->isEnabled());
    QVERIFY(same_cells(s.correction, correction));
    QVERIFY(same_cells(s.petrol, petrol));
    QVERIFY(same_cells(s.gas, gas));
    QCOMPARE(w.ui.correction_grid->model()->columnCount(), 255);
    QCOMPARE(w.ui.correction_grid->model()->index(3, 2).data().toString(), shown);
    // The maps are still those of the settings before the change: marked over each map (the
    // status bar's note stands under the message for its while).
    QCOMPARE(stale_notes(w), 3);

    // The next run goes to its end.
    w.setup.start_button->click();
    QVERIFY(!s.run_cancelled);
    QVERIFY(w.log().back().startsWith(QStringLiteral("Завершение: ")));
    QCOMPARE(w.ui.correction_grid->model()->columnCount(), 128);
    QCOMPARE(stale_notes(w), 0);
}

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
namespace {

// The process's address space now, in bytes (VmSize of /proc/self/status).
rlim_t address_space() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmSize:", 0) == 0) {
            return static_cast<rlim_t>(std::stoull(line.substr(7))) * 1024;
        }
    }
    return 0;
}

} // namespace
#endif

// Every record of two thousand logs, with room for the window's own needs but not for
// them: the run fails with its error box and log line, and the window goes on with its
// settings; the next run, which fits, works.
void TestRun::run_without_memory_fails_and_the_window_stays() {
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // The list takes a file once: the others are links of other names to it.
    QTemporaryDir dir;
    Window w;
    MainWindow& f = *w.window;
    w.chosen << example("trip1.txt");
    for (int i = 1; i < 2000; ++i) {
        w.chosen << dir.filePath(QString::number(i) + QStringLiteral(".txt"));
        std::error_code ec;
        std::filesystem::create_hard_link(QFile::encodeName(example("trip1.txt")).toStdString(),
                                          QFile::encodeName(w.chosen.back()).toStdString(), ec);
        if (ec) {
            QSKIP("the temporary folder cannot hold links to the examples");
        }
    }
    w.setup.open_button->click();
    w.setup.rpm_to->setText(QStringLiteral("4000"));
    w.ui.record_limit->setEditText(QStringLiteral("все"));

    // Qt's own pool waits for ever on work given to a thread it cannot start: its one
    // thread, started here and kept, leaves it none to start under the limit.
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int pool_threads = pool.maxThreadCount();
    pool.setMaxThreadCount(1);
    pool.setExpiryTimeout(-1);
    pool.start([] {});
    pool.waitForDone();
    rlimit old{};
    QVERIFY(getrlimit(RLIMIT_AS, &old) == 0);
    rlimit tight = old;
    tight.rlim_cur = address_space() + (rlim_t{256} << 20);
    QVERIFY(setrlimit(RLIMIT_AS, &tight) == 0);
    w.setup.start_button->click();
    QVERIFY(setrlimit(RLIMIT_AS, &old) == 0);
    pool.setMaxThreadCount(pool_threads);

    // The error names the log being read when the memory ran out.
    const QString prefix = QStringLiteral("Недостаточно памяти для чтения журнала ");
    QCOMPARE(w.boxes.size(), std::size_t(1));
    QCOMPARE(w.boxes[0].caption, QStringLiteral("Ошибка"));
    const QString error = w.boxes[0].text;
    QVERIFY(error.startsWith(prefix));
    QVERIFY(w.chosen.contains(error.mid(prefix.size())));
    QVERIFY(w.log().contains(QStringLiteral("Ошибка: ") + error));
    QVERIFY(f.isVisible());
    QVERIFY(w.setup.start_button->isEnabled());
    QCOMPARE(w.setup.rpm_to->text(), QStringLiteral("4000"));

    w.ui.record_limit->setEditText(QString::number(max_records));
    w.setup.start_button->click();
    QCOMPARE(w.boxes.size(), std::size_t(1));
    QVERIFY(w.log().back().startsWith(QStringLiteral("Завершение: ")));
#else
    QSKIP("a sanitizer's runtime needs more address space than the limit leaves");
#endif
}

// What a run reads, changed after it, marks the maps until the next run or until it is
// set back; what only changes the view does not.
void TestRun::changed_settings_mark_the_maps_stale() {
    struct Change {
        const char* what;
        std::function<void(const Window&)> make, undo;
        bool stale;
    };
    const Change changes[] = {
        {"RPM from", [](const Window& w) { w.setup.rpm_from->setText(QStringLiteral("1000")); },
         [](const Window& w) { w.setup.rpm_from->setText(QStringLiteral("500")); }, true},
        {"window", [](const Window& w) { w.setup.injection_plus->setText(QStringLiteral("0,1")); },
         [](const Window& w) { w.setup.injection_plus->setText(QStringLiteral("0,05")); }, true},
        {"method", [](const Window& w) { w.choose(CalcMethod::avg_map); },
         [](const Window& w) { w.choose(CalcMethod::avg_inj_time); }, true},
        {"minimum count", [](const Window& w) { w.ui.evidence[0]->min_hits()->setValue(5); },
         [](const Window& w) { w.ui.evidence[1]->min_hits()->setValue(0); }, true},
        {"record limit",
         [](const Window& w) { w.ui.record_limit->setCurrentText(QStringLiteral("1000")); },
         [](const Window& w) { w.ui.record_limit->setCurrentText(QStringLiteral("131072")); },
         true},
        {"trip list", [](const Window& w) { w.setup.clear_button->click(); }, nullptr, true},
        {"few samples", [](const Window& w) { w.ui.evidence[0]->few_hits()->setValue(5); }, nullptr,
         false},
        {"counts", [](const Window& w) { w.ui.evidence[0]->counts()->setChecked(true); }, nullptr,
         false},
    };
    for (const Change& c : changes) {
        Window w;
        w.chosen = {example("trip1.txt")};
        w.setup.open_button->click();
        QCOMPARE(stale_notes(w), 0); // no maps yet
        w.setup.start_button->click();
        QCOMPARE(stale_notes(w), 0);
        c.make(w);
        QVERIFY2(stale_notes(w) == (c.stale ? 4 : 0), c.what);
        if (c.undo) {
            c.undo(w);
            QVERIFY2(stale_notes(w) == 0, c.what);
            c.make(w);
        }
        w.setup.start_button->click();
        QVERIFY2(stale_notes(w) == 0, c.what);
    }
}

QTEST_MAIN(TestRun)
#include "test_run.moc"

namespace {

// Every text the window shows a number in: the edits, the labels, the grids' headings,
// cells and tooltips. Not the log: its times are written with points, as they always were.
QStringList shown_texts(const Window& w) {
    QStringList out;
    QList<QWidget*> roots = {w.window.get(), w.window->fill_points_dialog()};
    for (QWidget* root : roots) {
        for (const QLineEdit* e : root->findChildren<QLineEdit*>()) {
            out << e->text();
        }
        for (const QLabel* l : root->findChildren<QLabel*>()) {
            out << l->text();
        }
        for (const QPlainTextEdit* e : root->findChildren<QPlainTextEdit*>()) {
            if (e != w.ui.log_view) {
                out << e->toPlainText().split(QLatin1Char('\n'));
            }
        }
    }
    for (const ResultGrid* g : {w.ui.correction_grid, w.ui.petrol_grid, w.ui.gas_grid}) {
        const QAbstractItemModel* m = g->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            out << m->headerData(r, Qt::Vertical).toString();
            for (int c = 0; c < m->columnCount(); ++c) {
                out << m->index(r, c).data().toString()
                    << m->index(r, c).data(Qt::ToolTipRole).toString();
            }
        }
        for (int c = 0; c < m->columnCount(); ++c) {
            out << m->headerData(c, Qt::Horizontal).toString();
        }
    }
    return out;
}

} // namespace

// Numbers take the separator of the user's format in every text of the window, the
// built-in defaults and the OMVL/Lovato points (written with a comma) as well.
void TestRun::one_decimal_separator_in_the_whole_window() {
    const QRegularExpression comma(QStringLiteral("\\d,\\d")), point(QStringLiteral("\\d\\.\\d"));
    for (const bool with_point : {true, false}) {
        QLocale::setDefault(with_point ? QLocale::c() : QLocale(QLocale::Russian, QLocale::Russia));
        remove_settings();
        Window w;
        const QRegularExpression& other = with_point ? comma : point;
        QCOMPARE(w.setup.injection_minus->text(), with_point ? "0.05" : "0,05");
        QCOMPARE(w.fill_points_dialog().step_edit->text(), with_point ? "0.5" : "0,5");
        w.choose(InjectionPreset::omvl_lovato);
        QCOMPARE(w.lines().first(), with_point ? "2.0" : "2,0");
        w.chosen = {example("trip1.txt")};
        w.setup.open_button->click();
        w.setup.start_button->click();
        QVERIFY(w.boxes.empty());
        QVERIFY(!w.window->session().run_failed);
        int numbers = 0;
        for (const QString& text : shown_texts(w)) {
            if (text.contains(QStringLiteral(FUELKART_VERSION))) {
                continue; // the version's points are no decimals
            }
            QVERIFY2(!text.contains(other), qPrintable(text));
            numbers += text.contains(with_point ? point : comma) ? 1 : 0;
        }
        QVERIFY2(numbers > 50, qPrintable(QString::number(numbers)));
        QVERIFY(w.window->close());
    }
}

void TestRun::empty_maps_say_why_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<QStringList>("logs");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("log_line");
    QTest::newRow("4 on an engine-computer log")
        << int(CalcMethod::ecu_trim) << QStringList{example("drive3_ecu.csv")} << "Метод 4"
        << QString();
    QTest::newRow("4 on a gas-controller log")
        << int(CalcMethod::ecu_trim) << QStringList{example("trip1.txt")} << "Метод 4"
        << "Это журнал газового контроллера, а методу 4 нужен журнал контроллера двигателя (CSV";
    QTest::newRow("5 on the pair")
        << int(CalcMethod::two_controllers)
        << QStringList{example("drive3_gas.txt"), example("drive3_ecu.csv")} << "Метод 5"
        << QString();
}

// The methods that fill only the correction map say so over the petrol and gas maps; method
// 4 on a gas-controller log says in the log what it needs.
void TestRun::empty_maps_say_why() {
    QFETCH(int, method);
    QFETCH(QStringList, logs);
    QFETCH(QString, note);
    QFETCH(QString, log_line);
    Window w;
    w.choose(static_cast<CalcMethod>(method));
    w.chosen = logs;
    w.setup.open_button->click();
    w.setup.start_button->click();
    for (const QLabel* title : {w.ui.petrol_title, w.ui.gas_title}) {
        QVERIFY(!title->isHidden());
        QVERIFY2(title->text().startsWith(note) &&
                     title->text().endsWith(QStringLiteral("эту карту он не заполняет.")),
                 qPrintable(title->text()));
    }
    const ResultTable& petrol = w.window->session().petrol;
    QVERIFY(petrol.row_count() > 1 && petrol.cell(1, 1).empty());
    if (!log_line.isEmpty()) {
        const QStringList log = w.log();
        QVERIFY2(std::any_of(log.begin(), log.end(),
                             [&](const QString& l) { return l.startsWith(log_line); }),
                 qPrintable(log.join(QLatin1Char('\n'))));
    }
    // A method that fills the maps titles them again.
    w.boxes.clear();
    w.choose(CalcMethod::avg_inj_time);
    w.chosen = {example("trip1.txt")};
    w.setup.clear_button->click();
    w.setup.open_button->click();
    w.setup.start_button->click();
    QCOMPARE(w.ui.petrol_title->text(), QStringLiteral("Средний MAP бензиновых записей, бар"));
    QVERIFY(!w.ui.petrol_title->font().italic());
}
