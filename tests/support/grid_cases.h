// SPDX-License-Identifier: GPL-3.0-or-later
// Grids and windows for the differential tests of the methods: the defaults, windows
// that overlap their neighbours, windows of 0, lopsided and negative windows.
#pragma once

#include "core/session.h"
#include "support/random_records.h"

#include <ostream>
#include <string>
#include <tuple>

namespace fuelkart::test {

struct GridCase {
    const char* name;
    int rows;
    double inj_step;
    int cols;
    int rpm_step;
    const char* injection_minus;
    const char* injection_plus;
    const char* rpm_minus;
    const char* rpm_plus;
    const char* map_minus;
    const char* map_plus;
};

inline constexpr GridCase differential_grids[] = {
    {"Defaults", 17, 0.5, 9, 500, "0,05", "0,05", "100", "100", "0,01", "0,01"},
    {"Overlapping", 40, 0.2, 30, 150, "0,3", "0,3", "200", "200", "0,05", "0,05"},
    {"ZeroWindows", 12, 0.5, 10, 400, "0", "0", "0", "0", "0", "0"},
    {"Lopsided", 25, 0.1, 20, 100, "0,07", "0,01", "30", "120", "0,002", "0,02"},
    {"NegativeWindows", 8, 1.0, 6, 700, "-0,2", "0,3", "-5", "50", "-0,05", "0,01"},
};

inline void PrintTo(const GridCase& g, std::ostream* os) {
    *os << g.name;
}

// "<grid>Seed<n>" for suites over (GridCase, seed).
struct GridSeedName {
    template <typename Info> std::string operator()(const Info& info) const {
        return std::string(std::get<0>(info.param).name) + "Seed" +
               std::to_string(std::get<1>(info.param));
    }
};

// Sets the windows and the grid and builds the axes.
inline void apply_grid(Session& s, const GridCase& g) {
    s.controls.injection_minus = g.injection_minus;
    s.controls.injection_plus = g.injection_plus;
    s.controls.rpm_minus = g.rpm_minus;
    s.controls.rpm_plus = g.rpm_plus;
    s.controls.map_minus = g.map_minus;
    s.controls.map_plus = g.map_plus;
    set_grid(s, g.rows, g.inj_step, g.cols, g.rpm_step);
}

} // namespace fuelkart::test
