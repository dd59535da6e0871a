// SPDX-License-Identifier: GPL-3.0-or-later
// Method 2 with its memory bound exposed: the points of the RPM columns are gathered
// in one pass over the records per group of columns, a group holding at most this many
// points (32 MiB of x and y by default), so that windows overlapping many columns do
// not hold every column's points at once.
#pragma once

#include "core/session.h"

#include <cstddef>

namespace fuelkart {

inline constexpr std::size_t approximation_max_gathered_points = std::size_t{1} << 22;

// workers: the threads that fit the columns, 0 for as many as suit the machine and the
// work; the results do not depend on it.
void calc_approximation(Session& s, std::size_t max_gathered_points, unsigned workers = 0);

} // namespace fuelkart
