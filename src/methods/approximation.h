// SPDX-License-Identifier: GPL-3.0-or-later
// Method 2 with its memory bound exposed: the RPM columns are fitted in groups, two
// passes over the records per group, a group's table of the exponential fits' e^(b x)
// (one value per column and distinct x of the records) holding at most about this many
// values in all (32 MiB by default), so that records with many distinct values do not
// need a table for every column at once.
#pragma once

#include "core/session.h"

#include <cstddef>

namespace fuelkart {

inline constexpr std::size_t approximation_max_gathered_points = std::size_t{1} << 22;

// workers: the threads that fit the columns, 0 for as many as suit the machine and the
// work; the results do not depend on it.
void calc_approximation(Session& s, std::size_t max_gathered_points, unsigned workers = 0);

} // namespace fuelkart
