// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/current_map.h"
#include "output/map_compare.h"

#include <gtest/gtest.h>

namespace fuelkart {
namespace {

CurrentMap read_map(std::string_view text) {
    MapParseResult parsed = parse_current_map(text);
    EXPECT_EQ(parsed.error, "");
    return std::move(parsed.map);
}

const PointSides sides{"карт A и B не совпадают", "в A", "в B"};

TEST(CompareMaps, ChangeInPercentPerCell) {
    // The layouts differ (separators, decimal marks); the numbers are what count.
    const CurrentMap a = read_map("x;500;1000;1500\r\n2,0;10,0;10;-\r\n2,5;0;4;8\r\n");
    const CurrentMap b = read_map("x\t500\t1000\t1500\n2.0\t10.5\t9.37\t5\n2.5\t3\t-\t2\n");
    const MapComparison m = compare_maps(a, b, sides);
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
        ASSERT_EQ(m.change.at(c.col, c.row).has_value(), c.change.has_value());
        if (c.change) {
            EXPECT_NEAR(*m.change.at(c.col, c.row), *c.change, 1e-9);
        }
    }
    EXPECT_EQ(m.rpm_points, (std::vector<double>{500, 1000, 1500}));
}

TEST(CompareMaps, OtherPointsNameTheFirstThatDiffers) {
    const char* a = "x\t500\t1000\n2,0\t1\t1\n2,5\t1\t1\n";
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

} // namespace
} // namespace fuelkart
