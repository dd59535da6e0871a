// SPDX-License-Identifier: GPL-3.0-or-later
#include "methods/cell_interval.h"

#include "core/text.h"
#include "methods/cell_windows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace fuelkart {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Records this close together in a log belong to one visit of a cell: samples of one
// visit share the state of that moment (a transient, a slow drift), so a cell's spread
// of means is taken over its visits, not over its samples.
constexpr std::size_t visit_gap = 100;

// Sums of a sample set's MAP (x), petrol time (y) and RPM, with squares and products;
// and the same of the per-visit sums X and Y, with their sample counts m.
struct Moments {
    double x = 0, y = 0, xx = 0, yy = 0, xy = 0, rpm = 0;
    std::uint32_t n = 0;
    double visits = 0, mm = 0, XX = 0, YY = 0, XY = 0, mX = 0, mY = 0;
    // The visit still open: its last record, count and sums.
    std::size_t last = 0;
    double m = 0, X = 0, Y = 0;

    void add(std::size_t i, double mx, double my, double mr) {
        if (m > 0 && i > last + visit_gap) {
            close();
        }
        last = i;
        ++n;
        m += 1;
        X += mx;
        Y += my;
        rpm += mr;
        x += mx;
        y += my;
        xx += mx * mx;
        yy += my * my;
        xy += mx * my;
    }
    void close() {
        if (m == 0) {
            return;
        }
        visits += 1;
        mm += m * m;
        XX += X * X;
        YY += Y * Y;
        XY += X * Y;
        mX += m * X;
        mY += m * Y;
        m = X = Y = 0;
    }
};

// The mean MAP and petrol time of a set, the sample variance of y - a x, and the
// variance of its mean over the visits.
struct SetStats {
    std::uint32_t n = 0;
    double visits = 0;
    double mx = nan, my = nan, mr = nan;
    double vxx = nan, vyy = nan, vxy = nan;
    Moments sums;

    SetStats() = default;
    explicit SetStats(Moments m) : n(m.n) {
        if (n == 0) {
            return;
        }
        m.close();
        sums = m;
        visits = m.visits;
        mx = m.x / n;
        my = m.y / n;
        mr = m.rpm / n;
        if (n < 2) {
            return;
        }
        const double d = n - 1.0;
        vxx = std::max(0.0, (m.xx - m.x * mx) / d);
        vyy = std::max(0.0, (m.yy - m.y * my) / d);
        vxy = (m.xy - m.x * my) / d;
    }
    double var_of(double a) const { return std::max(0.0, vyy - 2 * a * vxy + a * a * vxx); }
    // Of the mean of y - a x, from the spread of the visits' sums about their counts
    // times the mean (NaN below two visits).
    double visit_var_of_mean(double a) const {
        if (visits < 2) {
            return nan;
        }
        const Moments& m = sums;
        const double mu = my - a * mx;
        const double ss = m.YY - 2 * a * m.XY + a * a * m.XX; // sum of S_v^2
        const double ns = m.mY - a * m.mX;                    // sum of m_v S_v
        const double dev = std::max(0.0, ss - 2 * mu * ns + mu * mu * m.mm);
        return visits / (visits - 1) * dev / (static_cast<double>(n) * n);
    }
};

// Per data cell, column-major like the result tables.
using MomentGrid = std::vector<Moments>;

// A record set as the intervals read it: RPM, petrol time and MAP.
struct Samples {
    std::span<const std::uint16_t> rpm;
    std::span<const float> inj, map;
    // Whether a record was logged in steady running: its MAP moved from the record before
    // and to the record after by no more than a few typical steps. Samples in a sharp
    // change are off the steady lines (enrichment, lag) by more than their noise tells.
    std::vector<std::uint8_t> steady;
};

// Steps of MAP between neighbouring records beyond this many times the median step
// mark a change of load.
constexpr double steady_steps = 3;

