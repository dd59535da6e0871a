// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/run_driver.h"
#include "oracle/literal_methods.h"

#include <cmath>

namespace fuelkart::oracle {

// Averages raw records per cell: first the petrol map values inside the injection and RPM windows,
// then the petrol injection times of gas records whose map lies near that average. The correction
// is the gas average's deviation from the cell's injection point in percent. Each cell finishes
// its petrol step before its gas step, since the gas window is built from the petrol average. This
// entry passes null, which skips the record counts.
void literal_avg_inj_time(Session& s) {
    literal_avg_inj_time_counted(s, nullptr);
}

void literal_avg_inj_time_counted(Session& s, LiteralCounts* counts) {
    const AxisSettings& ax = s.axes;
    log_line(s, "Расчёт по оригинальному макросу...");
    log_line(s, "Дельта впрыска: +" + s.fixed(ax.injection_plus, 3) + " -" +
                    s.fixed(ax.injection_minus, 3));
    log_line(s, "Дельта оборотов: +" + std::to_string(ax.rpm_plus) + " -" +
                    std::to_string(ax.rpm_minus));
    log_line(s, "Дельта MAP: +" + s.fixed(ax.map_plus, 3) + " -" + s.fixed(ax.map_minus, 3));
    s.ui->show_tab(Tab::correction);
    const auto& petrol = s.store.petrol_records;
    const auto& gas = s.store.gas_records;
    if (counts != nullptr) {
        // Sized afresh for the current axes, so counts of an earlier run can't remain.
        const auto cells = static_cast<std::size_t>(ax.rpm_count * ax.injection_count);
        counts->nb.assign(cells, 0);
        counts->ng.assign(cells, 0);
    }
    for (int c = 0; c < ax.rpm_count; ++c) {
        for (int r = 0; r < ax.injection_count; ++r) {
            s.ui->process_events();
            const float t = ax.injection_points[static_cast<std::size_t>(r)];
            const std::int64_t rpm_point = ax.rpm_points[static_cast<std::size_t>(c)];
            const std::int64_t rpm_lo = rpm_point - ax.rpm_minus;
            const std::int64_t rpm_hi = rpm_point + ax.rpm_plus;
            double sum = 0;
            std::uint32_t nb = 0;
            for (std::uint32_t i = 0; i < petrol.petrol_count; ++i) {
                const double x = petrol.petrol_inj[i];
                if (static_cast<double>(t) - ax.injection_minus <= x &&
                    x <= static_cast<double>(t) + ax.injection_plus && rpm_lo <= petrol.rpm[i] &&
                    petrol.rpm[i] <= rpm_hi) {
                    sum += petrol.map[i];
                    ++nb;
                }
            }
            const double p = nb ? sum / nb : 0;
            s.petrol.set_cell(c + 1, r + 1, nb ? s.fixed(p, 3) : "-");
            // The window centre has two decimals while the cell shows three: an average of 0.4567
            // gives 0.457 in the cell and 0.46 here.
            const double p2 = std::nearbyint(p * 100) / 100;
            double gsum = 0;
            std::uint32_t ng = 0;
            const bool gas_pass = s.petrol.cell(c + 1, r + 1) != "-";
            if (gas_pass) {
                for (std::uint32_t i = 0; i < gas.gas_count; ++i) {
                    const double m = gas.map[i];
                    // The extra 0.001 keeps floating-point rounding from dropping records on the
                    // window's edge: with p2 at 0.46 and a minus delta of 0.02 the lower bound is
                    // 0.439.
                    if (p2 - ax.map_minus - 0.001 <= m && m <= p2 + ax.map_plus + 0.001 &&
                        rpm_lo <= gas.rpm[i] && gas.rpm[i] <= rpm_hi && gas.petrol_inj[i] > 0) {
                        gsum += gas.petrol_inj[i];
                        ++ng;
                    }
                }
            }
            if (counts != nullptr) {
                // With 10 injection points, column 2 and row 3 give index 23.
                const auto k = static_cast<std::size_t>(c * ax.injection_count + r);
                counts->nb[k] = nb;
                counts->ng[k] = ng;
            }
            const double g = ng ? gsum / ng : 0;
            s.gas.set_cell(c + 1, r + 1, ng ? s.fixed(g, 3) : "-");
            // With no gas records g is 0 and k would read -100; the dash test below keeps that out
            // of the table.
            const double k = (g - t) / t * 100;
            const bool dash = s.petrol.cell(c + 1, r + 1) == "-" || s.gas.cell(c + 1, r + 1) == "-";
            s.correction.set_cell(c + 1, r + 1, dash ? "-" : s.fixed(k, 2));
        }
    }
}

} // namespace fuelkart::oracle
