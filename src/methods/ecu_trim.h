// SPDX-License-Identifier: GPL-3.0-or-later
// What the two engine-computer trim methods share.
#pragma once

#include "core/run_driver.h"
#include "core/session.h"
#include "core/text.h"
#include "methods/cell_windows.h"
#include "methods/evidence.h"

#include <string>
#include <vector>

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

// What the engine computer learnt over the samples of a trim method's run: its mean
// long-term and short-term trim on each fuel, and the cells whose trim is so near the
// adaptation limit that the engine computer may have cut it short.
struct TrimMeans {
    std::uint32_t n = 0;
    double ltft = 0, stft = 0; // means, percent; 0 without samples
};
struct EcuLearning {
    bool trim_method = false; // the run was of method 4 or 5 and has samples
    // Method 5: the paired gas-controller record tells the fuel (on gas: a gas time above
    // 0; on petrol: a petrol time alone). Method 4's logs carry no fuel.
    bool by_fuel = false;
    TrimMeans all, petrol, gas;
    double limit = 15; // the adaptation limit, ± percent
    struct Cell {
        int col = 0, row = 0;
        double trim = 0; // the cell's number
    };
    std::vector<Cell> near_limit; // in the order of the cells, column by column
};

// Points from the adaptation limit within which a cell's trim counts as near it.
inline constexpr double trim_limit_margin = 2;

// The learning of the session's last run; trim_method false for other methods.
EcuLearning ecu_learning(const Session& s);

// The learning as lines for the log and the window: the means on each fuel and their
// difference, then how many cells are near the limit and which.
std::vector<std::string> ecu_learning_lines(const Session& s, const EcuLearning& l);

} // namespace fuelkart
