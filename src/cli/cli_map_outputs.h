// SPDX-License-Identifier: GPL-3.0-or-later
// The outputs for other programs: a table as CSV, the coloured map as PNG, and the
// controller's current gas map with the correction applied.
#pragma once

#include "cli_options.h"
#include "core/outcome.h"
#include "output/apply_map.h"
#include "output/map_compare.h"
#include "qt_outputs_loader.h"

#include <optional>
#include <string>

namespace fuelkart {
struct Session;
}

namespace fuelkart::cli {

struct MapOutputs {
    std::optional<CurrentMap> current_map; // read from --apply before the run
    std::optional<CurrentMap> original;    // read from --limit-from
    ApplySettings settings;
    CellHolds holds;            // --lock and --limit; points into `original`
    bool points_differ = false; // set by write_new_map when the map's points are not the run's
};

struct PrepareResult {
    std::string error;  // empty: ready
    bool usage = false; // the options themselves are wrong (else MAPFILE is)
};

// The maps of --compare, read and compared; a usage error when either cannot be read or
// their points differ.
struct CompareFiles {
    std::string error;
    MapComparison comparison;
};
CompareFiles compare_map_files(const std::string& a, const std::string& b, Language lang);

// The comparison as a table like the correction map: the points as headings, the change
// with two decimals, «-» where there is none.
ResultTable comparison_table(const MapComparison& m, char separator);

// Checks the options and reads MAPFILE, so that a bad map stops before the run and
// nothing is written.
PrepareResult prepare_map_outputs(const Request& r, MapOutputs& out);

// The writers of --csv, --png and --apply-out, each logging what it wrote.
// The session's table that --table names.
const ResultTable& chosen_table(const Session& s, TableChoice t);

Outcome write_csv(Session& s, const Options& o);
Outcome write_png(Session& s, const Options& o, QtOutputsModule& qt);
// The coloured map of `t` with its legend.
Outcome write_table_png(Session& s, const ResultTable& t, const std::string& path,
                        QtOutputsModule& qt);
Outcome write_new_map(Session& s, const Options& o, MapOutputs& m);

} // namespace fuelkart::cli
