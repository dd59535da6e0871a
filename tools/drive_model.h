// SPDX-License-Identifier: GPL-3.0-or-later
// The engine and the mis-tuned gas map that the example generator drives, shared with
// the accuracy benchmark so that the error it measures against is the one generated.
#pragma once

#include <algorithm>
#include <cmath>

namespace drive_model {

inline double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// The error of the gas map, as a fraction: lean (positive) at high speed and load,
// rich (negative) near idle, a ripple across the injection range.
inline double gas_map_error(double rpm, double map_bar, double inj_ms) {
    return 0.07 * clamp01((rpm - 2000) / 2500) * map_bar -
           0.05 * clamp01((1800 - rpm) / 1000) * (1 - map_bar) + 0.02 * std::sin(inj_ms / 2);
}

// The number of error shapes the generator can build in.
inline constexpr int error_shapes = 3;

// The error of shape 0 (the one above), 1 (rich at light load and lean at full load,
// leaner with speed) or 2 (waves over speed and load, as a map tuned at a few points).
inline double gas_map_error(int shape, double rpm, double map_bar, double inj_ms) {
    switch (shape) {
    case 1:
        return 0.09 * (map_bar - 0.5) + 0.03 * clamp01((rpm - 3000) / 1500);
    case 2:
        return 0.04 * std::sin(rpm / 600) * map_bar + 0.025 * std::cos(inj_ms / 1.3);
    default:
        return gas_map_error(rpm, map_bar, inj_ms);
    }
}

// Volumetric efficiency over the speed range, as a fraction.
inline double volumetric_efficiency(double rpm) {
    return 0.85 + 0.1 * std::sin((rpm - 800) / 4200 * 3.14159);
}

// Petrol time the engine computer commands for a load and speed on petrol, ms.
inline double base_injection(double rpm, double map_bar) {
    return 0.8 + 12.0 * (map_bar - 0.15) * volumetric_efficiency(rpm);
}

// The load at which petrol takes inj_ms at rpm: base_injection solved for map_bar.
inline double load_of_injection(double rpm, double inj_ms) {
    return 0.15 + (inj_ms - 0.8) / (12.0 * volumetric_efficiency(rpm));
}

} // namespace drive_model
