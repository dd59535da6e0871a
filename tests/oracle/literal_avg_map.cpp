// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/run_driver.h"
#include "oracle/literal_methods.h"

namespace fuelkart::oracle {

// Compares the average map values of petrol and gas records that fall into the same cell by
// injection time and RPM. Both scans use the same windows, so the two averages describe the same
// operating point. The correction is the petrol average's deviation from the gas average in
// percent, and a cell that lacks records in either set gets a dash there.
void literal_avg_map(Session& s) {
    const AxisSettings& ax = s.axes;
    log_line(s, "Расчёт по средним значениям МАР...");
    log_line(s, "Дельта впрыска: +" + s.fixed(ax.injection_plus, 3) + " -" +
                    s.fixed(ax.injection_minus, 3));
    log_line(s, "Дельта оборотов: +" + std::to_string(ax.rpm_plus) + " -" +
                    std::to_string(ax.rpm_minus));
    s.ui->show_tab(Tab::correction);
    const auto& petrol = s.store.petrol_records;
    const auto& gas = s.store.gas_records;
    for (int c = 0; c < ax.rpm_count; ++c) {
        for (int r = 0; r < ax.injection_count; ++r) {
            s.ui->process_events();
            const double t = ax.injection_points[static_cast<std::size_t>(r)];
            const std::int64_t rpm_point = ax.rpm_points[static_cast<std::size_t>(c)];
            const std::int64_t lo = rpm_point - ax.rpm_minus;
            const std::int64_t hi = rpm_point + ax.rpm_plus;
            double sum = 0;
            std::int32_t nb = 0;
            for (std::uint32_t i = 0; i < petrol.petrol_count; ++i) {
                const double x = petrol.petrol_inj[i];
                // Bounds are inclusive, so with deltas wider than half the point spacing one
                // record counts in neighbouring cells too.
                if (t - ax.injection_minus <= x && x <= t + ax.injection_plus &&
                    lo <= petrol.rpm[i] && petrol.rpm[i] <= hi) {
                    sum += petrol.map[i];
                    ++nb;
                }
            }
            const double p = nb ? sum / nb : 0;
            s.petrol.set_cell(c + 1, r + 1, nb ? s.fixed(p, 3) : "-");
            double gsum = 0;
            std::int32_t ng = 0;
            for (std::uint32_t i = 0; i < gas.gas_count; ++i) {
                const double x = gas.petrol_inj[i];
                if (t - ax.injection_minus <= x && x <= t + ax.injection_plus && lo <= gas.rpm[i] &&
                    gas.rpm[i] <= hi) {
                    gsum += gas.map[i];
                    ++ng;
                }
            }
            const double q = ng ? gsum / ng : 0;
            s.gas.set_cell(c + 1, r + 1, ng ? s.fixed(q, 3) : "-");
            // The gas average is the base: p of 0.50 and q of 0.40 give 25.00. The test avoids a
            // division by zero when q is 0 and a false -100 when p is 0.
            const double k = p != 0 && q != 0 ? (p - q) / q * 100 : 0;
            // Equal averages also give k of 0 and so a dash, not 0.00.
            s.correction.set_cell(c + 1, r + 1, k != 0 ? s.fixed(k, 2) : "-");
        }
    }
}

} // namespace fuelkart::oracle
