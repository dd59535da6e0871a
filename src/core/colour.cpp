// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/colour.h"

#include "core/text.h"

#include <algorithm>

namespace fuelkart {

namespace {

// At -20, 2.55 * 20 rounds to 51 and 1.2 * 20 is 24, so the cell becomes (204, 231, 255). Exactly
// 0 returns the default Rgb, white, which is also what a cell without a value shows.
Rgb colour_at(float v) {
    if (v == 0.0f) {
        return {};
    }
    v = std::clamp(v, -100.0f, 100.0f);
    const double d = v;
    const auto channel = [](std::int64_t x) {
        return static_cast<std::uint8_t>(std::clamp<std::int64_t>(x, 0, 255));
    };
    if (v < 0) {
        return {channel(255 + round_half_even_i64(2.55 * d)),
                channel(255 + round_half_even_i64(1.2 * d)), 255};
    }
    return {255, channel(255 - round_half_even_i64(1.2 * d)),
            channel(255 - round_half_even_i64(2.55 * d))};
}

// Rescales so that the ends of the scale land on ±100, where colour_at clamps: 5 percent at range
// 20 becomes 25.
float stretched(double v, int range) {
    return range == 100 ? to_f32(v) : to_f32(v * 100.0 / range);
}

} // namespace

Rgb correction_colour(double value, int range) {
    return colour_at(stretched(to_f32(value), range));
}

Rgb correction_colour_of(double percent, int range) {
    return colour_at(stretched(percent, range));
}

} // namespace fuelkart
