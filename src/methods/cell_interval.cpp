// SPDX-License-Identifier: GPL-3.0-or-later
#include "methods/cell_interval.h"

#include "core/text.h"
#include "methods/cell_windows.h"
#include "methods/ecu_trim.h"
#include "methods/evidence.h"
#include "methods/sync.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>

namespace fuelkart {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A cell's samples are taken in clusters of the records logged within one stretch of
// this many records (100 s at 10 samples a second): samples of one stretch share the
// state of that moment (a transient, a slow drift), so a cell's spread of means is taken
// over its stretches, not over its samples.
constexpr std::uint32_t stretch_records = 1000;

// What the samples of one cell in one stretch add up to: their count m, MAP sum X,
// petrol time sum Y, and their squares, product and RPM sum.
struct StretchSums {
    double m = 0, X = 0, Y = 0, xx = 0, yy = 0, xy = 0, rpm = 0;
    StretchSums& operator+=(const StretchSums& o) {
        m += o.m;
        X += o.X;
        Y += o.Y;
        xx += o.xx;
        yy += o.yy;
        xy += o.xy;
        rpm += o.rpm;
        return *this;
    }
    StretchSums& operator-=(const StretchSums& o) {
        m -= o.m;
        X -= o.X;
        Y -= o.Y;
        xx -= o.xx;
        yy -= o.yy;
        xy -= o.xy;
        rpm -= o.rpm;
        return *this;
    }
};

// Sums of a cell's samples: MAP (x), petrol time (y) and RPM, with squares and
// products; and over its stretches (the visits) the same of their sums X and Y, with
// their sample counts m.
struct Moments {
    std::uint32_t n = 0;
    double x = 0, y = 0, xx = 0, yy = 0, xy = 0, rpm = 0;
    double visits = 0, mm = 0, XX = 0, YY = 0, XY = 0, mX = 0, mY = 0;

