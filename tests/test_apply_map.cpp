// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text.h"
#include "output/apply_map.h"
#include "output/current_map.h"
#include "output/table_text.h"
#include "support/correction_2x3.h"

#include <gtest/gtest.h>

namespace fuelkart {
namespace {

// Checks the way from the text of a current map to a corrected one, and the texts a result table
// is copied or exported as. The tests share one small correction map and the two axes that match
// it. A map text is parsed first, then corrected cell by cell against those axes, and the result
// holds either an error or the new text with a record per cell. Expected texts are compared whole,
// so separators, line ends and digits count as much as the numbers.
ResultTable correction_2x3() {
    ResultTable t;
    test::fill_correction_2x3(t);
    return t;
}
const std::vector<double> rpm_axis{500, 1000, 1500};
// Both points are exact in float and in double, so they equal the 2.0 and 2.5 parsed from a map.
const std::vector<double> inj_axis{2.0f, 2.5f};

// For maps that parse: a parse error fails the test here but does not stop it, and the correction
// is still applied to whatever was parsed. Malformed maps go to parse_current_map directly.
ApplyResult apply_text(std::string_view map_text, ApplySettings settings = {},
                       const ResultTable& correction = correction_2x3()) {
    const MapParseResult parsed = parse_current_map(map_text);
    EXPECT_EQ(parsed.error, "");
    return apply_correction(parsed.map, correction, rpm_axis, inj_axis, settings);
}

// The cap is in percent and comes last, so a case that leaves it out runs with the default.
struct ApplyCase {
    const char* what;
    const char* map;
    const char* expected;
    double cap = default_cap_percent;
};

// Corrections: +5 | - | +15 on the first row, -25 | -3,4 | 0 on the second.
const ApplyCase apply_cases[] = {
    {"tab-separated, decimal point; a «-» correction keeps the value; +15 and -25 held at 10",
     "Впр\\Об\t500\t1000\t1500\n2.0\t1.000\t1.000\t1.000\n2.5\t1.000\t1.000\t1.000\n",
     "Впр\\Об\t500\t1000\t1500\n2.0\t1.050\t1.000\t1.100\n2.5\t0.900\t0.966\t1.000\n"},
    {"semicolons and decimal comma, CR LF, decimals per cell, a «-» in the map stays",
     "Впр\\Об;500;1000;1500\r\n2,0;100;-;1,5\r\n2,5;10,00;2,000;7\r\n",
     "Впр\\Об;500;1000;1500\r\n2,0;105;-;1,7\r\n2,5;9,00;1,932;7\r\n"},
    {"commas and decimal point, quotes and spaces kept, no line end after the last row",
     "rpm,500,1000,1500\n\"2.0\", 4.00 ,\"3.0\",+2.0\n2.5,8,8,8",
     "rpm,500,1000,1500\n\"2.0\", 4.20 ,\"3.0\",+2.2\n2.5,7,8,8"},
    {"a cap of 20 lets +15 through and holds -25 at -20",
     "x\t500\t1000\t1500\n2\t100,0\t100,0\t100,0\n2,5\t100,0\t100,0\t100,0\n",
     "x\t500\t1000\t1500\n2\t105,0\t100,0\t115,0\n2,5\t80,0\t96,6\t100,0\n", 20},
    {"blank lines and a byte-order mark are kept; ragged empty fields at the ends too",
     "\xEF\xBB\xBFВпр\\Об;500;1000;1500;\r\n\r\n2,0;1;1;1;\r\n2,5;1;1;1\r\n;;;\r\n",
     "\xEF\xBB\xBFВпр\\Об;500;1000;1500;\r\n\r\n2,0;1;1;1;\r\n2,5;1;1;1\r\n;;;\r\n"},
};

TEST(ApplyCorrection, CellsKeepTheirLayoutAndTheCapHolds) {
    for (const ApplyCase& c : apply_cases) {
        SCOPED_TRACE(c.what);
        ApplySettings settings;
        settings.cap_percent = c.cap;
        const ApplyResult res = apply_text(c.map, settings);
        EXPECT_EQ(res.error, "");
        // The new value is rounded to the decimals its own cell had: 1,5 raised by the capped 10 %
        // is 1,65 and is written 1,7, while 8 lowered by 3,4 % is 7,728 and stays 8.
        EXPECT_EQ(res.text, c.expected);
    }
}

TEST(ApplyCorrection, ValueGrownPastWhatAMapHoldsWritesNothing) {
    // +5 % takes the 15 digits a map cell may hold before its mark to 16.
    const ApplyResult res = apply_text("x\t500\t1000\t1500\n"
                                       "2\t999999999999999\t1\t1\n2,5\t1\t1\t1\n");
    // One cell that cannot be written voids the whole result, although the other cells would fit;
    // a partly corrected map is not returned.
    EXPECT_EQ(res.text, "");
    EXPECT_TRUE(res.cells.empty());
    EXPECT_NE(res.error.find("Новая карта не записана"), std::string::npos) << res.error;
    // Places in messages count from 1 and include the headings, so the first value cell is row 2,
    // column 2.
    EXPECT_NE(res.error.find("строка 2, столбец 2"), std::string::npos) << res.error;
}

TEST(ApplyCorrection, ReportsCappedCellsAndTheChangeAsWritten) {
    const ApplyResult res =
        apply_text("x\t500\t1000\t1500\n2\t1.00\t1.00\t1.00\n2.5\t2.00\t1.00\t-\n");
    // The checks below index cells and dereference optionals, so the test has to stop here if the
    // correction failed.
    ASSERT_EQ(res.error, "");
    // The sizes leave out the headings, and at() takes the column first, then the row, both from
    // 0.
    ASSERT_EQ(res.cols, 3);
    ASSERT_EQ(res.rows, 2);
    EXPECT_FALSE(res.at(0, 0).capped);
    EXPECT_DOUBLE_EQ(*res.at(0, 0).after, 1.05);
    EXPECT_FALSE(res.at(1, 0).correction); // «-» in the correction map
    // With no correction the old value is carried over, so the cell still has a value after.
    EXPECT_DOUBLE_EQ(*res.at(1, 0).after, 1.0);
    EXPECT_TRUE(res.at(2, 0).capped); // +15
    EXPECT_TRUE(res.at(0, 1).capped); // -25
    EXPECT_DOUBLE_EQ(*res.at(0, 1).after, 1.8);
    // The change is in percent of the old value: 2.00 to 1.80 is -10, the capped figure and not
    // the -25 asked for.
    EXPECT_NEAR(res.at(0, 1).change, -10, 1e-9);
    EXPECT_NEAR(res.at(1, 1).change, -3, 1e-9); // 0,966 rounds to 0,97 in two decimals
    EXPECT_FALSE(res.at(2, 1).before);          // «-» in the current map
    EXPECT_FALSE(res.at(2, 1).after);
}

// A cell counts as changed when its text in the new map differs: 2.345 reads back one
// bit off through the logs' reader, and its 0 % correction leaves it as written.
TEST(ApplyCorrection, ChangedCellsAreThoseWrittenDifferently) {
    const char* map = "x\t500\t1000\t1500\n2\t1.00\t1.00\t1.00\n2.5\t1.00\t1.00\t2.345\n";
    // Guards the premise of the test: if this number survived parse_float unchanged, the last cell
    // would no longer show that comparing texts and comparing numbers differ.
    ASSERT_NE(parse_float("2.345"), 2.345);
    struct Case {
        double cap;
        int changed;
        const char* text;
    };
    // A cap of 0 holds each correction at 0, so the map comes back as it was. At 10 four of the
    // six cells change: the «-» correction and the 0 % one leave their texts alone.
    const Case cases[] = {
        {0, 0, map},
        {10, 4, "x\t500\t1000\t1500\n2\t1.05\t1.00\t1.10\n2.5\t0.90\t0.97\t2.345\n"},
    };
    for (const Case& c : cases) {
        const ApplyResult res = apply_text(map, {.cap_percent = c.cap});
        ASSERT_EQ(res.error, "");
        EXPECT_EQ(res.text, c.text) << c.cap;
        EXPECT_EQ(summarize(res).changed, c.changed) << c.cap;
        // Exact equality on purpose: the unchanged cell must not pick up a rounding difference
        // between its value before and after.
        EXPECT_EQ(res.at(2, 1).after, res.at(2, 1).before) << c.cap;
        EXPECT_EQ(res.at(2, 1).change, 0) << c.cap;
    }
}

// The last field is a part of the message, enough to pin down the place and both values.
struct AxisCase {
    const char* what;
    const char* map;
    const char* message_part;
};

const AxisCase axis_cases[] = {
    {"an RPM point differs", "x\t500\t1200\t1500\n2\t1\t1\t1\n2,5\t1\t1\t1\n",
     "Точки оборотов карты не совпадают с расчётом: столбец 3: в карте 1200, в расчёте 1000"},
    {"the RPM points in another order", "x\t1000\t500\t1500\n2\t1\t1\t1\n2,5\t1\t1\t1\n",
     "столбец 2: в карте 1000, в расчёте 500"},
    {"an RPM point missing", "x\t500\t1000\n2\t1\t1\n2,5\t1\t1\n",
     "в карте нет точки 1500 (столбец 4)"},
    {"an RPM point too many", "x\t500\t1000\t1500\t2000\n2\t1\t1\t1\t1\n2,5\t1\t1\t1\t1\n",
     "в карте лишняя точка 2000 (столбец 5)"},
    {"an injection-time point differs", "x\t500\t1000\t1500\n2\t1\t1\t1\n\n2,6\t1\t1\t1\n",
     "Точки времени впрыска карты не совпадают с расчётом: строка 4: в карте 2,6, в "
     "расчёте 2,5"},
    {"an injection-time point missing", "x\t500\t1000\t1500\n2\t1\t1\t1\n",
     "в карте нет точки 2,5 (строка 3)"},
};

TEST(ApplyCorrection, MismatchedAxesNameTheFirstPointThatDiffers) {
    for (const AxisCase& c : axis_cases) {
        SCOPED_TRACE(c.what);
        // These maps are well formed and pass the parse check in apply_text, so the error comes
        // from comparing the axes.
        const ApplyResult res = apply_text(c.map);
        EXPECT_NE(res.error.find(c.message_part), std::string::npos) << res.error;
        EXPECT_NE(res.error.find("«Вручную»"), std::string::npos);
        EXPECT_EQ(res.text, "");
    }
}

// Line and column count from 1; column 0 marks an error that belongs to no single cell.
struct MalformedCase {
    const char* what;
    const char* map;
    int line, column;
    const char* message_part;
};

const MalformedCase malformed_cases[] = {
    {"a cell that is not a number", "x\t500\t1000\n2\t1,5\t1,2x\n", 2, 3, "«1,2x» - не число"},
    {"two decimal marks", "x;500;1000\n2;1,5;1.5,0\n", 2, 3, "не число"},
    {"more digits than a double holds", "x\t500\n2\t1,1234567890123456\n", 2, 2, "не число"},
    {"a decimal comma between commas", "x,500,1000\n2,1.5\n", 2, 3, "в строке 2 ячеек"},
    {"a row too long", "x\t500\n2\t1\t3\n", 2, 3, "лишняя ячейка «3»"},
    {"an RPM point that is no number", "x\t500\tmax\n2\t1\t1\n", 1, 3, "«max» - не число"},
    {"an RPM point left out", "x\t500\t-\n2\t1\t1\n", 1, 3, "нет точки оборотов"},
    {"an injection-time point left out", "x\t500\n\t1\n", 2, 1, "нет точки времени впрыска"},
    {"an open quote", "x;500\n\"2;1\n", 2, 1, "кавычка не закрыта"},
    {"no separator", "\n\n500\n", 3, 0, "не найден разделитель"},
    {"an empty file", "", 1, 0, "нет таблицы"},
    {"only separators", ";\n,;\n", 1, 0, "нет таблицы"},
    {"only the heading row", "x\t500\t1000\r\n", 2, 0, "нет строк"},
};

TEST(CurrentMap, MalformedInputNamesTheLineAndColumn) {
    for (const MalformedCase& c : malformed_cases) {
        SCOPED_TRACE(c.what);
        const MapParseResult res = parse_current_map(c.map);
        EXPECT_EQ(res.line, c.line);
        EXPECT_EQ(res.column, c.column);
        EXPECT_NE(res.error.find(c.message_part), std::string::npos) << res.error;
        const std::string place = "строка " + std::to_string(c.line);
        // Searching backwards from position 0 can match just the start of the text, so the message
        // has to open with the line number.
        EXPECT_EQ(res.error.rfind(place, 0), 0u) << res.error;
    }
}

TEST(CurrentMap, ReadsDecimalCommaAndPointAlike) {
    for (const char* text : {"Впр\\Об;500;1000\r\n2,5;1,05;-\r\n3;0,9;2\r\n",
                             "Впр\\Об,500,1000\n2.5,1.05,-\n3,0.9,2\n",
                             "Впр\\Об\t500\t1000\n2.5\t1,05\t\n3\t0.9\t2\n"}) {
        SCOPED_TRACE(text);
        const MapParseResult res = parse_current_map(text);
        ASSERT_EQ(res.error, "");
        EXPECT_EQ(res.map.rpm_points, (std::vector<double>{500, 1000}));
        EXPECT_EQ(res.map.inj_points, (std::vector<double>{2.5, 3}));
        EXPECT_EQ(res.map.cell(0, 0).value, 1.05);
        EXPECT_EQ(res.map.cell(0, 0).decimals, 2);
        // An empty field reads as no value, just like «-»: the tab-separated text ends this row
        // with a bare tab.
        EXPECT_FALSE(res.map.cell(1, 0).value);
        EXPECT_EQ(res.map.cell(0, 1).value, 0.9);
        EXPECT_EQ(res.map.cell(1, 1).value, 2);
        // Four empty optionals, one for each cell of the 2 x 2 map, mean no new values, and the
        // text must come back byte for byte.
        EXPECT_EQ(current_map_text(res.map, std::vector<std::optional<double>>(4)), text);
    }
}

// The clipboard text of a selection reads back as a current map of the same points and
// numbers: a tuner may copy Fuelkart's table and apply to it.
TEST(TableText, CopiedSelectionReadsBackAsACurrentMap) {
    const ResultTable t = correction_2x3();
    // The block is left, top, right, bottom, both ends included, in table coordinates where column
    // 0 and row 0 are the headings.
    const CellBlock block{2, 1, 3, 2}; // RPM 1000 and 1500, both rows
    const std::string text = copy_text(t, block, CopyLayout::with_headings);
    // The headings of the chosen columns and rows come along although the block does not cover
    // them, and the corner gets its own caption in place of the table's [Меню].
    EXPECT_EQ(text, "Впр\\Об\t1000\t1500\r\n2,0\t-\t15,00\r\n2,5\t-3,40\t0,00\r\n");
    const MapParseResult res = parse_current_map(text);
    ASSERT_EQ(res.error, "");
    EXPECT_EQ(res.map.rpm_points, (std::vector<double>{1000, 1500}));
    EXPECT_EQ(res.map.inj_points, (std::vector<double>{2.0, 2.5}));
    EXPECT_FALSE(res.map.cell(0, 0).value);
    EXPECT_EQ(res.map.cell(1, 0).value, 15);
    EXPECT_EQ(res.map.cell(0, 1).value, -3.4);
    EXPECT_EQ(res.map.cell(1, 1).value, 0);

    const std::string whole = copy_text(t, whole_table(t), CopyLayout::with_headings);
    const MapParseResult all = parse_current_map(whole);
    ASSERT_EQ(all.error, "");
    EXPECT_EQ(all.map.rpm_points, rpm_axis);
}

TEST(TableText, ValuesOnlyAndRaggedSelections) {
    ResultTable t = correction_2x3();
    // Column 3, row 2 is the 0,00 cell at RPM 1500 and 2,5.
    t.set_cell(3, 2, ""); // nothing written: shows as «-»
    EXPECT_EQ(copy_text(t, whole_table(t), CopyLayout::values_only),
              "5,00\t-\t15,00\r\n-25,00\t-3,40\t-\r\n");
    // Of the block 500..1000 x both rows only the diagonal is selected.
    const std::vector<bool> diagonal{true, false, false, true};
    // Cells inside the block but not selected leave an empty field and keep their tab, so the
    // others stay in their columns. An empty field thus differs from «-», which stands for a
    // selected cell without a value.
    EXPECT_EQ(copy_text(t, {1, 1, 2, 2}, CopyLayout::values_only, &diagonal),
              "5,00\t\r\n\t-3,40\r\n");
    // The left edge lies right of the right edge, so the block is empty and not even headings are
    // written.
    EXPECT_EQ(copy_text(t, {2, 1, 1, 2}, CopyLayout::with_headings), "");
}

TEST(TableText, CsvInEveryFormat) {
    ResultTable t = correction_2x3();
    EXPECT_EQ(csv_text(t, CsvFormat::semicolon), "Впр\\Об;500;1000;1500\r\n"
                                                 "2,0;5,00;-;15,00\r\n"
                                                 "2,5;-25,00;-3,40;0,00\r\n");
    // With commas between fields the decimal mark turns into a point, in the row headings too.
    EXPECT_EQ(csv_text(t, CsvFormat::comma), "Впр\\Об,500,1000,1500\r\n"
                                             "2.0,5.00,-,15.00\r\n"
                                             "2.5,-25.00,-3.40,0.00\r\n");
    // For Excel on Windows: the semicolon bytes after a UTF-8 byte-order mark.
    EXPECT_EQ(csv_text(t, CsvFormat::excel), "\xEF\xBB\xBF"
                                             "Впр\\Об;500;1000;1500\r\n"
                                             "2,0;5,00;-;15,00\r\n"
                                             "2,5;-25,00;-3,40;0,00\r\n");
    // The field is wrapped in quotes and each quote inside it is doubled; without that the comma
    // would split the heading in two.
    t.set_cell(1, 0, "a,\"b\""); // a heading holding the separator and a quote
    EXPECT_EQ(csv_text(t, CsvFormat::comma).rfind("Впр\\Об,\"a,\"\"b\"\"\",1000,", 0), 0u);
    // A CSV file reads back as a current map in every format.
    for (const CsvFormat f : csv_formats) {
        // Uses a fresh table, because t now has a heading that is not a number and would not parse
        // as an RPM point.
        const MapParseResult res = parse_current_map(csv_text(correction_2x3(), f));
        ASSERT_EQ(res.error, "");
        EXPECT_EQ(res.map.cell(0, 1).value, -25);
    }
}

TEST(Smoothing, WeightedMeanOfTheCellAndItsNeighboursWithValues) {
    ValueGrid g;
    g.cols = 3;
    g.rows = 2;
    // 6 | - | 3
    // 0 | 3 | 9
    g.cells = {6.0, std::nullopt, 3.0, 0.0, 3.0, 9.0};
    // The cell weighs 2 and each neighbour above, below, left or right that has a value weighs 1;
    // the sum is divided by the weights used. For the first cell that is (12 + 0) / 3 = 4, since
    // its right neighbour is empty.
    const ValueGrid s = smooth_values(g);
    EXPECT_DOUBLE_EQ(*s.at(0, 0), (2 * 6 + 0) / 3.0);
    EXPECT_FALSE(s.at(1, 0)); // never filled
    EXPECT_DOUBLE_EQ(*s.at(2, 0), (2 * 3 + 9) / 3.0);
    // The neighbours enter with their original values: 6 above, not the 4 it is smoothed to, which
    // would give 1.75 and not 2.25.
    EXPECT_DOUBLE_EQ(*s.at(0, 1), (2 * 0 + 6 + 3) / 4.0);
    EXPECT_DOUBLE_EQ(*s.at(1, 1), (2 * 3 + 0 + 9) / 4.0);
    EXPECT_DOUBLE_EQ(*s.at(2, 1), (2 * 9 + 3 + 3) / 4.0);

    // Applied with smoothing: the +15 cell becomes (30 + 0) / 3 = 10, no longer capped.
    ApplySettings settings;
    settings.smooth = true;
    const ApplyResult res = apply_text(
        "x\t500\t1000\t1500\n2\t1.000\t1.000\t1.000\n2.5\t1.000\t1.000\t1.000\n", settings);
    ASSERT_EQ(res.error, "");
    // Smoothing comes before the cap. Capping +15 to 10 first would give (20 + 0) / 3, about 6.67.
    EXPECT_DOUBLE_EQ(*res.at(2, 0).correction, 10);
    // A correction equal to the cap does not count as capped.
    EXPECT_FALSE(res.at(2, 0).capped);
    EXPECT_FALSE(res.at(1, 0).correction);
}

TEST(ApplyCorrection, CapIsANumberFromZeroToHundred) {
    // Both ends of the range are accepted, and so are both decimal marks. Text that is no plain
    // number gives no value, and an empty field is not taken as 0.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"10", 10},           {"7,5", 7.5},
        {"0.5", 0.5},         {"0", 0},
        {"100", 100},         {"100,5", std::nullopt},
        {"-5", std::nullopt}, {"", std::nullopt},
        {"5%", std::nullopt}, {"1,2,3", std::nullopt},
        {",", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(parse_cap(text), expected) << text;
    }
}

TEST(ApplyCorrection, NoCorrectionMapForTheAxes) {
    // The map itself is well formed and matches the axes, so the empty correction table is what
    // causes the error.
    const ApplyResult res =
        apply_text("x\t500\t1000\t1500\n2\t1\t1\t1\n2,5\t1\t1\t1\n", {}, ResultTable{});
    EXPECT_NE(res.error.find("сначала выполните расчёт"), std::string::npos);
}

} // namespace
} // namespace fuelkart
