// SPDX-License-Identifier: GPL-3.0-or-later
// How a method hands its counts and spreads to the session's evidence.
#pragma once

#include "core/session.h"
#include "methods/cell_windows.h"

#include <algorithm>
#include <limits>

namespace fuelkart {

// The least count that gives a cell a value: the user's minimum, but never below the
// method's own rule.
inline std::uint32_t min_count(const Session& s, std::uint32_t method_rule = 1) {
    return std::max(method_rule, static_cast<std::uint32_t>(std::max(s.min_hits, 0)));
}

// Copies the counts of a pass.
template <typename Sum>
void record_counts(const CellSums<Sum>& sums, std::vector<std::uint32_t>& n) {
    n.resize(sums.size());
    for (std::size_t k = 0; k < sums.size(); ++k) {
        n[k] = sums.count(k);
    }
}

// Copies the counts of a pass, and the spread where its squares were kept.
template <typename Sum>
void record_pass(const CellSums<Sum>& sums, std::vector<std::uint32_t>& n,
                 std::vector<double>& sd) {
    record_counts(sums, n);
    if (!sums.spread()) {
        return;
    }
    for (std::size_t k = 0; k < sums.size(); ++k) {
        sd[k] = spread_of(sums.count(k), sums.centred_sum(k), sums.squares(k));
    }
}

// Copies the means of a pass (NaN where it has no sample).
template <typename Sum> void record_means(const CellSums<Sum>& sums, std::vector<double>& mean) {
    mean.resize(sums.size());
    for (std::size_t k = 0; k < sums.size(); ++k) {
        mean[k] = sums.count(k) > 0 ? static_cast<double>(sums.sum(k)) / sums.count(k)
                                    : std::numeric_limits<double>::quiet_NaN();
    }
}

} // namespace fuelkart
