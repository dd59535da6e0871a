// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/map_compare.h"

namespace fuelkart {

// Relative to `a`, so swapping the arguments does not just flip the sign: 8 to 10 gives (10 / 8 -
// 1) * 100 = 25, while 10 to 8 gives -20.
std::optional<double> percent_change(const std::optional<double>& a,
                                     const std::optional<double>& b) {
    if (!a || !b || *a == 0) {
        return std::nullopt;
    }
    return (*b / *a - 1) * 100;
}

MapComparison compare_maps(const CurrentMap& a, const CurrentMap& b, const PointSides& sides) {
    MapComparison res;
    // Must come before the loop: equal points also mean equal dimensions, so a's indexes are valid
    // in b.
    res.error = map_points_difference(a, b, sides);
    if (!res.error.empty()) {
        return res;
    }
    res.rpm_points = a.rpm_points;
    res.inj_points = a.inj_points;
    res.change.cols = a.cols();
    res.change.rows = a.rows();
    res.change.cells.resize(static_cast<std::size_t>(a.cols() * a.rows()));
    for (int r = 0; r < a.rows(); ++r) {
        for (int c = 0; c < a.cols(); ++c) {
            res.change.at(c, r) = percent_change(a.cell(c, r).value, b.cell(c, r).value);
        }
    }
    return res;
}

} // namespace fuelkart
