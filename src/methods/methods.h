// SPDX-License-Identifier: GPL-3.0-or-later
// The six calculation methods, in the order of CalcMethod (core/method_facts.h); the run
// (methods/run.cpp) pairs each with its item.
#pragma once

#include "core/session.h"

namespace fuelkart {

void calc_avg_inj_time(Session& s);
void calc_avg_map(Session& s);
void calc_approximation(Session& s);
void calc_map_table(Session& s);
void calc_ecu_trim(Session& s);
void calc_two_controllers(Session& s);

} // namespace fuelkart
