// SPDX-License-Identifier: GPL-3.0-or-later
// Colours the core hands to a display: chart series and the cells of the correction map.
#pragma once

#include <cstdint>
#include <string_view>

namespace fuelkart {

struct Rgb {
    std::uint8_t r = 255, g = 255, b = 255;
    friend bool operator==(Rgb, Rgb) = default;
};

// White at 0, towards blue (0, 135, 255) at -100 and orange (255, 135, 0) at +100.
Rgb correction_colour(std::string_view text);
// The same scale stretched so that full blue and orange stand at -range and +range
// percent (1 to 100); 100 is the colour above.
Rgb correction_colour(std::string_view text, int range);
// The colour of a value in percent, for a scale legend.
Rgb correction_colour_of(double percent, int range);

} // namespace fuelkart
