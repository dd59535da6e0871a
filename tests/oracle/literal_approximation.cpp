// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/run_driver.h"
#include "core/text.h"
#include "methods/curve_fit.h"
#include "oracle/literal_methods.h"

namespace fuelkart::oracle {

// Fills the petrol, gas and correction grids from curves fitted for each RPM column. The first
// pass fits MAP over injection time to the petrol records; the second fits injection time over MAP
// to the gas records and evaluates it at the MAP the first pass wrote. Both passes share the
// session's one fit state, and the second reads the petrol grid's text, so their order is fixed.
void literal_approximation(Session& s) {
    const AxisSettings& ax = s.axes;
    // The lower limit for both passes: a first point of 2.0 with a window of 0.5 below gives 1.5,
    // and a record at exactly 1.5 is kept.
    const float t0 = to_f32(static_cast<double>(ax.vprysk_points[0]) - ax.dm_vprysk);
    log_line(s, "Расчёт методом аппроксимации...");
    log_line(s, "Фильтр по времени впрыска: " + s.fixed(t0, 2) + " мс");
    log_line(s, "Дельта оборотов: +" + std::to_string(ax.dp_oboroty) + " -" +
                    std::to_string(ax.dm_oboroty));
    const auto& benz = s.store.benz_records;
    const auto& gaz = s.store.gaz_records;
    FitState& f = s.fit;

    s.ui->show_tab(Tab::benzmap);
    log_line(s, "Расчёт карты бензина...");
    for (int c = 0; c < ax.oboroty_count; ++c) {
        const std::int64_t rpm_point = ax.oboroty_points[static_cast<std::size_t>(c)];
        // The arrays are reused for each column; the count alone tells which entries belong to
        // this one.
        f.fit_count = 0;
        for (std::uint32_t i = 0; i < benz.benz_count; ++i) {
            if (rpm_point - ax.dm_oboroty <= benz.rpm[i] &&
                benz.rpm[i] <= rpm_point + ax.dp_oboroty && !(benz.benz_inj[i] < t0)) {
                f.fit_x[static_cast<std::size_t>(f.fit_count)] = benz.benz_inj[i];
                f.fit_y[static_cast<std::size_t>(f.fit_count)] = benz.map[i];
                ++f.fit_count;
            }
        }
        fit_best(f);
        for (int r = 0; r < ax.vprysk_count; ++r) {
            const float v = fit_eval(f, ax.vprysk_points[static_cast<std::size_t>(r)]);
            // A fitted MAP counts only above 0.001 and up to 1: 1.2 becomes a dash, 1.0 is
            // written.
            s.g_benz.set_cell(c + 1, r + 1, v <= 0.001 || v > 1 ? "-" : s.fixed(v, 3));
        }
    }

    s.ui->show_tab(Tab::kmap);
    log_line(s, "Расчёт карты газа и изменений...");
    for (int c = 0; c < ax.oboroty_count; ++c) {
        const std::int64_t rpm_point = ax.oboroty_points[static_cast<std::size_t>(c)];
        f.fit_count = 0;
        for (std::uint32_t i = 0; i < gaz.gaz_count; ++i) {
            if (rpm_point - ax.dm_oboroty <= gaz.rpm[i] &&
                gaz.rpm[i] <= rpm_point + ax.dp_oboroty && !(gaz.benz_inj[i] < t0)) {
                // The axes are swapped against the petrol pass, because here the MAP is known and
                // the injection time is sought.
                f.fit_x[static_cast<std::size_t>(f.fit_count)] = gaz.map[i];
                f.fit_y[static_cast<std::size_t>(f.fit_count)] = gaz.benz_inj[i];
                ++f.fit_count;
            }
        }
        fit_best(f);
        for (int r = 0; r < ax.vprysk_count; ++r) {
            const std::string cell = s.g_benz.cell(c + 1, r + 1);
            if (cell == "-") {
                s.g_gaz.set_cell(c + 1, r + 1, "-");
                s.g_kor.set_cell(c + 1, r + 1, "-");
                continue;
            }
            // The MAP comes back from the cell's text, so the gas curve is evaluated at the
            // three-decimal value and not at the full result of the petrol fit.
            const float m = to_f32(parse_float(cell));
            const float v = fit_eval(f, m);
            // No upper limit of 1 here, since the result is a time and not a MAP.
            if (v <= 0.001) {
                s.g_gaz.set_cell(c + 1, r + 1, "-");
                s.g_kor.set_cell(c + 1, r + 1, "-");
                continue;
            }
            const double t = ax.vprysk_points[static_cast<std::size_t>(r)];
            s.g_gaz.set_cell(c + 1, r + 1, s.fixed(v, 3));
            // The change in percent against the petrol time: t = 4 and v = 5 give 25.
            s.g_kor.set_cell(c + 1, r + 1, s.fixed(to_f32((v - t) / t * 100), 2));
        }
    }
}

} // namespace fuelkart::oracle
