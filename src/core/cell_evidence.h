// SPDX-License-Identifier: GPL-3.0-or-later
// What each data cell of a run rests on: how many samples went into its petrol and its
// gas value and how far they spread, so that a tuner can tell a value from a guess and
// read why a cell shows «-». The methods fill it beside the three text tables, from
// accumulators of their own; it never feeds back into a result, except through the
// minimum count the user sets.
#pragma once

#include "core/colour.h"
#include "core/log_account.h"

#include "core/language.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace fuelkart {

struct Session;

// The tables a cell belongs to, for the reason of a «-».
enum class MapTable { correction, petrol, gas };

struct CellEvidence {
    // Off only where the cost of the recording itself is measured.
    bool enabled = true;
    bool recorded = false; // the last run's method filled it in
    int cols = 0, rows = 0;
    // The smallest count that gives a value, as the method applied it (the user's
    // minimum, or a method's own rule where that is larger).
    std::uint32_t min_count = 1;
    // The gas value exists only where the petrol value does (methods 0, 2, 3); for the
    // other methods the two passes are independent.
    bool gas_needs_petrol = true;
    bool has_petrol = true; // methods 4 and 5 have only trim samples, kept as gas samples
    std::vector<std::uint32_t> petrol_n, gas_n;
    // Method 3 only: the petrol records in the MAP and RPM windows around the cell's
    // petrol MAP, whose mean petrol time the correction compares with the gas one; held
    // to the minimum as the others are. Empty for the other methods.
    std::vector<std::uint32_t> petrol_map_n;
    // Method 0 only: each cell's petrol mean MAP, unrounded, around which its gas window
    // is centred; the intervals take their gas samples from the same window. Empty for
    // the other methods.
    std::vector<double> petrol_map_mean;
    // Sample standard deviation of the averaged quantity; NaN below two samples.
    std::vector<double> petrol_sd, gas_sd;
    // The run's method (a CalcMethod), for what is worked out from the evidence later.
    int method = -1;
    // The 95 % half-width of each correction in percentage points, NaN where it has none;
    // empty until asked for (methods/cell_interval.h).
    std::vector<double> ci95;
    // Per log of the run (its index in the session's run_logs), the petrol and gas
    // samples of each cell, at [log * cells + cell]; empty until asked for
    // (methods/log_counts.h).
    std::size_t log_count = 0;
    std::vector<std::uint32_t> log_petrol_n, log_gas_n;

    std::size_t at(int c, int r) const {
        return static_cast<std::size_t>(c) * static_cast<std::size_t>(rows) +
               static_cast<std::size_t>(r);
    }
    // Every cell at zero samples for a grid of the given size.
    void reset(int col_count, int row_count);
};

// Sample standard deviation from a count, a sum and a sum of squares; NaN for n < 2.
inline double spread_of(std::uint32_t n, double sum, double squares) {
    if (n < 2) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const double var = (squares - sum * sum / n) / (n - 1);
    return var > 0 ? std::sqrt(var) : 0.0;
}

// Why a data cell of the given table shows «-», in Russian for the tooltip; empty when
// the counts give no reason (the value came out of its range).
std::string dash_reason(const CellEvidence& e, MapTable t, int c, int r,
                        Language lang = Language::ru);

// The cells of the correction map that have samples, but fewer than the minimum.
int cells_below_minimum(const CellEvidence& e);

// The count a table's cell rests on: the petrol count for the petrol map, the gas count
// for the gas map, and for the correction map the smallest of the counts behind it (the gas count
// alone for the trim methods; with method 3's petrol count at the cell's MAP too).
std::uint32_t cell_count(const CellEvidence& e, MapTable t, int c, int r);

// A cell with a value that rests on fewer than `few` samples; never when few is 0 or
// nothing was recorded.
bool few_samples(const CellEvidence& e, std::int32_t few, MapTable t, int c, int r);

// The tooltip of a data cell: its value, both counts, the spread, and for «-» the
// reason. `value` is the cell's text; `decimal` the separator of the numbers.
std::string cell_tooltip(const CellEvidence& e, MapTable t, int c, int r, const std::string& value,
                         char decimal, Language lang = Language::ru);

// The fill of a cell on few samples: its colour washed halfway towards white.
inline Rgb pale_colour(Rgb c) {
    const auto half = [](std::uint8_t v) { return static_cast<std::uint8_t>((v + 255) / 2); };
    return {half(c.r), half(c.g), half(c.b)};
}

// Marks the evidence as the run's.
void finish_evidence(Session& s);

// The samples each log gave a cell, for its tooltip: a line per log that gave any,
// «Журнал trip1.txt: бензин 12, газ 9» (the trim methods: «записей 12»); empty until
// the counts per log are worked out.
std::string cell_log_counts_text(const CellEvidence& e, const std::vector<LogAccount>& logs,
                                 MapTable t, int c, int r, Language lang = Language::ru);

// A half-width as the window shows it: «±1,3 % (95 %)».
std::string interval_text(double half_width, char decimal);

// Writes the half-widths into correction_ci with two decimals, «-» where a cell has
// none (all of them when none were computed).
void write_interval_table(Session& s);

// Writes the recorded counts into petrol_counts and gas_counts as decimal integers (the petrol
// table all 0 for a method without petrol samples). Done when they are asked for: the
// text of 65025 cells would cost a large run more than its counts do.
void write_count_tables(Session& s);

} // namespace fuelkart
