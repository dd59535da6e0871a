// SPDX-License-Identifier: GPL-3.0-or-later
// Method 0: per cell, the mean MAP at which the ECU commanded the cell's injection time
// on petrol; then the mean petrol time the ECU commanded on gas at that MAP.
#include "core/run_driver.h"
#include "methods/cell_windows.h"
#include "methods/methods.h"

#include <cmath>
#include <numeric>

namespace fuelkart {

void calc_avg_inj_time(Session& s) {
    const AxisSettings& ax = s.axes;
    log_line(s, "Расчёт по оригинальному макросу...");
    log_line(s, "Дельта впрыска: +" + s.fixed(ax.dp_vprysk, 3) + " -" + s.fixed(ax.dm_vprysk, 3));
    log_line(s, "Дельта оборотов: +" + std::to_string(ax.dp_oboroty) + " -" +
                    std::to_string(ax.dm_oboroty));
    log_line(s, "Дельта MAP: +" + s.fixed(ax.dp_map, 3) + " -" + s.fixed(ax.dm_map, 3));
    s.ui->show_tab(Tab::kmap);

    const int cols = ax.oboroty_count;
    const int rows = ax.vprysk_count;
    const BenzRecords& benz = s.store.benz_records;
    const GazRecords& gaz = s.store.gaz_records;

    CellSums<double> petrol(cols, rows);
    accumulate_by_inj_rpm(ax, std::span(benz.rpm).first(benz.benz_count),
                          std::span(benz.benz_inj).first(benz.benz_count), petrol,
                          [&](double& sum, std::size_t i) { sum += benz.map[i]; });

    // The gas pass of a cell looks at MAP around the cell's rounded petrol mean P2.
    // Per column, the rows sorted by P2 give windows that never decrease, so a gas
    // record again falls into one contiguous run of them.
    std::vector<double> p2(petrol.sum.size());
    std::vector<std::vector<int>> order(static_cast<std::size_t>(cols));
    std::vector<FloatWindows> windows(static_cast<std::size_t>(cols));
    for (int c = 0; c < cols; ++c) {
        auto& ord = order[static_cast<std::size_t>(c)];
        for (int r = 0; r < rows; ++r) {
            const std::size_t k = petrol.at(c, r);
            if (petrol.count[k] > 0) {
                const double p = petrol.sum[k] / petrol.count[k];
                p2[k] = std::nearbyint(p * 100) / 100;
                ord.push_back(r);
            }
        }
        std::stable_sort(ord.begin(), ord.end(),
                         [&](int a, int b) { return p2[petrol.at(c, a)] < p2[petrol.at(c, b)]; });
        for (int r : ord) {
            const double centre = p2[petrol.at(c, r)];
            windows[static_cast<std::size_t>(c)].add(map_lo(centre, ax.dm_map),
                                                     map_hi(centre, ax.dp_map));
        }
    }
    CellSums<double> gas(cols, rows);
    const RpmColumns rpm_cols(ax);
    for (std::uint32_t i = 0; i < gaz.gaz_count; ++i) {
        if (!(gaz.benz_inj[i] > 0)) {
            continue;
        }
        const IndexRange cr = rpm_cols.of(gaz.rpm[i]);
        for (int c = cr.first; c <= cr.last; ++c) {
            const auto& ord = order[static_cast<std::size_t>(c)];
            const IndexRange rr = windows[static_cast<std::size_t>(c)].of(gaz.map[i]);
            for (int pos = rr.first; pos <= rr.last; ++pos) {
                const std::size_t k = gas.at(c, ord[static_cast<std::size_t>(pos)]);
                gas.sum[k] += gaz.benz_inj[i];
                ++gas.count[k];
            }
        }
    }

    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            s.ui->process_events();
            const std::size_t k = petrol.at(c, r);
            const double t = ax.vprysk_points[static_cast<std::size_t>(r)];
            if (petrol.count[k] == 0) {
                s.g_benz.set_cell(c + 1, r + 1, std::string(no_value));
                s.g_gaz.set_cell(c + 1, r + 1, std::string(no_value));
                s.g_kor.set_cell(c + 1, r + 1, std::string(no_value));
                continue;
            }
            s.g_benz.set_cell(c + 1, r + 1, s.fixed(petrol.sum[k] / petrol.count[k], 3));
            if (gas.count[k] == 0) {
                s.g_gaz.set_cell(c + 1, r + 1, std::string(no_value));
                s.g_kor.set_cell(c + 1, r + 1, std::string(no_value));
                continue;
            }
            const double g = gas.sum[k] / gas.count[k];
            s.g_gaz.set_cell(c + 1, r + 1, s.fixed(g, 3));
            s.g_kor.set_cell(c + 1, r + 1, s.fixed((g - t) / t * 100, 2));
        }
    }
}

} // namespace fuelkart
