// SPDX-License-Identifier: GPL-3.0-or-later
// Run parameters: the injection-time axis (rows), the RPM axis (columns) and the six
// windows around a point. Both window bounds are inclusive everywhere.
#pragma once

#include "core/language.h"
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fuelkart {

struct Session;

inline constexpr int max_axis_points = 255;

struct AxisSettings {
    std::uint8_t injection_count = 0;
    std::array<float, 256> injection_points{}; // ms
    std::uint8_t rpm_count = 0;
    std::array<std::int32_t, 256> rpm_points{};    // rev/min
    float injection_minus = 0, injection_plus = 0; // ms
    float map_minus = 0, map_plus = 0;             // normalised MAP scale
    std::uint16_t rpm_minus = 0, rpm_plus = 0;     // rev/min
};

// Items of injection_preset in order.
enum class InjectionPreset : int { manual = 0, omvl_lovato = 1, range_2_10 = 2, range_2_18 = 3 };
inline constexpr int injection_preset_count = 4;
std::array<std::string, injection_preset_count>
injection_preset_captions(Language lang = Language::ru);
// The lines a preset writes into injection_lines; none for "Вручную".
std::vector<std::string> injection_preset_lines(int preset, char separator);

// The core of injection_preset_changed: a preset 1 to 3 rewrites injection_lines. Returns true for
// "Вручную", where the lines stay and the fill dialog is to be shown.
bool apply_injection_preset(Session& s);

// Rebuilds the axes from the set-up controls of the session and relabels the three
// result tables. With check, validates and reports through report_error.
void build_axes(Session& s, bool check);

// The fill dialog's rule. On bad input returns false and leaves everything as it was.
struct FillResult {
    bool ok = false;
    std::string min_text, max_text, step_text; // the limited values, written back
    std::vector<std::string> lines;
};
// A step too small to move a 32-bit float sum would never end the loop: the fill stops
// after this many lines.
inline constexpr std::size_t max_fill_lines = 10000;
FillResult fill_points(const std::string& min_text, const std::string& max_text,
                       const std::string& step_text, char separator);

} // namespace fuelkart
