// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "methods/ecu_trim.h"
#include "methods/methods.h"
#include "methods/run.h"
#include "methods/sync.h"
#include "oracle/literal_methods.h"
#include "support/grid_cases.h"
#include "support/random_records.h"
#include "support/recording_ui.h"
#include "support/sync_pairs.h"
#include "support/table_compare.h"
#include "support/temp_files.h"

#include <gtest/gtest.h>

namespace fuelkart {
namespace {

using test::GridCase;
using test::TestSession;

// Runs the production map builders against plain reference versions on equal input. The parameter
// is a grid and a seed, so a failing case can be repeated from its name.
class EcuMethodsDifferential : public ::testing::TestWithParam<std::tuple<GridCase, int>> {};

TEST_P(EcuMethodsDifferential, EcuTrimMapEqualsLiteralScan) {
    const auto& [g, seed] = GetParam();
    TestSession real, literal;
    // Both sessions get the same grid and the same seed, hence identical samples; a difference in
    // the tables can then come only from the builders.
    for (TestSession* t : {&real, &literal}) {
        test::apply_grid(t->s, g);
        ASSERT_FALSE(t->s.run_failed);
        test::fill_trim_samples(t->s, static_cast<std::uint64_t>(seed), 3000);
    }
    build_ecu_trim_map(real.s);
    oracle::literal_build_ecu_trim_map(literal.s);
    EXPECT_TRUE(test::same_table(real.s.correction, literal.s.correction));
    // The calls made to the user interface must agree as well, not just the table.
    EXPECT_EQ(real.ui.events, literal.ui.events);
}

TEST_P(EcuMethodsDifferential, TwoControllerMapEqualsLiteralScan) {
    const auto& [g, seed] = GetParam();
    // Scales below and above 1 with negative and positive offsets, so that pairs run past the ends
    // of the record sets in different ways.
    const std::pair<float, std::int32_t> coefficients[] = {{2.2f, 12}, {0.37f, -45}, {5.0f, 900}};
    for (const auto& [k, b] : coefficients) {
        TestSession real, literal;
        for (TestSession* t : {&real, &literal}) {
            test::apply_grid(t->s, g);
            test::fill_sync_pair(t->s, static_cast<std::uint64_t>(seed), {2500, 5000, k, b, 300});
            // The coefficients are stored as numbers, past the text fields and the search, so the
            // map step is tested alone.
            t->s.sync.sync_k = k;
            t->s.sync.sync_b = b;
        }
        build_two_controller_map(real.s);
        oracle::literal_build_two_controller_map(literal.s);
        EXPECT_TRUE(test::same_table(real.s.correction, literal.s.correction)) << k << " " << b;
    }
}

// Combine pairs every grid with both seeds.
INSTANTIATE_TEST_SUITE_P(Grids, EcuMethodsDifferential,
                         ::testing::Combine(::testing::ValuesIn(test::differential_grids),
                                            ::testing::Values(1, 2)),
                         test::GridSeedName{});

// Shared start for methods 4 and 5: a temporary folder and a session with defaults, the preset
// grid and its axes. Tests that need several runs build their own session with the same calls
// instead.
struct MethodFixture : ::testing::Test {
    test::TempDir dir;
    TestSession t;
    void SetUp() override {
        set_startup_defaults(t.s);
        apply_injection_preset(t.s); // 2,0 to 10,0 by 0,5; RPM 500 to 4500 by 500
        // On this grid cell(column, row) has column = RPM / 500 and row = (ms - 2,0) / 0,5 + 1,
        // with row 0 and column 0 for the axes. 1000 RPM at 4,0 ms is cell(2, 5), and 2500 RPM at
        // 6,0 ms is cell(5, 9).
        build_axes(t.s, true);
    }
    // Looks at the last box only. Tests that care about repeated messages check the number of
    // boxes themselves.
    void expect_error(const std::string& message) {
        EXPECT_TRUE(t.s.run_failed);
        ASSERT_FALSE(t.ui.boxes.empty());
        EXPECT_EQ(t.ui.boxes.back().text, message);
    }
};

using EcuTrimMethod = MethodFixture;

TEST_F(EcuTrimMethod, NeedsThreeSamples) {
    // No file at all, one sample too few, and just enough. A new session for each count keeps an
    // earlier failure or table out of the next run.
    for (const int samples : {0, 2, 3}) {
        TestSession u;
        set_startup_defaults(u.s);
        apply_injection_preset(u.s);
        u.s.controls.method_choice = static_cast<int>(CalcMethod::ecu_trim);
        std::string text = "Time;RPM;SHRTFT;Fuel PW\n";
        for (int i = 0; i < samples; ++i) {
            text += "0;1000;1;3\n";
        }
        if (samples > 0) {
            u.s.controls.files_list = {dir.write("ecu.csv", text)};
        }
        run_calculation(u.s);
        const auto& log = u.s.log_lines;
        ASSERT_GE(log.size(), 5u);
        // The summary is searched for because its position varies: a run without files has no line
        // for a file before it.
        const auto summary = std::find(log.begin(), log.end(),
                                       "Загружено записей движения: " + std::to_string(samples));
        // Must stop the test here, since the line after the summary is read through this iterator
        // below.
        ASSERT_NE(summary, log.end()) << samples;
        EXPECT_EQ(u.s.run_failed, samples < 3);
        if (samples < 3) {
            EXPECT_EQ(log.back(), "Ошибка: Недостаточно данных!");
            // A refused run leaves the cell empty, which differs from the "-" of a built table
            // without data in that cell.
            EXPECT_EQ(u.s.correction.cell(2, 3), "");
        } else {
            EXPECT_EQ(*(summary + 1), "Построение таблицы...");
            EXPECT_EQ(u.s.correction.cell(2, 3), "1,0");
            EXPECT_EQ(u.ui.tabs, std::vector<Tab>{Tab::correction});
        }
    }
}

TEST_F(EcuTrimMethod, CellValuesAndEdges) {
    // Windows of 300 to either side overlap on a step of 500, so one sample can count in two
    // columns: 1750 lies in 1500's window, 1200 to 1800, and in 2000's, 1700 to 2300.
    t.s.controls.rpm_minus = "300";
    t.s.controls.rpm_plus = "300";
    // SetUp built the grid with the preset margins; it has to be built again for the new ones to
    // take effect.
    build_axes(t.s, true);
    t.s.controls.files_list = {dir.write("ecu.csv", "Time;RPM;SHRTFT;Long FT;Fuel PW\n"
                                                    "0;2500;3,5;1;4,0\n"
                                                    "1;2500;-1,5;2;4,0\n"     // (4,5 + 0,5) / 2
                                                    "2;1750;2;0;6,0\n"        // 1500 and 2000
                                                    "3;3200;-7;0,5;2,45\n")}; // on edges
    calc_ecu_trim(t.s);
    ASSERT_FALSE(t.s.run_failed);
    // A sample counts with the sum of its trims, and the cell shows the mean: 3,5 + 1 = 4,5 and
    // -1,5 + 2 = 0,5 give 2,5.
    EXPECT_EQ(t.s.correction.cell(5, 5), "2,5"); // 2500, 4,0
    EXPECT_EQ(t.s.correction.cell(3, 9), "2,0"); // 1500, 6,0: one sample shows its value
    EXPECT_EQ(t.s.correction.cell(4, 9), "2,0"); // 2000, 6,0
    // 3200 is the top of 3000's window and the bottom of 3500's; 2,45 the bottom of 2,5's.
    EXPECT_EQ(t.s.correction.cell(6, 2), "-6,5");
    EXPECT_EQ(t.s.correction.cell(7, 2), "-6,5");
    // No sample falls on 500 RPM at 2,0 ms, and a built table marks that with a dash.
    EXPECT_EQ(t.s.correction.cell(1, 1), "-");
}

TEST_F(EcuTrimMethod, FullSetIsMarked) {
    std::string text = "Time;RPM;SHRTFT;Fuel PW\n";
    // Five lines more than the set holds. The surplus is dropped and the summary flags the limit,
    // so the user can tell that the log was not read to its end.
    for (std::uint32_t i = 0; i < max_records + 5; ++i) {
        text += "0;1000;1;3\n";
    }
    t.s.controls.files_list = {dir.write("big.csv", text)};
    calc_ecu_trim(t.s);
    EXPECT_NE(std::find(t.s.log_lines.begin(), t.s.log_lines.end(),
                        "Загружено записей движения: 131072 (!максимум!)"),
              t.s.log_lines.end());
}

TEST_F(EcuTrimMethod, EqualsLiteralMethodOnTheExampleLog) {
    TestSession literal;
    // Repeats the fixture's SetUp for the second session. The two must stay in step, or the tables
    // would differ for reasons outside the method.
    set_startup_defaults(literal.s);
    apply_injection_preset(literal.s);
    build_axes(literal.s, true);
    const std::string example = std::string(FUELKART_EXAMPLES) + "/drive3_ecu.csv";
    for (TestSession* u : {&t, &literal}) {
        u->s.controls.files_list = {example};
        u->s.log_lines.clear();
    }
    calc_ecu_trim(t.s);
    oracle::literal_calc_ecu_trim(literal.s);
    EXPECT_FALSE(t.s.run_failed);
    EXPECT_TRUE(test::same_table(t.s.correction, literal.s.correction));
    EXPECT_EQ(t.s.log_lines, literal.s.log_lines);
}

// --- method 5 ---

struct TwoControllers : MethodFixture {
    // Puts both logs into one session; detect_log_file itself tells which controller a file comes
    // from. The log is then emptied so that it holds the lines of the calculation only.
    void detect(const std::string& gas_text, const std::string& ecu_text) {
        detect_log_file(t.s, dir.write("gas.txt", gas_text));
        detect_log_file(t.s, dir.write("ecu.csv", ecu_text));
        t.s.log_lines.clear();
    }
};

TEST_F(TwoControllers, KErrorBeforeAnyFileIsOpened) {
    // Zero, a negative number, nothing and a word are all refused. No file was detected either, so
    // the exact two log lines prove that K is checked before the files.
    for (const char* k : {"0", "-1", "", "abc"}) {
        TestSession u;
        u.s.controls.sync_k_text = k;
        calc_two_controllers(u.s);
        EXPECT_EQ(u.s.log_lines,
                  (std::vector<std::string>{"Расчёт по данным двух контроллеров...",
                                            "Ошибка: Задан некорректный коэффициент \"К\" !"}))
            << k;
    }
}

TEST_F(TwoControllers, EqualsLiteralMethodOnGeneratedLogs) {
    // K = 1 with B = 0 is what starts the search, which has to find the 2,2 and 12 the logs were
    // generated with. The other rows type them in, with a point and with a comma, and must give
    // the same result.
    const std::pair<const char*, const char*> typed[] = {{"1", "0"}, {"2.2", "12"}, {"2,2", "12"}};
    for (const auto& [k, b] : typed) {
        TestSession real, literal;
        test::TempDir d;
        // The generated records serve only as the source of the two texts. Both sessions then read
        // the files, so detection and parsing are part of the comparison.
        test::fill_sync_pair(real.s, 21, {2000, 4400, 2.2f, 12, 40});
        const std::string gas = d.write("gas.txt", test::gas_log_text(real.s));
        const std::string ecu = d.write("ecu.csv", test::ecu_log_text(real.s));
        for (TestSession* u : {&real, &literal}) {
            set_startup_defaults(u->s);
            apply_injection_preset(u->s);
            detect_log_file(u->s, gas);
            detect_log_file(u->s, ecu);
            u->s.controls.sync_k_text = k;
            u->s.controls.sync_b_text = b;
        }
        calc_two_controllers(real.s);
        oracle::literal_calc_two_controllers(literal.s);
        EXPECT_FALSE(real.s.run_failed) << k;
        // The reference also fixes what the run leaves in the K field, where the search can
        // replace the typed text.
        EXPECT_EQ(real.s.controls.sync_k_text, literal.s.controls.sync_k_text);
        EXPECT_EQ(real.s.log_lines, literal.s.log_lines);
        EXPECT_TRUE(test::same_table(real.s.correction, literal.s.correction));
        ASSERT_EQ(real.ui.series.size(), 2u);
        EXPECT_EQ(real.ui.series[1].points.size(), 2000u);
        EXPECT_NE(std::find(real.s.log_lines.begin(), real.s.log_lines.end(),
                            "Коэффициенты: K = 2,20   B = 12.   Средняя разность оборотов: " +
                                real.s.fixed(oracle::literal_mean_difference(real.s, 2.2f, 12), 2)),
                  real.s.log_lines.end());
    }
}

TEST_F(TwoControllers, OneSampleCellShowsDashAndDisabledLtftGivesShortTermMean) {
    // The long-term trim of 100 would show at once if the disabled column were still added. A
    // single sample gives "-" in this method, while method 4 shows its value.
    detect("TIME\tGIRI\tGAS\tBENZ\n0\t1000\t3\t4,0\n1\t2000\t3\t4,0\n",
           "Time,RPM,STFT,LTFT\n0,1000,1.5,100\n1,1000,2.5,100\n2,2000,9,100\n");
    t.s.controls.ltft_list.index = 0;
    t.s.controls.sync_k_text = "0,5"; // round(0, 0,5, 1): records 0 and 1 pair with gas 0
    calc_two_controllers(t.s);
    ASSERT_FALSE(t.s.run_failed);
    EXPECT_EQ(t.s.correction.cell(2, 5), "2,0"); // 1000, 4,0: mean of 1,5 and 2,5
    EXPECT_EQ(t.s.correction.cell(4, 5), "-");   // 2000, 4,0: one sample only
}

// What the engine computer learnt: its trims by the fuel of the paired record (gas 0:
// petrol, gas 1: gas), their difference, and the cells near the adaptation limit.
TEST_F(TwoControllers, LearningByFuelAndCellsNearTheLimit) {
    // A cell is near the limit once its trim reaches the limit less trim_limit_margin. The cell's
    // 3,75 counts at 5,5 and no longer at 5,9, which holds the margin between 1,75 and 2,15.
    const struct {
        double limit;
        std::size_t near;
        const char* last_line;
    } cases[] = {
        {15, 0, "Ячеек у предела адаптации ±15 %: нет"},
        {5.5, 1, "Ячеек у предела адаптации ±5,5 %: 1, их число занижает ошибку: 4,0@1000: 3,8"},
        {5.9, 0, "Ячеек у предела адаптации ±5,9 %: нет"},
    };
    for (const auto& c : cases) {
        TestSession u;
        set_startup_defaults(u.s);
        apply_injection_preset(u.s);
        test::TempDir d;
        // Both gas records have the same speed and petrol time, so the four trims land in one
        // cell; only the GAS column, 0 and then 3, tells the fuels apart.
        detect_log_file(u.s, d.write("gas.txt", "TIME\tGIRI\tGAS\tBENZ\n0\t1000\t0\t4,0\n"
                                                "1\t1000\t3\t4,0\n"));
        detect_log_file(u.s, d.write("ecu.csv", "Time,RPM,STFT,LTFT\n0,1000,0.5,1\n1,1000,0.5,1\n"
                                                "2,1000,-1,5\n3,1000,1,7\n"));
        u.s.controls.method_choice = static_cast<int>(CalcMethod::two_controllers);
        u.s.controls.sync_k_text = "0,5"; // records 0 and 1 pair with gas 0, 2 and 3 with gas 1
        u.s.trim_limit = c.limit;
        run_calculation(u.s);
        ASSERT_FALSE(u.s.run_failed) << ::testing::PrintToString(u.s.log_lines);
        // The total trims are 1,5, 1,5, 4 and 8; their sum of 15 over 4 samples is 3,75, shown as
        // 3,8.
        ASSERT_EQ(u.s.correction.cell(2, 5), "3,8"); // 1000, 4,0: the mean total trim 3,75
        const EcuLearning l = ecu_learning(u.s);
        ASSERT_TRUE(l.trim_method);
        EXPECT_TRUE(l.by_fuel);
        EXPECT_EQ(l.petrol.n, 2u);
        EXPECT_EQ(l.gas.n, 2u);
        // By fuel the long-term means are (1 + 1) / 2 = 1 and (5 + 7) / 2 = 6. The short-term
        // trims on gas, -1 and 1, cancel out to 0.
        EXPECT_DOUBLE_EQ(l.petrol.ltft, 1);
        EXPECT_DOUBLE_EQ(l.gas.ltft, 6);
        EXPECT_DOUBLE_EQ(l.petrol.stft, 0.5);
        EXPECT_DOUBLE_EQ(l.gas.stft, 0);
        EXPECT_EQ(l.near_limit.size(), c.near) << c.limit;
        // The difference is gas minus petrol: 6,0 - 1,0 = +5,0 and 0,0 - 0,5 = -0,5.
        EXPECT_EQ(ecu_learning_lines(u.s, l),
                  (std::vector<std::string>{
                      "LTFT ЭБУ: на бензине 1,0 %, на газе 6,0 % (разница +5,0)",
                      "STFT ЭБУ: на бензине 0,5 %, на газе 0,0 % (разница -0,5)", c.last_line}))
            << c.limit;
    }
}

// Method 4's logs carry no fuel: one mean of each trim; a gas-controller run learns nothing.
TEST(EcuLearning, WithoutFuelAndForOtherMethods) {
    TestSession t;
    test::apply_grid(t.s, test::differential_grids[0]);
    test::fill_trim_samples(t.s, 3, 400);
    const GasRecords& g = t.s.store.gas_records;
    double ltft = 0, stft = 0;
    for (std::uint32_t i = 0; i < g.gas_count; ++i) {
        // In trim records petrol_inj is the long-term and gas_inj the short-term trim, so these
        // sums give the means expected below.
        ltft += g.petrol_inj[i];
        stft += g.gas_inj[i];
    }
    build_ecu_trim_map(t.s);
    // The map was built directly, without run_calculation, so the method is recorded by hand;
    // ecu_learning goes by it to tell whether there are trims to report.
    t.s.evidence.method = static_cast<int>(CalcMethod::ecu_trim);
    const EcuLearning l = ecu_learning(t.s);
    ASSERT_TRUE(l.trim_method);
    EXPECT_FALSE(l.by_fuel);
    EXPECT_EQ(l.all.n, g.gas_count);
    EXPECT_NEAR(l.all.ltft, ltft / g.gas_count, 1e-9);
    EXPECT_NEAR(l.all.stft, stft / g.gas_count, 1e-9);
    EXPECT_EQ(l.petrol.n + l.gas.n, 0u);
    const std::vector<std::string> lines = ecu_learning_lines(t.s, l);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("(топливо в журнале не записано)"), std::string::npos) << lines[0];
    for (const EcuLearning::Cell& c : l.near_limit) {
        // The sign does not matter: a trim near the negative limit counts as well.
        EXPECT_GE(std::fabs(c.trim), l.limit - trim_limit_margin);
    }

