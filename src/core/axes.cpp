// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/axes.h"

#include "core/run_driver.h"
#include "core/session.h"
#include "core/text.h"

#include <algorithm>

namespace fuelkart {

// Turns the text of the set-up controls into the numeric grid of a run and prepares the tables
// that show it. A preset or the fill rule produces injection-time lines, and build_axes parses
// such lines from the session, derives the RPM points, reads the window widths, then sizes and
// labels the tables. The session holds both the input and the result, so the axes must be rebuilt
// after the controls change.
const std::array<std::string, vprysk_preset_count>& vprysk_preset_captions() {
    // The position is the VpryskPreset value, so a new preset needs its caption at the matching
    // index and a larger vprysk_preset_count.
    static const std::array<std::string, vprysk_preset_count> captions = {
        "Вручную", "OMVL, Lovato", "2-10 шаг 0,5", "2-18 шаг 0,5"};
    return captions;
}

std::vector<std::string> vprysk_preset_lines(int preset, char separator) {
    std::vector<std::string> lines;
    switch (static_cast<VpryskPreset>(preset)) {
    case VpryskPreset::omvl_lovato:
        // Fixed literals of the OMVL/Lovato grid: there is no 4,0.
        lines = {"2,0", "2,5",  "3,0",  "3,5",  "4,5",  "6,0",
                 "8,0", "10,0", "12,0", "14,0", "16,0", "18,0"};
        break;
    case VpryskPreset::range_2_10:
    case VpryskPreset::range_2_18: {
        // The last index follows from the 0.5 step: 2.0 + 0.5 * 16 = 10.0 and 2.0 + 0.5 * 32 =
        // 18.0, which gives 17 or 33 lines with both ends included.
        const int last = preset == static_cast<int>(VpryskPreset::range_2_10) ? 16 : 32;
        for (int k = 0; k <= last; ++k) {
            lines.push_back(one_decimal(2.0 + 0.5 * k, separator));
        }
        break;
    }
    case VpryskPreset::manual:
    default:
        break;
    }
    return lines;
}

bool apply_vprysk_preset(Session& s) {
    if (s.controls.s_vprysk == static_cast<int>(VpryskPreset::manual)) {
        return true;
    }
    // An index outside the preset list changes nothing and still returns false, so no fill dialog
    // is asked for.
    if (s.controls.s_vprysk > 0 && s.controls.s_vprysk < vprysk_preset_count) {
        s.controls.l_vprysk = vprysk_preset_lines(s.controls.s_vprysk, s.decimal_separator);
        s.ui->controls_changed();
    }
    return false;
}

void build_axes(Session& s, bool check) {
    AxisSettings& ax = s.axes;
    const SetupControls& c = s.controls;
    ax.vprysk_count = 0;
    ax.oboroty_count = 0;
    // Counts gathered for the previous grid must not be read against the new axes, even if a check
    // below returns early.
    s.evidence.recorded = false;

    for (const std::string& line : c.l_vprysk) {
        const float v = to_f32(parse_float(line));
        // Stored before it is tested: a value that is not positive stays uncounted, and the next
        // line overwrites it. With 255 points counted this still writes index 255, the last of the
        // 256 elements.
        ax.vprysk_points[ax.vprysk_count] = v;
        if (v > 0) {
            // The counter is 8 bits wide, so one more increment would wrap it to 0.
            if (ax.vprysk_count == max_axis_points) {
                break;
            }
            ++ax.vprysk_count;
        }
    }
    std::string points;
    for (int i = 0; i < ax.vprysk_count; ++i) {
        points += one_decimal(ax.vprysk_points[static_cast<std::size_t>(i)], s.decimal_separator);
        points += ' ';
    }
    log_line(s, "Точки времени впрыска: " + points);

    if (check) {
        for (int i = 1; i < ax.vprysk_count; ++i) {
            // Only a decrease is an error; equal neighbours pass.
            if (ax.vprysk_points[static_cast<std::size_t>(i)] <
                ax.vprysk_points[static_cast<std::size_t>(i - 1)]) {
                report_error(s, "Ошибка в данных времени впрыска!");
                return;
            }
        }
        if (ax.vprysk_count < 2) {
            report_error(s, "Слишком мало точек времени впрыска.");
            return;
        }
    }

    std::int32_t min = low32(parse_int(c.ob_min));
    std::int32_t max = low32(parse_int(c.ob_max));
    std::int32_t step = low32(parse_int(c.ob_step));
    min = std::max(min, 1);
    max = std::min(max, 10000);
    // A step of at least 1 guarantees that the RPM loop below ends.
    step = std::max(step, 1);
    ax.oboroty_points[0] = min;
    ax.oboroty_count = 1;
    // Tested after the limiting, so a minimum above 10000 always fails here. Without check, min >
    // max simply leaves the single point min.
    if (check && (min > max || min < 100)) {
        report_error(s, "Ошибка настройки оборотов!");
        return;
    }
    std::string rpm_text = std::to_string(min) + ' ';
    // 64-bit running value: a step near the 32-bit limit must not wrap the sum.
    std::int64_t cur = min;
    // The last point is the first one at or past max: 1000 to 3000 by 800 gives 1000, 1800, 2600,
    // 3400.
    while (cur < max) {
        cur += step;
        ax.oboroty_points[ax.oboroty_count] = saturate_i32(cur);
        if (ax.oboroty_count == max_axis_points) {
            break;
        }
        ++ax.oboroty_count;
        rpm_text += std::to_string(saturate_i32(cur)) + ' ';
    }
    if (check) {
        log_line(s, "Точки оборотов: " + rpm_text);
    }

    // Reached only when the checks pass; after an error the window widths and the tables keep
    // their earlier contents.
    ax.dm_vprysk = to_f32(parse_float(c.dm_vprysk));
    ax.dp_vprysk = to_f32(parse_float(c.dp_vprysk));
    ax.dm_map = to_f32(parse_float(c.dm_map));
    ax.dp_map = to_f32(parse_float(c.dp_map));
    ax.dm_oboroty = low16(parse_int(c.dm_oboroty));
    ax.dp_oboroty = low16(parse_int(c.dp_oboroty));

    ResultTable* tables[] = {&s.g_kor, &s.g_benz, &s.g_gaz, &s.g_benz_n, &s.g_gaz_n};
    s.evidence.reset(ax.oboroty_count, ax.vprysk_count);
    for (ResultTable* t : tables) {
        t->clear();
    }
    for (ResultTable* t : tables) {
        // One extra column and row hold the axis labels, so axis point i sits at table index i +
        // 1.
        t->set_col_count(ax.oboroty_count + 1);
        t->set_row_count(ax.vprysk_count + 1);
    }
    s.g_kor.set_cell(0, 0, std::string(menu_cell_text));
    for (int r = 1; r <= ax.vprysk_count; ++r) {
        const std::string label =
            one_decimal(ax.vprysk_points[static_cast<std::size_t>(r - 1)], s.decimal_separator);
        for (ResultTable* t : tables) {
            t->set_cell(0, r, label);
        }
    }
    for (int col = 1; col <= ax.oboroty_count; ++col) {
        const std::string label =
            std::to_string(ax.oboroty_points[static_cast<std::size_t>(col - 1)]);
        for (ResultTable* t : tables) {
            t->set_cell(col, 0, label);
        }
    }
}

FillResult fill_points(const std::string& min_text, const std::string& max_text,
                       const std::string& step_text, char separator) {
    FillResult res;
    float min = to_f32(parse_float(min_text));
    float max = to_f32(parse_float(max_text));
    float step = to_f32(parse_float(step_text));
    if (min >= max || min <= 0 || step <= 0) {
        return res;
    }
    // Limited only after the range test, and min stays below max: 30 to 50 becomes 20 to 50, and
    // 150 to 200 becomes 20 to 100.
    step = std::min(step, 10.0f);
    min = std::min(min, 20.0f);
    max = std::min(max, 100.0f);
    res.ok = true;
    res.min_text = one_decimal(min, separator);
    res.max_text = one_decimal(max, separator);
    res.step_text = one_decimal(step, separator);
    for (float cur = min; cur <= max && res.lines.size() < max_fill_lines; cur = cur + step) {
        res.lines.push_back(one_decimal(cur, separator));
    }
    return res;
}

} // namespace fuelkart
