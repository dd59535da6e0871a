// SPDX-License-Identifier: GPL-3.0-or-later
// The methods' passes split among threads by runs of columns: every table, log line and
// cell's evidence bit for bit as on one thread, and the tables as the literal scans give
// them; and how many threads a pass takes.
#include "methods/approximation.h"
#include "methods/cell_windows.h"
#include "methods/column_runs.h"
#include "methods/ecu_trim.h"
#include "methods/methods.h"
#include "methods/sync.h"
#include "oracle/literal_methods.h"
#include "support/grid_cases.h"
#include "support/random_records.h"
#include "support/recording_ui.h"
#include "support/sync_pairs.h"
#include "support/table_compare.h"

#include <gtest/gtest.h>

#include <bit>
#include <thread>

namespace fuelkart {
namespace {

using test::GridCase;
using test::TestSession;

// Checks that splitting a method's pass among threads changes no result, and that the split itself
// follows its rules. For each method, grid and thread count, three sessions are filled from one
// seed: one runs on a single thread, one on several, one through the literal scan. Tables, log,
// events and evidence are compared between the first two, and the correction table also with the
// literal one. The plain tests at the end check the thread count and the column bounds directly,
// without running a method.
struct ThreadedMethod {
    const char* name;
    void (*fill)(Session&, std::uint64_t seed);
    void (*real)(Session&);
    void (*literal)(Session&);
};

// The wrapper gives the generator the signature that ThreadedMethod::fill needs, with default
// options.
void gas_records(Session& s, std::uint64_t seed) {
    test::fill_random_records(s, seed, {});
}
void trim_samples(Session& s, std::uint64_t seed) {
    test::fill_trim_samples(s, seed, 3000);
}
// The 2.2 and 12 handed to the generator are set again in the session's sync fields; change both
// places together.
void sync_pair(Session& s, std::uint64_t seed) {
    test::fill_sync_pair(s, seed, {2500, 5000, 2.2f, 12, 300});
    s.sync.sync_k = 2.2f;
    s.sync.sync_b = 12;
}

const ThreadedMethod threaded_methods[] = {
    {"AvgInjTime", gas_records, calc_avg_inj_time, oracle::literal_avg_inj_time},
    {"AvgMap", gas_records, calc_avg_map, oracle::literal_avg_map},
    {"Approximation", gas_records, calc_approximation, oracle::literal_approximation},
    {"MapTable", gas_records, calc_map_table, oracle::literal_map_table},
    {"EcuTrim", trim_samples, build_ecu_trim_map, oracle::literal_build_ecu_trim_map},
    {"TwoControllers", sync_pair, build_two_controller_map,
     oracle::literal_build_two_controller_map},
};

// The differential grids, and one where a record falls into several columns and rows.
const GridCase large_grid = {"Large", 90,    0.1,   80,     60,    "0,05",
                             "0,05",  "100", "100", "0,01", "0,01"};

// The large grid is added here and not to the shared list, so tests that use the shared grids do
// not run it.
std::vector<GridCase> thread_grids() {
    std::vector<GridCase> grids(std::begin(test::differential_grids),
                                std::end(test::differential_grids));
    grids.push_back(large_grid);
    return grids;
}

// Bit for bit, NaN included.
::testing::AssertionResult same_bits(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) {
        return ::testing::AssertionFailure() << a.size() << " vs " << b.size() << " values";
    }
    for (std::size_t k = 0; k < a.size(); ++k) {
        // Comparing the bits accepts a NaN equal to itself, which == would not, and tells 0 from
        // -0, which == would not.
        if (std::bit_cast<std::uint64_t>(a[k]) != std::bit_cast<std::uint64_t>(b[k])) {
            return ::testing::AssertionFailure() << "value " << k << ": " << a[k] << " vs " << b[k];
        }
    }
    return ::testing::AssertionSuccess();
}

class PassThreads
    : public ::testing::TestWithParam<std::tuple<ThreadedMethod, GridCase, unsigned>> {};

TEST_P(PassThreads, EqualOneThreadAndTheLiteralScan) {
    const auto& [method, g, threads] = GetParam();
    // Separate sessions keep one run's tables, log and evidence from reaching another.
    TestSession one, many, literal;
    for (TestSession* t : {&one, &many, &literal}) {
        test::apply_grid(t->s, g);
        ASSERT_FALSE(t->s.run_failed);
        method.fill(t->s, 5);
    }
    // The setting must be in place before the method runs. The literal session keeps its default.
    one.s.method_threads = 1;
    many.s.method_threads = threads;
    method.real(one.s);
    method.real(many.s);
    method.literal(literal.s);
    // Pointers to members let one loop check the three tables. Petrol and gas are compared here
    // between thread counts only; the literal scan is held against the correction table alone.
    for (const auto table : {&Session::correction, &Session::petrol, &Session::gas}) {
        EXPECT_TRUE(test::same_table(many.s.*table, one.s.*table));
    }
    EXPECT_TRUE(test::same_table(many.s.correction, literal.s.correction));
    EXPECT_EQ(many.s.log_lines, one.s.log_lines);
    EXPECT_EQ(many.ui.events, one.ui.events);
    const CellEvidence &e = many.s.evidence, &e1 = one.s.evidence;
    EXPECT_EQ(e.petrol_n, e1.petrol_n);
    EXPECT_EQ(e.gas_n, e1.gas_n);
    EXPECT_EQ(e.petrol_map_n, e1.petrol_map_n);
    // Floating-point sums depend on the order of addition, so equal bits require that a cell's
    // records are added in the same order however the columns are split.
    EXPECT_TRUE(same_bits(e.petrol_sd, e1.petrol_sd));
    EXPECT_TRUE(same_bits(e.gas_sd, e1.gas_sd));
}

INSTANTIATE_TEST_SUITE_P(Methods, PassThreads,
                         ::testing::Combine(::testing::ValuesIn(threaded_methods),
                                            ::testing::ValuesIn(thread_grids()),
                                            ::testing::Values(2u, 3u, 8u)),
                         [](const auto& p) {
                             // GoogleTest needs unique names of letters, digits and underscores,
                             // so a new method or grid must have a name that fits.
                             return std::string(std::get<0>(p.param).name) + "_" +
                                    std::get<1>(p.param).name + "_Threads" +
                                    std::to_string(std::get<2>(p.param));
                         });

TEST(PassThreads, ASmallPassStaysOnOneThread) {
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1 and
    // stops at 8.
    const unsigned machine = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    struct Case {
        unsigned setting;
        std::size_t records;
        int cols;
        unsigned threads;
    };
    // A setting of 0 lets the records decide: one thread, plus one for each full
    // records_per_pass_thread, so three times that gives 4 if the machine has them. A nonzero
    // setting skips the record and machine limits but not the column limit: 8 threads over 5
    // columns become 5.
    const Case cases[] = {
        {0, 20000, 255, 1}, // the examples' size
        {0, 3 * records_per_pass_thread, 255, std::min(machine, 4u)},
        {0, 10'000'000, 255, machine},
        {0, 10'000'000, 1, 1}, // never more than a thread a column
        {3, 10, 255, 3},       // a setting is taken as it is
        {8, 10'000'000, 5, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pass_threads(c.setting, c.records, c.cols), c.threads)
            << c.setting << " " << c.records << " " << c.cols;
    }
}

TEST(PassThreads, RunsShareTheLoadAndCoverEveryColumn) {
    struct Case {
        std::vector<std::size_t> load;
        unsigned runs;
        std::vector<int> bounds;
    };
    // Bounds hold the first column of each run and then the column count, so {0, 1, 5} means
    // column 0 and columns 1 to 4. With loads 8, 0, 0, 0, 8 the first column is already half of
    // the total. Columns without load are still covered, and each run gets at least one.
    const Case cases[] = {
        {{1, 1, 1, 1}, 2, {0, 2, 4}}, {{8, 0, 0, 0, 8}, 2, {0, 1, 5}},
        {{0, 0, 0}, 3, {0, 1, 2, 3}}, {{5, 5}, 4, {0, 1, 2}}, // no more runs than columns
        {{1, 2, 3}, 1, {0, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(balanced_runs(c.load, c.runs), c.bounds);
    }
    // Ten columns do not divide by three, and the last run takes the extra one: 3, 3 and 4.
    EXPECT_EQ(even_runs(10, 3), (std::vector<int>{0, 3, 6, 10}));
}

// A pass is split as far as its work in the columns keeps the threads busy: a thread for
// each pass_work_per_thread units, within what the machine and the records allow.
TEST(PassThreads, SplitAsFarAsTheWorkKeepsThreadsBusy) {
    const unsigned machine = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    constexpr std::size_t n = 4 * records_per_pass_thread; // up to 5 threads
    // The smaller limit wins: 100 units of work would keep 100 threads busy, but the records allow
    // 5 and the machine perhaps fewer. No work at all still gives one run.
    const struct {
        std::size_t work; // of the whole pass
        unsigned runs;
    } cases[] = {
        {0, 1},
        {pass_work_per_thread, 1},
        {3 * pass_work_per_thread, std::min(machine, 3u)},
        {100 * pass_work_per_thread, std::min(machine, 5u)},
    };
    for (const auto& c : cases) {
        // Integer division drops the remainder, so the loads add up to c.work only when n divides
        // it; mind this when changing either constant.
        const std::size_t per_record = c.work / n;
        const std::vector<int> runs =
            pass_runs(255, n, 0, [&](std::size_t i, std::vector<std::size_t>& load) {
                // Taking the index modulo 255 spreads the load almost evenly, so no single column
                // dominates the split.
                load[i % 255] += per_record;
            });
        // There is one bound more than there are runs.
        EXPECT_EQ(runs.size() - 1, c.runs) << c.work;
        EXPECT_EQ(runs.front(), 0);
        EXPECT_EQ(runs.back(), 255);
    }
}

} // namespace
} // namespace fuelkart
