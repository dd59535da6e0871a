// SPDX-License-Identifier: GPL-3.0-or-later
#include "methods/methods.h"
#include "support/hand_records.h"
#include "support/random_records.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

#include <vector>

namespace fuelkart {
namespace {

using test::HandRecord;

// Records of the first cell: RPM point 500, injection-time point 2,0; the default
// windows of 0,05 ms and 100 rev/min keep them out of every other cell.
struct AvgMapCase {
    const char* name;
    std::vector<HandRecord> petrol, gas;
    const char *petrol_map, *gas_map, *correction_map;
};

class AvgMapCell : public ::testing::TestWithParam<AvgMapCase> {};

TEST_P(AvgMapCell, WritesTheMeansAndCorrection) {
    const AvgMapCase& k = GetParam();
    test::TestSession t;
    test::set_grid(t.s, 2, 0.5, 2, 500);
    ASSERT_FALSE(t.s.run_failed);
    for (const HandRecord& r : k.petrol) {
        test::add_petrol(t.s, {r});
    }
    for (const HandRecord& r : k.gas) {
        test::add_gas(t.s, {r});
    }
    calc_avg_map(t.s);
    EXPECT_EQ(t.s.petrol.cell(1, 1), k.petrol_map);
    EXPECT_EQ(t.s.gas.cell(1, 1), k.gas_map);
    EXPECT_EQ(t.s.correction.cell(1, 1), k.correction_map);
    // Every other cell has no record.
    for (const ResultTable* table : {&t.s.petrol, &t.s.gas, &t.s.correction}) {
        EXPECT_EQ(table->cell(2, 1), "-");
        EXPECT_EQ(table->cell(1, 2), "-");
        EXPECT_EQ(table->cell(2, 2), "-");
    }
}

const AvgMapCase avg_map_cases[] = {
    {"PetrolAboveGas", {{500, 2.0f, 0.5f}}, {{500, 2.0f, 0.4f}}, "0,500", "0,400", "25,00"},
    {"PetrolBelowGas", {{500, 2.0f, 0.4f}}, {{500, 2.0f, 0.5f}}, "0,400", "0,500", "-20,00"},
    {"PetrolOnly", {{500, 2.0f, 0.45f}}, {}, "0,450", "-", "-"},
    {"GasOnly", {}, {{500, 2.0f, 0.45f}}, "-", "0,450", "-"},
    {"EqualMeans",
     {{500, 2.0f, 0.25f}, {500, 2.0f, 0.75f}},
     {{500, 2.0f, 0.5f}},
     "0,500",
     "0,500",
     "-"},
    {"PetrolMapZero", {{500, 2.0f, 0}, {500, 2.0f, 0}}, {{500, 2.0f, 0.5f}}, "0,000", "0,500", "-"},
    // R - rpm_minus and R + rpm_plus are inside in both passes, one beyond is not.
    {"RpmBounds",
     {{400, 2.0f, 0.25f}, {600, 2.0f, 0.75f}, {399, 2.0f, 0.1f}, {601, 2.0f, 0.1f}},
     {{400, 2.0f, 0.2f}, {600, 2.0f, 0.6f}, {399, 2.0f, 0.9f}, {601, 2.0f, 0.9f}},
     "0,500",
     "0,400",
     "25,00"},
    // The gas pass selects by the petrol time commanded on gas, inclusive at both ends.
    {"InjectionBounds",
     {{500, 1.95f, 0.25f}, {500, 2.05f, 0.75f}, {500, 1.94f, 0.1f}, {500, 2.06f, 0.1f}},
     {{500, 1.95f, 0.2f}, {500, 2.05f, 0.6f}, {500, 1.94f, 0.9f}, {500, 2.06f, 0.9f}},
     "0,500",
     "0,400",
     "25,00"},
};

INSTANTIATE_TEST_SUITE_P(Cases, AvgMapCell, ::testing::ValuesIn(avg_map_cases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(AvgMap, LogsItsWindowsAndShowsTheCorrectionMap) {
    test::TestSession t;
    test::set_grid(t.s, 2, 0.5, 2, 500);
    t.s.log_lines.clear();
    const int events_before = t.ui.events;
    calc_avg_map(t.s);
    const std::vector<std::string> expected = {
        "Расчёт по средним значениям МАР...",
        "Дельта впрыска: +0,050 -0,050",
        "Дельта оборотов: +100 -100",
    };
    EXPECT_EQ(t.s.log_lines, expected);
    EXPECT_EQ(t.ui.tabs, std::vector<Tab>{Tab::correction});
    EXPECT_EQ(t.ui.events - events_before, 3 + 4); // one per log line and per cell
}

} // namespace
} // namespace fuelkart
