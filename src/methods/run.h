// SPDX-License-Identifier: GPL-3.0-or-later
// One whole calculation run: it sits above the methods it dispatches to, so the core's
// run facilities (log, errors, axes, readers) never depend on a method.
#pragma once

#include "core/session.h"

namespace fuelkart {

// The function that computes a method into the session's tables (its facts are in
// core/method_facts.h).
using MethodFunction = void (*)(Session&);
MethodFunction method_function(CalcMethod m);

// The body of start_run. Refuses to start (returns false) while another run is in
// progress. A run that cannot get the memory it needs fails as any run does, with an
// error that names the log it was reading.
bool run_calculation(Session& s);

} // namespace fuelkart
