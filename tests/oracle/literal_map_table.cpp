// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/run_driver.h"
#include "core/text.h"
#include "oracle/literal_methods.h"

namespace fuelkart::oracle {

// Builds a petrol map first, averaging map values per injection and RPM cell, then looks each
// cell's value up in both record sets. For that value it averages the petrol injection times of
// the petrol records and of the gas records, and the correction is the gas average's deviation
// from the petrol one in percent. The second pass reads the finished petrol cells, so it must come
// last.
void literal_map_table(Session& s) {
    const AxisSettings& ax = s.axes;
    log_line(s, "Расчёт по таблице MAP...");
    log_line(s, "Дельта оборотов: +" + std::to_string(ax.rpm_plus) + " -" +
                    std::to_string(ax.rpm_minus));
    log_line(s, "Дельта MAP: +" + s.fixed(ax.map_plus, 3) + " -" + s.fixed(ax.map_minus, 3));
    const auto& petrol = s.store.petrol_records;
    const auto& gas = s.store.gas_records;

    s.ui->show_tab(Tab::petrol);
    log_line(s, "Построение бензиновой карты MAP...");
    for (int i = 0; i < ax.rpm_count; ++i) {
        for (int j = 0; j < ax.injection_count; ++j) {
            s.ui->process_events();
            const double t = ax.injection_points[static_cast<std::size_t>(j)];
            const std::int64_t o = ax.rpm_points[static_cast<std::size_t>(i)];
            std::int32_t count = 0;
            double sum = 0;
            for (std::uint32_t r = 0; r < petrol.petrol_count; ++r) {
                const double x = petrol.petrol_inj[r];
                if (t - ax.injection_minus <= x && x <= t + ax.injection_plus &&
                    o - ax.rpm_minus <= petrol.rpm[r] && petrol.rpm[r] <= o + ax.rpm_plus) {
                    ++count;
                    sum += petrol.map[r];
                }
            }
            s.petrol.set_cell(i + 1, j + 1, count > 0 ? s.fixed(sum / count, 2) : "-");
        }
    }

    s.ui->show_tab(Tab::correction);
    log_line(s, "Рассчёт краты изменений...");
    for (int i = 0; i < ax.rpm_count; ++i) {
        for (int j = 0; j < ax.injection_count; ++j) {
            s.ui->process_events();
            // Works from the cell as rounded to two decimals; a value of 0 leaves nothing to look
            // up.
            const double m = parse_float(s.petrol.cell(i + 1, j + 1));
            if (m == 0) {
                s.correction.set_cell(i + 1, j + 1, "-");
                continue;
            }
            const std::int64_t o = ax.rpm_points[static_cast<std::size_t>(i)];
            // The deltas are widened by 0.001 so that rounding can't drop records on the edge: m
            // of 0.45 with both deltas at 0.02 gives 0.429 to 0.471.
            const double lo = m - ax.map_minus - 0.001;
            const double hi = m + ax.map_plus + 0.001;
            std::int32_t nb = 0, ng = 0;
            double sb = 0, sg = 0;
            for (std::uint32_t r = 0; r < petrol.petrol_count; ++r) {
                // Injection time isn't restricted here: a record in this RPM window with a
                // matching map value counts wherever it lies on the injection axis.
                if (lo <= petrol.map[r] && petrol.map[r] <= hi &&
                    o - ax.rpm_minus <= petrol.rpm[r] && petrol.rpm[r] <= o + ax.rpm_plus) {
                    ++nb;
                    sb += petrol.petrol_inj[r];
                }
            }
            for (std::uint32_t r = 0; r < gas.gas_count; ++r) {
                if (lo <= gas.map[r] && gas.map[r] <= hi && o - ax.rpm_minus <= gas.rpm[r] &&
                    gas.rpm[r] <= o + ax.rpm_plus) {
                    ++ng;
                    sg += gas.petrol_inj[r];
                }
            }
            const double p = nb > 0 ? sb / nb : 0;
            const double g = ng > 0 ? sg / ng : 0;
            if (p > 0 && g > 0) {
                s.gas.set_cell(i + 1, j + 1, s.fixed(g, 2));
                // The base is the measured petrol average, not the axis point: g of 5.5 and p of
                // 5.0 give 10.00.
                s.correction.set_cell(i + 1, j + 1, s.fixed((g - p) / p * 100, 2));
            } else {
                s.correction.set_cell(i + 1, j + 1, "-");
                s.gas.set_cell(i + 1, j + 1, "-");
            }
        }
    }
}

} // namespace fuelkart::oracle
