// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/result_table.h"

#include <gtest/gtest.h>

namespace fuelkart {
namespace {

// Checks how a correction is turned into a colour, from text or from a number, and how the table
// of result cells treats its bounds. Colours run from white at zero to blue or orange at the end
// of the range, and text that is no number stays white. The table tests go through one object step
// by step, so each check depends on the calls before it.
TEST(CorrectionColour, WhiteAtZeroBlueBelowOrangeAboveClampedAtHundred) {
    // Each channel moves linearly from white and is rounded. For 12,5 the share is 0.125: green is
    // 255 - 120 * 0.125 = 240 and blue 255 - 255 * 0.125 = 223. Comma and point are both accepted
    // as the decimal sign.
    const struct {
        const char* text;
        Rgb rgb;
    } cases[] = {
        {"-", {255, 255, 255}},    {"0,00", {255, 255, 255}}, {"", {255, 255, 255}},
        {"12,5", {255, 240, 223}}, {"1", {255, 254, 252}},    {"-40,00", {153, 207, 255}},
        {"100", {255, 135, 0}},    {"250,7", {255, 135, 0}},  {"-100", {0, 135, 255}},
        {"-250", {0, 135, 255}},   {"abc", {255, 255, 255}},  {"12.5", {255, 240, 223}},
    };
    for (const auto& c : cases) {
        const Rgb got = correction_colour(c.text);
        EXPECT_EQ(got, c.rgb) << c.text << " -> " << int(got.r) << "," << int(got.g) << ","
                              << int(got.b);
    }
}

// A range r paints a correction c as the full scale paints c * 100 / r; 100 is the
// full scale itself.
TEST(CorrectionColour, TighterRangeStretchesTheScale) {
    // With range 20, -8,00 is painted as -40 on the full scale, and 35 would be 175, so it is
    // clamped to 100.
    const struct {
        const char* text;
        int range;
        Rgb rgb;
    } cases[] = {
        {"12,5", 100, {255, 240, 223}}, {"2,5", 20, {255, 240, 223}},
        {"-8,00", 20, {153, 207, 255}}, {"20", 20, {255, 135, 0}},
        {"35", 20, {255, 135, 0}},      {"-35", 20, {0, 135, 255}},
        {"0", 10, {255, 255, 255}},     {"-", 20, {255, 255, 255}},
        {"5", 10, {255, 195, 128}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(correction_colour(c.text, c.range), c.rgb) << c.text << " at " << c.range;
    }
    // Leaving out the range on the text side also checks that the default is 100.
    for (const double v : {-100.0, -40.0, -0.5, 0.0, 1.0, 12.5, 99.0}) {
        EXPECT_EQ(correction_colour_of(v, 100), correction_colour(std::to_string(v)));
    }
}

TEST(ResultTable, ShapeAndAddressing) {
    ResultTable t;
    EXPECT_EQ(t.col_count(), 2);
    EXPECT_EQ(t.row_count(), 2);
    // Column comes first in each address; with 10 columns and 26 rows the last valid cell is (9,
    // 25).
    t.set_col_count(10);
    t.set_row_count(26);
    t.set_cell(1, 1, "a");
    t.set_cell(9, 25, "z");
    t.set_cell(10, 0, "outside"); // ignored, no growth
    t.write_cell(2, 1, "b");
    t.write_cell(2, 1, "bb");
    t.write_cell(-1, 3, "outside");
    t.write_cell(3, 26, "outside");
    EXPECT_EQ(t.cell(2, 1), "bb");
    EXPECT_EQ(t.cell(3, 26), "");
    EXPECT_EQ(t.cell(1, 1), "a");
    EXPECT_EQ(t.cell(9, 25), "z");
    EXPECT_EQ(t.cell(10, 0), "");
    t.set_row_count(30); // growing keeps the cells
    EXPECT_EQ(t.cell(9, 25), "z");
    t.clear();
    EXPECT_EQ(t.col_count(), 1);
    EXPECT_EQ(t.row_count(), 1);
    t.set_col_count(3);
    t.set_row_count(3);
    // The cell held "a" before clear(), so growing the table again must not bring old text back.
    EXPECT_EQ(t.cell(1, 1), "");
}

} // namespace
} // namespace fuelkart
