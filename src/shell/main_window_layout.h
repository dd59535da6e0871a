// SPDX-License-Identifier: GPL-3.0-or-later
// How the main window shares its height below the menu bar: the tabs on top, the
// progress log below them, the splitter's handle between. Whole pixels, so the split is exact
// integer arithmetic.
#pragma once

#include <algorithm>

namespace fuelkart {

// 0.775 of the window's height rounded to the nearest pixel, an exact half downwards.
constexpr int tabs_height(int window_height) {
    return (window_height * 31 + 19) / 40;
}

// The handle between the tabs and the log, which the user can drag.
inline constexpr int split_handle_width = 5;

// The set-up tab is laid out for tabs of 356 pixels (the share of the smallest window
// without a menu bar). Below that, the tabs keep this height as long as the log keeps
// a few lines, so the menu bar's height comes out of the log, not out of the controls.
inline constexpr int setup_tabs_height = 356;
inline constexpr int least_log_height = 60;

constexpr int split_tabs_height(int height) {
    const int share = tabs_height(height);
    const int design = height - least_log_height - split_handle_width;
    return share >= setup_tabs_height ? share
                                      : std::max(share, std::min(setup_tabs_height, design));
}

constexpr int log_height(int height) {
    return height - split_tabs_height(height) - split_handle_width;
}

} // namespace fuelkart
