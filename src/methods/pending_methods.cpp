// SPDX-License-Identifier: GPL-3.0-or-later
// Methods that are dispatched but not built yet: a run with them writes no method lines.
#include "core/log_readers.h"
#include "methods/methods.h"

namespace fuelkart {

void calc_ecu_trim(Session&) {}
void calc_two_controllers(Session&) {}
void detect_log_file(Session&, const std::string&) {}

} // namespace fuelkart
