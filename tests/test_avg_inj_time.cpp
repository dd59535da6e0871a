// SPDX-License-Identifier: GPL-3.0-or-later
#include "methods/methods.h"
#include "oracle/literal_methods.h"
#include "support/random_records.h"
#include "support/recording_ui.h"
#include "support/table_compare.h"

#include <gtest/gtest.h>

namespace fuelkart {
namespace {

using test::TestSession;

struct GridCase {
    const char* name;
    int rows;
    double inj_step;
    int cols;
    int rpm_step;
    const char* dm_vprysk;
    const char* dp_vprysk;
    const char* dm_oboroty;
    const char* dp_oboroty;
    const char* dm_map;
    const char* dp_map;
};

void PrintTo(const GridCase& g, std::ostream* os) {
    *os << g.name;
}

class AvgInjTimeDifferential : public ::testing::TestWithParam<std::tuple<GridCase, int>> {};

TEST_P(AvgInjTimeDifferential, TablesEqualLiteralScan) {
    const auto& [g, seed] = GetParam();
    TestSession real, literal;
    for (Session* s : {&real.s, &literal.s}) {
        s->controls.dm_vprysk = g.dm_vprysk;
        s->controls.dp_vprysk = g.dp_vprysk;
        s->controls.dm_oboroty = g.dm_oboroty;
        s->controls.dp_oboroty = g.dp_oboroty;
        s->controls.dm_map = g.dm_map;
        s->controls.dp_map = g.dp_map;
        test::set_grid(*s, g.rows, g.inj_step, g.cols, g.rpm_step);
        ASSERT_FALSE(s->run_failed);
        test::fill_random_records(*s, static_cast<std::uint64_t>(seed));
    }
    calc_avg_inj_time(real.s);
    oracle::literal_avg_inj_time(literal.s);
    EXPECT_TRUE(test::same_table(real.s.g_benz, literal.s.g_benz));
    EXPECT_TRUE(test::same_table(real.s.g_gaz, literal.s.g_gaz));
    EXPECT_TRUE(test::same_table(real.s.g_kor, literal.s.g_kor));
    EXPECT_EQ(real.s.logtext, literal.s.logtext);
}

const GridCase grids[] = {
    {"Defaults", 17, 0.5, 9, 500, "0,05", "0,05", "100", "100", "0,01", "0,01"},
    {"Overlapping", 40, 0.2, 30, 150, "0,3", "0,3", "200", "200", "0,05", "0,05"},
    {"ZeroWindows", 12, 0.5, 10, 400, "0", "0", "0", "0", "0", "0"},
    {"Lopsided", 25, 0.1, 20, 100, "0,07", "0,01", "30", "120", "0,002", "0,02"},
    {"NegativeWindows", 8, 1.0, 6, 700, "-0,2", "0,3", "-5", "50", "-0,05", "0,01"},
};

INSTANTIATE_TEST_SUITE_P(Grids, AvgInjTimeDifferential,
                         ::testing::Combine(::testing::ValuesIn(grids), ::testing::Values(1, 2, 3)),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param).name) + "Seed" +
                                    std::to_string(std::get<1>(p.param));
                         });

} // namespace
} // namespace fuelkart
