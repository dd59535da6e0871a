// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_reader.h"
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "core/text.h"
#include "methods/sync.h"
#include "oracle/literal_methods.h"
#include "support/recording_ui.h"
#include "support/sync_pairs.h"
#include "support/temp_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace fuelkart {
namespace {

using test::TestSession;

// Tests how engine-computer (ECU) records are paired with gas-controller records: the index
// formula, the search for its coefficients K and B, the chart of the paired traces and the loading
// of the two logs. A test sets up a TestSession, runs the code on it, then reads the outcome back
// from the session (edits, log lines, run_failed) and from the recording UI (boxes, series). The
// generated search cases and the table are also compared with the plain versions in oracle. Order
// matters in a session: a fit rewrites the K and B edits, and loading relies on an earlier
// detection of both files.
struct MatchCase {
    std::uint32_t n;
    float k;
    std::int32_t b;
    std::uint32_t gas_count;
    std::uint32_t m;
};

TEST(MatchIndex, RoundsHalfToEvenAndClampsAtBothEnds) {
    // B at either end of the 32-bit range must clamp: 3 + big_b no longer fits in 32 bits, so a
    // wrapped sum would pick the wrong end. The smallest value is written -big_b - 1 because its
    // positive counterpart does not exist in this type.
    constexpr auto big_b = std::numeric_limits<std::int32_t>::max();
    // The index is n * k rounded half to even, plus b, clamped to 0..gas_count - 1. B is added
    // after the rounding: n 7, k 0.5, b 1 gives 3.5, then 4, then 5, while rounding 4.5 would give
    // 4. With n 49, k 1, b 50 the sum 99 is just the last record of 100.
    const MatchCase cases[] = {
        {0, 1, 0, 10, 0},        {9, 1, 0, 10, 9},       {1, 0.5f, 0, 10, 0},
        {3, 0.5f, 0, 10, 2},     {5, 0.5f, 0, 10, 2},    {7, 0.5f, 1, 10, 5},
        {20, 1, -20, 100, 0},    {5, 1, -20, 100, 0},    {21, 1, -20, 100, 1},
        {49, 1, 50, 100, 99},    {48, 1, 50, 100, 98},   {3, 1e30f, 0, 100, 99},
        {3, -1e30f, 0, 100, 0},  {3, 1, big_b, 100, 99}, {3, 1, -big_b - 1, 100, 0},
        {131071, 2.2f, 0, 1, 0},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(match_index(c.n, c.k, c.b, c.gas_count), c.m)
            << c.n << " " << c.k << " " << c.b << " " << c.gas_count;
    }
}

// --- the search ---

struct KnownPair {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::uint32_t ecu, gas;
    int k_step; // true K = K0 + k_step / 100
    std::int32_t b;
    int noise;
    // K as the edit must show it, with two decimals and a comma: 4400 / 2000 + 3 / 100 reads
    // "2,23".
    const char* k_text;
};

class SyncSearch : public ::testing::TestWithParam<KnownPair> {};

TEST_P(SyncSearch, FindsTheKnownPairAsTheLiteralSearchDoes) {
    const KnownPair& p = GetParam();
    TestSession real, literal;
    // K0 is the ratio of the record counts, divided in double and narrowed once. Building the true
    // K from it with sync_candidate_k puts that K exactly on the search's grid, so an exact hit
    // exists.
    const float k0 = to_f32(static_cast<double>(p.gas) / p.ecu);
    test::SyncPairOptions opts{p.ecu, p.gas, sync_candidate_k(k0, p.k_step), p.b, p.noise};
    // Each search needs its own session with equal data: the first fit overwrites K and B, and a
    // fit is skipped once these have left their starting values.
    for (TestSession* t : {&real, &literal}) {
        test::fill_sync_pair(t->s, 5, opts);
    }
    fit_sync_coefficients(real.s);
    oracle::literal_fit_sync_coefficients(literal.s);
    EXPECT_EQ(real.s.controls.sync_k_text, p.k_text);
    EXPECT_EQ(real.s.controls.sync_b_text, std::to_string(p.b));
    EXPECT_EQ(real.s.controls.sync_k_text, literal.s.controls.sync_k_text);
    EXPECT_EQ(real.s.controls.sync_b_text, literal.s.controls.sync_b_text);
    EXPECT_EQ(real.s.log_lines,
              std::vector<std::string>{"Подбор коэффициентов синхронизации данных. Подождите..."});
    // K and B are both written, yet the UI is told of a change once.
    EXPECT_EQ(real.ui.control_changes, 1);
}

// The rows include the limits of the search: step -50 with B 50 (1800 / 1500 - 0.50 = 0.70), and
// 50 ECU with 110 gas records, the smallest counts accepted.
const KnownPair known_pairs[] = {
    {"rate_2_2_offset_12", 2000, 4400, 0, 12, 0, "2,20"},
    {"rate_2_23_offset_minus_7", 2000, 4400, 3, -7, 25, "2,23"},
    {"equal_rates", 3000, 3000, 0, 0, 10, "1,00"},
    {"offset_at_the_range_end", 1500, 1800, -50, 50, 0, "0,70"},
    {"fewest_records", 50, 110, 10, -50, 0, "2,30"},
    {"ecu_faster", 5000, 2600, 1, 33, 5, "0,53"},
};
INSTANTIATE_TEST_SUITE_P(GeneratedPairs, SyncSearch, ::testing::ValuesIn(known_pairs),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Every D of the table, bit for bit, whatever the thread count; K0 below 0.5 gives
// negative candidates, a large K0 pairs most records with the last gas record.
TEST(SyncSearchTable, EveryPairEqualsTheLiteralMean) {
    // The sizes give K0 of about 2.33, 0.3 and 100. With 0.3 the lowest candidate is 0.3 - 0.50 =
    // -0.20.
    const std::pair<std::uint32_t, std::uint32_t> sizes[] = {{300, 700}, {1000, 300}, {50, 5000}};
    for (const auto& [ecu, gas] : sizes) {
        TestSession t;
        test::fill_sync_pair(t.s, ecu + gas, {ecu, gas, 1.3f, 20, 400});
        const float k0 = to_f32(static_cast<double>(gas) / ecu);
        // The last argument is the thread count. Seven does not divide the 101 * 101 cells evenly,
        // so uneven shares are covered too.
        const auto one = sync_search_table(t.s.ecu, t.s.store.gas_records, k0, 1);
        const auto many = sync_search_table(t.s.ecu, t.s.store.gas_records, k0, 7);
        ASSERT_EQ(one, many);
        for (int b = -50; b <= 50; ++b) {
            for (int k = -50; k <= 50; ++k) {
                const float expected =
                    oracle::literal_mean_difference(t.s, sync_candidate_k(k0, k), b);
                // One row of 101 K steps for each B, both running from -50 to 50: B -50 with step
                // -50 is cell 0, B 0 with step 0 is cell 5100, and B 50 with step 50 is cell
                // 10200. The comparison is exact, so even a different order of summing could fail
                // it.
                ASSERT_EQ(one[static_cast<std::size_t>((b + 50) * 101 + k + 50)], expected)
                    << ecu << "/" << gas << " b " << b << " k " << k;
            }
        }
    }
}

TEST(SyncSearch, TieBreakTakesSmallestBThenSmallestK) {
    std::vector<float> table(101 * 101, 5.0f);
    const auto at = [&](int b, int k) -> float& {
        return table[static_cast<std::size_t>((b + 50) * 101 + k + 50)];
    };
    // Three equal minima in a table of fives. In table order they are cells 4130, 4135 and 7070,
    // and the first one has to win.
    at(-10, 40) = 1;
    at(-10, 45) = 1;
    at(20, -50) = 1; // larger B, smaller K: loses
    const SyncChoice c = pick_sync_pair(table, 2.0f);
    EXPECT_EQ(c.b, -10);
    // Step 40 from K0 2.0 is a K of 2.40.
    EXPECT_EQ(c.k, sync_candidate_k(2.0f, 40));
    EXPECT_EQ(c.d, 1.0f);

    // Constant traces: every pair gives D 0, so the very first pair wins.
    TestSession t;
    // 220 / 100 gives K0 2.2, so the first pair is K 2.20 - 0.50 = 1.70 with B -50. Both counts
    // are above the search's minimum.
    t.s.ecu.ecu_count = 100;
    t.s.store.gas_records.gas_count = 220;
    std::fill_n(t.s.ecu.rpm.begin(), 100, 1000);
    std::fill_n(t.s.store.gas_records.rpm.begin(), 220, 1000);
    fit_sync_coefficients(t.s);
    EXPECT_EQ(t.s.controls.sync_k_text, "1,70");
    EXPECT_EQ(t.s.controls.sync_b_text, "-50");
}

// Returns the RPM column of a CSV log, or an empty vector if the file does not open, which the
// caller's size check then reports.
std::vector<double> real_drive_rpm(const std::string& path) {
    LineReader in;
    std::vector<double> rpm;
    if (!in.open(path)) {
        return rpm;
    }
    std::string_view line;
    LineFields f;
    in.next(line); // header; ENGINE_RPM is the second column
    while (in.next(line)) {
        // A line without a second field is not skipped: f[1] reads empty and parse_float makes it
        // 0, so the vector keeps one entry for each line after the header.
        split_line(line, ',', f);
        rpm.push_back(parse_float(f[1]));
    }
    return rpm;
}

TEST(SyncSearch, FindsKAndBOfAGasLogResampledFromARealDrive) {
    const std::string path = std::string(FUELKART_SHARED_DATA) + "/ecu/carobd_drive1.csv";
    // The drive log is optional data, so its absence skips the test instead of failing it.
    if (!std::filesystem::exists(path)) {
        GTEST_SKIP() << "no " << path;
    }
    const std::vector<double> rpm = real_drive_rpm(path);
    // Pins the data set, because K0 below depends on the record count.
    ASSERT_EQ(rpm.size(), 2709u);
    TestSession t;
    const std::uint32_t gas = 3700;
    const float k0 = to_f32(static_cast<double>(gas) / rpm.size());
    // Four steps below K0: 3700 / 2709 is about 1.366, so K is about 1.326 and shows as 1,33.
    const float k = sync_candidate_k(k0, -4);
    test::resample_gas_from_ecu(t.s, rpm, k, 17, gas);
    fit_sync_coefficients(t.s);
    EXPECT_EQ(t.s.controls.sync_k_text, t.s.fixed(k, 2));
    EXPECT_EQ(t.s.controls.sync_b_text, "17");
}

struct SkipCase {
    const char* k;
    const char* b;
    bool searches;
};

TEST(SyncSearch, RunsOnlyWhileBIsZeroAndKIsNearOne) {
    // K from 0.99 to 1.01 still counts as unset, with a comma or a point; 0.98 and 1.02 do not. A
    // B without digits reads as 0, so "abc" lets the search run.
    const SkipCase cases[] = {{"1", "0", true},    {"1,005", "0", true}, {"0,99", "0", true},
                              {"1.01", "0", true}, {"0,98", "0", false}, {"1,02", "0", false},
                              {"2", "0", false},   {"1", "5", false},    {"1", "-1", false},
                              {"1", "abc", true}};
    for (const SkipCase& c : cases) {
        TestSession t;
        test::fill_sync_pair(t.s, 3, {200, 300, 1.5f, 0, 0});
        t.s.controls.sync_k_text = c.k;
        t.s.controls.sync_b_text = c.b;
        fit_sync_coefficients(t.s);
        // The single log line is the sign that a search began; a skipped one logs nothing.
        EXPECT_EQ(t.s.log_lines.size(), c.searches ? 1u : 0u) << c.k << " " << c.b;
        if (!c.searches) {
            // A skipped fit must leave the typed text as it is, so "2" may not turn into "2,00".
            EXPECT_EQ(t.s.controls.sync_k_text, c.k);
            EXPECT_EQ(t.s.controls.sync_b_text, c.b);
        }
    }
}

TEST(SyncSearch, TooFewRecords) {
    // Each pair is one record short on one side only, 49 of 50 or 109 of 110, so each minimum is
    // tested by itself.
    const std::pair<std::uint32_t, std::uint32_t> sizes[] = {{49, 1000}, {1000, 109}};
    for (const auto& [ecu, gas] : sizes) {
        TestSession t;
        test::fill_sync_pair(t.s, 3, {ecu, gas, 1.0f, 0, 0});
        fit_sync_coefficients(t.s);
        EXPECT_TRUE(t.s.run_failed);
        ASSERT_EQ(t.ui.boxes.size(), 1u);
        EXPECT_EQ(t.ui.boxes[0].text, "Недостаточно данных!");
        EXPECT_EQ(t.s.controls.sync_k_text, "1");
        // Set by the user, the same records need no minimum.
        TestSession u;
        test::fill_sync_pair(u.s, 3, {ecu, gas, 1.0f, 0, 0});
        // A nonzero B ends the fit before the counts are looked at; the check of the edits has to
        // stay ahead of the check for enough data.
        u.s.controls.sync_b_text = "1";
        fit_sync_coefficients(u.s);
        EXPECT_FALSE(u.s.run_failed);
    }
}

// --- the chart ---

struct LimitCase {
    std::uint16_t ecu_rpm;
    std::uint16_t dm, dp;
    bool fails;
    const char* d_text;
};

TEST(SyncChart, SynchronisationLimit) {
    // The cases agree with a limit that is the larger of 200 and the smaller of rpm_minus and
    // rpm_plus, where a mean equal to the limit still passes: 300 and 200 give 200, so 201 fails,
    // while 300 and 300 give 300, so 250 passes.
    const LimitCase cases[] = {{1200, 100, 100, false, "200,00"},
                               {1250, 100, 100, true, "250,00"},
                               {1250, 300, 100, true, "250,00"},
                               {1250, 300, 300, false, "250,00"},
                               {1201, 300, 200, true, "201,00"}};
    for (const LimitCase& c : cases) {
        TestSession t;
        t.s.axes.rpm_minus = c.dm;
        t.s.axes.rpm_plus = c.dp;
        t.s.ecu.ecu_count = 10;
        t.s.store.gas_records.gas_count = 10;
        // Both traces are constant, so the mean difference is ecu_rpm - 1000 whatever the pairing,
        // such as 200 for 1200.
        std::fill_n(t.s.ecu.rpm.begin(), 10, c.ecu_rpm);
        std::fill_n(t.s.store.gas_records.rpm.begin(), 10, 1000);
        show_sync_chart(t.s);
        EXPECT_EQ(t.s.run_failed, c.fails) << c.ecu_rpm << " " << c.dm << " " << c.dp;
        ASSERT_FALSE(t.s.log_lines.empty());
        // The coefficients and the mean are logged first, even when the run then fails.
        EXPECT_EQ(t.s.log_lines[0], std::string("Коэффициенты: K = 1,00   B = 0.   Средняя "
                                                "разность оборотов: ") +
                                        c.d_text);
        if (c.fails) {
            EXPECT_EQ(t.s.log_lines.back(), "Ошибка: Данные не синхронизированы!");
        }
    }
}

TEST(SyncChart, PlotsBothTracesAsPairedByTheEdits) {
    TestSession t;
    test::fill_sync_pair(t.s, 9, {300, 700, 2.3f, -4, 0});
    // Typed with a point, K is read the same but logged with a comma as 2,30.
    t.s.controls.sync_k_text = "2.3";
    t.s.controls.sync_b_text = "-4";
    show_sync_chart(t.s);
    EXPECT_EQ(t.s.sync.sync_k, 2.3f);
    EXPECT_EQ(t.s.sync.sync_b, -4);
    EXPECT_EQ(t.ui.chart_clears, 1);
    ASSERT_EQ(t.ui.series.size(), 2u);
    EXPECT_EQ(t.ui.series[0].colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(t.ui.series[1].colour, (Rgb{0, 0, 255}));
    // Both series have one point per ECU record; the 700 gas records do not set the length.
    ASSERT_EQ(t.ui.series[0].points.size(), 300u);
    ASSERT_EQ(t.ui.series[1].points.size(), 300u);
    for (std::uint32_t n = 0; n < 300; ++n) {
        // Record 10 pairs with 23 - 4 = 19, and record 0 gives -4, which clamps to 0.
        const auto m = oracle::literal_match_index(n, 2.3f, -4, 700);
        EXPECT_EQ(t.ui.series[0].points[n].x, n);
        EXPECT_EQ(t.ui.series[0].points[n].y, t.s.ecu.rpm[n]);
        EXPECT_EQ(t.ui.series[1].points[n].y, t.s.store.gas_records.rpm[m]);
    }
    // The mean is 0 because the data were made with this same K and B and no noise.
    EXPECT_EQ(t.s.log_lines, std::vector<std::string>{"Коэффициенты: K = 2,30   B = -4.   Средняя "
                                                      "разность оборотов: 0,00"});
}

// No pair exists when either set is empty: nothing is indexed, no mean is formed, and
// the run stops with the shortage error (said once).
TEST(SyncChart, EmptyRecordSets) {
    const std::pair<std::uint32_t, std::uint32_t> sizes[] = {{0, 0}, {0, 5}, {5, 0}};
    for (const auto& [ecu, gas] : sizes) {
        // A run that has already failed must not show a second box.
        for (const bool failed_before : {false, true}) {
            TestSession t;
            t.s.ecu.ecu_count = ecu;
            t.s.store.gas_records.gas_count = gas;
            t.s.run_failed = failed_before;
            show_sync_chart(t.s);
            EXPECT_TRUE(t.s.run_failed);
            EXPECT_EQ(t.ui.boxes.size(), failed_before ? 0u : 1u);
            if (!failed_before) {
                EXPECT_EQ(t.ui.boxes[0].text, "Недостаточно данных!");
            }
            ASSERT_EQ(t.ui.series.size(), 2u);
            // The ECU trace needs no partner: with 5 and 0 records it still has 5 points, while
            // the gas trace stays empty.
            EXPECT_EQ(t.ui.series[0].points.size(), ecu);
            EXPECT_TRUE(t.ui.series[1].points.empty());
        }
    }
}

// --- the loader ---

struct SyncLoaderFixture : ::testing::Test {
    // Must stay declared before the two paths, since their initialisers write files through it and
    // members are initialised in order of declaration.
    test::TempDir dir;
    TestSession t;
    std::string gas_path = dir.write("gas.txt", "TIME\tGIRI\tGAS\tBENZ\tMAP\n"
                                                "0\t900\t3,5\t0\t0,3\n" // petrol time 0: kept
                                                "1\t950\t3,6\t2,9\n"
                                                "2\t1000\n"); // too few fields
    std::string ecu_path = dir.write("ecu.csv", "Time,RPM,STFT,LTFT\n0,900,1,2\n1,910,1,2\n");

    void detect_both() {
        detect_log_file(t.s, gas_path);
        detect_log_file(t.s, ecu_path);
        // Drops whatever detection logged, so that index 0 is the first line of the load.
        t.s.log_lines.clear();
    }
    // The ASSERT guards boxes[0], but on failure it leaves only this helper; the calling test goes
    // on.
    void expect_error(const std::string& message) {
        EXPECT_TRUE(t.s.run_failed);
        ASSERT_EQ(t.ui.boxes.size(), 1u);
        EXPECT_EQ(t.ui.boxes[0].text, message);
    }
};

TEST_F(SyncLoaderFixture, LoadsBothLogs) {
    detect_both();
    load_sync_logs(t.s);
    ASSERT_FALSE(t.s.run_failed);
    // Gas comes before ECU, in the loading lines and in the counts. The numbers fit zero-based
    // columns: GIRI, GAS, BENZ at 1 2 3 and LTFT, STFT, RPM at 3 2 1.
    EXPECT_EQ(t.s.log_lines, (std::vector<std::string>{
                                 "Загрузка: " + gas_path + " (1 2 3)...",
                                 "Загрузка: " + ecu_path + " (3 2 1)...",
                                 "Записей газового контроллера: 2",
                                 "Записей контроллера двигателя: 2",
                             }));
    const GasRecords& g = t.s.store.gas_records;
    EXPECT_EQ(g.rpm[0], 900);
    EXPECT_EQ(g.petrol_inj[0], 0.0f);
    EXPECT_FLOAT_EQ(g.gas_inj[1], 3.6f);
    EXPECT_FLOAT_EQ(g.petrol_inj[1], 2.9f);
}

TEST_F(SyncLoaderFixture, SetsCutAtTheRecordLimitAreMarked) {
    detect_both();
    // Each log holds two usable rows, so a limit of 1 cuts both. A cut set is only marked in the
    // log; it is not an error.
    t.s.record_limit = 1;
    load_sync_logs(t.s);
    ASSERT_FALSE(t.s.run_failed);
    EXPECT_EQ(t.s.log_lines[2], "Записей газового контроллера: 1 (!максимум!)");
    EXPECT_EQ(t.s.log_lines[3], "Записей контроллера двигателя: 1 (!максимум!)");
}

TEST_F(SyncLoaderFixture, EngineComputerLogNotDetected) {
    detect_log_file(t.s, gas_path);
    load_sync_logs(t.s);
    expect_error("Не определены все необходимые исходные данные.");
}

TEST_F(SyncLoaderFixture, GasLogGoneAfterDetection) {
    detect_both();
    std::filesystem::remove(gas_path);
    load_sync_logs(t.s);
    expect_error("Ошибка доступа к файлу данных газового контроллера.");
}

TEST_F(SyncLoaderFixture, GasLogEndsOnItsHeader) {
    detect_both();
    // The same path is rewritten after detection, so the load meets a known file with no rows,
    // which is a read error and not a set of 0 records.
    dir.write("gas.txt", "TIME\tGIRI\tGAS\tBENZ\tMAP\n");
    load_sync_logs(t.s);
    expect_error("Ошибка чтения файла данных газового контроллера.");
}

TEST_F(SyncLoaderFixture, GasLogChangedAfterDetection) {
    detect_both();
    // GIRI and GAS have changed places. The columns found at detection no longer hold, and the
    // load must stop before it stores a gas time as RPM.
    dir.write("gas.txt", "TIME\tGAS\tGIRI\tBENZ\n0\t3\t900\t2\n");
    load_sync_logs(t.s);
    expect_error("Ошибка чтения файла данных газового контроллера.");
    EXPECT_EQ(t.s.store.gas_records.gas_count, 0u);
}

TEST_F(SyncLoaderFixture, EngineComputerLogErrorEndsTheLoad) {
    detect_both();
    std::filesystem::remove(ecu_path);
    load_sync_logs(t.s);
    expect_error("Ошибка доступа к файлу данных контроллера двигателя.");
    // The error is the last line, so no record counts follow it although the gas log was readable.
    EXPECT_EQ(t.s.log_lines.back(), "Ошибка: Ошибка доступа к файлу данных контроллера двигателя.");
}

} // namespace
} // namespace fuelkart
