// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "core/text.h"
#include "methods/sync.h"
#include "oracle/literal_methods.h"

#include <cmath>
#include <cstdlib>

namespace fuelkart::oracle {

namespace {

// Builds the correction table in two ways: from the gas record set alone, or from ECU and gas
// records paired by index. The pairing is linear, with a factor K and an offset B that are
// searched for, charted and then used by the map. These steps share s.sync and the text in
// s.controls, so their order matters: the chart step stores the final K and B that the map reads.
// Both map builders pick records with one inclusive window test per cell.
bool in_cell(const AxisSettings& ax, int c, int r, double inj, std::int64_t rpm) {
    const double t = ax.injection_points[static_cast<std::size_t>(r)];
    const std::int64_t point = ax.rpm_points[static_cast<std::size_t>(c)];
    return t - ax.injection_minus <= inj && inj <= t + ax.injection_plus &&
           point - ax.rpm_minus <= rpm && rpm <= point + ax.rpm_plus;
}

} // namespace

// The map field is what gets matched to the injection axis here, and each record adds the sum of
// its gas_inj and petrol_inj.
void literal_build_ecu_trim_map(Session& s) {
    const AxisSettings& ax = s.axes;
    const GasRecords& g = s.store.gas_records;
    for (int c = 0; c < ax.rpm_count; ++c) {
        for (int r = 0; r < ax.injection_count; ++r) {
            s.ui->process_events();
            std::uint32_t n = 0;
            float sum = 0;
            for (std::uint32_t i = 0; i < g.gas_count; ++i) {
                if (in_cell(ax, c, r, g.map[i], g.rpm[i])) {
                    const double total = static_cast<double>(g.gas_inj[i]) + g.petrol_inj[i];
                    // The sum is narrowed to float after each addition, so the result depends on
                    // record order and can differ slightly from a double sum.
                    sum = to_f32(sum + total);
                    ++n;
                }
            }
            s.correction.set_cell(c + 1, r + 1, n ? s.fixed(to_f32(double{sum} / n), 1) : "-");
        }
    }
}

void literal_calc_ecu_trim(Session& s) {
    log_line(s, "Расчёт по коррекциям контроллера двигателя...");
    load_ecu_trim_logs(s);
    const auto count = s.store.gas_records.gas_count;
    log_line(s, "Загружено записей движения: " + std::to_string(count) +
                    (count == 131072 ? " (!максимум!)" : ""));
    if (count < 3) {
        report_error(s, "Недостаточно данных!");
    }
    if (s.run_failed) {
        return;
    }
    log_line(s, "Построение таблицы...");
    s.ui->show_tab(Tab::correction);
    literal_build_ecu_trim_map(s);
}

// Pairs ECU record n with a gas record: n of 100, k of 1.05 and b of -3 give 105 - 3 = 102.
// Results outside the set are clamped to its first or last record. gas_count must be above 0, as
// the upper limit would otherwise be -1.
std::uint32_t literal_match_index(std::uint32_t n, float k, std::int32_t b,
                                  std::uint32_t gas_count) {
    double m = std::nearbyint(static_cast<double>(n) * static_cast<double>(k)) + b;
    if (m < 0) {
        m = 0;
    }
    if (m > gas_count - 1.0) {
        m = gas_count - 1.0;
    }
    return static_cast<std::uint32_t>(m);
}

// Mean absolute RPM gap over all ECU records under one K and B. Both record sets must be
// non-empty; the callers here check that first.
float literal_mean_difference(const Session& s, float k, std::int32_t b) {
    const EcuRecords& e = s.ecu;
    const GasRecords& g = s.store.gas_records;
    float sum = 0;
    for (std::uint32_t n = 0; n < e.ecu_count; ++n) {
        const int m = static_cast<int>(literal_match_index(n, k, b, g.gas_count));
        sum = sum +
              static_cast<float>(std::abs(int{e.rpm[n]} - int{g.rpm[static_cast<std::size_t>(m)]}));
    }
    return sum / static_cast<float>(e.ecu_count);
}

void literal_fit_sync_coefficients(Session& s) {
    const std::int64_t b_typed = parse_int(s.controls.sync_b_text);
    const float k_typed = to_f32(parse_float(s.controls.sync_k_text));
    // The search runs only while the controls hold B of 0 and K near 1; other typed values are
    // kept.
    if (b_typed != 0 || k_typed < 0.99 || k_typed > 1.01) {
        return;
    }
    if (s.ecu.ecu_count < 50 || s.store.gas_records.gas_count < 110) {
        report_error(s, "Недостаточно данных!");
        return;
    }
    log_line(s, "Подбор коэффициентов синхронизации данных. Подождите...");
    // The ratio of record counts centres the search: 1200 gas and 1000 ECU records give 1.2, so K
    // is tried from 0.70 to 1.70.
    const float k0 = to_f32(static_cast<double>(s.store.gas_records.gas_count) / s.ecu.ecu_count);
    float best_d = 999999;
    float best_k = k0;
    std::int32_t best_b = -50;
    for (std::int32_t b = -50; b <= 50; ++b) {
        for (int k = -50; k <= 50; ++k) {
            const float kp = to_f32(k0 + k / 100.0);
            const float d = literal_mean_difference(s, kp, b);
            // On a tie the earlier pair stays, which is the lower B and then the lower K.
            if (d < best_d) {
                best_d = d;
                best_k = kp;
                best_b = b;
            }
        }
    }
    // The chart step reads the result back from this text, so a best K of 1.2345 is used as 1.23.
    s.controls.sync_b_text = std::to_string(best_b);
    s.controls.sync_k_text = s.fixed(best_k, 2);
}

void literal_show_sync_chart(Session& s) {
    s.ui->chart_clear();
    s.sync.sync_k = to_f32(parse_float(s.controls.sync_k_text));
    s.sync.sync_b = low32(parse_int(s.controls.sync_b_text));
    std::vector<ChartPoint> red, blue;
    const GasRecords& g = s.store.gas_records;
    for (std::uint32_t n = 0; n < s.ecu.ecu_count; ++n) {
        red.push_back({double(n), double(s.ecu.rpm[n])});
    }
    for (std::uint32_t n = 0; n < s.ecu.ecu_count && g.gas_count > 0; ++n) {
        blue.push_back(
            {double(n),
             double(g.rpm[literal_match_index(n, s.sync.sync_k, s.sync.sync_b, g.gas_count)])});
    }
    s.ui->chart_add_series({255, 0, 0}, red);
    s.ui->chart_add_series({0, 0, 255}, blue);
    // Checked after drawing, so the ECU curve still shows without gas records, and before the
    // mean, which needs both sets.
    if (s.ecu.ecu_count == 0 || g.gas_count == 0) {
        if (!s.run_failed) {
            report_error(s, "Недостаточно данных!");
        }
        return;
    }
    const float d = literal_mean_difference(s, s.sync.sync_k, s.sync.sync_b);
    log_line(s, "Коэффициенты: K = " + s.fixed(s.sync.sync_k, 2) +
                    "   B = " + std::to_string(s.sync.sync_b) +
                    ".   Средняя разность оборотов: " + s.fixed(d, 2));
    // Exceeding one of the two deltas is enough: a d of 250 with deltas of 300 and 200 is
    // reported.
    if (d > 200 && (d > s.axes.rpm_minus || d > s.axes.rpm_plus)) {
        report_error(s, "Данные не синхронизированы!");
    }
}

void literal_build_two_controller_map(Session& s) {
    const AxisSettings& ax = s.axes;
    const EcuRecords& e = s.ecu;
    const GasRecords& g = s.store.gas_records;
    s.ui->show_tab(Tab::correction);
    for (int c = 0; c < ax.rpm_count; ++c) {
        for (int r = 0; r < ax.injection_count; ++r) {
            s.ui->process_events();
            std::uint32_t n = 0;
            double sum = 0;
            for (std::uint32_t i = 0; i < e.ecu_count && g.gas_count > 0; ++i) {
                const std::uint32_t m =
                    literal_match_index(i, s.sync.sync_k, s.sync.sync_b, g.gas_count);
                // The cell is chosen by the paired gas record's injection time and the ECU
                // record's own RPM.
                if (in_cell(ax, c, r, g.petrol_inj[m], e.rpm[i])) {
                    sum = sum + (static_cast<double>(e.ltft[i]) + e.stft[i]);
                    ++n;
                }
            }
            s.correction.set_cell(c + 1, r + 1, n >= 2 ? s.fixed(sum / n, 1) : "-");
        }
    }
}

void literal_calc_two_controllers(Session& s) {
    s.sync.sync_k = to_f32(parse_float(s.controls.sync_k_text));
    log_line(s, "Расчёт по данным двух контроллеров...");
    // Negated so that a NaN is rejected too, before the logs are loaded.
    if (!(s.sync.sync_k > 0)) {
        report_error(s, "Задан некорректный коэффициент \"К\" !");
        return;
    }
    load_sync_logs(s);
    if (s.run_failed) {
        return;
    }
    literal_fit_sync_coefficients(s);
    literal_show_sync_chart(s);
    if (!s.run_failed) {
        literal_build_two_controller_map(s);
    }
}

} // namespace fuelkart::oracle
