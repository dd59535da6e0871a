// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/run_driver.h"
#include "oracle/literal_methods.h"

#include <cmath>

namespace fuelkart::oracle {

// Fills the three grids by plain averaging, cell by cell. The petrol records near the cell's
// injection time and RPM give a mean MAP; the gas records near that MAP, in the same RPM window,
// give a mean injection time, and its distance from the cell's own time is the correction in
// percent. A step without records leaves a dash, which carries through to the correction.
void literal_avg_inj_time(Session& s) {
    literal_avg_inj_time_counted(s, nullptr);
}

void literal_avg_inj_time_counted(Session& s, LiteralCounts* counts) {
    const AxisSettings& ax = s.axes;
    log_line(s, "Расчёт по оригинальному макросу...");
    log_line(s, "Дельта впрыска: +" + s.fixed(ax.dp_vprysk, 3) + " -" + s.fixed(ax.dm_vprysk, 3));
    log_line(s, "Дельта оборотов: +" + std::to_string(ax.dp_oboroty) + " -" +
                    std::to_string(ax.dm_oboroty));
    log_line(s, "Дельта MAP: +" + s.fixed(ax.dp_map, 3) + " -" + s.fixed(ax.dm_map, 3));
    s.ui->show_tab(Tab::kmap);
    const auto& benz = s.store.benz_records;
    const auto& gaz = s.store.gaz_records;
    if (counts != nullptr) {
        const auto cells = static_cast<std::size_t>(ax.oboroty_count * ax.vprysk_count);
        // Sized and zeroed afresh, so counts from an earlier run do not remain.
        counts->nb.assign(cells, 0);
        counts->ng.assign(cells, 0);
    }
    for (int c = 0; c < ax.oboroty_count; ++c) {
        for (int r = 0; r < ax.vprysk_count; ++r) {
            s.ui->process_events();
            const float t = ax.vprysk_points[static_cast<std::size_t>(r)];
            const std::int64_t rpm_point = ax.oboroty_points[static_cast<std::size_t>(c)];
            const std::int64_t rpm_lo = rpm_point - ax.dm_oboroty;
            const std::int64_t rpm_hi = rpm_point + ax.dp_oboroty;
            double sum = 0;
            std::uint32_t nb = 0;
            for (std::uint32_t i = 0; i < benz.benz_count; ++i) {
                const double x = benz.benz_inj[i];
                // Both ends belong to the window: t = 4 with 0.25 below and 0.5 above takes 3.75
                // to 4.5.
                if (static_cast<double>(t) - ax.dm_vprysk <= x &&
                    x <= static_cast<double>(t) + ax.dp_vprysk && rpm_lo <= benz.rpm[i] &&
                    benz.rpm[i] <= rpm_hi) {
                    sum += benz.map[i];
                    ++nb;
                }
            }
            const double p = nb ? sum / nb : 0;
            s.g_benz.set_cell(c + 1, r + 1, nb ? s.fixed(p, 3) : "-");
            // The gas window is centred on the MAP rounded to two decimals, while the cell shows
            // three: a mean of 0.457 is shown as such but searched around 0.46.
            const double p2 = std::nearbyint(p * 100) / 100;
            double gsum = 0;
            std::uint32_t ng = 0;
            // Without petrol records p2 is 0, and a search would average gas records around a MAP
            // nobody measured.
            const bool gas_pass = s.g_benz.cell(c + 1, r + 1) != "-";
            if (gas_pass) {
                for (std::uint32_t i = 0; i < gaz.gaz_count; ++i) {
                    const double m = gaz.map[i];
                    // The extra 0.001 keeps readings on the window's edge from being lost to
                    // binary rounding. Zero injection times are left out, as they would pull the
                    // mean down: 4, 0 and 6 average 5.
                    if (p2 - ax.dm_map - 0.001 <= m && m <= p2 + ax.dp_map + 0.001 &&
                        rpm_lo <= gaz.rpm[i] && gaz.rpm[i] <= rpm_hi && gaz.benz_inj[i] > 0) {
                        gsum += gaz.benz_inj[i];
                        ++ng;
                    }
                }
            }
            if (counts != nullptr) {
                // Counts lie column after column: with 10 injection points, c = 2 and r = 3 give
                // 23.
                const auto k = static_cast<std::size_t>(c * ax.vprysk_count + r);
                counts->nb[k] = nb;
                counts->ng[k] = ng;
            }
            const double g = ng ? gsum / ng : 0;
            s.g_gaz.set_cell(c + 1, r + 1, ng ? s.fixed(g, 3) : "-");
            const double k = (g - t) / t * 100;
            // With no gas records g is 0 and k comes to -100; the dash keeps that figure out of
            // the grid.
            const bool dash =
                s.g_benz.cell(c + 1, r + 1) == "-" || s.g_gaz.cell(c + 1, r + 1) == "-";
            s.g_kor.set_cell(c + 1, r + 1, dash ? "-" : s.fixed(k, 2));
        }
    }
}

} // namespace fuelkart::oracle