template <typename Records> Samples samples_of(const Records& set, std::uint32_t count) {
    Samples out{std::span(set.rpm).first(count),
                std::span(set.petrol_inj).first(count),
                std::span(set.map).first(count),
                {}};
    std::vector<float> steps;
    steps.reserve(count);
    for (std::size_t i = 1; i < count; ++i) {
        steps.push_back(std::fabs(out.map[i] - out.map[i - 1]));
    }
    out.steady.assign(count, 1);
    if (steps.empty()) {
        return out;
    }
    std::vector<float> sorted = steps;
    std::nth_element(sorted.begin(),
                     sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    const double limit = steady_steps * std::max<double>(sorted[sorted.size() / 2], 0.001);
    for (std::size_t i = 0; i < count; ++i) {
        const bool before = i == 0 || steps[i - 1] <= limit;
        const bool after = i + 1 == count || steps[i] <= limit;
        out.steady[i] = before && after;
    }
    return out;
}

// How a method picks a cell's samples: by the injection-time window, or by the MAP
// window around the cell's centre (then only those with a petrol time above 0 when
// `positive`); both with the RPM window.
struct Picking {
    const MapWindows* windows = nullptr; // null: the injection-time windows
    bool positive = false;
};

// Adds every record that `keep(k, i)` takes to each cell k whose windows hold it.
template <typename Keep>
MomentGrid gather(const AxisSettings& ax, const Samples& set, const Picking& how, Keep keep) {
    const int rows = ax.injection_count;
    MomentGrid out(static_cast<std::size_t>(ax.rpm_count) * static_cast<std::size_t>(rows));
    const RpmColumns cols(ax);
    const FloatWindows inj_rows = how.windows == nullptr ? injection_rows(ax) : FloatWindows();
    const auto add = [&](int c, int r, std::size_t i) {
        const std::size_t k = static_cast<std::size_t>(c) * static_cast<std::size_t>(rows) +
                              static_cast<std::size_t>(r);
        if (keep(k, i)) {
            out[k].add(i, set.map[i], set.inj[i], set.rpm[i]);
        }
    };
    for (std::size_t i = 0; i < set.rpm.size(); ++i) {
        const IndexRange cr = cols.of(set.rpm[i]);
        if (cr.empty() || !set.steady[i] || (how.positive && !(set.inj[i] > 0))) {
            continue;
        }
        if (how.windows == nullptr) {
            const IndexRange rr = inj_rows.of(set.inj[i]);
            for (int c = cr.first; c <= cr.last; ++c) {
                for (int r = rr.first; r <= rr.last; ++r) {
                    add(c, r, i);
                }
            }
            continue;
        }
        for (int c = cr.first; c <= cr.last; ++c) {
            const IndexRange pr = how.windows->positions(c, set.map[i]);
            for (int pos = pr.first; pos <= pr.last; ++pos) {
                add(c, how.windows->row(c, pos), i);
            }
        }
    }
    return out;
}

// Least rows of a column whose means give a slope, and the least samples of such a row.
constexpr int least_slope_rows = 3;
constexpr std::uint32_t least_row_samples = 3;
// Rows within this much petrol time of a cell give its slope, when there are enough.
constexpr double slope_band_ms = 1.5;

struct Slope {
    double s = nan;     // petrol time over MAP, ms per MAP unit
    double var_s = nan; // its variance
};

// The slope of petrol time over MAP at row r of column c, from the petrol cells of the
// column: their mean MAP regressed on their mean petrol time (which the injection window
// holds close to the row's point), inverted.
Slope column_slope(const AxisSettings& ax, const MomentGrid& petrol, int c, int r) {
    const auto fit = [&](double band) -> Slope {
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
        const double t = ax.injection_points[static_cast<std::size_t>(r)];
        for (int q = 0; q < ax.injection_count; ++q) {
            const Moments& m = petrol[static_cast<std::size_t>(c) * ax.injection_count +
                                      static_cast<std::size_t>(q)];
            const std::uint32_t count = m.n;
            if (count < least_row_samples ||
                std::fabs(ax.injection_points[static_cast<std::size_t>(q)] - t) > band) {
                continue;
            }
            const double x = m.y / count; // petrol time
            const double y = m.x / count; // MAP
            n += 1;
            sx += x;
            sy += y;
            sxx += x * x;
            sxy += x * y;
            syy += y * y;
        }
        if (n < least_slope_rows) {
            return {};
        }
        const double cxx = sxx - sx * sx / n;
        const double cxy = sxy - sx * sy / n;
        const double cyy = syy - sy * sy / n;
        if (!(cxx > 0) || !(cxy > 0)) {
            return {};
        }
        const double b = cxy / cxx; // MAP per ms
        const double resid = std::max(0.0, cyy - b * cxy) / (n - 2);
        const double var_b = resid / cxx;
        return {1 / b, var_b / (b * b * b * b)};
    };
    Slope near = fit(slope_band_ms);
    return std::isfinite(near.s) ? near : fit(std::numeric_limits<double>::infinity());
}

// A sample further from the local line than this many typical spreads is left out of
// the local estimate.
constexpr double outlier_spreads = 4;

// Prior degrees of freedom given to the pooled spread of a set's residuals: a cell on
// few samples borrows the spread of the map, one on many keeps its own.
constexpr double prior_df = 4;

struct Local {
    double e = nan;      // local estimate of the error, a fraction
    double var_g = nan;  // variance of one gas sample's residual, in petrol-time units
    double var_p = nan;  // the same for one petrol sample
    double var_sl = nan; // the slope's share of the estimate's variance
    double d = nan;      // the petrol time the gas samples are compared with
    double rpm = nan;    // where the gas samples lie: their mean RPM
    double off_ms = nan; // and how far their mean MAP is from the cell's, in petrol time
    double var_e = nan;  // the variance of e, once the spreads are pooled
    std::uint32_t ng = 0, np = 0;
    double p_inj = nan, p_map = nan; // the petrol means the line goes through
    double visits_g = 0, visits_p = 0;
    // How much the visits widen the variance of each mean over independent samples
    // (NaN below two visits).
    double deff_g = nan, deff_p = nan;
};

// The local estimate from a petrol set, a gas set, the slope of petrol time over MAP
// and its change with RPM at a fixed MAP: the petrol line through the petrol means, read
// at the gas samples' mean MAP and RPM, against their mean petrol time.
Local local_estimate(const SetStats& p, const SetStats& g, const Slope& sl, double per_rpm) {
    Local out;
    if (p.n < 2 || g.n < 2 || !std::isfinite(sl.s)) {
        return out;
    }
    const double d = p.my + sl.s * (g.mx - p.mx) + per_rpm * (g.mr - p.mr);
    if (!(d > 0)) {
        return out;
    }
    const double ratio = g.my / d;
    out.e = ratio - 1;
    out.d = d;
    out.rpm = g.mr;
    out.var_g = g.var_of(ratio * sl.s);
    out.var_p = ratio * ratio * p.var_of(sl.s);
    out.var_sl = ratio * ratio * (g.mx - p.mx) * (g.mx - p.mx) * sl.var_s;
    out.ng = g.n;
    out.np = p.n;
    out.p_inj = p.my;
    out.p_map = p.mx;
    out.visits_g = g.visits;
    out.visits_p = p.visits;
    const double a = ratio * sl.s;
    out.deff_g = out.var_g > 0 ? g.visit_var_of_mean(a) / (out.var_g / g.n) : nan;
    out.deff_p =
        out.var_p > 0 ? ratio * ratio * p.visit_var_of_mean(sl.s) / (out.var_p / p.n) : nan;
    return out;
}

// The change of a per-cell quantity from one neighbour to the other along a line of
// cells (both when there are both, else one and the cell), per unit of `at`; with the
// variance of that change.
template <typename Value, typename Var, typename At>
std::pair<double, double> gradient(int i, int count, Value value, Var var, At at) {
    int lo = i, hi = i;
    if (i > 0 && std::isfinite(value(i - 1))) {
        lo = i - 1;
    }
    if (i + 1 < count && std::isfinite(value(i + 1))) {
        hi = i + 1;
    }
    if (lo == hi || !std::isfinite(value(lo)) || !std::isfinite(value(hi))) {
        return {0.0, 0.0};
    }
    const double span = at(hi) - at(lo);
    return {(value(hi) - value(lo)) / span, (var(hi) + var(lo)) / (span * span)};
}

constexpr double z95 = 1.959963984540054;

// Rows either side over which method 2's distance from the local estimates is averaged.
constexpr int fit_rows_averaged = 1;

} // namespace