    // Only the recorded method changes and the samples stay, yet nothing may be reported any more.
    t.s.evidence.method = static_cast<int>(CalcMethod::avg_map);
    EXPECT_FALSE(ecu_learning(t.s).trim_method);
    EXPECT_TRUE(ecu_learning_lines(t.s, ecu_learning(t.s)).empty());
}

TEST_F(TwoControllers, NotSynchronisedLeavesTheMapEmpty) {
    detect("TIME\tGIRI\tGAS\tBENZ\n0\t1000\t3\t4,0\n1\t1000\t3\t4,0\n",
           "Time,RPM,STFT,LTFT\n0,3000,1,1\n1,3000,1,1\n");
    // A typed K skips the search, so the coefficients stay as given. Speeds of 3000 against 1000
    // then differ by 2000 on average, too much for the logs to count as synchronised.
    t.s.controls.sync_k_text = "2";
    calc_two_controllers(t.s);
    expect_error("Данные не синхронизированы!");
    const auto& log = t.s.log_lines;
    ASSERT_GE(log.size(), 2u);
    // The coefficients and the mean difference are logged before the error, so the user sees why
    // the run was refused.
    EXPECT_EQ(log[log.size() - 2],
              "Коэффициенты: K = 2,00   B = 0.   Средняя разность оборотов: 2000,00");
    EXPECT_EQ(t.s.correction.cell(2, 5), "");
    // The axes are already in place when the run fails; only the cells stay empty.
    EXPECT_EQ(t.s.correction.cell(1, 0), "500");
}

TEST_F(TwoControllers, FailedSearchStillDrawsTheChart) {
    std::string gas = "TIME\tGIRI\tGAS\tBENZ\n";
    for (int i = 0; i < 200; ++i) {
        gas += "0\t1000\t3\t4\n";
    }
    std::string ecu = "Time,RPM,STFT,LTFT\n";
    // With K and B left at their defaults the search runs, and 49 engine-computer records are too
    // few for it.
    for (int i = 0; i < 49; ++i) {
        ecu += "0,1000,1,1\n";
    }
    detect(gas, ecu);
    calc_two_controllers(t.s);
    expect_error("Недостаточно данных!");
    EXPECT_EQ(t.ui.boxes.size(), 1u);
    ASSERT_EQ(t.ui.series.size(), 2u);
    EXPECT_EQ(t.ui.series[0].points.size(), 49u);
    // This line comes after the error: the failed search keeps 1 and 0, and the chart is still
    // drawn with them. The difference is 0 because every record has 1000 RPM.
    EXPECT_EQ(t.s.log_lines.back(),
              "Коэффициенты: K = 1,00   B = 0.   Средняя разность оборотов: 0,00");
    EXPECT_EQ(t.s.correction.cell(2, 5), "");
}

TEST_F(TwoControllers, NoGasDataLinesReportsShortageOnce) {
    detect("TIME\tGIRI\tGAS\tBENZ\n\n\n", "Time,RPM,STFT,LTFT\n0,1000,1,1\n1,1000,1,1\n");
    // The typed K leaves the search out, so the shortage is found by a later step and must still
    // be reported just once.
    t.s.controls.sync_k_text = "2";
    calc_two_controllers(t.s);
    expect_error("Недостаточно данных!");
    EXPECT_EQ(t.ui.boxes.size(), 1u);
    // Called directly, the map pairs nothing and writes "-" everywhere.
    build_two_controller_map(t.s);
    EXPECT_EQ(t.s.correction.cell(2, 5), "-");
}

} // namespace
} // namespace fuelkart
