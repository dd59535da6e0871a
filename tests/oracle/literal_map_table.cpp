// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/run_driver.h"
#include "core/text.h"
#include "oracle/literal_methods.h"

namespace fuelkart::oracle {

// Compares injection on petrol and on gas at equal MAP. The first pass fills g_benz with the mean
// petrol MAP for each rpm and injection cell. The second reads that cell back, gathers the petrol
// and gas records whose MAP is near it and whose rpm is near the column's point, and writes the
// mean gas injection to g_gaz and its percentage change to g_kor. A cell of g_benz must therefore
// be written before the second pass reaches it.
void literal_map_table(Session& s) {
    const AxisSettings& ax = s.axes;
    log_line(s, "Расчёт по таблице MAP...");
    log_line(s, "Дельта оборотов: +" + std::to_string(ax.dp_oboroty) + " -" +
                    std::to_string(ax.dm_oboroty));
    log_line(s, "Дельта MAP: +" + s.fixed(ax.dp_map, 3) + " -" + s.fixed(ax.dm_map, 3));
    const auto& benz = s.store.benz_records;
    const auto& gaz = s.store.gaz_records;

    s.ui->show_tab(Tab::benzmap);
    log_line(s, "Построение бензиновой карты MAP...");
    for (int i = 0; i < ax.oboroty_count; ++i) {
        for (int j = 0; j < ax.vprysk_count; ++j) {
            s.ui->process_events();
            const double t = ax.vprysk_points[static_cast<std::size_t>(j)];
            const std::int64_t o = ax.oboroty_points[static_cast<std::size_t>(i)];
            std::int32_t count = 0;
            double sum = 0;
            for (std::uint32_t r = 0; r < benz.benz_count; ++r) {
                const double x = benz.benz_inj[r];
                if (t - ax.dm_vprysk <= x && x <= t + ax.dp_vprysk &&
                    o - ax.dm_oboroty <= benz.rpm[r] && benz.rpm[r] <= o + ax.dp_oboroty) {
                    ++count;
                    sum += benz.map[r];
                }
            }
            s.g_benz.set_cell(i + 1, j + 1, count > 0 ? s.fixed(sum / count, 2) : "-");
        }
    }

    s.ui->show_tab(Tab::kmap);
    log_line(s, "Рассчёт краты изменений...");
    for (int i = 0; i < ax.oboroty_count; ++i) {
        for (int j = 0; j < ax.vprysk_count; ++j) {
            s.ui->process_events();
            // The value comes from the cell text, so it is rounded to two decimals: a mean of
            // 0.437 is used as 0.44. A dash has to parse as 0 here to mark a cell without petrol
            // records.
            const double m = parse_float(s.g_benz.cell(i + 1, j + 1));
            if (m == 0) {
                s.g_kor.set_cell(i + 1, j + 1, "-");
                continue;
            }
            const std::int64_t o = ax.oboroty_points[static_cast<std::size_t>(i)];
            // The extra 0.001 on each side keeps values on the tolerance edge from being lost to
            // rounding; m = 0.44 with dm_map = 0.02 gives a lower limit of 0.419.
            const double lo = m - ax.dm_map - 0.001;
            const double hi = m + ax.dp_map + 0.001;
            std::int32_t nb = 0, ng = 0;
            double sb = 0, sg = 0;
            for (std::uint32_t r = 0; r < benz.benz_count; ++r) {
                if (lo <= benz.map[r] && benz.map[r] <= hi && o - ax.dm_oboroty <= benz.rpm[r] &&
                    benz.rpm[r] <= o + ax.dp_oboroty) {
                    ++nb;
                    sb += benz.benz_inj[r];
                }
            }
            for (std::uint32_t r = 0; r < gaz.gaz_count; ++r) {
                if (lo <= gaz.map[r] && gaz.map[r] <= hi && o - ax.dm_oboroty <= gaz.rpm[r] &&
                    gaz.rpm[r] <= o + ax.dp_oboroty) {
                    ++ng;
                    sg += gaz.benz_inj[r];
                }
            }
            const double p = nb > 0 ? sb / nb : 0;
            const double g = ng > 0 ? sg / ng : 0;
            if (p > 0 && g > 0) {
                s.g_gaz.set_cell(i + 1, j + 1, s.fixed(g, 2));
                // Petrol is the base here: p = 4 and g = 5 give 25, so a positive figure means a
                // larger benz_inj on gas.
                s.g_kor.set_cell(i + 1, j + 1, s.fixed((g - p) / p * 100, 2));
            } else {
                s.g_kor.set_cell(i + 1, j + 1, "-");
                s.g_gaz.set_cell(i + 1, j + 1, "-");
            }
        }
    }
}

} // namespace fuelkart::oracle