    void add(const StretchSums& v) {
        n += static_cast<std::uint32_t>(v.m + 0.5);
        x += v.X;
        y += v.Y;
        xx += v.xx;
        yy += v.yy;
        xy += v.xy;
        rpm += v.rpm;
        visits += 1;
        mm += v.m * v.m;
        XX += v.X * v.X;
        YY += v.Y * v.Y;
        XY += v.X * v.Y;
        mX += v.m * v.X;
        mY += v.m * v.Y;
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
    explicit SetStats(const Moments& m) : n(m.n) {
        if (n == 0) {
            return;
        }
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
    // Of the mean of x alone, the same way.
    double visit_var_of_mean_x() const {
        if (visits < 2) {
            return nan;
        }
        const Moments& m = sums;
        const double dev = std::max(0.0, m.XX - 2 * mx * m.mX + mx * mx * m.mm);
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
// Steps enough for that median.
constexpr std::size_t steps_for_median = 8192;

// Which records of a series were logged in steady running, by the steps of `v`.
std::vector<std::uint8_t> steady_marks(std::span<const float> v) {
    const std::size_t count = v.size();
    std::vector<std::uint8_t> steady(count, 1);
    if (count < 2) {
        return steady;
    }
    const auto step = [&](std::size_t i) { return std::fabs(v[i] - v[i - 1]); };
    // The median step, of every few steps on a long set.
    const std::size_t every = std::max<std::size_t>(1, count / steps_for_median);
    std::vector<float> some;
    for (std::size_t i = 1; i < count; i += every) {
        some.push_back(step(i));
    }
    std::nth_element(some.begin(), some.begin() + static_cast<std::ptrdiff_t>(some.size() / 2),
                     some.end());
    const double limit = steady_steps * std::max<double>(some[some.size() / 2], 0.001);
    bool before = true; // the step into record i
    for (std::size_t i = 0; i < count; ++i) {
        const bool after = i + 1 == count || step(i + 1) <= limit;
        steady[i] = before && after;
        before = after;
    }
    return steady;
}

template <typename Records> Samples samples_of(const Records& set, std::uint32_t count) {
    Samples out{std::span(set.rpm).first(count),
                std::span(set.petrol_inj).first(count),
                std::span(set.map).first(count),
                {}};
    out.steady = steady_marks(out.map);
    return out;
}

// How a method picks a cell's samples: by the injection-time window, or by the MAP
// window around the cell's centre (then only those with a petrol time above 0 when
// `positive`); both with the RPM window.
struct Picking {
    const MapWindows* windows = nullptr; // null: the injection-time windows
    bool positive = false;
};

// Adds every record to each cell whose windows hold it. Within a column the cells that
// take a record are one run of positions (of rows, or of the MAP windows in the order of
// their centres), so a record adds its sums where its run starts and takes them away
// past where it ends; at the end of each stretch the running sums over the positions
// touched give each cell its stretch's sums. The columns are shared out among threads
// in contiguous stripes: each cell is one thread's, so its sums are the same whatever
// the number of threads.
MomentGrid gather(const AxisSettings& ax, const Samples& set, const Picking& how) {
    const int cols = ax.rpm_count;
    const int rows = ax.injection_count;
    const auto stride = static_cast<std::size_t>(rows) + 1;
    MomentGrid out(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
    const RpmColumns rpm_columns(ax);
    const FloatWindows inj_rows = how.windows == nullptr ? injection_rows(ax) : FloatWindows();
    const auto row_of = [&](int c, int pos) {
        return how.windows == nullptr ? pos : how.windows->row(c, pos);
    };
    const auto stripe = [&](int from, int to) {
        const auto width = static_cast<std::size_t>(std::max(to - from, 0));
        std::vector<StretchSums> diff(width * stride);
        std::vector<int> lo(width, std::numeric_limits<int>::max()), hi(width, -1);
        std::vector<int> touched;
        const auto flush = [&] {
            for (const int c : touched) {
                const auto w = static_cast<std::size_t>(c - from);
                StretchSums run;
                for (int pos = lo[w]; pos <= hi[w]; ++pos) {
                    StretchSums& d = diff[w * stride + static_cast<std::size_t>(pos)];
                    run += d;
                    d = {};
                    if (run.m > 0.5) {
                        out[static_cast<std::size_t>(c) * static_cast<std::size_t>(rows) +
                            static_cast<std::size_t>(row_of(c, pos))]
                            .add(run);
                    }
                }
                diff[w * stride + static_cast<std::size_t>(hi[w]) + 1] = {};
                lo[w] = std::numeric_limits<int>::max();
                hi[w] = -1;
            }
            touched.clear();
        };
        std::size_t stretch = 0;
        for (std::size_t i = 0; i < set.rpm.size(); ++i) {
            if (i / stretch_records != stretch) {
                flush();
                stretch = i / stretch_records;
            }
            const IndexRange all = rpm_columns.of(set.rpm[i]);
            const int first = std::max(all.first, from), last = std::min(all.last, to - 1);
            if (last < first || !set.steady[i] || (how.positive && !(set.inj[i] > 0))) {
                continue;
            }
            const double mx = set.map[i], my = set.inj[i];
            const StretchSums v{
                1, mx, my, mx * mx, my * my, mx * my, static_cast<double>(set.rpm[i])};
            const IndexRange rr = how.windows == nullptr ? inj_rows.of(set.inj[i]) : IndexRange{};
            for (int c = first; c <= last; ++c) {
                const IndexRange run = how.windows == nullptr ? rr : how.windows->positions(c, mx);
                if (run.empty()) {
                    continue;
                }
                const auto w = static_cast<std::size_t>(c - from);
                diff[w * stride + static_cast<std::size_t>(run.first)] += v;
                diff[w * stride + static_cast<std::size_t>(run.last) + 1] -= v;
                if (hi[w] < 0) {
                    touched.push_back(c);
                }
                lo[w] = std::min(lo[w], run.first);
                hi[w] = std::max(hi[w], run.last);
            }
        }
        flush();
    };
    // A stripe is worth a thread from a few thousand cells on.
    const int threads = std::clamp(
        std::min(static_cast<int>(std::thread::hardware_concurrency()), cols * rows / 2000), 1, 8);
    std::vector<std::thread> pool;
    int started = 1;
    try {
        for (; started < threads; ++started) {
            pool.emplace_back(stripe, cols * started / threads, cols * (started + 1) / threads);
        }
    } catch (const std::system_error&) {
        // No more threads to be had: the stripes not started go on this one.
    }
    stripe(0, cols / threads);
    for (int t = started; t < threads; ++t) {
        stripe(cols * t / threads, cols * (t + 1) / threads);
    }
    for (std::thread& t : pool) {
        t.join();
    }
    return out;
}

// The samples of a trim method as the intervals read them: RPM, the time that picks the
// cell's row (method 4: the engine computer's pulse width; method 5: the paired gas
// controller's petrol time) and, in place of MAP, the total trim. The local estimate
// takes those in steady running (by the steps of that time) and, for method 5, on gas by
// the paired record: the method's number also averages the trims of the petrol session,
// which say nothing of the gas map. Method 4's logs carry no fuel: they are taken to be
// on gas.
struct TrimSamples {
    std::vector<float> pick, trim;
    Samples samples;
};

TrimSamples trim_samples(const Session& s, CalcMethod method) {
    TrimSamples out;
    if (method == CalcMethod::ecu_trim) {
        const GasRecords& gas = s.store.gas_records;
        const std::uint32_t n = gas.gas_count;
        out.trim.resize(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            out.trim[i] = static_cast<float>(total_trim(gas.petrol_inj[i], gas.gas_inj[i]));
        }
        out.samples = {std::span(gas.rpm).first(n), std::span(gas.map).first(n), out.trim, {}};
        out.samples.steady = steady_marks(out.samples.inj);
    } else {
        const EcuRecords& ecu = s.ecu;
        const GasRecords& gas = s.store.gas_records;
        const std::uint32_t n = gas.gas_count > 0 ? ecu.ecu_count : 0;
        out.pick.resize(n);
        out.trim.resize(n);
        std::vector<std::uint8_t> on_gas(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint32_t g = match_index(i, s.sync.sync_k, s.sync.sync_b, gas.gas_count);
            out.pick[i] = gas.petrol_inj[g];
            out.trim[i] = static_cast<float>(total_trim(ecu.ltft[i], ecu.stft[i]));
            on_gas[i] = gas.gas_inj[g] > 0;
        }
        out.samples = {std::span(ecu.rpm).first(n), out.pick, out.trim, {}};
        out.samples.steady = steady_marks(out.pick);
        for (std::uint32_t i = 0; i < n; ++i) {
            out.samples.steady[i] &= on_gas[i];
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

// The slope of petrol time over MAP at each row of a column, from the petrol cells of
// the column: their mean MAP regressed on their mean petrol time (which the injection
// window holds close to the row's point), inverted. Rows within slope_band_ms of the
// row's point take part, or all rows of the column when those are too few.
class ColumnSlopes {
  public:
    ColumnSlopes(const AxisSettings& ax, const MomentGrid& petrol, int c)
        : ax_(ax), sums_(static_cast<std::size_t>(ax.injection_count) + 1) {
        const auto rows = static_cast<std::size_t>(ax.injection_count);
        for (std::size_t q = 0; q < rows; ++q) {
            Sums add;
            const Moments& m = petrol[static_cast<std::size_t>(c) * rows + q];
            if (m.n >= least_row_samples) {
                const double x = m.y / m.n; // petrol time
                const double y = m.x / m.n; // MAP
                add = {1, x, y, x * x, x * y, y * y};
            }
            sums_[q + 1] = sums_[q] + add;
            ascending_ =
                ascending_ && (q == 0 || ax.injection_points[q - 1] < ax.injection_points[q]);
        }
    }

    Slope at(int r) const {
        const Slope near = fit(r, slope_band_ms);
        return std::isfinite(near.s) ? near : fit(r, std::numeric_limits<double>::infinity());
    }

  private:
    struct Sums {
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
        Sums operator+(const Sums& o) const {
            return {n + o.n, sx + o.sx, sy + o.sy, sxx + o.sxx, sxy + o.sxy, syy + o.syy};
        }
        Sums operator-(const Sums& o) const {
            return {n - o.n, sx - o.sx, sy - o.sy, sxx - o.sxx, sxy - o.sxy, syy - o.syy};
        }
    };

    Slope fit(int r, double band) const {
        const auto rows = static_cast<std::size_t>(ax_.injection_count);
        const double t = ax_.injection_points[static_cast<std::size_t>(r)];
        Sums w;
        if (std::isinf(band)) {
            w = sums_[rows];
        } else if (ascending_) {
            const float* p = ax_.injection_points.data();
            const auto lo =
                std::lower_bound(p, p + rows, t - band, [](float v, double x) { return v < x; }) -
                p;
            const auto hi =
                std::upper_bound(p, p + rows, t + band, [](double x, float v) { return x < v; }) -
                p;
            w = sums_[static_cast<std::size_t>(hi)] - sums_[static_cast<std::size_t>(lo)];
        } else {
            for (std::size_t q = 0; q < rows; ++q) {
                if (std::fabs(ax_.injection_points[q] - t) <= band) {
                    w = w + (sums_[q + 1] - sums_[q]);
                }
            }
        }
        if (w.n < least_slope_rows - 0.5) {
            return {};
        }
        const double cxx = w.sxx - w.sx * w.sx / w.n;
        const double cxy = w.sxy - w.sx * w.sy / w.n;
        const double cyy = w.syy - w.sy * w.sy / w.n;
        if (!(cxx > 0) || !(cxy > 0)) {
            return {};
        }
        const double b = cxy / cxx; // MAP per ms
        const double resid = std::max(0.0, cyy - b * cxy) / (w.n - 2);
        const double var_b = resid / cxx;
        return {1 / b, var_b / (b * b * b * b)};
    }

    const AxisSettings& ax_;
    std::vector<Sums> sums_; // prefix sums over the rows
    bool ascending_ = true;
};

// The share of the moves to the cell's point that counts as their uncertainty.
constexpr double move_doubt = 1;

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
    out.visits_g = g.visits;
    out.visits_p = p.visits;
    const double a = ratio * sl.s;
    out.deff_g = out.var_g > 0 ? g.visit_var_of_mean(a) / (out.var_g / g.n) : nan;
    out.deff_p =
        out.var_p > 0 ? ratio * ratio * p.visit_var_of_mean(sl.s) / (out.var_p / p.n) : nan;
    return out;
}

// The local estimate of a trim method's cell: the mean total trim of its samples, a
// fraction, with the spread of one sample; x holds the trim, y the time that picked it.
Local trim_estimate(const SetStats& t) {
    Local out;
    if (t.n < 2) {
        return out;
    }
    out.e = t.mx / 100;
    out.d = 1;
    out.rpm = t.mr;
    out.var_g = t.vxx / 1e4;
    out.var_p = 0;
    out.var_sl = 0;
    out.ng = t.n;
    out.visits_g = t.visits;
    out.deff_g = t.vxx > 0 ? t.visit_var_of_mean_x() / (t.vxx / t.n) : nan;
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

// The local estimates of a gas-controller method's cells, from the samples it uses.
std::vector<Local> gas_method_locals(const Session& s, CalcMethod method,
                                     const CellIntervals& out) {
    const AxisSettings& ax = s.axes;
    const std::size_t cells = out.half_width.size();
    const Samples petrol = samples_of(s.store.petrol_records, s.store.petrol_records.petrol_count);
    const Samples gas = samples_of(s.store.gas_records, s.store.gas_records.gas_count);

    // The petrol samples of each cell's injection-time and RPM windows: the petrol pass
    // of methods 0, 1 and 2's petrol curve near the cell, and where every method's
    // slope and cell MAP come from.
    const MomentGrid window = gather(ax, petrol, {});
    const auto has_value = [&](int c, int r) {
        return s.correction.value(c + 1, r + 1).has_value();
    };
    // The MAP each method's gas samples are taken around.
    // Method 0 centres its gas window on its petrol mean as it summed it: kept in the
    // evidence by the run, summed again where the run kept none.
    std::vector<double> summed;
    const std::vector<double>* petrol_means = &s.evidence.petrol_map_mean;
    if (method == CalcMethod::avg_inj_time && petrol_means->size() != cells) {
        record_means(petrol_map_by_inj_rpm(ax, s.store.petrol_records, false, s.method_threads),
                     summed);
        petrol_means = &summed;
    }
    const auto centre_of = [&](int c, int r) -> std::optional<double> {
        if (!has_value(c, r)) {
            return std::nullopt;
        }
        if (method == CalcMethod::avg_inj_time) {
            return std::nearbyint((*petrol_means)[out.at(c, r)] * 100) / 100;
        }
        const double m = s.petrol.number(c + 1, r + 1).value;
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
        const ColumnSlopes column(ax, window, c);
        for (int r = 0; r < out.rows; ++r) {
            if (!has_value(c, r)) {
                continue;
            }
            const std::size_t k = out.at(c, r);
            const Slope sl = slopes[k] = column.at(r);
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
    return estimate(method == CalcMethod::map_table ? gather(ax, petrol, petrol_picking) : window,
                    gather(ax, gas, gas_picking));
}

// The local estimates of a trim method's cells: their samples' mean total trim, where
// those samples lie.
std::vector<Local> trim_method_locals(const Session& s, CalcMethod method,
                                      const CellIntervals& out) {
    const AxisSettings& ax = s.axes;
    const TrimSamples trims = trim_samples(s, method);
    const MomentGrid sums = gather(ax, trims.samples, {});
    std::vector<Local> local(out.half_width.size());
    for (int c = 0; c < out.cols; ++c) {
        for (int r = 0; r < out.rows; ++r) {
            if (!s.correction.value(c + 1, r + 1).has_value()) {
                continue;
            }
            const std::size_t k = out.at(c, r);
            const SetStats t(sums[k]);
            Local& l = local[k] = trim_estimate(t);
            l.off_ms = t.my - ax.injection_points[static_cast<std::size_t>(r)];
        }
    }
    return local;
}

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
    const bool trims = method == CalcMethod::ecu_trim || method == CalcMethod::two_controllers;
    if (method != CalcMethod::avg_inj_time && method != CalcMethod::avg_map &&
        method != CalcMethod::approximation && method != CalcMethod::map_table && !trims) {
        return out;
    }
    std::vector<Local> local =
        trims ? trim_method_locals(s, method, out) : gas_method_locals(s, method, out);
    const auto rpm_at = [&](int c) {
        return static_cast<double>(ax.rpm_points[static_cast<std::size_t>(c)]);
    };
    const auto inj_at = [&](int r) {
        return static_cast<double>(ax.injection_points[static_cast<std::size_t>(r)]);
    };

    // The residual spreads of the whole map relative to the compared time, which a
    // cell on few samples leans on.
    double pooled_g = 0, pooled_p = 0, df_g = 0, df_p = 0;
    for (const Local& l : local) {
        if (std::isfinite(l.e)) {
            pooled_g += (l.ng - 1.0) * l.var_g / (l.d * l.d);
            df_g += l.ng - 1.0;
        }
        if (std::isfinite(l.e) && l.np > 1) {
            pooled_p += (l.np - 1.0) * l.var_p / (l.d * l.d);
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
            // A trim method has no petrol samples.
            const double vp = l.np > 0 ? ((l.np - 1.0) * l.var_p + prior_df * pooled_p * d2) /
                                             (l.np - 1.0 + prior_df) / l.np
                                       : 0.0;
            l.var_e = (vg / l.ng * widening(l.deff_g, l.visits_g, deff_g) +
                       vp * widening(l.deff_p, l.visits_p, deff_p) + l.var_sl) /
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
            // The moves are straight lines over a curved map: they are trusted only to
            // within their size.
            const double moved = std::fabs(e_per_rpm * drpm) + std::fabs(e_per_ms * l.off_ms);
            const double var_e = l.var_e + var_rpm * drpm * drpm + var_ms * l.off_ms * l.off_ms +
                                 move_doubt * move_doubt * moved * moved;
            const double se = 100 * std::sqrt(var_e);
            const double q = t_quantile_95(
                (l.np > 0 ? std::min(l.visits_g, l.visits_p) : l.visits_g) - 1 + prior_df);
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
                    const double dq = s.correction.number(c + 1, q + 1).value - out.local[kq];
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
                const double d = s.correction.number(c + 1, r + 1).value - out.local[k];
                out.half_width[k] = std::fabs(d) + out.quantile[k] * out.se[k];
            }
        }
    }
    return out;
}

} // namespace fuelkart
