// SPDX-License-Identifier: GPL-3.0-or-later
#include "methods/methods.h"
#include "support/hand_records.h"
#include "support/random_records.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

#include <vector>

namespace fuelkart {
namespace {

// Grid 2,0 / 2,5 by 500 / 1000 with the default windows. The records of the first
// cell's petrol MAP lie at injection time 2,0 and RPM 500; those that the time means
// select by that MAP lie anywhere in injection time (5 ms and up stay out of every
// cell of the MAP table).
class MapTable : public ::testing::Test {
  protected:
    MapTable() {
        test::set_grid(t.s, 2, 0.5, 2, 500);
        EXPECT_FALSE(t.s.run_failed);
        t.s.log_lines.clear();
    }
    test::TestSession t;
};

TEST_F(MapTable, WidensTheMapWindowByOneThousandth) {
    test::add_petrol(t.s, {
                              {500, 2.0f, 0.45f},   // the petrol cell: 0,45
                              {500, 6.0f, 0.44f},   // 0.45 - 0.01: in
                              {500, 4.0f, 0.46f},   // 0.45 + 0.01: in
                              {500, 90.0f, 0.438f}, // beyond the 0.001: out
                              {500, 90.0f, 0.462f}, // out
                          });
    test::add_gas(t.s, {
                           {500, 4.4f, 0.44f},
                           {500, 4.4f, 0.46f},
                           {500, 90.0f, 0.438f},
                           {500, 90.0f, 0.462f},
                       });
    calc_map_table(t.s);
    EXPECT_EQ(t.s.petrol.cell(1, 1), "0,45");
    // The base is the mean petrol time at that MAP (2 + 6 + 4) / 3 = 4, not the row's 2,0.
    EXPECT_EQ(t.s.gas.cell(1, 1), "4,40");
    EXPECT_EQ(t.s.correction.cell(1, 1), "10,00");
}

TEST_F(MapTable, PetrolCellOfDashOrZeroLeavesTheGasCellEmpty) {
    test::add_petrol(t.s, {{1000, 2.0f, 0.004f}}); // mean MAP 0,00
    test::add_gas(t.s, {{500, 3.0f, 0.004f}, {1000, 3.0f, 0.004f}});
    calc_map_table(t.s);
    EXPECT_EQ(t.s.petrol.cell(2, 1), "0,00");
    EXPECT_EQ(t.s.petrol.cell(1, 1), "-");
    for (const auto& [c, r] : {std::pair{1, 1}, {1, 2}, {2, 1}, {2, 2}}) {
        EXPECT_EQ(t.s.gas.cell(c, r), "") << c << ", " << r;
        EXPECT_EQ(t.s.correction.cell(c, r), "-") << c << ", " << r;
    }
}

TEST_F(MapTable, GasMeanMissingGivesDashesAndZeroTimesCount) {
    test::add_petrol(t.s, {
                              {500, 2.0f, 0.5f},  // cell (1, 1): gas records elsewhere only
                              {1000, 2.0f, 0.7f}, // cell (2, 1)
                          });
    test::add_petrol(t.s, {{1000, 0.0f, 0.7f}, {1000, 0.0f, 0.7f}});
    test::add_gas(t.s, {{500, 4.0f, 0.9f}, {1000, 3.0f, 0.7f}});
    calc_map_table(t.s);
    EXPECT_EQ(t.s.petrol.cell(1, 1), "0,50");
    EXPECT_EQ(t.s.gas.cell(1, 1), "-");
    EXPECT_EQ(t.s.correction.cell(1, 1), "-");
    // Petrol records with time 0 count: P = (2 + 0 + 0) / 3.
    EXPECT_EQ(t.s.petrol.cell(2, 1), "0,70");
    EXPECT_EQ(t.s.gas.cell(2, 1), "3,00");
    EXPECT_EQ(t.s.correction.cell(2, 1), "350,00");
}

TEST_F(MapTable, NonPositivePetrolMeanGivesDashes) {
    test::add_petrol(t.s, {{500, 2.0f, 0.5f}, {500, -2.0f, 0.5f}});
    test::add_gas(t.s, {{500, 3.0f, 0.5f}});
    calc_map_table(t.s);
    EXPECT_EQ(t.s.petrol.cell(1, 1), "0,50");
    EXPECT_EQ(t.s.gas.cell(1, 1), "-");
    EXPECT_EQ(t.s.correction.cell(1, 1), "-");
}

TEST_F(MapTable, RecordsOnWindowBoundsCount) {
    test::add_petrol(t.s, {
                              {400, 2.05f, 0.3f}, // o - rpm_minus, t + injection_plus
                              {600, 1.95f, 0.5f}, // o + rpm_plus, t - injection_minus
                              {399, 2.0f, 0.9f},
                              {500, 2.06f, 0.9f},
                              {500, 90.0f, 0.4f}, // only in the time mean: P = 90
                          });
    test::add_gas(t.s, {{400, 4.0f, 0.4f}, {600, 6.0f, 0.4f}, {601, 9.0f, 0.4f}});
    calc_map_table(t.s);
    EXPECT_EQ(t.s.petrol.cell(1, 1), "0,40");
    EXPECT_EQ(t.s.gas.cell(1, 1), "5,00");
    EXPECT_EQ(t.s.correction.cell(1, 1), "-94,44");
}

TEST_F(MapTable, LogsItsWindowsAndShowsBothTabs) {
    calc_map_table(t.s);
    const std::vector<std::string> expected = {
        "Расчёт по таблице MAP...",   "Дельта оборотов: +100 -100",
        "Дельта MAP: +0,010 -0,010",  "Построение бензиновой карты MAP...",
        "Рассчёт краты изменений...",
    };
    EXPECT_EQ(t.s.log_lines, expected);
    EXPECT_EQ(t.ui.tabs, (std::vector<Tab>{Tab::petrol, Tab::correction}));
}

} // namespace
} // namespace fuelkart
