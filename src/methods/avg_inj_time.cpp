// SPDX-License-Identifier: GPL-3.0-or-later
// Method 0: per cell, the mean MAP at which the ECU commanded the cell's injection time
// on petrol; then the mean petrol time the ECU commanded on gas at that MAP.
#include "core/run_driver.h"
#include "methods/cell_windows.h"
#include "methods/evidence.h"
#include "methods/methods.h"
#include "methods/window_log.h"

#include <cmath>
#include <optional>

namespace fuelkart {

// Chains two passes over the logs: the petrol records give each cell a mean MAP, and that mean,
// rounded, becomes the centre of the window that picks the cell's gas records. The petrol sums
// must therefore be complete before the windows are built. A last loop turns both sets of sums
// into the petrol, gas and correction tables, where a cell short of records is marked missing with
// its reason.
void calc_avg_inj_time(Session& s) {
    const AxisSettings& ax = s.axes;
    log_line(s, s.text(FK_TR("methods", "Расчёт по оригинальному макросу...")));
    log_inj_window(s);
    log_rpm_window(s);
    log_map_window(s);
    s.ui->show_tab(Tab::correction);

    const int cols = ax.rpm_count;
    const int rows = ax.injection_count;
    const PetrolRecords& petrol_set = s.store.petrol_records;
    const GasRecords& gas_set = s.store.gas_records;

    const bool spread = s.evidence.enabled;
    const std::uint32_t least = min_count(s);
    const CellSums<double> petrol = petrol_map_by_inj_rpm(ax, petrol_set, spread, s.method_threads);

    // The gas pass of a cell looks at MAP around the cell's petrol mean rounded to two
    // decimals; a cell without (enough) petrol records has no gas pass.
    const MapWindows windows(
        ax,
        [&](int c, int r) -> std::optional<double> {
            const std::size_t k = petrol.at(c, r);
            if (petrol.count(k) < least) {
                return std::nullopt;
            }
            // For example, a sum of 148.14 over 4 records is a mean of 37.035, which centres the
            // gas window near 37.04 or 37.03, whichever the rounding gives.
            return std::nearbyint(petrol.sum(k) / petrol.count(k) * 100) / 100;
        },
        s.method_threads);
    CellSums<double> gas(cols, rows);
    // Records without a positive petrol time are left out of the count as well as the sum, so they
    // do not drag the mean down.
    accumulate_by_map_rpm(
        ax, windows, std::span(gas_set.rpm).first(gas_set.gas_count),
        std::span(gas_set.map).first(gas_set.gas_count), gas.keep_spread(spread),
        [&](std::size_t i) { return gas_set.petrol_inj[i] > 0; },
        [&](double& sum, std::size_t i) { sum += gas_set.petrol_inj[i]; },
        [&](std::size_t i) { return static_cast<double>(gas_set.petrol_inj[i]); },
        s.method_threads);
    if (spread) {
        s.evidence.min_count = least;
        record_pass(petrol, s.evidence.petrol_n, s.evidence.petrol_sd);
        record_pass(gas, s.evidence.gas_n, s.evidence.gas_sd);
        // gas_method_locals rounds these means to two decimals again to rebuild the gas windows,
        // so its rounding and the one above must stay alike.
        record_means(petrol, s.evidence.petrol_map_mean);
    }

    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            cell_progress(s, c * rows + r, cols * rows);
            // The same index is used for the gas sums below, so both grids must share one layout.
            const std::size_t k = petrol.at(c, r);
            const double t = ax.injection_points[static_cast<std::size_t>(r)];
            const char sep = s.decimal_separator;
            if (petrol.count(k) < least) {
                const CellState why = missing_state(petrol.count(k), least);
                // Without a petrol mean there is no MAP to look up on gas, so the petrol shortage
                // is the reason given in all three tables.
                s.petrol.set_missing(c + 1, r + 1, why);
                s.gas.set_missing(c + 1, r + 1, why);
                s.correction.set_missing(c + 1, r + 1, why);
                continue;
            }
            s.petrol.set_value(c + 1, r + 1, petrol.sum(k) / petrol.count(k), 3, sep);
            if (gas.count(k) < least) {
                const CellState why = missing_state(gas.count(k), least);
                s.gas.set_missing(c + 1, r + 1, why);
                s.correction.set_missing(c + 1, r + 1, why);
                continue;
            }
            const double g = gas.sum(k) / gas.count(k);
            s.gas.set_value(c + 1, r + 1, g, 3, sep);
            // The deviation is relative to the row's injection time: 4.4 on gas against a point of
            // 4.0 gives +10.
            s.correction.set_value(c + 1, r + 1, (g - t) / t * 100, 2, sep);
        }
    }
    finish_evidence(s);
}

} // namespace fuelkart
