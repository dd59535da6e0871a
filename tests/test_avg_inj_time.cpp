// SPDX-License-Identifier: GPL-3.0-or-later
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

// Compares calc_avg_inj_time with the oracle's literal scan on generated data. Two sessions get
// the same grid and the same seeded records, each calculation runs on its own session, and then
// all three tables and the logs must match. Running both on one session would let the second
// overwrite the first one's tables.
class AvgInjTimeDifferential : public ::testing::TestWithParam<std::tuple<GridCase, int>> {};

TEST_P(AvgInjTimeDifferential, TablesEqualLiteralScan) {
    const auto& [g, seed] = GetParam();
    TestSession real, literal;
    for (Session* s : {&real.s, &literal.s}) {
        test::apply_grid(*s, g);
        ASSERT_FALSE(s->run_failed);
        // The same seed for both sessions is what makes their records equal; otherwise a table
        // difference would prove nothing.
        test::fill_random_records(*s, static_cast<std::uint64_t>(seed));
    }
    calc_avg_inj_time(real.s);
    oracle::literal_avg_inj_time(literal.s);
    EXPECT_TRUE(test::same_table(real.s.petrol, literal.s.petrol));
    EXPECT_TRUE(test::same_table(real.s.gas, literal.s.gas));
    EXPECT_TRUE(test::same_table(real.s.correction, literal.s.correction));
    EXPECT_EQ(real.s.log_lines, literal.s.log_lines);
}

INSTANTIATE_TEST_SUITE_P(Grids, AvgInjTimeDifferential,
                         ::testing::Combine(::testing::ValuesIn(test::differential_grids),
                                            ::testing::Values(1, 2, 3)),
                         test::GridSeedName{});

} // namespace
} // namespace fuelkart
