// SPDX-License-Identifier: GPL-3.0-or-later
// Colours the core hands to a display: chart series and the cells of the correction map.
#pragma once

#include <cstdint>

namespace fuelkart {

struct Rgb {
    std::uint8_t r = 255, g = 255, b = 255;
    friend bool operator==(Rgb, Rgb) = default;
};

// The colour of a correction cell from its number (0 for a cell without a value): white
// at 0, towards blue (0, 135, 255) at -range and orange (255, 135, 0) at +range percent
// (range 1 to 100). The number is taken at 32-bit precision first, as the cell keeps it.
Rgb correction_colour(double value, int range = 100);
// The colour of a value in percent, for a scale legend.
Rgb correction_colour_of(double percent, int range);

} // namespace fuelkart
