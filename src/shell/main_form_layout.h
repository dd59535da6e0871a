// SPDX-License-Identifier: GPL-3.0-or-later
// How the main window shares its height below the menu bar: the tabs on top, the
// progress log below them, the splitter's handle between. Whole pixels, so the split is exact
// integer arithmetic.
#pragma once

namespace fuelkart {

// 0.775 of the window's height rounded to the nearest pixel, an exact half downwards.
constexpr int tabs_height(int window_height) {
    return (window_height * 31 + 19) / 40;
}

// The handle between the tabs and the log, which the user can drag.
inline constexpr int split_handle_width = 5;

constexpr int log_height(int window_height) {
    return window_height - tabs_height(window_height) - split_handle_width;
}

} // namespace fuelkart
