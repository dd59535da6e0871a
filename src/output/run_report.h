// SPDX-License-Identifier: GPL-3.0-or-later
// A machine-readable account of a run, as UTF-8 JSON (docs/report-schema.md): the
// program, the method and its set-up, the logs read, and per cell of the correction map
// its value, its 95 % interval, the samples behind it and why it shows «-»; the checks
// that tell a map error from a hardware fault; then the cells where driving more would
// give the map a value. It reads the session and changes nothing in it.
#pragma once

#include "core/outcome.h"
#include "core/session.h"
#include "methods/diagnostics.h"

#include <string>
#include <vector>

namespace fuelkart {

// A cell of the grid that more samples would complete: one without a correction on the
// edge of the driven area, or (asked for with a width) one whose correction is known less
// well than that; with how many of its eight neighbours are complete.
struct DriveNextCell {
    int col = 0, row = 0;
    int neighbours = 0;
    bool valued = false; // it has a correction, but its interval is too wide or none
};

// The cells without a correction that have a corrected neighbour and, when `wide` is
// above 0, the corrected cells whose 95 % half-width exceeds it or that have none (from
// the evidence's intervals, which must have been worked out); a neighbour is complete
// when it has a correction (and an interval within `wide`). Most complete neighbours
// first, then by RPM and injection time: where the next drive completes most of the
// map's driven area.
std::vector<DriveNextCell> drive_next(const Session& s, double wide = 0);

// The report of the session's last run; ci95 as the evidence holds it (null where none
// was computed). The diagnostics are those given, or else worked out here from the logs
// of the run's method (none for the methods that read no gas-controller log).
std::string report_json(const Session& s, const Diagnostics* diagnostics = nullptr);

// Writes report_json into path by the program's safe write (a temporary file renamed
// over the old one) and logs it.
Outcome save_report(Session& s, const std::string& path, const Diagnostics* diagnostics = nullptr);

} // namespace fuelkart
