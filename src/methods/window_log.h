// SPDX-License-Identifier: GPL-3.0-or-later
// The log lines in which the methods state the windows they use.
#pragma once

#include "core/run_driver.h"

#include <string>

namespace fuelkart {

inline void log_inj_window(Session& s) {
    log_line(s, s.text(FK_TR("methods", "Дельта впрыска: +")) + s.fixed(s.axes.injection_plus, 3) +
                    " -" + s.fixed(s.axes.injection_minus, 3));
}
inline void log_rpm_window(Session& s) {
    log_line(s, s.text(FK_TR("methods", "Дельта оборотов: +")) + std::to_string(s.axes.rpm_plus) +
                    " -" + std::to_string(s.axes.rpm_minus));
}
inline void log_map_window(Session& s) {
    log_line(s, s.text(FK_TR("methods", "Дельта MAP: +")) + s.fixed(s.axes.map_plus, 3) + " -" +
                    s.fixed(s.axes.map_minus, 3));
}

} // namespace fuelkart
