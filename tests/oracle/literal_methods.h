// SPDX-License-Identifier: GPL-3.0-or-later
// The methods written straight from their algorithms: a full scan of the record sets
// for every cell. Slow on purpose; they are what the real methods must equal.
#pragma once

#include "core/session.h"

namespace fuelkart::oracle {

void literal_avg_inj_time(Session& s);
void literal_avg_map(Session& s);
void literal_approximation(Session& s);
void literal_map_table(Session& s);

} // namespace fuelkart::oracle
