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
