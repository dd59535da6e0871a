// SPDX-License-Identifier: GPL-3.0-or-later
// The engine and the mis-tuned gas map that the example generator drives, shared with
// the accuracy benchmark so that the error it measures against is the one generated.
#pragma once

#include <algorithm>
#include <cmath>
#include <string_view>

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

// What the gas controller's sensors read: gas and reducer temperature (°C) and the gas
// pressure (bar over MAP). Without `varied` the engine warms up once, as in the examples;
// with it both temperatures wander over the drive apart from the load. A reducer that
// cannot hold its pressure (`sagging`) loses it with the square of the load.
struct Sensors {
    double gas_temp, reducer_temp, pressure;
};

inline Sensors sensors_at(double t, double load, bool varied, bool sagging) {
    if (!varied) {
        return {30 + 5 * clamp01(t / 600), 60 + 10 * clamp01(t / 300), 1.0};
    }
    const double tau = 6.283185307179586;
    return {25 + 15 * std::sin(tau * t / 1800), 70 + 8 * std::sin(tau * t / 1300 + 1),
            sagging ? 1.0 - 0.25 * load * load : 1.0};
}

// Installation faults on gas, each an error of the mixture that the engine computer trims
// out by commanding more (or less) petrol time.
enum class Fault {
    gas_temperature,
    gas_pressure,
    reducer_temperature,
    injector_offset,
    map_reference
};
inline constexpr const char* fault_names[] = {
    "gas_temperature", "gas_pressure", "reducer_temperature", "injector_offset", "map_reference"};

struct Faults {
    unsigned set = 0;
    bool has(Fault f) const { return (set >> static_cast<unsigned>(f)) & 1u; }
    bool add(const char* name) {
        for (unsigned k = 0; k < 5; ++k) {
            if (std::string_view(name) == fault_names[k]) {
                set |= 1u << k;
                return true;
            }
        }
        return false;
    }
    // The mixture error the faults add, a fraction, at petrol time petrol_ms.
    double error(const Sensors& s, double petrol_ms) const {
        double e = 0;
        if (has(Fault::gas_temperature)) {
            e += 0.004 * (s.gas_temp - 25);
        }
        if (has(Fault::gas_pressure)) {
            e += 0.5 * (1.0 - s.pressure);
        }
        if (has(Fault::reducer_temperature)) {
            e += 0.003 * (s.reducer_temp - 70);
        }
        if (has(Fault::injector_offset) && petrol_ms > 0) {
            e += 0.2 / petrol_ms;
        }
        return e;
    }
    // How much higher the gas controller reads MAP than it is.
    double map_offset() const { return has(Fault::map_reference) ? 0.04 : 0.0; }
};

} // namespace drive_model
