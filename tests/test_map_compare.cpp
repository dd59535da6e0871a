// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/current_map.h"
#include "output/map_compare.h"
#include "support/correction_2x3.h"

#include <gtest/gtest.h>

namespace fuelkart {
namespace {

// Checks how two current maps are compared and how a correction table is applied under holds. Map
// texts go through read_map into CurrentMap values. These feed compare_maps, whose percent changes
// or error text are checked, or apply_correction, whose output text and summarize counts are
// checked; limited_value is then tested alone for its rounding. A parse error is recorded by a
// non-fatal EXPECT, so the caller still gets the map and its test runs on.
CurrentMap read_map(std::string_view text) {
    MapParseResult parsed = parse_current_map(text);
    EXPECT_EQ(parsed.error, "");
    return std::move(parsed.map);
}

// The first text completes the opening of a mismatch message, after «Точки оборотов » for example;
// the other two stand before each map's own point.
const PointSides sides{"карт A и B не совпадают", "в A", "в B"};

TEST(CompareMaps, ChangeInPercentPerCell) {
    // The layouts differ (separators, decimal marks); the numbers are what count.
    const CurrentMap a = read_map("x;500;1000;1500\r\n2,0;10,0;10;-\r\n2,5;0;4;8\r\n");
    const CurrentMap b = read_map("x\t500\t1000\t1500\n2.0\t10.5\t9.37\t5\n2.5\t3\t-\t2\n");
    const MapComparison m = compare_maps(a, b, sides);
    // These checks are fatal because the loop below reads cells by position, which needs a 3 by 2
    // result.
    ASSERT_EQ(m.error, "");
    ASSERT_EQ(m.change.cols, 3);
    ASSERT_EQ(m.change.rows, 2);
    struct Cell {
        int col, row;
        std::optional<double> change;
    };
    const Cell cells[] = {
        {0, 0, 5.0},          // 10 -> 10,5
        {1, 0, -6.3},         // 10 -> 9,37
        {2, 0, std::nullopt}, // «-» in A
        {0, 1, std::nullopt}, // A is 0
        {1, 1, std::nullopt}, // «-» in B
        {2, 1, -75.0},        // 8 -> 2
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        // Presence is compared first and fatally: dereferencing an empty optional below would be
        // undefined behaviour.
        ASSERT_EQ(m.change.at(c.col, c.row).has_value(), c.change.has_value());
        if (c.change) {
            EXPECT_NEAR(*m.change.at(c.col, c.row), *c.change, 1e-9);
        }
    }
    EXPECT_EQ(m.rpm_points, (std::vector<double>{500, 1000, 1500}));
}

TEST(CompareMaps, OtherPointsNameTheFirstThatDiffers) {
    const char* a = "x\t500\t1000\n2,0\t1\t1\n2,5\t1\t1\n";
    // Columns and rows in the messages count from 1 and include the header, so the second RPM
    // point is column 3 and the second injection time is row 3.
    const struct {
        const char* b;
        const char* error;
    } cases[] = {
        {"x\t500\t1500\n2,0\t1\t1\n2,5\t1\t1\n",
         "Точки оборотов карт A и B не совпадают: столбец 3: в A 1000, в B 1500"},
        {"x\t500\t1000\n2,0\t1\t1\n2,75\t1\t1\n",
         "Точки времени впрыска карт A и B не совпадают: строка 3: в A 2,5, в B 2,75"},
        {"x\t500\t1000\t1500\n2,0\t1\t1\t1\n2,5\t1\t1\t1\n",
         "Точки оборотов карт A и B не совпадают: в A нет точки 1500 (столбец 4)"},
        {"x\t500\n2,0\t1\n2,5\t1\n",
         "Точки оборотов карт A и B не совпадают: в A лишняя точка 1000 (столбец 3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.b);
        EXPECT_EQ(compare_maps(read_map(a), read_map(c.b), sides).error, c.error);
    }
}

// Corrections: +5 | - | +15 on the first row, -25 | -3,4 | 0 on the second; the cap 10.
TEST(ApplyHolds, LockedCellsKeepTheirValueAndTheLimitHoldsEveryOther) {
    const CurrentMap current =
        read_map("x\t500\t1000\t1500\n2.0\t1.000\t1.000\t1.000\n2.5\t1.000\t1.000\t1.000\n");
    const CurrentMap original_same =
        read_map("x;500;1000;1500\n2,0;1,00;1,00;1,00\n2,5;1,00;1,00;1,00\n");
    // Around 1,1 a limit of 5 % gives the band 1,045 to 1,155, so an uncorrected 1,000 is lifted
    // to 1,045. The expected texts keep the three decimals and tabs of the current map, not the
    // layout of this one.
    const CurrentMap original_richer =
        read_map("x;500;1000;1500\n2,0;1,1;1,1;1,1\n2,5;1,1;-;1,1\n");
    ResultTable correction;
    test::fill_correction_2x3(correction);
    const struct {
        const char* what;
        // One flag per cell, row by row: index 4 is the second cell of the second row. An empty
        // list locks nothing.
        std::vector<bool> locked;
        // Null means no limit is applied.
        const CurrentMap* original;
        double limit;
        const char* expected;
        // The order is changed, capped, locked, limited. A cell can count twice: +15 is capped to
        // 1,100 and then limited to 1,030 in the third case.
        ApplySummary sum;
    } cases[] = {
        {"nothing held",
         {},
         nullptr,
         0,
         "x\t500\t1000\t1500\n2.0\t1.050\t1.000\t1.100\n2.5\t0.900\t0.966\t1.000\n",
         {4, 2, 0, 0}},
        {"two locked cells keep the current value; a held one is not capped",
         {true, false, false, false, true, false},
         nullptr,
         0,
         "x\t500\t1000\t1500\n2.0\t1.000\t1.000\t1.100\n2.5\t0.900\t1.000\t1.000\n",
         {2, 2, 2, 0}},
        {"within 3 % of the original",
         {},
         &original_same,
         3,
         "x\t500\t1000\t1500\n2.0\t1.030\t1.000\t1.030\n2.5\t0.970\t0.970\t1.000\n",
         {4, 2, 0, 4}},
        {"the limit also moves a cell without a correction; none where the original has «-»",
         {},
         &original_richer,
         5,
         "x\t500\t1000\t1500\n2.0\t1.050\t1.045\t1.100\n2.5\t1.045\t0.966\t1.045\n",
         {6, 2, 0, 3}},
        {"a locked cell stays outside the limit",
         {false, true, false, false, false, false},
         &original_richer,
         5,
         "x\t500\t1000\t1500\n2.0\t1.050\t1.000\t1.100\n2.5\t1.045\t0.966\t1.045\n",
         {5, 2, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CellHolds holds;
        holds.locked = c.locked;
        holds.original = c.original;
        holds.limit_percent = c.limit;
        const ApplyResult res = apply_correction(current, correction, {500, 1000, 1500},
                                                 {2.0f, 2.5f}, ApplySettings{}, holds);
        ASSERT_EQ(res.error, "");
        // The whole text is compared, so separators, decimal marks and line ends count as well as
        // values.
        EXPECT_EQ(res.text, c.expected);
        const ApplySummary sum = summarize(res);
        EXPECT_EQ(sum.changed, c.sum.changed);
        EXPECT_EQ(sum.capped, c.sum.capped);
        EXPECT_EQ(sum.locked, c.sum.locked);
        EXPECT_EQ(sum.limited, c.sum.limited);
    }
}

TEST(ApplyHolds, LimitedValueRoundsIntoTheBand) {
    // Rounding comes after the band is found, so it can leave the band again. For 2,04 and 0,5 %,
    // neither 2,0 nor 2,1 fits, and 2,0 is nearer. For -2,0 and 10 %, the ends are -2,2 and -1,8,
    // so the factor 0,9 gives the upper end.
    const struct {
        double v, original, limit;
        int decimals;
        double expected;
    } cases[] = {
        {1.02, 1.0, 3, 3, 1.02},   // inside: as it is
        {1.2, 1.0, 3, 3, 1.03},    // above: the upper bound
        {0.5, 1.0, 3, 2, 0.97},    // below: the lower bound
        {2.2, 2.01, 3, 1, 2.0},    // 2,0703 would round out to 2,1: one step in
        {1.0, 2.0, 3, 0, 2.0},     // 1,94 rounds to 2, inside
        {5.0, 2.04, 0.5, 1, 2.0},  // no one-decimal number in 2,0298..2,0502: the nearest
        {-1.0, -2.0, 10, 2, -1.8}, // a negative cell: the band still lies around it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " around " << c.original);
        EXPECT_NEAR(limited_value(c.v, c.original, c.limit, c.decimals), c.expected, 1e-12);
    }
}

} // namespace
} // namespace fuelkart
