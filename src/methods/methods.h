// SPDX-License-Identifier: GPL-3.0-or-later
// The six calculation methods, by the item index of the method list.
#pragma once

#include "core/session.h"

namespace fuelkart {

void calc_avg_inj_time(Session& s);    // 0
void calc_avg_map(Session& s);         // 1
void calc_approximation(Session& s);   // 2
void calc_map_table(Session& s);       // 3
void calc_ecu_trim(Session& s);        // 4
void calc_two_controllers(Session& s); // 5

} // namespace fuelkart
