// SPDX-License-Identifier: GPL-3.0-or-later
#include "methods/run.h"

#include "core/log_readers.h"
#include "core/run_driver.h"
#include "methods/methods.h"

namespace fuelkart {

bool run_calculation(Session& s) {
    if (s.running) {
        return false;
    }
    s.running = true;
    struct Guard {
        Session& s;
        ~Guard() { s.running = false; }
    } guard{s};

    s.run_failed = false;
    clear_log(s);
    log_line(s, program_banner);
    const auto start = s.clock();
    log_line(s, "Начало: " + format_clock(start));
    build_axes(s, true);
    if (s.run_failed) {
        return true;
    }
    switch (s.controls.alg_select) {
    case static_cast<int>(CalcMethod::ecu_trim):
        calc_ecu_trim(s);
        break;
    case static_cast<int>(CalcMethod::two_controllers):
        calc_two_controllers(s);
        break;
    default:
        load_gas_logs(s);
        if (s.run_failed) {
            return true;
        }
        // The controls that feed a run are locked while it runs, so the choice read
        // here is the one the run started with.
        switch (s.controls.alg_select) {
        case static_cast<int>(CalcMethod::avg_inj_time):
            calc_avg_inj_time(s);
            break;
        case static_cast<int>(CalcMethod::avg_map):
            calc_avg_map(s);
            break;
        case static_cast<int>(CalcMethod::approximation):
            calc_approximation(s);
            break;
        case static_cast<int>(CalcMethod::map_table):
            calc_map_table(s);
            break;
        default:
            break;
        }
    }
    if (s.run_failed) {
        return true;
    }
    const auto end = s.clock();
    log_line(s, "Завершение: " + format_clock(end) + " ( " +
                    format_elapsed(end - start + std::chrono::seconds(1)) + " )");
    return true;
}

} // namespace fuelkart
