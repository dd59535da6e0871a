// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/run_driver.h"
#include "methods/run.h"
#include "support/recording_ui.h"
#include "support/temp_files.h"

#include <gtest/gtest.h>

namespace fuelkart {
namespace {

using namespace std::chrono_literals;
using test::TempDir;
using test::TestSession;

// Runs the whole calculation on a four-record log and checks what the session holds afterwards:
// the log lines, the result tables, the failed and cancelled flags, and what the recording
// interface was told. The tests that run it call prepare first and then change a control, so that
// the defaults do not undo the change. The result of run_calculation tells whether a run took
// place, not whether it succeeded: cancelled and out-of-memory runs return true, while a session
// already marked as running gets false.
const std::string gas_log = "TIME\tGIRI\tGAS\tBENZ\tMAP\r\n"
                            "1\t500\t0\t2,0\t0,30\r\n"
                            "1\t520\t0\t2,02\t0,32\r\n"
                            "1\t510\t2,3\t2,2\t0,31\r\n"
                            "1\t490\t2,6\t2,4\t0,30\r\n";

// The defaults go in first, then the preset index, then the call that applies it; a test may
// replace the injection points after that. The files list holds a path, not the text, so the
// caller's directory has to outlive its runs.
void prepare(TestSession& t, const TempDir& dir) {
    set_startup_defaults(t.s);
    t.s.controls.injection_preset = 2;
    apply_injection_preset(t.s);
    t.s.controls.files_list = {dir.write("trip.txt", gas_log)};
}

TEST(RunDriver, SuccessfulRunLog) {
    TempDir dir;
    TestSession t;
    prepare(t, dir);
    ASSERT_TRUE(run_calculation(t.s));
    const auto& log = t.s.log_lines;
    ASSERT_GE(log.size(), 12u);
    EXPECT_EQ(log[0], "Fuelkart v. 0.4.1 (сборка 2019/01/02)");
    EXPECT_EQ(log[1].rfind("Начало: ", 0), 0u);
    EXPECT_EQ(log[2].rfind("Точки времени впрыска: 2,0 2,5 ", 0), 0u);
    EXPECT_EQ(log[3], "Точки оборотов: 500 1000 1500 2000 2500 3000 3500 4000 4500 ");
    EXPECT_EQ(log[5], "Записей движения на бензине: 2");
    EXPECT_EQ(log[7], "Расчёт по оригинальному макросу...");
    EXPECT_EQ(log[8], "Дельта впрыска: +0,050 -0,050");
    EXPECT_EQ(log[9], "Дельта оборотов: +100 -100");
    EXPECT_EQ(log[10], "Дельта MAP: +0,010 -0,010");
    EXPECT_EQ(log.back().rfind("Завершение: ", 0), 0u);
    EXPECT_EQ(log.back().substr(log.back().size() - 10), " ( 00.01 )");
    EXPECT_EQ(t.ui.tabs, std::vector<Tab>{Tab::correction});
    // Cell (500 rev/min, 2,0 ms): petrol MAP mean 0,31, gas petrol time mean 2,3.
    EXPECT_EQ(t.s.petrol.cell(1, 1), "0,310");
    EXPECT_EQ(t.s.gas.cell(1, 1), "2,300");
    // (2,3 / 2,0 - 1) * 100 = 15: the gas mean is set against the 2,0 ms of the cell, as the
    // petrol records' own mean of 2,01 would give 14,43.
    EXPECT_EQ(t.s.correction.cell(1, 1), "15,00");
    EXPECT_EQ(t.s.correction.cell(2, 1), "-");
}

// The progress counts the cells of the map in order; a stop asked for, before the first
// cell or at one, ends the run as cancelled and failed, without its closing line.
TEST(RunDriver, ProgressCountsTheCellsAndAStopCancelsTheRun) {
    TempDir dir;
    TestSession whole;
    prepare(whole, dir);
    ASSERT_TRUE(run_calculation(whole.s));
    const std::size_t cells = std::size_t{whole.s.axes.rpm_count} * whole.s.axes.injection_count;
    ASSERT_EQ(whole.ui.cells.size(), cells);
    for (std::size_t i = 0; i < cells; ++i) {
        EXPECT_EQ(whole.ui.cells[i].done, i);
        EXPECT_EQ(whole.ui.cells[i].total, cells);
    }
    EXPECT_FALSE(whole.s.run_cancelled);

    // At the last cell nothing is left to count, yet a stop there still has to cancel the run.
    for (const std::size_t stop_at : {std::size_t{0}, std::size_t{1}, cells - 1}) {
        TestSession t;
        prepare(t, dir);
        t.ui.stop_at = stop_at;
        ASSERT_TRUE(run_calculation(t.s));
        EXPECT_TRUE(t.s.run_cancelled) << stop_at;
        EXPECT_TRUE(t.s.run_failed) << stop_at;
        EXPECT_FALSE(t.s.running);
        EXPECT_EQ(t.s.log_lines.back(), "Расчёт прерван") << stop_at;
        for (const std::string& line : t.s.log_lines) {
            EXPECT_NE(line.rfind("Завершение: ", 0), 0u) << stop_at;
        }
        // The cell at which the stop is asked for is itself reported, so stop_at 1 leaves two
        // reports, cells 0 and 1, while stop_at 0 ends the run before any report.
        EXPECT_EQ(t.ui.cells.size(), stop_at == 0 ? 0 : stop_at + 1);
    }
    // The next run starts afresh.
    TestSession again;
    // Both runs share one session, so the second has to reset the flags that the cancelled one
    // left set.
    prepare(again, dir);
    again.ui.stop_at = 0;
    run_calculation(again.s);
    again.ui.stop_at.reset();
    run_calculation(again.s);
    EXPECT_FALSE(again.s.run_cancelled);
    EXPECT_FALSE(again.s.run_failed);
}

// Memory that runs out in the calculation is not blamed on the log read before it; one
// that runs out while a log is read still names it.
TEST(RunDriver, OutOfMemoryAfterTheReadingNamesNoLog) {
    TempDir dir;
    TestSession t;
    prepare(t, dir);
    t.ui.out_of_memory_at_cell = true;
    ASSERT_TRUE(run_calculation(t.s));
    EXPECT_TRUE(t.s.run_failed);
    EXPECT_FALSE(t.s.running);
    ASSERT_EQ(t.ui.boxes.size(), 1u);
    EXPECT_NE(t.ui.boxes[0].text.find("Недостаточно памяти для расчёта"), std::string::npos)
        << t.ui.boxes[0].text;
    EXPECT_TRUE(t.s.reading_log.empty());
}

TEST(RunDriver, FailedAxesStopBeforeLoading) {
    TempDir dir;
    TestSession t;
    prepare(t, dir);
    // Injection points must rise. The error is the fourth and last line; a run that loads its logs
    // writes the petrol record count at index 5.
    t.s.controls.injection_lines = {"3", "2"};
    run_calculation(t.s);
    ASSERT_EQ(t.s.log_lines.size(), 4u);
    EXPECT_EQ(t.s.log_lines[3], "Ошибка: Ошибка в данных времени впрыска!");
    EXPECT_TRUE(t.s.run_failed);
}

TEST(RunDriver, NoMethodSelectedStillLoadsAndEnds) {
    TempDir dir;
    TestSession t;
    prepare(t, dir);
    t.s.controls.method_choice = -1;
    run_calculation(t.s);
    EXPECT_EQ(t.s.log_lines[5], "Записей движения на бензине: 2");
    EXPECT_EQ(t.s.log_lines.back().rfind("Завершение: ", 0), 0u);
    // Empty text means the cell was never computed; a method that finds no records for a cell
    // leaves "-" instead.
    EXPECT_EQ(t.s.correction.cell(1, 1), "");
}

TEST(RunDriver, EcuMethodsDoNotLoadGasLogs) {
    for (int m : {4, 5}) {
        TempDir dir;
        TestSession t;
        prepare(t, dir);
        t.s.controls.method_choice = m;
        run_calculation(t.s);
        for (const auto& line : t.s.log_lines) {
            EXPECT_EQ(line.find("Записей движения на бензине"), std::string::npos) << m;
        }
    }
}

TEST(RunDriver, SecondRunStartsWithAnEmptyLogAndRefusesToNest) {
    TempDir dir;
    TestSession t;
    prepare(t, dir);
    run_calculation(t.s);
    const auto first = t.s.log_lines.size();
    t.s.controls.files_list.clear();
    run_calculation(t.s);
    EXPECT_EQ(t.s.log_lines[0], program_banner(Language::ru));
    // The banner would come first in an appended log too, so it is this bound that shows the first
    // run's lines were dropped.
    EXPECT_LT(t.s.log_lines.size(), first + 3);
    EXPECT_TRUE(t.s.run_failed);

    t.s.running = true;
    EXPECT_FALSE(run_calculation(t.s));
}

TEST(RunDriver, ElapsedTime) {
    EXPECT_EQ(format_elapsed(300ms + 1s), "00.01");
    EXPECT_EQ(format_elapsed(61200ms + 1s), "01.02");
    // The format has minutes and seconds only, and whole hours fall away: 3602 s is 60 min 2 s,
    // shown as 00.02. Fractions are cut, so 1,3 s above gives 00.01.
    EXPECT_EQ(format_elapsed(3601s + 1s), "00.02");
    EXPECT_EQ(format_elapsed(3723s + 1s), "02.04");
}

} // namespace
} // namespace fuelkart
