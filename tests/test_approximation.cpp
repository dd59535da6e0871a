// SPDX-License-Identifier: GPL-3.0-or-later
#include "methods/methods.h"
#include "support/hand_records.h"
#include "support/random_records.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

#include <vector>

namespace fuelkart {
namespace {

// Feeds calc_approximation records placed on known lines and compares the text it writes to the
// petrol, gas and correction tables. Each test calls grid first, because it lays out the axes,
// then adds the records it needs to the shared session t, runs the calculation and reads cells
// back. For an RPM column the calculation fits petrol MAP against injection time, reads the gas
// curve at that MAP, and writes the gas time's change from the petrol time in percent.
struct Approximation : ::testing::Test {
    // Injection points from 2,0 by `inj_step`; RPM points 500, 1000, 1500.
    void grid(int rows, double inj_step) {
        test::set_grid(t.s, rows, inj_step, 3, 500);
        EXPECT_FALSE(t.s.run_failed);
        // Setting up the grid may log lines of its own; with them gone, index 0 is the
        // calculation's first line.
        t.s.log_lines.clear();
    }
    // Column 0 and row 0 hold the headings, so indices start at 1: petrol(2, 1) is 1000 rev/min at
    // 2,0 ms.
    const std::string& petrol(int c, int r) const { return t.s.petrol.cell(c, r); }
    const std::string& gas(int c, int r) const { return t.s.gas.cell(c, r); }
    const std::string& correction(int c, int r) const { return t.s.correction.cell(c, r); }
    test::TestSession t;
};

// The threshold is the first point less the window, 2,0 - 0,05 = 1,95 ms. Petrol MAP = 0,1 t gives
// 0,250 at 2,5 ms, gas gives 11 * 0,250 = 2,750 ms, and 2,750 / 2,5 - 1 is 10 %.
TEST_F(Approximation, IgnoresRecordsBelowTheThresholdInBothPasses) {
    grid(2, 0.5);
    test::add_petrol(t.s, {{500, 2, 0.2f}, {500, 3, 0.3f}, {500, 4, 0.4f}, {500, 1.94f, 0.9f}});
    // Gas: petrol time = 11 MAP; the record below 1,95 ms would bend the line.
    test::add_gas(t.s, {{500, 2.2f, 0.2f}, {500, 3.3f, 0.3f}, {500, 4.4f, 0.4f}, {500, 1, 0.25f}});
    calc_approximation(t.s);
    EXPECT_EQ(t.s.log_lines[1], "Фильтр по времени впрыска: 1,95 мс");
    EXPECT_EQ(petrol(1, 1), "0,200");
    EXPECT_EQ(petrol(1, 2), "0,250");
    EXPECT_EQ(gas(1, 1), "2,200");
    EXPECT_EQ(gas(1, 2), "2,750");
    EXPECT_EQ(correction(1, 1), "10,00");
    EXPECT_EQ(correction(1, 2), "10,00");
}

TEST_F(Approximation, ColumnWithoutPetrolRecordsIsDashesWhateverTheGas) {
    grid(2, 0.5);
    test::add_gas(t.s, {{1000, 2.2f, 0.2f}, {1000, 3.3f, 0.3f}, {1000, 4.4f, 0.4f}});
    calc_approximation(t.s);
    for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(petrol(2, r), "-");
        EXPECT_EQ(gas(2, r), "-");
        EXPECT_EQ(correction(2, r), "-");
    }
}

TEST_F(Approximation, PetrolValueOutsideTheMapRangeIsDash) {
    grid(2, 0.5);
    // Column 500: MAP = 0,6 t, above 1 at 2,0 ms; column 1000: MAP 0, never above 0,001.
    test::add_petrol(t.s, {{500, 2, 1.2f}, {500, 3, 1.8f}, {500, 4, 2.4f}});
    test::add_petrol(t.s, {{1000, 2, 0}, {1000, 3, 0}, {1000, 4, 0}});
    test::add_gas(t.s,
                  {{500, 2.2f, 0.2f}, {500, 3.3f, 0.3f}, {1000, 2.2f, 0.2f}, {1000, 3.3f, 0.3f}});
    calc_approximation(t.s);
    for (int c = 1; c <= 2; ++c) {
        for (int r = 1; r <= 2; ++r) {
            // A petrol dash carries over to gas and correction, although both columns have gas
            // records.
            EXPECT_EQ(petrol(c, r), "-");
            EXPECT_EQ(gas(c, r), "-");
            EXPECT_EQ(correction(c, r), "-");
        }
    }
}

TEST_F(Approximation, GasCurveIsReadAtThePetrolMapAsWritten) {
    grid(2, 3.0); // 2,0 and 5,0 ms
    // MAP = 0,09148 t gives 0,4574 at 5 ms, written 0,457; the gas curve, 100 MAP, is
    // read at 0,457 and not at 0,4574.
    test::add_petrol(t.s, {{500, 2, 0.18296f}, {500, 4, 0.36592f}, {500, 6, 0.54888f}});
    test::add_gas(t.s, {{500, 20, 0.2f}, {500, 40, 0.4f}, {500, 60, 0.6f}});
    calc_approximation(t.s);
    EXPECT_EQ(petrol(1, 2), "0,457");
    EXPECT_EQ(gas(1, 2), "45,700");
    // 45,700 / 5 - 1 is 814,00 %; the unrounded MAP would give 45,740 ms and 814,80 %, so this
    // value tells the two apart.
    EXPECT_EQ(correction(1, 2), "814,00");
}

TEST_F(Approximation, TwoRecordsGiveTheLineThroughThemWithinTheRpmWindow) {
    grid(2, 0.5);
    // RPM point 1500 takes 1400 to 1600; a line through the two without the origin.
    test::add_petrol(t.s,
                     {{1400, 2, 0.3f}, {1600, 3, 0.4f}, {1399, 2.5f, 0.9f}, {1601, 2.5f, 0.9f}});
    calc_approximation(t.s);
    // The line is MAP = 0,1 t + 0,1; a least-squares line forced through the origin would give
    // about 0,277 here.
    EXPECT_EQ(petrol(3, 1), "0,300");
    EXPECT_EQ(petrol(3, 2), "0,350");
    EXPECT_EQ(t.s.fit.fit_count, 0); // the last gas column had no points
}

TEST_F(Approximation, LogsAndTabsWithoutEventsPerCell) {
    grid(2, 0.5);
    const int events_before = t.ui.events;
    calc_approximation(t.s);
    const std::vector<std::string> expected = {
        "Расчёт методом аппроксимации...",  "Фильтр по времени впрыска: 1,95 мс",
        "Дельта оборотов: +100 -100",       "Расчёт карты бензина...",
        "Расчёт карты газа и изменений...",
    };
    EXPECT_EQ(t.s.log_lines, expected);
    EXPECT_EQ(t.ui.tabs, (std::vector<Tab>{Tab::petrol, Tab::correction}));
    EXPECT_EQ(t.ui.events - events_before, 5);
}

} // namespace
} // namespace fuelkart
