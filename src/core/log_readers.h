// SPDX-License-Identifier: GPL-3.0-or-later
// Readers of the two log formats and the file type detection.
#pragma once

#include "core/line_filters.h"
#include "core/session.h"

#include <string>

namespace fuelkart {

// Gas-controller logs of the trip file list into the petrol and gas sets, for the
// methods 0 to 3: per-file log lines, counts, the data checks and MAP normalisation.
void load_gas_logs(Session& s);

// Engine-computer logs of the trip file list into gaz_records, for the ECU trim
// method: columns found by keywords; per-file log lines, never an error report of its
// own (only a line filter whose column no log names fails the run).
void load_ecu_trim_logs(Session& s);

// The detected engine-computer log into ecu_records, with the trim columns chosen in
// ltft_list and stft_list. Reports its errors; the caller tests run_failed.
void load_ecu_log(Session& s);
// The same within a run that also reads a gas-controller log through `filters`; the
// caller reports the filters once both are read.
void load_ecu_log(Session& s, FilterRun& filters);

// Decides whether a file chosen while the two-controller method is selected is a
// gas-controller log or an engine-computer log and records the first of each kind.
void detect_log_file(Session& s, const std::string& path);

} // namespace fuelkart
