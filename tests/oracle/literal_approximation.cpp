// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/run_driver.h"
#include "core/text.h"
#include "methods/curve_fit.h"
#include "oracle/literal_methods.h"

namespace fuelkart::oracle {

// Fits one curve per RPM column in each of two passes and fills the petrol, gas and correction
// tables from them. The first pass fits map over petrol injection time and writes the petrol
// cells; the second fits petrol injection time over map and evaluates it at those cells. The
// second pass reads the cells' text back, so the passes can't be swapped. Both refill s.fit for
// each column.
void literal_approximation(Session& s) {
    const AxisSettings& ax = s.axes;
    // The filter has a lower bound only: with a first point of 2.0 and a minus delta of 0.25,
    // records shorter than 1.75 are left out of both passes.
    const float t0 = to_f32(static_cast<double>(ax.injection_points[0]) - ax.injection_minus);
    log_line(s, "Расчёт методом аппроксимации...");
    log_line(s, "Фильтр по времени впрыска: " + s.fixed(t0, 2) + " мс");
    log_line(s, "Дельта оборотов: +" + std::to_string(ax.rpm_plus) + " -" +
                    std::to_string(ax.rpm_minus));
    const auto& petrol = s.store.petrol_records;
    const auto& gas = s.store.gas_records;
    FitState& f = s.fit;

    s.ui->show_tab(Tab::petrol);
    log_line(s, "Расчёт карты бензина...");
    for (int c = 0; c < ax.rpm_count; ++c) {
        const std::int64_t rpm_point = ax.rpm_points[static_cast<std::size_t>(c)];
        f.fit_count = 0;
        for (std::uint32_t i = 0; i < petrol.petrol_count; ++i) {
            // Both RPM bounds are inclusive, and a record exactly at t0 stays in.
            if (rpm_point - ax.rpm_minus <= petrol.rpm[i] &&
                petrol.rpm[i] <= rpm_point + ax.rpm_plus && !(petrol.petrol_inj[i] < t0)) {
                f.fit_x[static_cast<std::size_t>(f.fit_count)] = petrol.petrol_inj[i];
                f.fit_y[static_cast<std::size_t>(f.fit_count)] = petrol.map[i];
                ++f.fit_count;
            }
        }
        fit_best(f);
        for (int r = 0; r < ax.injection_count; ++r) {
            const float v = fit_eval(f, ax.injection_points[static_cast<std::size_t>(r)]);
            // Values up to 0.001 or above 1 become a dash, which the second pass takes as no
            // value.
            s.petrol.set_cell(c + 1, r + 1, v <= 0.001 || v > 1 ? "-" : s.fixed(v, 3));
        }
    }

    s.ui->show_tab(Tab::correction);
    log_line(s, "Расчёт карты газа и изменений...");
    for (int c = 0; c < ax.rpm_count; ++c) {
        const std::int64_t rpm_point = ax.rpm_points[static_cast<std::size_t>(c)];
        f.fit_count = 0;
        for (std::uint32_t i = 0; i < gas.gas_count; ++i) {
            if (rpm_point - ax.rpm_minus <= gas.rpm[i] && gas.rpm[i] <= rpm_point + ax.rpm_plus &&
                !(gas.petrol_inj[i] < t0)) {
                f.fit_x[static_cast<std::size_t>(f.fit_count)] = gas.map[i];
                f.fit_y[static_cast<std::size_t>(f.fit_count)] = gas.petrol_inj[i];
                ++f.fit_count;
            }
        }
        fit_best(f);
        for (int r = 0; r < ax.injection_count; ++r) {
            const std::string cell = s.petrol.cell(c + 1, r + 1);
            if (cell == "-") {
                s.gas.set_cell(c + 1, r + 1, "-");
                s.correction.set_cell(c + 1, r + 1, "-");
                continue;
            }
            // The curve is evaluated at the rounded cell: a fitted 0.4567 was stored with three
            // decimals, so m is 0.457 here.
            const float m = to_f32(parse_float(cell));
            const float v = fit_eval(f, m);
            if (v <= 0.001) {
                s.gas.set_cell(c + 1, r + 1, "-");
                s.correction.set_cell(c + 1, r + 1, "-");
                continue;
            }
            const double t = ax.injection_points[static_cast<std::size_t>(r)];
            s.gas.set_cell(c + 1, r + 1, s.fixed(v, 3));
            // A v of 2.2 against a t of 2.0 gives 10.00.
            s.correction.set_cell(c + 1, r + 1, s.fixed(to_f32((v - t) / t * 100), 2));
        }
    }
}

} // namespace fuelkart::oracle
