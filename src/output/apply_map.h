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

// Cells of the new map held besides the cap: a locked cell keeps the current map's
// value, and no other leaves ± limit_percent around the original map's cell.
struct CellHolds {
    std::vector<bool> locked; // cols x rows of the map, row by row; empty: none locked
    // The map the car left the workshop with, on the current map's points; null: no limit.
    const CurrentMap* original = nullptr;
    double limit_percent = 0;
};

// The value within ± limit_percent of `original` nearest to v, as a number written with
// `decimals` decimals: rounding never carries it out of the band while a written number
// fits in it.
double limited_value(double v, double original, double limit_percent, int decimals);

struct AppliedCell {
    std::optional<double> before;     // the current map's value
    std::optional<double> correction; // percent, after smoothing, before the cap
    std::optional<double> after;      // the new value as written (rounded like the input)
    double change = 0;                // percent from before to after as written
    bool capped = false;              // the correction lay beyond the cap
    bool changed = false;             // the new map's text of the number differs
    bool locked = false;              // kept as the current map has it
    bool limited = false;             // the limit from the original map held it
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
                             const std::vector<double>& inj_axis, const ApplySettings& settings,
                             const CellHolds& holds = {}, Language lang = Language::ru);
// The same with the session's correction map and axes.
ApplyResult apply_correction(const Session& s, const CurrentMap& map, const ApplySettings& settings,
                             const CellHolds& holds = {});

// How many cells the new map writes differently, at how many the cap held, how many
// were locked and at how many the limit from the original map held.
struct ApplySummary {
    int changed = 0, capped = 0, locked = 0, limited = 0;
};
ApplySummary summarize(const ApplyResult& res);

// Logs that the new map was written to `path`, with what it changed; the locks and the
// limit of `holds` are counted when given.
void log_new_map(Session& s, const ApplyResult& res, const ApplySettings& settings,
                 const std::string& path, const CellHolds& holds = {});
// Writes the new map through the replacing write and logs it after success.
Outcome save_new_map(Session& s, const ApplyResult& res, const ApplySettings& settings,
                     const std::string& path, const CellHolds& holds = {});

} // namespace fuelkart