void ensure_intervals(Session& s) {
    CellEvidence& e = s.evidence;
    if (!e.ci95.empty()) {
        return;
    }
    const std::size_t cells = static_cast<std::size_t>(e.cols) * static_cast<std::size_t>(e.rows);
    if (!e.recorded || s.run_failed || e.method < 0) {
        e.ci95.assign(cells, nan);
        return;
    }
    e.ci95 = correction_intervals(s, static_cast<CalcMethod>(e.method)).half_width;
    e.ci95.resize(cells, nan);
}

double t_quantile_95(double df) {
    // Exact for small df, then the Cornish-Fisher expansion about the normal quantile.
    static constexpr double small[] = {12.706, 4.303, 3.182, 2.776, 2.571,
                                       2.447,  2.365, 2.306, 2.262, 2.228};
    if (df < 1) {
        return nan;
    }
    if (df <= 10 && df == std::floor(df)) {
        return small[static_cast<int>(df) - 1];
    }
    const double z = z95;
    const double z3 = z * z * z, z5 = z3 * z * z, z7 = z5 * z * z;
    return z + (z3 + z) / (4 * df) + (5 * z5 + 16 * z3 + 3 * z) / (96 * df * df) +
           (3 * z7 + 19 * z5 + 17 * z3 - 15 * z) / (384 * df * df * df);
}

