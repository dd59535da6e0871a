// SPDX-License-Identifier: GPL-3.0-or-later
// Method 1: per cell, the mean MAP of the petrol records and of the gas records whose
// commanded petrol time and RPM lie in the cell's windows; the correction compares the
// two pressures against the gas mean.
#include "core/run_driver.h"
#include "methods/cell_windows.h"
#include "methods/evidence.h"
#include "methods/methods.h"
#include "methods/window_log.h"

namespace fuelkart {

void calc_avg_map(Session& s) {
    const AxisSettings& ax = s.axes;
    log_line(s, s.text(FK_TR("methods", "Расчёт по средним значениям МАР...")));
    log_inj_window(s);
    log_rpm_window(s);
    s.ui->show_tab(Tab::correction);

    const int cols = ax.rpm_count;
    const int rows = ax.injection_count;
    const PetrolRecords& petrol_set = s.store.petrol_records;
    const GasRecords& gas_set = s.store.gas_records;

    const bool spread = s.evidence.enabled;
    const std::uint32_t least = min_count(s);
    const CellSums<double> petrol = petrol_map_by_inj_rpm(ax, petrol_set, spread, s.method_threads);
    // The gas records are selected by the petrol time the ECU commanded on gas.
    CellSums<double> gas(cols, rows);
    accumulate_by_inj_rpm(
        ax, std::span(gas_set.rpm).first(gas_set.gas_count),
        std::span(gas_set.petrol_inj).first(gas_set.gas_count), gas.keep_spread(spread),
        [&](double& sum, std::size_t i) { sum += gas_set.map[i]; },
        [&](std::size_t i) { return static_cast<double>(gas_set.map[i]); }, s.method_threads);
    if (spread) {
        s.evidence.min_count = least;
        s.evidence.gas_needs_petrol = false;
        record_pass(petrol, s.evidence.petrol_n, s.evidence.petrol_sd);
        record_pass(gas, s.evidence.gas_n, s.evidence.gas_sd);
    }

    // A pass with fewer records than the minimum counts as having none.
    const auto enough = [&](const CellSums<double>& sums, std::size_t k) {
        return sums.count(k) != 0 && sums.count(k) >= least;
    };
    const char sep = s.decimal_separator;
    const auto put_mean = [&](ResultTable& t, const CellSums<double>& sums, int c, int r) {
        const std::size_t k = sums.at(c, r);
        if (enough(sums, k)) {
            t.set_value(c + 1, r + 1, sums.sum(k) / sums.count(k), 3, sep);
        } else {
            t.set_missing(c + 1, r + 1, missing_state(sums.count(k), least));
        }
    };
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            cell_progress(s, c * rows + r, cols * rows);
            const std::size_t k = petrol.at(c, r);
            const double p = enough(petrol, k) ? petrol.sum(k) / petrol.count(k) : 0;
            const double q = enough(gas, k) ? gas.sum(k) / gas.count(k) : 0;
            put_mean(s.petrol, petrol, c, r);
            put_mean(s.gas, gas, c, r);
            const double correction = p != 0 && q != 0 ? (p - q) / q * 100 : 0;
            if (correction != 0) {
                s.correction.set_value(c + 1, r + 1, correction, 2, sep);
            } else {
                s.correction.set_missing(c + 1, r + 1,
                                         p == 0 ? missing_state(petrol.count(k), least)
                                                : missing_state(gas.count(k), least));
            }
        }
    }
    finish_evidence(s);
}

} // namespace fuelkart
