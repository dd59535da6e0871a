// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/axes.h"
#include "core/run_driver.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

namespace fuelkart {
namespace {

using test::TestSession;

// Checks how build_axes turns the text in the session's controls into injection-time and RPM
// points, windows, log lines and table headings, and how the presets and fill_points produce such
// text. A test sets controls on a fresh session, calls build_axes and inspects the session and the
// recorded message boxes. The second argument switches the checks on; a failed check sets
// run_failed and leaves the tables as they were. The point arrays are read only up to their
// counts, which is what the two helpers here copy.
std::vector<float> points(const Session& s) {
    return {s.axes.injection_points.begin(),
            s.axes.injection_points.begin() + s.axes.injection_count};
}

std::vector<std::int32_t> rpm_points(const Session& s) {
    return {s.axes.rpm_points.begin(), s.axes.rpm_points.begin() + s.axes.rpm_count};
}

// Only positive values become points, and the log line lists just those, with a space after each
// one, the last included.
TEST(BuildAxes, SkipsEmptyZeroAndNegativeLines) {
    TestSession t;
    t.s.controls.injection_lines = {"2,0", "", "0", "3,5", "-1"};
    build_axes(t.s, true);
    EXPECT_FALSE(t.s.run_failed);
    EXPECT_EQ(points(t.s), (std::vector<float>{2.0f, 3.5f}));
    EXPECT_EQ(t.s.log_lines.front(), "Точки времени впрыска: 2,0 3,5 ");
}

struct AxisError {
    std::vector<std::string> lines;
    const char* rpm_from;
    const char* message; // nullptr: passes
};

// Equal neighbouring times pass, and only a decrease is an error. The minimum of two points is
// counted after zero and negative lines are dropped, so "0" and "-2" count as none. The lowest
// accepted starting speed is 100 rev/min.
TEST(BuildAxes, ChecksAndTheirMessages) {
    const AxisError cases[] = {
        {{"3,0", "3,0"}, "500", nullptr},
        {{"3,0", "2,5"}, "500", "Ошибка в данных времени впрыска!"},
        {{"3,0"}, "500", "Слишком мало точек времени впрыска."},
        {{"0", "-2"}, "500", "Слишком мало точек времени впрыска."},
        {{"2", "3"}, "0", "Ошибка настройки оборотов!"},
        {{"2", "3"}, "99", "Ошибка настройки оборотов!"},
        {{"2", "3"}, "100", nullptr},
    };
    for (const AxisError& c : cases) {
        TestSession t;
        t.s.controls.injection_lines = c.lines;
        t.s.controls.rpm_from = c.rpm_from;
        build_axes(t.s, true);
        ASSERT_EQ(t.s.run_failed, c.message != nullptr) << c.rpm_from;
        if (c.message) {
            ASSERT_EQ(t.ui.boxes.size(), 1u);
            EXPECT_EQ(t.ui.boxes[0].caption, "Ошибка");
            EXPECT_EQ(t.ui.boxes[0].text, c.message);
            EXPECT_EQ(t.ui.boxes[0].icon, MsgIcon::error);
            EXPECT_EQ(t.s.log_lines.back(), std::string("Ошибка: ") + c.message);
            // Tables keep their previous shape: still the initial 2 x 2.
            EXPECT_EQ(t.s.correction.col_count(), 2);
            EXPECT_EQ(t.s.correction.row_count(), 2);
        }
    }
}

TEST(BuildAxes, FailedCheckKeepsWindowsAndTables) {
    TestSession t;
    t.s.controls.injection_lines = {"2", "3"};
    // This first build must succeed: it sets the windows and table layout that the failing second
    // build is expected to leave alone.
    build_axes(t.s, true);
    t.s.correction.set_cell(1, 1, "7,00");
    t.s.controls.injection_minus = "0,5";
    t.s.controls.rpm_from = "50";
    build_axes(t.s, true);
    EXPECT_TRUE(t.s.run_failed);
    EXPECT_FLOAT_EQ(t.s.axes.injection_minus, 0.05f);
    // The RPM axis is not kept: the default controls gave nine points in the first build, and the
    // failed one leaves a single point.
    EXPECT_EQ(t.s.axes.rpm_count, 1);
    EXPECT_EQ(t.s.correction.cell(1, 1), "7,00");
}

struct RpmCase {
    const char *min, *max, *step;
    std::vector<std::int32_t> expect_head; // first points
    int count;
    std::int32_t last;
};

// Points are added until one reaches or passes the maximum: from 500 by 300, 4400 is still below
// 4500, so 4700 is added as the fifteenth. In the last case 100 + 2147483647 does not fit a signed
// 32-bit integer, and the point is held at 2147483647.
TEST(BuildAxes, RpmAxis) {
    const RpmCase cases[] = {
        {"500", "4500", "500", {500, 1000}, 9, 4500},
        {"500", "4500", "300", {500, 800}, 15, 4700}, // the last point passes max
        {"500", "500", "500", {500}, 1, 500},
        {"500", "20000", "5000", {500, 5500}, 3, 10500},      // max read as 10000
        {"500", "600", "0", {500, 501}, 101, 600},            // step read as 1
        {"100", "10000", "1", {100, 101}, 255, 354},          // stops at 255 points
        {"100", "10000", "2147483647", {100}, 2, 2147483647}, // no wrap of the running sum
    };
    for (const RpmCase& c : cases) {
        TestSession t;
        t.s.controls.injection_lines = {"2", "3"};
        t.s.controls.rpm_from = c.min;
        t.s.controls.rpm_to = c.max;
        t.s.controls.rpm_every = c.step;
        build_axes(t.s, true);
        ASSERT_FALSE(t.s.run_failed) << c.step;
        const auto rpm = rpm_points(t.s);
        // Must stop the case on a mismatch: std::equal below reads as many RPM points as
        // expect_head has, and back() needs at least one.
        ASSERT_EQ(static_cast<int>(rpm.size()), c.count) << c.step;
        EXPECT_TRUE(std::equal(c.expect_head.begin(), c.expect_head.end(), rpm.begin())) << c.step;
        EXPECT_EQ(rpm.back(), c.last) << c.step;
    }
}

TEST(BuildAxes, LogsAxesWindowsAndLaysOutTables) {
    TestSession t;
    t.s.controls.injection_lines = injection_preset_lines(2, ',');
    t.s.controls.rpm_minus = "-5";
    build_axes(t.s, true);
    ASSERT_EQ(t.s.log_lines.size(), 2u);
    EXPECT_EQ(t.s.log_lines[1], "Точки оборотов: 500 1000 1500 2000 2500 3000 3500 4000 4500 ");
    // A negative RPM window is not refused but wraps to 16 bits unsigned: 65536 - 5 = 65531.
    EXPECT_EQ(t.s.axes.rpm_minus, 65531);
    EXPECT_FLOAT_EQ(t.s.axes.map_plus, 0.01f);
    for (const ResultTable* tab : {&t.s.correction, &t.s.petrol, &t.s.gas}) {
        // One more than the axis in both directions, for the headings: 9 RPM points make 10
        // columns and 17 preset lines make 18 rows.
        EXPECT_EQ(tab->col_count(), 10);
        EXPECT_EQ(tab->row_count(), 18);
        EXPECT_EQ(tab->cell(0, 1), "2,0");
        EXPECT_EQ(tab->cell(0, 17), "10,0");
        EXPECT_EQ(tab->cell(1, 0), "500");
        EXPECT_EQ(tab->cell(9, 0), "4500");
        EXPECT_EQ(tab->cell(1, 1), "");
    }
    EXPECT_EQ(t.s.correction.cell(0, 0), "[Меню]");
    EXPECT_EQ(t.s.petrol.cell(0, 0), "");
}

// Lines beyond the limit are dropped without an error; index 254 is the last point kept and holds
// the 255th line.
TEST(BuildAxes, ManyLinesKeepFirst255) {
    TestSession t;
    for (int i = 1; i <= 300; ++i) {
        t.s.controls.injection_lines.push_back(std::to_string(i));
    }
    build_axes(t.s, true);
    EXPECT_FALSE(t.s.run_failed);
    EXPECT_EQ(t.s.axes.injection_count, 255);
    EXPECT_EQ(t.s.axes.injection_points[254], 255.0f);
}

// The falling times and the start of 10 rev/min would each fail with the checks on. Here the
// tables are still laid out, two points plus the heading row, but the RPM line is not logged.
TEST(BuildAxes, WithoutCheckNothingIsReported) {
    TestSession t;
    t.s.controls.injection_lines = {"5", "3"};
    t.s.controls.rpm_from = "10";
    build_axes(t.s, false);
    EXPECT_FALSE(t.s.run_failed);
    EXPECT_TRUE(t.ui.boxes.empty());
    EXPECT_EQ(t.s.log_lines.size(), 1u); // only the injection-time line
    EXPECT_EQ(t.s.correction.row_count(), 3);
    EXPECT_EQ(t.s.correction.cell(0, 1), "5,0");
}

TEST(Presets, LinesOfEachPreset) {
    EXPECT_TRUE(injection_preset_lines(0, ',').empty());
    const auto omvl = injection_preset_lines(1, ',');
    EXPECT_EQ(omvl, (std::vector<std::string>{"2,0", "2,5", "3,0", "3,5", "4,5", "6,0", "8,0",
                                              "10,0", "12,0", "14,0", "16,0", "18,0"}));
    EXPECT_EQ(injection_preset_lines(2, ',').size(), 17u);
    const auto wide = injection_preset_lines(3, ',');
    ASSERT_EQ(wide.size(), 33u);
    EXPECT_EQ(wide.back(), "18,0");
}

TEST(FillPoints, StepsLimitsAndRefusals) {
    const auto half = fill_points("2", "14", "0,5", ',');
    ASSERT_TRUE(half.ok);
    // (14 - 2) / 0,5 + 1 = 25 lines; 0,5 is exact in binary, so the running sum lands on 14 and
    // the end point is included.
    EXPECT_EQ(half.lines.size(), 25u);
    EXPECT_EQ(half.lines.back(), "14,0");

    const auto tenth = fill_points("2", "14", "0,1", ',');
    EXPECT_EQ(tenth.lines.size(), 120u); // the 32-bit sum passes 14 just before reaching it
    EXPECT_EQ(tenth.lines.back(), "13,9");

    const auto limited = fill_points("25", "30", "15", ',');
    ASSERT_TRUE(limited.ok);
    // The start is limited to 20 and the step to 10, and the limited values come back as text
    // beside the lines built from them.
    EXPECT_EQ(limited.min_text, "20,0");
    EXPECT_EQ(limited.step_text, "10,0");
    EXPECT_EQ(limited.lines, (std::vector<std::string>{"20,0", "30,0"}));

    // Refused in turn: a start above the end, a zero start and a zero step.
    for (const auto& bad : {fill_points("14", "2", "0,5", ','), fill_points("0", "2", "0,5", ','),
                            fill_points("2", "3", "0", ',')}) {
        EXPECT_FALSE(bad.ok);
    }
    // A step too small to move the sum ends at the line limit instead of hanging.
    const auto tiny = fill_points("20", "100", "0,0000001", ',');
    // Near 20, neighbouring 32-bit floats are about 0,0000019 apart, so adding 0,0000001 gives 20
    // again and the end value is never reached.
    EXPECT_EQ(tiny.lines.size(), max_fill_lines);
}

} // namespace
} // namespace fuelkart
