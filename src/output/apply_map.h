// SPDX-License-Identifier: GPL-3.0-or-later
// Applying the correction map to the controller's current gas map: each cell times
// (1 + correction / 100), the correction held within ± a cap, optionally smoothed first.
#pragma once

#include "core/map_output_settings.h"
#include "core/outcome.h"
#include "core/result_table.h"
#include "output/current_map.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuelkart {

struct Session;

// The numbers of a table's data cells, (col, row) from 0; no value for «-» or "".
struct ValueGrid {
    int cols = 0, rows = 0;
    std::vector<std::optional<double>> cells; // row by row

    const std::optional<double>& at(int col, int row) const {
        return cells[static_cast<std::size_t>(row * cols + col)];
    }
    std::optional<double>& at(int col, int row) {
        return cells[static_cast<std::size_t>(row * cols + col)];
    }
};
ValueGrid table_values(const ResultTable& t);

// Each cell with a value becomes the weighted mean of itself (weight 2) and of those of
// its four direct neighbours that have a value (weight 1 each); a cell without a value
// stays without one, and neighbours are read from the input, not the partly smoothed result.
ValueGrid smooth_values(const ValueGrid& g);

// The cap as typed: a number from 0 to 100, decimal comma or point; nullopt otherwise.
std::optional<double> parse_cap(std::string_view text);

struct AppliedCell {
    std::optional<double> before;     // the current map's value
    std::optional<double> correction; // percent, after smoothing, before the cap
    std::optional<double> after;      // the new value as written (rounded like the input)
    double change = 0;                // percent from before to after as written
    bool capped = false;              // the correction lay beyond the cap
    bool changed = false;             // the new map's text of the number differs
};

struct ApplyResult {
    std::string error; // empty on success; else why nothing was applied
    std::string text;  // the new map, in the input's layout
    int cols = 0, rows = 0;
    std::vector<AppliedCell> cells; // row by row
    const AppliedCell& at(int col, int row) const {
        return cells[static_cast<std::size_t>(row * cols + col)];
    }
};

// `rpm_axis` and `inj_axis` are the run's points; the map's must be the same, in the
// same order, and `correction` must have one data cell per pair of them.
ApplyResult apply_correction(const CurrentMap& map, const ResultTable& correction,
                             const std::vector<double>& rpm_axis,
                             const std::vector<double>& inj_axis, const ApplySettings& settings);
// The same with the session's correction map and axes.
ApplyResult apply_correction(const Session& s, const CurrentMap& map,
                             const ApplySettings& settings);

// How many cells the new map writes differently and at how many the cap held.
struct ApplySummary {
    int changed = 0, capped = 0;
};
ApplySummary summarize(const ApplyResult& res);

// Writes the new map through the replacing write and logs what it did after success.
Outcome save_new_map(Session& s, const ApplyResult& res, const ApplySettings& settings,
                     const std::string& path);

} // namespace fuelkart
