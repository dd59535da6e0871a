// SPDX-License-Identifier: GPL-3.0-or-later
// The log lines in which the methods state the windows they use.
#pragma once

#include "core/run_driver.h"

#include <string>

namespace fuelkart {

inline void log_inj_window(Session& s) {
    log_line(s, "Дельта впрыска: +" + s.fixed(s.axes.dp_vprysk, 3) + " -" +
                    s.fixed(s.axes.dm_vprysk, 3));
}
inline void log_rpm_window(Session& s) {
    log_line(s, "Дельта оборотов: +" + std::to_string(s.axes.dp_oboroty) + " -" +
                    std::to_string(s.axes.dm_oboroty));
}
inline void log_map_window(Session& s) {
    log_line(s, "Дельта MAP: +" + s.fixed(s.axes.dp_map, 3) + " -" + s.fixed(s.axes.dm_map, 3));
}

} // namespace fuelkart
