// SPDX-License-Identifier: GPL-3.0-or-later
// Methods that are dispatched but not built yet: a run with them writes no method lines.
#include "methods/methods.h"

namespace fuelkart {

void calc_avg_map(Session&) {}
void calc_approximation(Session&) {}
void calc_map_table(Session&) {}

} // namespace fuelkart
