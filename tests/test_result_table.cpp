// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/result_table.h"

#include "core/text.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>

namespace fuelkart {
namespace {

// The colour of a correction cell as a saved map holds its text.
Rgb colour_of_text(const char* text, int range = 100) {
    ResultTable t;
    t.set_cell(1, 1, text);
    return correction_colour(t.number(1, 1).value, range);
}

TEST(CorrectionColour, WhiteAtZeroBlueBelowOrangeAboveClampedAtHundred) {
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
        const Rgb got = colour_of_text(c.text);
        EXPECT_EQ(got, c.rgb) << c.text << " -> " << int(got.r) << "," << int(got.g) << ","
                              << int(got.b);
    }
}

// A range r paints a correction c as the full scale paints c * 100 / r; 100 is the
// full scale itself.
TEST(CorrectionColour, TighterRangeStretchesTheScale) {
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
        EXPECT_EQ(colour_of_text(c.text, c.range), c.rgb) << c.text << " at " << c.range;
    }
    for (const double v : {-100.0, -40.0, -0.5, 0.0, 1.0, 12.5, 99.0}) {
        EXPECT_EQ(correction_colour_of(v, 100), colour_of_text(std::to_string(v).c_str()));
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

// A computed cell's text is its value in fixed notation, and its number is what that
// text reads, so the outputs that take the number agree with the ones that show the text.
TEST(ResultTable, ValuesAreShownAsTheirNumbersRead) {
    const struct {
        double v;
        int decimals;
        char separator;
        const char* text;
    } cases[] = {
        {12.5, 2, ',', "12,50"},     {-0.004, 2, ',', "0,00"},    {2.675, 2, '.', "2.67"},
        {-40.125, 2, ',', "-40,12"}, {0.0625, 3, ',', "0,062"},   {1234.5678, 3, '.', "1234.568"},
        {1e-9, 3, ',', "0,000"},     {-1.0 / 3, 2, ',', "-0,33"}, {99.995, 2, ',', "100,00"},
    };
    ResultTable t;
    for (const auto& c : cases) {
        t.set_value(1, 1, c.v, c.decimals, c.separator);
        EXPECT_EQ(t.cell(1, 1), c.text) << c.v;
        EXPECT_EQ(t.number(1, 1).state, CellState::value) << c.v;
        EXPECT_EQ(t.value(1, 1), parse_float(c.text)) << c.v;
    }
    const struct {
        CellState why;
        const char* text;
    } missing[] = {
        {CellState::no_samples, "-"},
        {CellState::below_minimum, "-"},
        {CellState::not_computed, ""},
    };
    for (const auto& m : missing) {
        t.set_value(1, 1, 5, 2, ',');
        t.set_missing(1, 1, m.why);
        EXPECT_EQ(t.cell(1, 1), m.text);
        EXPECT_EQ(t.number(1, 1).state, m.why);
        EXPECT_FALSE(t.value(1, 1));
        EXPECT_EQ(correction_colour(t.number(1, 1).value), Rgb{});
    }
    // A table grown or shrunk keeps the numbers of the cells it keeps.
    t.set_value(1, 1, -7.25, 2, ',');
    t.set_col_count(6);
    t.set_row_count(1);
    t.set_row_count(4);
    EXPECT_FALSE(t.value(1, 1));
    t.set_value(1, 1, -7.25, 2, ',');
    t.set_value(5, 3, 3, 1, ',');
    t.set_col_count(8);
    EXPECT_EQ(t.value(1, 1), -7.25);
    EXPECT_EQ(t.value(5, 3), 3.0);
    EXPECT_FALSE(t.value(9, 3));
    t.clear();
    EXPECT_EQ(t.number(0, 0).state, CellState::not_computed);
}

// The headings and the data cells are kept apart until a data cell is written: a table
// keeps every cell through any order of headings, data, reshaping, copies and clearing,
// as a plain map of the cells written does.
TEST(ResultTable, CellsSurviveEveryOrderOfWritesAndReshaping) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        ResultTable t;
        std::map<std::pair<int, int>, std::string> model; // cells written, inside the table
        int cols = 2, rows = 2;
        const auto reshape = [&](int c, int r) {
            cols = std::max(c, 0);
            rows = std::max(r, 0);
            std::erase_if(model, [&](const auto& e) {
                return e.first.first >= cols || e.first.second >= rows;
            });
        };
        for (int step = 0; step < 40; ++step) {
            const int what = static_cast<int>(random() % 10);
            const int c = static_cast<int>(random() % 7) - 1;
            const int r = static_cast<int>(random() % 7) - 1;
            const std::string text = std::to_string(step) + "," + std::to_string(round % 10);
            if (what < 2) { // a heading
                const int hc = what == 0 ? c : 0, hr = what == 0 ? 0 : r;
                t.set_cell(hc, hr, text);
                if (hc >= 0 && hr >= 0 && hc < cols && hr < rows) {
                    model[{hc, hr}] = text;
                }
            } else if (what < 4) { // a data cell
                t.write_cell(c, r, text);
                if (c >= 0 && r >= 0 && c < cols && r < rows) {
                    model[{c, r}] = text;
                }
            } else if (what == 4) {
                t.set_col_count(c + 1);
                reshape(c + 1, rows);
            } else if (what == 5) {
                t.set_row_count(r + 1);
                reshape(cols, r + 1);
            } else if (what == 6 && step % 3 == 0) {
                t.clear();
                model.clear();
                cols = rows = 1;
            } else if (what == 7) {
                ResultTable copy = t;
                t = std::move(copy);
            } else if (what == 8) {
                t.make_data_cells();
            }
            ASSERT_EQ(t.col_count(), cols);
            ASSERT_EQ(t.row_count(), rows);
            for (int x = -1; x <= cols; ++x) {
                for (int y = -1; y <= rows; ++y) {
                    const auto found = model.find({x, y});
                    const std::string want = found == model.end() ? "" : found->second;
                    ASSERT_EQ(t.cell(x, y), want)
                        << "round " << round << " step " << step << " cell " << x << "," << y;
                    ASSERT_EQ(t.number(x, y).state,
                              want.empty() ? CellState::not_computed : CellState::value);
                    if (!want.empty()) {
                        ASSERT_EQ(t.value(x, y), parse_float(want));
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace fuelkart
