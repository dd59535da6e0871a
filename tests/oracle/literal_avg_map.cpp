// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/run_driver.h"
#include "oracle/literal_methods.h"

namespace fuelkart::oracle {

// Puts the mean MAP of the petrol records and of the gas records into g_benz and g_gaz for each
// rpm and injection cell, then their percentage gap into g_kor. Both passes use the same window
// around the cell's axis points, and the gap is taken from the unrounded means, not from the cell
// texts.
void literal_avg_map(Session& s) {
    const AxisSettings& ax = s.axes;
    log_line(s, "Расчёт по средним значениям МАР...");
    log_line(s, "Дельта впрыска: +" + s.fixed(ax.dp_vprysk, 3) + " -" + s.fixed(ax.dm_vprysk, 3));
    log_line(s, "Дельта оборотов: +" + std::to_string(ax.dp_oboroty) + " -" +
                    std::to_string(ax.dm_oboroty));
    s.ui->show_tab(Tab::kmap);
    const auto& benz = s.store.benz_records;
    const auto& gaz = s.store.gaz_records;
    for (int c = 0; c < ax.oboroty_count; ++c) {
        for (int r = 0; r < ax.vprysk_count; ++r) {
            s.ui->process_events();
            const double t = ax.vprysk_points[static_cast<std::size_t>(r)];
            const std::int64_t rpm_point = ax.oboroty_points[static_cast<std::size_t>(c)];
            const std::int64_t lo = rpm_point - ax.dm_oboroty;
            const std::int64_t hi = rpm_point + ax.dp_oboroty;
            double sum = 0;
            std::int32_t nb = 0;
            for (std::uint32_t i = 0; i < benz.benz_count; ++i) {
                const double x = benz.benz_inj[i];
                // Both ends of the window are inclusive and the tolerance may differ per side, so
                // a record counts in several cells when neighbouring windows overlap.
                if (t - ax.dm_vprysk <= x && x <= t + ax.dp_vprysk && lo <= benz.rpm[i] &&
                    benz.rpm[i] <= hi) {
                    sum += benz.map[i];
                    ++nb;
                }
            }
            const double p = nb ? sum / nb : 0;
            s.g_benz.set_cell(c + 1, r + 1, nb ? s.fixed(p, 3) : "-");
            double gsum = 0;
            std::int32_t ng = 0;
            for (std::uint32_t i = 0; i < gaz.gaz_count; ++i) {
                const double x = gaz.benz_inj[i];
                if (t - ax.dm_vprysk <= x && x <= t + ax.dp_vprysk && lo <= gaz.rpm[i] &&
                    gaz.rpm[i] <= hi) {
                    gsum += gaz.map[i];
                    ++ng;
                }
            }
            const double q = ng ? gsum / ng : 0;
            s.g_gaz.set_cell(c + 1, r + 1, ng ? s.fixed(q, 3) : "-");
            // The gas mean is the base: 0.5 on petrol against 0.4 on gas gives 25. A zero mean
            // skips the division, and equal means also end as a dash.
            const double k = p != 0 && q != 0 ? (p - q) / q * 100 : 0;
            s.g_kor.set_cell(c + 1, r + 1, k != 0 ? s.fixed(k, 2) : "-");
        }
    }
}

} // namespace fuelkart::oracle
