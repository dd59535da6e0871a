// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/axes.h"

#include "core/run_driver.h"
#include "core/session.h"
#include "core/text.h"

#include <algorithm>

namespace fuelkart {

std::array<std::string, injection_preset_count> injection_preset_captions(Language lang) {
    return {tr_in(lang, FK_TR("core", "Вручную")), "OMVL, Lovato",
            tr_in(lang, FK_TR("core", "2-10 шаг 0,5")), tr_in(lang, FK_TR("core", "2-18 шаг 0,5"))};
}

// Returns an empty list for the manual preset and for values outside the enum. The separator
// affects only the two range presets.
std::vector<std::string> injection_preset_lines(int preset, char separator) {
    std::vector<std::string> lines;
    switch (static_cast<InjectionPreset>(preset)) {
    case InjectionPreset::omvl_lovato:
        // Fixed literals of the OMVL/Lovato grid: there is no 4,0.
        lines = {"2,0", "2,5",  "3,0",  "3,5",  "4,5",  "6,0",
                 "8,0", "10,0", "12,0", "14,0", "16,0", "18,0"};
        break;
    case InjectionPreset::range_2_10:
    case InjectionPreset::range_2_18: {
        // The last index comes from the range's end: 2.0 + 0.5 * 16 = 10.0 gives 17 lines, and 2.0
        // + 0.5 * 32 = 18.0 gives 33.
        const int last = preset == static_cast<int>(InjectionPreset::range_2_10) ? 16 : 32;
        for (int k = 0; k <= last; ++k) {
            lines.push_back(one_decimal(2.0 + 0.5 * k, separator));
        }
        break;
    }
    case InjectionPreset::manual:
    default:
        break;
    }
    return lines;
}

// Returns true only for the manual preset, whose typed lines are kept. Any other value returns
// false, and one outside the preset range also leaves the lines untouched.
bool apply_injection_preset(Session& s) {
    if (s.controls.injection_preset == static_cast<int>(InjectionPreset::manual)) {
        return true;
    }
    if (s.controls.injection_preset > 0 && s.controls.injection_preset < injection_preset_count) {
        s.controls.injection_lines =
            injection_preset_lines(s.controls.injection_preset, s.decimal_separator);
        s.ui->controls_changed();
    }
    return false;
}

// Turns the set-up texts into axis points, then sizes and labels the result tables from them. With
// check set, a bad axis is reported and the function returns before any table is touched, though
// s.axes already holds part of the new values. Without check, whatever was parsed is used.
void build_axes(Session& s, bool check) {
    AxisSettings& ax = s.axes;
    const SetupControls& c = s.controls;
    ax.injection_count = 0;
    ax.rpm_count = 0;
    // Cleared ahead of the checks, so that an early return does not leave an earlier run's
    // evidence marked as recorded.
    s.evidence.recorded = false;

    for (const std::string& line : c.injection_lines) {
        const float v = to_f32(parse_float(line));
        // The value is stored before it is tested, so the array needs one element beyond
        // max_axis_points. A value that is not positive does not advance the count and the next
        // line overwrites it: 2,0 then 0 then 3,0 gives two points, 2.0 and 3.0.
        ax.injection_points[ax.injection_count] = v;
        if (v > 0) {
            if (ax.injection_count == max_axis_points) {
                break;
            }
            ++ax.injection_count;
        }
    }
    std::string points;
    for (int i = 0; i < ax.injection_count; ++i) {
        points +=
            one_decimal(ax.injection_points[static_cast<std::size_t>(i)], s.decimal_separator);
        points += ' ';
    }
    log_line(s, s.text(FK_TR("core", "Точки времени впрыска: ")) + points);

    if (check) {
        // Only a falling pair is refused; equal neighbours pass.
        for (int i = 1; i < ax.injection_count; ++i) {
            if (ax.injection_points[static_cast<std::size_t>(i)] <
                ax.injection_points[static_cast<std::size_t>(i - 1)]) {
                report_error(s, s.text(FK_TR("core", "Ошибка в данных времени впрыска!")));
                return;
            }
        }
        if (ax.injection_count < 2) {
            report_error(s, s.text(FK_TR("core", "Слишком мало точек времени впрыска.")));
            return;
        }
    }

    std::int32_t min = low32(parse_int(c.rpm_from));
    std::int32_t max = low32(parse_int(c.rpm_to));
    std::int32_t step = low32(parse_int(c.rpm_every));
    // The limits apply with or without check. A step of at least 1 also guarantees that the loop
    // below advances.
    min = std::max(min, 1);
    max = std::min(max, 10000);
    step = std::max(step, 1);
    ax.rpm_points[0] = min;
    ax.rpm_count = 1;
    if (check && (min > max || min < 100)) {
        report_error(s, s.text(FK_TR("core", "Ошибка настройки оборотов!")));
        return;
    }
    std::string rpm_text = std::to_string(min) + ' ';
    // 64-bit running value: a step near the 32-bit limit must not wrap the sum.
    std::int64_t cur = min;
    // The last point may lie beyond the upper limit, because the test precedes the addition: 500
    // to 6000 every 1000 ends with 5500 and 6500. As above, a value stored at index
    // max_axis_points is left uncounted.
    while (cur < max) {
        cur += step;
        ax.rpm_points[ax.rpm_count] = saturate_i32(cur);
        if (ax.rpm_count == max_axis_points) {
            break;
        }
        ++ax.rpm_count;
        rpm_text += std::to_string(saturate_i32(cur)) + ' ';
    }
    if (check) {
        log_line(s, s.text(FK_TR("core", "Точки оборотов: ")) + rpm_text);
    }

    ax.injection_minus = to_f32(parse_float(c.injection_minus));
    ax.injection_plus = to_f32(parse_float(c.injection_plus));
    ax.map_minus = to_f32(parse_float(c.map_minus));
    ax.map_plus = to_f32(parse_float(c.map_plus));
    ax.rpm_minus = low16(parse_int(c.rpm_minus));
    ax.rpm_plus = low16(parse_int(c.rpm_plus));

    ResultTable* tables[] = {&s.correction,    &s.petrol,     &s.gas,
                             &s.petrol_counts, &s.gas_counts, &s.correction_ci};
    s.evidence.reset(ax.rpm_count, ax.injection_count);
    for (ResultTable* t : tables) {
        t->clear();
    }
    for (ResultTable* t : tables) {
        // Row 0 and column 0 hold the labels, so axis point i belongs to index i + 1: 12 injection
        // points and 5 RPM points need 13 rows and 6 columns.
        t->set_col_count(ax.rpm_count + 1);
        t->set_row_count(ax.injection_count + 1);
    }
    // Before the logs are read, so that a run short of memory for its tables fails here.
    for (ResultTable* t : {&s.correction, &s.petrol, &s.gas}) {
        t->make_data_cells();
    }
    // The flag must be set before this call. Without it these three tables still get their size
    // and labels, but their data cells are not made here.
    if (s.evidence_tables) {
        for (ResultTable* t : {&s.petrol_counts, &s.gas_counts, &s.correction_ci}) {
            t->make_data_cells();
        }
    }
    s.correction.set_cell(0, 0, std::string(menu_cell_text));
    for (int r = 1; r <= ax.injection_count; ++r) {
        const std::string label =
            one_decimal(ax.injection_points[static_cast<std::size_t>(r - 1)], s.decimal_separator);
        for (ResultTable* t : tables) {
            t->set_cell(0, r, label);
        }
    }
    for (int col = 1; col <= ax.rpm_count; ++col) {
        const std::string label = std::to_string(ax.rpm_points[static_cast<std::size_t>(col - 1)]);
        for (ResultTable* t : tables) {
            t->set_cell(col, 0, label);
        }
    }
}

// Returns ok with the limited values as texts, so the caller can show what was really used. A
// refused input leaves ok unset and the lines empty.
FillResult fill_points(const std::string& min_text, const std::string& max_text,
                       const std::string& step_text, char separator) {
    FillResult res;
    float min = to_f32(parse_float(min_text));
    float max = to_f32(parse_float(max_text));
    float step = to_f32(parse_float(step_text));
    if (min >= max || min <= 0 || step <= 0) {
        return res;
    }
    // Limiting after the check cannot reverse the range: min ends at 20 or less, and max is either
    // unchanged or 100. For example, 30 to 50 becomes 20 to 50.
    step = std::min(step, 10.0f);
    min = std::min(min, 20.0f);
    max = std::min(max, 100.0f);
    res.ok = true;
    res.min_text = one_decimal(min, separator);
    res.max_text = one_decimal(max, separator);
    res.step_text = one_decimal(step, separator);
    // The sum runs in float, so max itself is sure to appear only when the steps add up exactly: 2
    // to 3 by 0.5 gives 2.0, 2.5 and 3.0, while a step such as 0.1 is rounded. The line limit also
    // ends the loop when a step is too small to change cur.
    for (float cur = min; cur <= max && res.lines.size() < max_fill_lines; cur = cur + step) {
        res.lines.push_back(one_decimal(cur, separator));
    }
    return res;
}

} // namespace fuelkart
