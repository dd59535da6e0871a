// SPDX-License-Identifier: GPL-3.0-or-later
// What each log of a run gave each cell: the samples of its records that the method's
// passes took, worked out after the run from the records of each log (a contiguous
// range of each set), with the same windows the method used. They add up to the cell's
// counts. Worked out only when asked for (the report, a cell's tooltip, the
// dropped-lines log), so a run without them costs nothing more.
#pragma once

#include "core/session.h"

namespace fuelkart {

// Fills evidence.log_petrol_n and log_gas_n, and the records of each log that no cell
// took (run_logs[].dropped[outside_cells]), unless they are there already. Nothing for a
// run that recorded no evidence. Method 5's samples are its engine-computer log's (its
// second log); its gas-controller log gets no cell counts of its own.
void ensure_log_counts(Session& s);

} // namespace fuelkart
