// SPDX-License-Identifier: GPL-3.0-or-later
// What the two engine-computer trim methods share.
#pragma once

#include "core/run_driver.h"
#include "core/session.h"
#include "core/text.h"
#include "methods/cell_windows.h"
#include "methods/evidence.h"

namespace fuelkart {

// A sample's total trim, long-term plus short-term; it is added to a cell's sum as one
// value (two trims of 3,5 + 1 and -1,5 + 2 sum as 4,5 + 0,5).
inline double total_trim(float ltft, float stft) {
    return static_cast<double>(ltft) + static_cast<double>(stft);
}

// The ECU trim method's sum is held as a 32-bit float, rounded after every sample.
inline void add_trim_f32(float& sum, float ltft, float stft) {
    sum = to_f32(static_cast<double>(sum) + total_trim(ltft, stft));
}

// Writes every data cell of the correction map, letting the window process events once per cell:
// value(sum, count) where enough records fell into the cell, "-" elsewhere.
// The cells' counts and spreads become the evidence, as gas samples (there is no
// petrol pass); the user's minimum applies where it is above min_count.
template <typename Sum, typename Value>
void write_trim_cells(Session& s, const CellSums<Sum>& cells, std::uint32_t method_min,
                      Value value) {
    const std::uint32_t least = fuelkart::min_count(s, method_min);
    if (s.evidence.enabled) {
        s.evidence.min_count = least;
        s.evidence.has_petrol = false;
        s.evidence.gas_needs_petrol = false;
        record_pass(cells, s.evidence.gas_n, s.evidence.gas_sd);
    }
    const int cols = s.axes.rpm_count, rows = s.axes.injection_count;
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            cell_progress(s, c * rows + r, cols * rows);
            const std::size_t k = cells.at(c, r);
            const std::uint32_t n = cells.count(k);
            if (n >= least) {
                // Trims are shown with one decimal.
                s.correction.set_value(c + 1, r + 1, value(cells.sum(k), n), 1,
                                       s.decimal_separator);
            } else {
                s.correction.set_missing(c + 1, r + 1, missing_state(n, least));
            }
        }
    }
    finish_evidence(s);
}

// The cells of the ECU trim method from the samples in gas_records.
void build_ecu_trim_map(Session& s);

} // namespace fuelkart
