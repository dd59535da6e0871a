// SPDX-License-Identifier: GPL-3.0-or-later
// The point set and chosen curve of the curve fitting core.
#pragma once

#include "core/trip_record_store.h"

#include <cstdint>
#include <vector>

namespace fuelkart {

inline constexpr std::uint32_t max_fit_points = max_records + 1; // + the origin

enum class FitModel : std::uint8_t {
    none = 0,
    linear = 1,
    quadratic = 2,
    exponential = 3,
    logarithmic = 4
};

struct FitState {
    std::int32_t fit_count = 0;
    std::vector<float> fit_x = std::vector<float>(max_fit_points);
    std::vector<float> fit_y = std::vector<float>(max_fit_points);
    double fit_a = 0, fit_b = 0, fit_c = 0;
    FitModel fit_model = FitModel::none;
    // The chosen curve's sum of squared distances over the fit_count points; NaN with
    // no curve. Reported as the spread of a fitted column, never read by the fit.
    double fit_error = 0;
};

} // namespace fuelkart
