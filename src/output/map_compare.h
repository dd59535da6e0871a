// SPDX-License-Identifier: GPL-3.0-or-later
// Two controller maps of one grid side by side: how much each cell moved from the first
// to the second, in percent.
#pragma once

#include "output/apply_map.h"
#include "output/current_map.h"

#include <optional>
#include <string>
#include <vector>

namespace fuelkart {

// (b / a - 1) x 100; no value where either has no number or a is 0.
std::optional<double> percent_change(const std::optional<double>& a,
                                     const std::optional<double>& b);

struct MapComparison {
    std::string error; // empty on success; else the first point where the grids differ
    std::vector<double> rpm_points, inj_points;
    ValueGrid change; // percent from a to b, per cell
};

// The maps must have the same points in the same order; `sides` names them in the
// message when they do not (a is the map checked, b the other).
MapComparison compare_maps(const CurrentMap& a, const CurrentMap& b, const PointSides& sides);

} // namespace fuelkart
