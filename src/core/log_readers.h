// SPDX-License-Identifier: GPL-3.0-or-later
// Readers of the two log formats and the file type detection.
#pragma once

#include "core/session.h"

#include <string>

namespace fuelkart {

// Gas-controller logs of the trip file list into the petrol and gas sets, for the
// methods 0 to 3: per-file log lines, counts, the data checks and MAP normalisation.
void load_gas_logs(Session& s);

} // namespace fuelkart