CellIntervals correction_intervals(const Session& s, CalcMethod method) {
    const AxisSettings& ax = s.axes;
    CellIntervals out;
    out.cols = ax.rpm_count;
    out.rows = ax.injection_count;
    const std::size_t cells =
        static_cast<std::size_t>(out.cols) * static_cast<std::size_t>(out.rows);
    out.half_width.assign(cells, nan);
    out.local.assign(cells, nan);
    out.se.assign(cells, nan);
    out.quantile.assign(cells, nan);
    if (method != CalcMethod::avg_inj_time && method != CalcMethod::avg_map &&
        method != CalcMethod::approximation && method != CalcMethod::map_table) {
        return out;
    }
    const Samples petrol = samples_of(s.store.petrol_records, s.store.petrol_records.petrol_count);
    const Samples gas = samples_of(s.store.gas_records, s.store.gas_records.gas_count);
    const auto all = [](std::size_t, std::size_t) { return true; };

    // The petrol samples of each cell's injection-time and RPM windows: the petrol pass
    // of methods 0, 1 and 2's petrol curve near the cell, and where every method's
    // slope and cell MAP come from.
    const MomentGrid window = gather(ax, petrol, {}, all);
    const auto has_value = [&](int c, int r) {
        const std::string& t = s.correction.cell(c + 1, r + 1);
        return !t.empty() && t != no_value;
    };
    // The MAP each method's gas samples are taken around.
    const auto centre_of = [&](int c, int r) -> std::optional<double> {
        if (!has_value(c, r)) {
            return std::nullopt;
        }
        if (method == CalcMethod::avg_inj_time) {
            const Moments& m = window[out.at(c, r)];
            return std::nearbyint(m.x / m.n * 100) / 100;
        }
        const double m = parse_float(s.petrol.cell(c + 1, r + 1));
        return m != 0 ? std::optional<double>(m) : std::nullopt;
    };
    const std::optional<MapWindows> windows =
        method == CalcMethod::avg_map ? std::nullopt
                                      : std::optional<MapWindows>(std::in_place, ax, centre_of);
    const Picking petrol_picking =
        method == CalcMethod::map_table ? Picking{&*windows, false} : Picking{};
    const Picking gas_picking = method == CalcMethod::avg_map
                                    ? Picking{}
                                    : Picking{&*windows, method != CalcMethod::map_table};

    const auto rpm_at = [&](int c) {
        return static_cast<double>(ax.rpm_points[static_cast<std::size_t>(c)]);
    };
    const auto inj_at = [&](int r) {
        return static_cast<double>(ax.injection_points[static_cast<std::size_t>(r)]);
    };
    const auto petrol_mean_map = [&](int c, int r) {
        const Moments& m = window[out.at(c, r)];
        return m.n >= least_row_samples ? m.x / m.n : nan;
    };
    std::vector<Slope> slopes(cells);
    std::vector<double> per_rpm(cells, 0.0);
    for (int c = 0; c < out.cols; ++c) {
        for (int r = 0; r < out.rows; ++r) {
            if (!has_value(c, r)) {
                continue;
            }
            const std::size_t k = out.at(c, r);
            const Slope sl = slopes[k] = column_slope(ax, window, c, r);
            // Petrol time at a fixed MAP changes with RPM as the MAP at a fixed petrol
            // time does, times the slope.
            const double d = -sl.s * gradient(
                                         c, out.cols, [&](int q) { return petrol_mean_map(q, r); },
                                         [](int) { return 0.0; }, rpm_at)
                                         .first;
            per_rpm[k] = std::isfinite(d) ? d : 0.0;
        }
    }
    const auto estimate = [&](const MomentGrid& petrol_sums, const MomentGrid& gas_sums) {
        std::vector<Local> local(cells);
        for (int c = 0; c < out.cols; ++c) {
            for (int r = 0; r < out.rows; ++r) {
                const std::size_t k = out.at(c, r);
                if (!has_value(c, r)) {
                    continue;
                }
                const SetStats g(gas_sums[k]);
                Local& l = local[k] =
                    local_estimate(SetStats(petrol_sums[k]), g, slopes[k], per_rpm[k]);
                // The cell's own MAP: where the petrol line of its injection window takes
                // the row's petrol time.
                const SetStats w(window[k]);
                l.off_ms = slopes[k].s * (g.mx - w.mx) - (inj_at(r) - w.my);
            }
        }
        return local;
    };
    // First over every sample; then again without those far off the lines this gives
    // (transients, a misread value), which the error of the map is not made of.
    std::vector<Local> local =
        estimate(method == CalcMethod::map_table ? gather(ax, petrol, petrol_picking, all) : window,
                 gather(ax, gas, gas_picking, all));
    {
        std::vector<double> rel_g, rel_p;
        for (const Local& l : local) {
            if (std::isfinite(l.e)) {
                rel_g.push_back(l.var_g / (l.d * l.d));
                rel_p.push_back(l.var_p / (l.d * l.d));
            }
        }
        const auto median = [](std::vector<double>& v) {
            if (v.empty()) {
                return nan;
            }
            std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2),
                             v.end());
            return v[v.size() / 2];
        };
        const double typical_g = median(rel_g), typical_p = median(rel_p);
        const auto near_line = [&](const Samples& set, bool gas_side, double typical) {
            return [&, gas_side, typical](std::size_t k, std::size_t i) {
                const Local& l = local[k];
                if (!std::isfinite(l.e) || !std::isfinite(typical)) {
                    return true;
                }
                const Slope& sl = slopes[k];
                const double line = l.p_inj + sl.s * (set.map[i] - l.p_map);
                const double expect = gas_side ? (1 + l.e) * line : line;
                return std::fabs(set.inj[i] - expect) <= outlier_spreads * l.d * std::sqrt(typical);
            };
        };
        local = estimate(gather(ax, petrol, petrol_picking, near_line(petrol, false, typical_p)),
                         gather(ax, gas, gas_picking, near_line(gas, true, typical_g)));
    }

    // The residual spreads of the whole map relative to the compared time, which a
    // cell on few samples leans on.
    double pooled_g = 0, pooled_p = 0, df_g = 0, df_p = 0;
    for (const Local& l : local) {
        if (std::isfinite(l.e)) {
            pooled_g += (l.ng - 1.0) * l.var_g / (l.d * l.d);
            pooled_p += (l.np - 1.0) * l.var_p / (l.d * l.d);
            df_g += l.ng - 1.0;
            df_p += l.np - 1.0;
        }
    }
    pooled_g = df_g > 0 ? pooled_g / df_g : 0;
    pooled_p = df_p > 0 ? pooled_p / df_p : 0;
    // And the widening by visits over the map, weighted by the visits.
    double deff_g = 0, deff_p = 0, dv_g = 0, dv_p = 0;
    for (const Local& l : local) {
        if (std::isfinite(l.deff_g)) {
            deff_g += (l.visits_g - 1) * l.deff_g;
            dv_g += l.visits_g - 1;
        }
        if (std::isfinite(l.deff_p)) {
            deff_p += (l.visits_p - 1) * l.deff_p;
            dv_p += l.visits_p - 1;
        }
    }
    deff_g = dv_g > 0 ? deff_g / dv_g : 1;
    deff_p = dv_p > 0 ? deff_p / dv_p : 1;
    const auto widening = [](double own, double visits, double pooled) {
        return std::isfinite(own)
                   ? ((visits - 1) * own + prior_df * pooled) / (visits - 1 + prior_df)
                   : pooled;
    };
    for (Local& l : local) {
        if (std::isfinite(l.e)) {
            const double d2 = l.d * l.d;
            const double vg =
                ((l.ng - 1.0) * l.var_g + prior_df * pooled_g * d2) / (l.ng - 1.0 + prior_df);
            const double vp =
                ((l.np - 1.0) * l.var_p + prior_df * pooled_p * d2) / (l.np - 1.0 + prior_df);
            l.var_e = (vg / l.ng * widening(l.deff_g, l.visits_g, deff_g) +
                       vp / l.np * widening(l.deff_p, l.visits_p, deff_p) + l.var_sl) /
                      d2;
        }
    }
    for (int c = 0; c < out.cols; ++c) {
        for (int r = 0; r < out.rows; ++r) {
            const std::size_t k = out.at(c, r);
            const Local& l = local[k];
            if (!std::isfinite(l.e)) {
                continue;
            }
            // From where the gas samples lie to the cell's point, along the error's
            // gradients over RPM and petrol time that the neighbours' estimates give.
            const auto [e_per_rpm, var_rpm] = gradient(
                c, out.cols, [&](int q) { return local[out.at(q, r)].e; },
                [&](int q) { return local[out.at(q, r)].var_e; }, rpm_at);
            const auto [e_per_ms, var_ms] = gradient(
                r, out.rows, [&](int q) { return local[out.at(c, q)].e; },
                [&](int q) { return local[out.at(c, q)].var_e; }, inj_at);
            const double drpm = l.rpm - rpm_at(c);
            const double e = l.e - e_per_rpm * drpm - e_per_ms * l.off_ms;
            const double var_e = l.var_e + var_rpm * drpm * drpm + var_ms * l.off_ms * l.off_ms;
            const double se = 100 * std::sqrt(var_e);
            const double q = t_quantile_95(std::min(l.visits_g, l.visits_p) - 1 + prior_df);
            out.local[k] = 100 * e;
            out.se[k] = se;
            out.quantile[k] = q;
        }
    }
    // How far the method's number is from the local estimate, and that distance's
    // standard error. A fitted curve's distance is its lack of fit, which changes slowly
    // along the column: there it is averaged over the neighbouring rows, whose local
    // estimates are independent of the cell's.
    const int rows_averaged = method == CalcMethod::approximation ? fit_rows_averaged : 0;
    for (int c = 0; c < out.cols; ++c) {
        for (int r = 0; r < out.rows; ++r) {
            const std::size_t k = out.at(c, r);
            if (!std::isfinite(out.local[k])) {
                continue;
            }
            double w = 0, wd = 0, wdd = 0;
            int used = 0;
            for (int q = std::max(0, r - rows_averaged);
                 q <= std::min(out.rows - 1, r + rows_averaged); ++q) {
                const std::size_t kq = out.at(c, q);
                if (std::isfinite(out.local[kq]) && out.se[kq] > 0) {
                    const double wq = 1 / (out.se[kq] * out.se[kq]);
                    const double dq = parse_float(s.correction.cell(c + 1, q + 1)) - out.local[kq];
                    w += wq;
                    wd += wq * dq;
                    wdd += wq * dq * dq;
                    ++used;
                }
            }
            if (used > 1) {
                // Widened by the rows' scatter beyond their standard errors.
                const double mean = wd / w;
                const double scatter = std::max(0.0, wdd - w * mean * mean) / (used - 1);
                const double sd = std::sqrt(std::max(1.0, scatter) / w);
                out.half_width[k] = std::fabs(mean) + out.quantile[k] * sd;
            } else {
                const double d = parse_float(s.correction.cell(c + 1, r + 1)) - out.local[k];
                out.half_width[k] = std::fabs(d) + out.quantile[k] * out.se[k];
            }
        }
    }
    return out;
}

} // namespace fuelkart
