// SPDX-License-Identifier: GPL-3.0-or-later
// Method 2: per RPM column, a curve MAP = f(petrol time) from the petrol records, read
// at the injection-time points, and a curve petrol time = g(MAP) from the gas records,
// read at the petrol map's MAP.
#include "methods/approximation.h"

#include "core/run_driver.h"
#include "core/text.h"
#include "methods/cell_windows.h"
#include "methods/curve_fit.h"
#include "methods/evidence.h"
#include "methods/methods.h"
#include "methods/window_log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fuelkart {
namespace {

struct RecordColumns {
    std::span<const std::uint16_t> rpm;
    std::span<const float> benz_inj; // the selection looks at it in both passes
    std::span<const float> x, y;
};

// Fills the fit points of each RPM column in turn, in column order, with the selected
// records in storage order, and calls fitted(c, n) once the curve of column c is chosen
// from its n points (the first n of fit_x and fit_y).
// Each column sees exactly the points of a scan of the whole set for it.
template <typename Fitted>
void fit_columns(const AxisSettings& ax, const RecordColumns& rec, float threshold,
                 std::size_t max_gathered, FitState& fit, Fitted fitted) {
    const std::size_t n = rec.rpm.size();
    const auto selected = [&](std::size_t i) { return rec.benz_inj[i] >= threshold; };

    // Points per column from a histogram over the RPM values.
    constexpr std::size_t rpm_values = std::numeric_limits<std::uint16_t>::max() + 1;
    std::vector<std::uint32_t> below(rpm_values + 1); // selected records with rpm < v
    for (std::size_t i = 0; i < n; ++i) {
        if (selected(i)) {
            ++below[rec.rpm[i] + std::size_t{1}];
        }
    }
    for (std::size_t v = 1; v <= rpm_values; ++v) {
        below[v] += below[v - 1];
    }
    const int cols = ax.oboroty_count;
    std::vector<std::size_t> wanted(static_cast<std::size_t>(cols));
    for (int c = 0; c < cols; ++c) {
        const std::int32_t point = ax.oboroty_points[static_cast<std::size_t>(c)];
        const std::int64_t lo = std::max<std::int64_t>(rpm_lo(point, ax.dm_oboroty), 0);
        const std::int64_t hi =
            std::min<std::int64_t>(rpm_hi(point, ax.dp_oboroty), rpm_values - 1);
        wanted[static_cast<std::size_t>(c)] =
            lo <= hi ? below[static_cast<std::size_t>(hi) + 1] - below[static_cast<std::size_t>(lo)]
                     : 0;
    }

    const RpmColumns rpm_cols(ax);
    std::vector<std::vector<float>> xs(static_cast<std::size_t>(cols));
    std::vector<std::vector<float>> ys(static_cast<std::size_t>(cols));
    for (int first = 0; first < cols;) {
        int last = first;
        std::size_t total = wanted[static_cast<std::size_t>(first)];
        while (last + 1 < cols &&
               total + wanted[static_cast<std::size_t>(last) + 1] <= max_gathered) {
            total += wanted[static_cast<std::size_t>(++last)];
        }
        for (int c = first; c <= last; ++c) {
            xs[static_cast<std::size_t>(c)].reserve(wanted[static_cast<std::size_t>(c)]);
            ys[static_cast<std::size_t>(c)].reserve(wanted[static_cast<std::size_t>(c)]);
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (!selected(i)) {
                continue;
            }
            const IndexRange cr = rpm_cols.of(rec.rpm[i]);
            for (int c = std::max(cr.first, first); c <= std::min(cr.last, last); ++c) {
                xs[static_cast<std::size_t>(c)].push_back(rec.x[i]);
                ys[static_cast<std::size_t>(c)].push_back(rec.y[i]);
            }
        }
        for (int c = first; c <= last; ++c) {
            auto& x = xs[static_cast<std::size_t>(c)];
            auto& y = ys[static_cast<std::size_t>(c)];
            if (fit.fit_x.size() <= x.size() || fit.fit_y.size() <= y.size()) {
                fit.fit_x.resize(x.size() + 1); // room for the origin, too
                fit.fit_y.resize(y.size() + 1);
            }
            std::copy(x.begin(), x.end(), fit.fit_x.begin());
            std::copy(y.begin(), y.end(), fit.fit_y.begin());
            fit.fit_count = static_cast<std::int32_t>(x.size());
            const std::size_t points = x.size();
            std::vector<float>().swap(x);
            std::vector<float>().swap(y);
            fit_best(fit);
            fitted(c, points);
        }
        first = last + 1;
    }
}

// Root mean square distance of the first n fit points from the chosen curve; NaN below
// two points.
double residual_rms(const FitState& fit, std::size_t n) {
    if (n < 2) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    double squares = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = static_cast<double>(fit.fit_y[i]) - fit_eval(fit, fit.fit_x[i]);
        squares += d * d;
    }
    return std::sqrt(squares / static_cast<double>(n));
}

} // namespace

