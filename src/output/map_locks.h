// SPDX-License-Identifier: GPL-3.0-or-later
// Cells of a controller map that keep their value when the correction is applied,
// named by their points as "T@R" (injection time at RPM) and listed with ';'.
#pragma once

#include "core/language.h"
#include "output/current_map.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuelkart {

// A locked cell: its injection-time and RPM points, and the text that named them.
struct LockPoint {
    double injection = 0, rpm = 0;
    std::string text;
};

// "T@R" pairs split at ';', each point with a decimal comma or point, blanks around
// them allowed; nullopt when a pair is not two numbers or there is none.
std::optional<std::vector<LockPoint>> parse_lock_points(std::string_view text);

// Marks the cells of `locks` in `locked` (cols x rows of the map, row by row). On a
// point the map lacks, returns what it lacks («точки оборотов 1500» or «точки времени
// впрыска 2,5») with `bad` the index of that lock; "" when every point is there.
std::string lock_cells(const std::vector<LockPoint>& locks, const CurrentMap& map,
                       std::vector<bool>& locked, std::size_t& bad, Language lang = Language::ru);

// The locked cells as parse_lock_points reads them back, each point exactly; "" for none.
std::string lock_points_text(const CurrentMap& map, const std::vector<bool>& locked);

} // namespace fuelkart
