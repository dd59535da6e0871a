// SPDX-License-Identifier: GPL-3.0-or-later
// Methods 1 to 3 against their literal full scans on generated records: byte-identical
// tables, the same log, tab switches and event processing.
#include "methods/approximation.h"
#include "methods/methods.h"
#include "oracle/literal_methods.h"
#include "support/grid_cases.h"
#include "support/random_records.h"
#include "support/recording_ui.h"
#include "support/table_compare.h"

#include <gtest/gtest.h>

namespace fuelkart {
namespace {

using test::GridCase;
using test::TestSession;

struct MethodPair {
    const char* name;
    void (*real)(Session&);
    void (*literal)(Session&);
};

const MethodPair methods[] = {
    {"AvgMap", calc_avg_map, oracle::literal_avg_map},
    {"Approximation", calc_approximation, oracle::literal_approximation},
    // Columns gathered a few at a time, one pass over the records per group.
    {"ApproximationGrouped", [](Session& s) { calc_approximation(s, 100); },
     oracle::literal_approximation},
    // Runs of columns fitted on three threads, with whole groups and with small ones.
    {"ApproximationThreaded",
     [](Session& s) { calc_approximation(s, approximation_max_gathered_points, 3); },
     oracle::literal_approximation},
    {"ApproximationThreadedGrouped", [](Session& s) { calc_approximation(s, 100, 3); },
     oracle::literal_approximation},
    {"MapTable", calc_map_table, oracle::literal_map_table},
};

// Dense sets, and sparse ones where columns get 0, 1, 2 or a few points.
const test::RandomRecordOptions record_options[] = {
    {},
    {.petrol = 60, .gas = 60},
};

class MethodDifferential : public ::testing::TestWithParam<
                               std::tuple<MethodPair, GridCase, test::RandomRecordOptions, int>> {};

TEST_P(MethodDifferential, TablesEqualLiteralScan) {
    const auto& [method, g, opts, seed] = GetParam();
    TestSession real, literal;
    for (Session* s : {&real.s, &literal.s}) {
        test::apply_grid(*s, g);
        ASSERT_FALSE(s->run_failed);
        test::fill_random_records(*s, static_cast<std::uint64_t>(seed), opts);
    }
    method.real(real.s);
    method.literal(literal.s);
    EXPECT_TRUE(test::same_table(real.s.petrol, literal.s.petrol));
    EXPECT_TRUE(test::same_table(real.s.gas, literal.s.gas));
    EXPECT_TRUE(test::same_table(real.s.correction, literal.s.correction));
    EXPECT_EQ(real.s.log_lines, literal.s.log_lines);
    EXPECT_EQ(real.ui.tabs, literal.ui.tabs);
    EXPECT_EQ(real.ui.events, literal.ui.events);
    // The fitting state is left with the last gas column's points and curve.
    EXPECT_EQ(real.s.fit.fit_count, literal.s.fit.fit_count);
    EXPECT_EQ(real.s.fit.fit_model, literal.s.fit.fit_model);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, MethodDifferential,
    ::testing::Combine(::testing::ValuesIn(methods), ::testing::ValuesIn(test::differential_grids),
                       ::testing::ValuesIn(record_options), ::testing::Values(1, 2, 3)),
    [](const auto& p) {
        return std::string(std::get<0>(p.param).name) + "_" + std::to_string(p.index);
    });

} // namespace
} // namespace fuelkart