void calc_approximation(Session& s) {
    calc_approximation(s, approximation_max_gathered_points);
}

void calc_approximation(Session& s, std::size_t max_gathered_points) {
    const AxisSettings& ax = s.axes;
    // The one injection threshold of every column: no upper bound, no window per row.
    const float threshold = to_f32(static_cast<double>(ax.vprysk_points[0]) - ax.dm_vprysk);
    log_line(s, "Расчёт методом аппроксимации...");
    log_line(s, "Фильтр по времени впрыска: " + s.fixed(threshold, 2) + " мс");
    log_rpm_window(s);

    const int rows = ax.vprysk_count;
    CellEvidence& ev = s.evidence;
    const std::uint32_t least = min_count(s);
    ev.min_count = least;
    // A column's samples are its fit points; every cell of it rests on all of them, and
    // the spread is how far they lie from the chosen curve.
    const auto record_column = [&](int c, std::size_t points, std::vector<std::uint32_t>& n,
                                   std::vector<double>& sd) {
        if (!ev.enabled) {
            return;
        }
        const double rms = residual_rms(s.fit, points);
        for (int r = 0; r < rows; ++r) {
            n[ev.at(c, r)] = static_cast<std::uint32_t>(points);
            sd[ev.at(c, r)] = rms;
        }
    };
    const BenzRecords& benz = s.store.benz_records;
    const GazRecords& gaz = s.store.gaz_records;
    const auto nb = benz.benz_count;
    const auto ng = gaz.gaz_count;

    s.ui->show_tab(Tab::benzmap);
    log_line(s, "Расчёт карты бензина...");
    const std::span benz_inj = std::span(benz.benz_inj).first(nb);
    fit_columns(
        ax, {std::span(benz.rpm).first(nb), benz_inj, benz_inj, std::span(benz.map).first(nb)},
        threshold, max_gathered_points, s.fit, [&](int c, std::size_t points) {
            record_column(c, points, ev.benz_n, ev.benz_sd);
            for (int r = 0; r < rows; ++r) {
                const float v = fit_eval(s.fit, ax.vprysk_points[static_cast<std::size_t>(r)]);
                s.g_benz.set_cell(c + 1, r + 1,
                                  v <= 0.001 || v > 1 || points < least ? std::string(no_value)
                                                                        : s.fixed(v, 3));
            }
        });

    s.ui->show_tab(Tab::kmap);
    log_line(s, "Расчёт карты газа и изменений...");
    // Roles exchanged: MAP is x, the petrol time is y.
    const std::span gaz_inj = std::span(gaz.benz_inj).first(ng);
    fit_columns(ax, {std::span(gaz.rpm).first(ng), gaz_inj, std::span(gaz.map).first(ng), gaz_inj},
                threshold, max_gathered_points, s.fit, [&](int c, std::size_t points) {
                    record_column(c, points, ev.gaz_n, ev.gaz_sd);
                    for (int r = 0; r < rows; ++r) {
                        const std::string& petrol = s.g_benz.cell(c + 1, r + 1);
                        float v = 0;
                        if (petrol != no_value && points >= least) {
                            // Read at the petrol MAP as its g_benz cell shows it.
                            v = fit_eval(s.fit, to_f32(parse_float(petrol)));
                        }
                        if (!(v > 0.001)) {
                            s.g_gaz.set_cell(c + 1, r + 1, std::string(no_value));
                            s.g_kor.set_cell(c + 1, r + 1, std::string(no_value));
                            continue;
                        }
                        const double t = ax.vprysk_points[static_cast<std::size_t>(r)];
                        s.g_gaz.set_cell(c + 1, r + 1, s.fixed(v, 3));
                        s.g_kor.set_cell(c + 1, r + 1, s.fixed(to_f32((v - t) / t * 100), 2));
                    }
                });
    finish_evidence(s);
}

} // namespace fuelkart
