// SPDX-License-Identifier: GPL-3.0-or-later
// How the main window shares its height: the tabs on top, the progress log below them,
// one pixel apart. Whole pixels, so the split is exact integer arithmetic.
#pragma once

namespace fuelkart {

// 0.775 of the window's height rounded to the nearest pixel, an exact half downwards.
constexpr int tabs_height(int window_height) {
    return (window_height * 31 + 19) / 40;
}

constexpr int log_height(int window_height) {
    return window_height - tabs_height(window_height) - 1;
}

} // namespace fuelkart
