// SPDX-License-Identifier: GPL-3.0-or-later
// The inclusive bounds of a map cell: around its RPM point, its injection-time point
// and (for the MAP-based methods) its petrol MAP centre. The readers and the methods
// must agree on them, so they live beside the axes.
#pragma once

#include <cstdint>

namespace fuelkart {

// RPM window of a column: R - rpm_minus <= rpm <= R + rpm_plus, in 64-bit integers
// so that no bound can wrap.
inline std::int64_t rpm_lo(std::int32_t point, std::uint16_t dm) {
    return static_cast<std::int64_t>(point) - dm;
}
inline std::int64_t rpm_hi(std::int32_t point, std::uint16_t dp) {
    return static_cast<std::int64_t>(point) + dp;
}

// Injection-time window of a row, from the 32-bit values in double precision.
inline double inj_lo(float point, float dm) {
    return static_cast<double>(point) - dm;
}
inline double inj_hi(float point, float dp) {
    return static_cast<double>(point) + dp;
}

// MAP window around a cell's petrol MAP, widened by 0.001 on each side.
inline double map_lo(double centre, float dm) {
    return centre - dm - 0.001;
}
inline double map_hi(double centre, float dp) {
    return centre + dp + 0.001;
}

} // namespace fuelkart
