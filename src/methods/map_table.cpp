// SPDX-License-Identifier: GPL-3.0-or-later
// Method 3: a petrol MAP table by injection time and RPM, then per cell the mean petrol
// time of the petrol and of the gas records at that MAP.
#include "core/run_driver.h"
#include "core/text.h"
#include "methods/cell_windows.h"
#include "methods/evidence.h"
#include "methods/methods.h"
#include "methods/window_log.h"

#include <optional>

namespace fuelkart {

void calc_map_table(Session& s) {
    const AxisSettings& ax = s.axes;
    log_line(s, s.text(FK_TR("methods", "Расчёт по таблице MAP...")));
    log_rpm_window(s);
    log_map_window(s);

    const int cols = ax.rpm_count;
    const int rows = ax.injection_count;
    const PetrolRecords& petrol_set = s.store.petrol_records;
    const GasRecords& gas_set = s.store.gas_records;
    const auto nb = petrol_set.petrol_count;
    const auto ng = gas_set.gas_count;

    s.ui->show_tab(Tab::petrol);
    log_line(s, s.text(FK_TR("methods", "Построение бензиновой карты MAP...")));
    const bool spread = s.evidence.enabled;
    const std::uint32_t least = min_count(s);
    const CellSums<double> table = petrol_map_by_inj_rpm(ax, petrol_set, spread, s.method_threads);
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            cell_progress(s, c * rows + r, 2 * cols * rows);
            const std::size_t k = table.at(c, r);
            if (table.count(k) >= least) {
                s.petrol.set_value(c + 1, r + 1, table.sum(k) / table.count(k), 2,
                                   s.decimal_separator);
            } else {
                s.petrol.set_missing(c + 1, r + 1, missing_state(table.count(k), least));
            }
        }
    }

    s.ui->show_tab(Tab::correction);
    log_line(s, s.text(FK_TR("methods", "Рассчёт краты изменений...")));
    // The petrol MAP as the petrol map shows it, rounded to two decimals; "-" and 0,00 read as 0
    // and leave the cell out.
    std::vector<double> centre(table.size());
    const MapWindows windows(
        ax,
        [&](int c, int r) -> std::optional<double> {
            const double m = s.petrol.number(c + 1, r + 1).value;
            centre[table.at(c, r)] = m;
            return m != 0 ? std::optional<double>(m) : std::nullopt;
        },
        s.method_threads);
    CellSums<double> petrol(cols, rows), gas(cols, rows);
    const auto all = [](std::size_t) { return true; };
    accumulate_by_map_rpm(
        ax, windows, std::span(petrol_set.rpm).first(nb), std::span(petrol_set.map).first(nb),
        petrol, all, [&](double& sum, std::size_t i) { sum += petrol_set.petrol_inj[i]; },
        NoSpread{}, s.method_threads);
    accumulate_by_map_rpm(
        ax, windows, std::span(gas_set.rpm).first(ng), std::span(gas_set.map).first(ng),
        gas.keep_spread(spread), all,
        [&](double& sum, std::size_t i) { sum += gas_set.petrol_inj[i]; },
        [&](std::size_t i) { return static_cast<double>(gas_set.petrol_inj[i]); },
        s.method_threads);
    if (spread) {
        s.evidence.min_count = least;
        record_pass(table, s.evidence.petrol_n, s.evidence.petrol_sd);
        record_pass(gas, s.evidence.gas_n, s.evidence.gas_sd);
        // The petrol records at the cell's MAP, which the correction also rests on.
        record_counts(petrol, s.evidence.petrol_map_n);
    }
    // The petrol time at the cell's MAP needs as many records as the cell's MAP did.
    const auto mean = [&](const CellSums<double>& sums, std::size_t k) {
        return sums.count(k) != 0 && sums.count(k) >= least ? sums.sum(k) / sums.count(k) : 0;
    };

    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            cell_progress(s, (cols + c) * rows + r, 2 * cols * rows);
            const std::size_t k = petrol.at(c, r);
            if (centre[k] == 0) {
                // Without a petrol MAP; the gas cell stays not computed.
                const CellState petrol_state = s.petrol.number(c + 1, r + 1).state;
                s.correction.set_missing(c + 1, r + 1,
                                         petrol_state == CellState::value ? CellState::no_samples
                                                                          : petrol_state);
                continue;
            }
            const double p = mean(petrol, k);
            const double g = mean(gas, k);
            const char sep = s.decimal_separator;
            if (p > 0 && g > 0) {
                s.gas.set_value(c + 1, r + 1, g, 2, sep);
                s.correction.set_value(c + 1, r + 1, (g - p) / p * 100, 2, sep);
            } else {
                const CellState why = p > 0 ? missing_state(gas.count(k), least)
                                            : missing_state(petrol.count(k), least);
                s.gas.set_missing(c + 1, r + 1, why);
                s.correction.set_missing(c + 1, r + 1, why);
            }
        }
    }
    finish_evidence(s);
}

} // namespace fuelkart
