// SPDX-License-Identifier: GPL-3.0-or-later
#include "methods/curve_fit.h"

#include "core/text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace fuelkart {
namespace {

using Solved = FitCurve;

bool finite(const FitCurve& k) {
    return std::isfinite(k.a) && std::isfinite(k.b) && std::isfinite(k.c);
}

// Running sums of y = a + b x, point after point; the logarithmic fit sums u = ln x
// in place of x.
struct LineSums {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    void add(double x, double y) {
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    Solved solve(double dn) const {
        Solved s;
        s.a = (sy - sxy * sx / sxx) / (dn - sx * sx / sxx);
        s.b = (sxy - s.a * sx) / sxx;
        s.ok = finite(s);
        return s;
    }
};

struct QuadraticSums {
    double sx = 0, sx2 = 0, sx3 = 0, sx4 = 0, sy = 0, sxy = 0, sx2y = 0;
    void add(double x, double y) {
        const double x2 = x * x;
        sx += x;
        sx2 += x2;
        sx3 += x2 * x;
        sx4 += x2 * x * x;
        sy += y;
        sxy += x * y;
        sx2y += x2 * y;
    }
    // The straight line's sums are a subset: x * x is the same product as x2.
    LineSums line() const { return {sx, sy, sx2, sxy}; }
    Solved solve(double dn) const {
        // Columns: c, b, a, right-hand side.
        std::array<std::array<double, 4>, 3> m{{
            {sx2, sx, dn, sy},
            {sx3, sx2, sx, sxy},
            {sx4, sx3, sx2, sx2y},
        }};
        if (m[0][0] == 0) {
            std::swap(m[0], m[1]);
            if (m[0][0] == 0) {
                std::swap(m[0], m[2]);
            }
        }
        // Right to left, so each row's pivot is used before it is itself updated.
        for (std::size_t col = 4; col-- > 0;) {
            m[0][col] /= m[0][0];
        }
        for (std::size_t r = 1; r <= 2; ++r) {
            for (std::size_t col = 4; col-- > 0;) {
                m[r][col] -= m[r][0] * m[0][col];
            }
        }
        for (std::size_t col = 4; col-- > 0;) {
            m[1][col] /= m[1][1];
        }
        for (std::size_t col = 4; col-- > 1;) {
            m[2][col] -= m[2][1] * m[1][col];
        }
        Solved s;
        s.a = m[2][3] / m[2][2];
        s.b = m[1][3] - s.a * m[1][2];
        s.c = m[0][3] - s.a * m[0][2] - s.b * m[0][1];
        s.ok = finite(s);
        return s;
    }
};

// ln y = ln a + b x over the points with y > 0: the line's sums of x and l = ln y.
struct ExponentialSums {
    LineSums s;
    void add(double x, double l) { s.add(x, l); }
    Solved solve(double dn) const {
        Solved r;
        const double d = dn * s.sxx - s.sx * s.sx;
        if (d == 0) {
            r.ok = true; // the curve 0
            return r;
        }
        r.b = (dn * s.sxy - s.sy * s.sx) / d;
        r.a = std::exp((s.sy * s.sxx - s.sxy * s.sx) / d);
        r.ok = finite(r);
        return r;
    }
};

std::size_t point_count(const FitState& f) {
    const auto n = static_cast<std::int64_t>(f.fit_count);
    const auto cap = static_cast<std::int64_t>(std::min(f.fit_x.size(), f.fit_y.size()));
    return static_cast<std::size_t>(std::clamp<std::int64_t>(n, 0, cap));
}

// Adds x to the distinct x values seen so far, up to three, telling them apart by ==.
void see_x(std::array<float, 3>& seen, int& found, float x) {
    if (found < 3 && std::find(seen.begin(), seen.begin() + found, x) == seen.begin() + found) {
        seen[static_cast<std::size_t>(found++)] = x;
    }
}

// Whether the first n points hold at least `wanted` distinct x values; stops as soon as
// they do, which is within the first few points of any real point set.
bool has_distinct_x(const FitState& f, std::size_t n, int wanted) {
    std::array<float, 3> seen{};
    int found = 0;
    for (std::size_t i = 0; i < n && found < wanted; ++i) {
        see_x(seen, found, f.fit_x[i]);
    }
    return found >= wanted;
}

void set(FitState& f, const FitCurve& k) {
    f.fit_a = k.a;
    f.fit_b = k.b;
    f.fit_c = k.c;
}

bool take(FitState& f, const Solved& s) {
    set(f, s);
    return s.ok;
}

constexpr std::size_t model_count = 4;
using Errors = std::array<double, model_count>;

// Handles the sets of fewer than three points and appends the origin to the others.
// Returns false when the fit is already complete.
bool prepare(FitState& f) {
    f.fit_model = FitModel::none;
    std::size_t n = point_count(f);
    f.fit_count = static_cast<std::int32_t>(n);
    f.fit_error = std::numeric_limits<double>::quiet_NaN(); // known once a model is chosen
    if (n == 0) {
        return false;
    }
    if (n <= 2) {
        // fit_linear leaves 0 coefficients when it cannot solve: the curve 0.
        if (fit_linear(f)) {
            f.fit_model = FitModel::linear;
        } else {
            set(f, {});
        }
        return false;
    }
    if (n >= f.fit_x.size() || n >= f.fit_y.size()) {
        // Only a caller that filled past the capacity of one record set gets here.
        f.fit_x.resize(n + 1);
        f.fit_y.resize(n + 1);
    }
    f.fit_x[n] = 0;
    f.fit_y[n] = 0;
    ++n;
    f.fit_count = static_cast<std::int32_t>(n);
    return true;
}

// Adds the squared error of each fitted model at the point (x, y) to its running sum;
// ln_x() is ln x, asked only where x > 0, and exp_bx the exponential model's e^(b x).
template <typename LnX>
void add_errors(const FitCurves& k, double x, double y, double exp_bx, LnX ln_x, Errors& s) {
    const double e1 = y - k[0].b * x - k[0].a;
    const double e2 = k[1].c * (x * x) + k[1].b * x + k[1].a - y;
    const double e3 = k[2].a * exp_bx - y;
    s[0] += e1 * e1;
    s[1] += e2 * e2;
    s[2] += e3 * e3;
    if (x > 0) {
        const double e4 = k[3].b * ln_x() + k[3].a - y;
        s[3] += e4 * e4;
    }
}

// Takes the model with the smallest squared error e over the fit_count points.
void choose(FitState& f, const FitCurves& fits, const Errors& e) {
    // The strict order linear, quadratic, exponential, logarithmic, a later model
    // winning only with a strictly smaller error. On degenerate sets a model that was
    // not solved is no candidate and a non-finite error never wins; with no candidate
    // left there is no curve.
    int chosen = -1;
    for (std::size_t m = 0; m < model_count; ++m) {
        if (!fits[m].ok || !std::isfinite(e[m])) {
            continue;
        }
        if (chosen < 0 || e[static_cast<std::size_t>(chosen)] > e[m]) {
            chosen = static_cast<int>(m);
        }
    }
    if (chosen < 0) {
        set(f, {});
        f.fit_error = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    f.fit_model = static_cast<FitModel>(chosen + 1);
    set(f, fits[static_cast<std::size_t>(chosen)]);
    f.fit_error = e[static_cast<std::size_t>(chosen)];
}

// What FitBatch sums per set and point, in this order: the quadratic's sums (whose
// first, second, fifth and sixth are the line's), the logarithmic line's sums of u,
// u u and u y (its sum of y is the quadratic's), and the exponential line's sums of x,
// l, x x and x l, which take only points with y > 0. A point with y <= 0 adds +0 to
// these instead: a sum that starts at +0 is never -0, so adding +0 leaves it as it is.
enum Sum : std::size_t { sx, sx2, sx3, sx4, sy, sxy, sx2y, su, suu, suy, ex, el, exx, exl };
constexpr std::size_t sums_per_set = 14;

} // namespace

double fit_ln(float v) {
    const double vd = v;
    return vd > 0 ? std::log(vd) : 0.0;
}

bool fit_linear(FitState& f) {
    set(f, {});
    const std::size_t n = point_count(f);
    if (n == 1) {
        // The line through the origin and the single point.
        const double x0 = f.fit_x[0];
        f.fit_b = x0 != 0 ? f.fit_y[0] / x0 : 0.0;
        return std::isfinite(f.fit_b);
    }
    if (!has_distinct_x(f, n, 2)) {
        return false; // a vertical line: no slope to fit
    }
    LineSums s;
    for (std::size_t i = 0; i < n; ++i) {
        s.add(f.fit_x[i], f.fit_y[i]);
    }
    return take(f, s.solve(static_cast<double>(n)));
}

bool fit_quadratic(FitState& f) {
    set(f, {});
    const std::size_t n = point_count(f);
    if (!has_distinct_x(f, n, 3)) {
        return false; // the normal equations are singular
    }
    QuadraticSums s;
    for (std::size_t i = 0; i < n; ++i) {
        s.add(f.fit_x[i], f.fit_y[i]);
    }
    return take(f, s.solve(static_cast<double>(n)));
}

bool fit_exponential(FitState& f) {
    set(f, {});
    const std::size_t n = point_count(f);
    ExponentialSums s;
    for (std::size_t i = 0; i < n; ++i) {
        if (f.fit_y[i] > 0) {
            s.add(f.fit_x[i], fit_ln(f.fit_y[i]));
        }
    }
    return take(f, s.solve(static_cast<double>(n)));
}

bool fit_logarithmic(FitState& f) {
    set(f, {});
    const std::size_t n = point_count(f);
    LineSums s;
    bool distinct = false;
    const double u0 = n > 0 ? fit_ln(f.fit_x[0]) : 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double u = fit_ln(f.fit_x[i]);
        distinct = distinct || u != u0;
        s.add(u, f.fit_y[i]);
    }
    if (!distinct) {
        return false; // every x is 1 or <= 0: ln x says nothing about y
    }
    return take(f, s.solve(static_cast<double>(n)));
}

void fit_best(FitState& f) {
    if (!prepare(f)) {
        return;
    }
    FitCurves fits;
    bool (*const fit[model_count])(FitState&) = {fit_linear, fit_quadratic, fit_exponential,
                                                 fit_logarithmic};
    for (std::size_t m = 0; m < model_count; ++m) {
        fits[m].ok = fit[m](f);
        fits[m].a = f.fit_a;
        fits[m].b = f.fit_b;
        fits[m].c = f.fit_c;
    }
    const std::size_t n = point_count(f);
    Errors e{};
    for (std::size_t i = 0; i < n; ++i) {
        const double x = f.fit_x[i];
        add_errors(
            fits, x, f.fit_y[i], std::exp(fits[2].b * x), [&] { return std::log(x); }, e);
    }
    choose(f, fits, e);
}

namespace {

// The rows of FitBatch::lanes_.
enum Lane : std::size_t {
    line_a,
    line_b,
    quad_a,
    quad_b,
    quad_c,
    exp_a,
    exp_b,
    log_a,
    log_b,
    error_line,
    error_quad = error_line + 1,
    error_exp = error_line + 2,
    error_log = error_line + 3,
    lane_count
};

// add_errors for one point on n neighbouring sets at once, written so that the compiler
// can work on several sets per instruction: `lanes` holds the sets' coefficients and
// squared errors, row after row `stride` apart (a constant where it can be, so that one
// register addresses every row), exp_bx their e^(b x) at the point.
template <typename Stride>
#if defined(__GNUC__) || defined(__clang__)
[[gnu::always_inline]] // into each build of the error pass
#endif
inline void
add_errors_across(std::size_t n, double x, double y, double u, const double* __restrict exp_bx,
                  double* __restrict lanes, Stride stride) {
    const auto row = [&](Lane lane) { return lanes + lane * stride; };
    const double* const la = row(line_a);
    const double* const lb = row(line_b);
    const double* const qa = row(quad_a);
    const double* const qb = row(quad_b);
    const double* const qc = row(quad_c);
    const double* const ea = row(exp_a);
    const double* const ga = row(log_a);
    const double* const gb = row(log_b);
    double* const e_line = row(error_line);
    double* const e_quad = row(error_quad);
    double* const e_exp = row(error_exp);
    double* const e_log = row(error_log);
    const double x2 = x * x;
    // The logarithmic error counts only where x > 0: one loop for each case rather than
    // a test per set.
    if (x > 0) {
        for (std::size_t i = 0; i < n; ++i) {
            const double e1 = y - lb[i] * x - la[i];
            const double e2 = qc[i] * x2 + qb[i] * x + qa[i] - y;
            const double e3 = ea[i] * exp_bx[i] - y;
            const double e4 = gb[i] * u + ga[i] - y;
            e_line[i] += e1 * e1;
            e_quad[i] += e2 * e2;
            e_exp[i] += e3 * e3;
            e_log[i] += e4 * e4;
        }
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            const double e1 = y - lb[i] * x - la[i];
            const double e2 = qc[i] * x2 + qb[i] * x + qa[i] - y;
            const double e3 = ea[i] * exp_bx[i] - y;
            e_line[i] += e1 * e1;
            e_quad[i] += e2 * e2;
            e_exp[i] += e3 * e3;
        }
    }
}

// The run of sets, from `first` on, that point p takes within [first, first + sets).
struct Run {
    std::size_t from = 0, to = 0; // indices of the first and last set, to < from if none
};
Run run_of(const FitPoint& p, std::size_t first, std::size_t sets) {
    const std::size_t lo = std::max<std::size_t>(p.first, first);
    const std::size_t hi = std::min<std::size_t>(p.last, first + sets - 1);
    return lo <= hi ? Run{lo - first, hi - first} : Run{1, 0};
}

void prefetch(const void* p) {
#if defined(__GNUC__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

// The points fetched ahead in the error pass: its table rows are read in the order of
// the points' x, which the cache cannot guess.
constexpr std::size_t fetch_ahead = 16;

// The two passes over the points are built twice where the loader can choose between
// them, for 256-bit vectors and for any x86-64: both do the same operations on the same
// values, element by element, so the sums are the same to the bit on either. A build
// without the clones (FUELKART_NO_TARGET_CLONES) has the one for any x86-64: the
// loader's choice runs before a thread sanitizer's runtime is ready, and crashes it.
#if !defined(FUELKART_NO_TARGET_CLONES) && defined(__x86_64__) && defined(__linux__) &&            \
    (defined(__GNUC__) || defined(__clang__))
#define FUELKART_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define FUELKART_WIDE_VECTORS
#endif

// Where the first pass notes which sets take which points.
struct Cover {
    std::int64_t* starts;  // per set, the runs that start there less those that end before
    float* x_value;        // per distinct x
    std::uint64_t* x_sets; // per distinct x, a bit set of `words` words of the sets
    std::size_t words;
};

// The first pass: each point's terms added to the sums of the sets of its run, and the
// run noted in `cover`.
FUELKART_WIDE_VECTORS
void sum_points(std::span<const FitPoint> points, std::size_t first, std::size_t sets,
                const double* __restrict x_ln, const double* __restrict y_ln,
                double* __restrict sums, Cover cover) {
    for (const FitPoint& p : points) {
        const Run r = run_of(p, first, sets);
        if (r.to < r.from) {
            continue;
        }
        ++cover.starts[r.from];
        --cover.starts[r.to + 1];
        cover.x_value[p.x_id] = p.x;
        // The sets from..to into the bit set of the point's x, a word at a time.
        std::uint64_t* const bits = cover.x_sets + std::size_t{p.x_id} * cover.words;
        for (std::size_t w = r.from / 64; w <= r.to / 64; ++w) {
            const std::size_t lo = std::max(r.from, w * 64) - w * 64;
            const std::size_t hi = std::min(r.to, w * 64 + 63) - w * 64;
            bits[w] |= (~std::uint64_t{0} >> (63 - (hi - lo))) << lo;
        }
        const double x = p.x, y = p.y;
        const double x2 = x * x;
        const double x3 = x2 * x;
        const double u = x_ln[p.x_id];
        const bool exp_takes = p.y > 0;
        const double l = exp_takes ? y_ln[p.y_id] : 0.0;
        const double t[sums_per_set] = {x,
                                        x2,
                                        x3,
                                        x3 * x,
                                        y,
                                        x * y,
                                        x2 * y,
                                        u,
                                        u * u,
                                        u * y,
                                        exp_takes ? x : 0.0,
                                        l,
                                        exp_takes ? x2 : 0.0,
                                        exp_takes ? x * l : 0.0};
        double* s = sums + r.from * sums_per_set;
        for (std::size_t k = r.from; k <= r.to; ++k, s += sums_per_set) {
            for (std::size_t j = 0; j < sums_per_set; ++j) {
                s[j] += t[j];
            }
        }
    }
}

// The second pass: each point's squared errors added to the sets of its run. `lanes`
// holds the rows of lane_count, `stride` apart, and exp_bx the table of e^(b x), a row of
// `sets` per distinct x.
template <typename Stride>
#if defined(__GNUC__) || defined(__clang__)
[[gnu::always_inline]]
#endif
inline void
error_pass(std::span<const FitPoint> points, std::size_t first, std::size_t sets, Stride stride,
           const double* __restrict x_ln, const double* __restrict exp_bx,
           double* __restrict lanes) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i + fetch_ahead < points.size()) {
            const FitPoint& later = points[i + fetch_ahead];
            const Run r = run_of(later, first, sets);
            const double* const row = exp_bx + std::size_t{later.x_id} * sets;
            prefetch(row + r.from);
            prefetch(row + r.to);
        }
        const FitPoint& p = points[i];
        const Run r = run_of(p, first, sets);
        if (r.to < r.from) {
            continue;
        }
        add_errors_across(r.to - r.from + 1, p.x, p.y, x_ln[p.x_id],
                          exp_bx + std::size_t{p.x_id} * sets + r.from, lanes + r.from, stride);
    }
}

// The rows of a batch of at most this many sets lie this far apart, whatever its size.
constexpr std::size_t small_stride = 256;

FUELKART_WIDE_VECTORS
void sum_point_errors(std::span<const FitPoint> points, std::size_t first, std::size_t sets,
                      std::size_t stride, const double* __restrict x_ln,
                      const double* __restrict exp_bx, double* __restrict lanes) {
    if (stride == small_stride) {
        error_pass(points, first, sets, std::integral_constant<std::size_t, small_stride>{}, x_ln,
                   exp_bx, lanes);
    } else {
        error_pass(points, first, sets, stride, x_ln, exp_bx, lanes);
    }
}

} // namespace

void FitBatch::start(std::size_t sets, std::size_t distinct_x) {
    sets_ = sets;
    sums_.assign(sets * sums_per_set, 0.0);
    counts_.assign(sets, 0);
    track_.assign(sets, Track{});
    curves_.assign(sets, FitCurves{});
    stride_ = sets <= small_stride ? small_stride : sets;
    lanes_.assign(stride_ * lane_count, 0.0);
    x_value_.assign(distinct_x, 0.0f);
    words_ = (sets + 63) / 64;
    x_sets_.assign(distinct_x * words_, 0);
    // Every entry the error pass reads is written by solve() first: no need to clear
    // what an earlier batch left.
    if (exp_bx_.size() < sets * distinct_x) {
        exp_bx_.resize(sets * distinct_x);
    }
}

void FitBatch::fit(std::span<const FitPoint> points, std::size_t first_set, std::size_t last_set,
                   std::span<const double> x_ln, std::span<const double> y_ln) {
    first_ = first_set;
    start(last_set >= first_set ? last_set - first_set + 1 : 0, x_ln.size());
    if (sets_ == 0) {
        return;
    }
    sum(points, x_ln, y_ln);
    solve();
    sum_errors(points, x_ln);
}

std::size_t FitBatch::points(std::size_t k) const {
    return counts_[k];
}

void FitBatch::sum(std::span<const FitPoint> points, std::span<const double> x_ln,
                   std::span<const double> y_ln) {
    // Runs as differences: +1 where a run starts, -1 past its end, summed up below.
    std::vector<std::int64_t> starts(sets_ + 1);
    sum_points(points, first_, sets_, x_ln.data(), y_ln.data(), sums_.data(),
               {starts.data(), x_value_.data(), x_sets_.data(), words_});
    std::int64_t over = 0;
    for (std::size_t k = 0; k < sets_; ++k) {
        over += starts[k];
        counts_[k] = static_cast<std::size_t>(over);
    }
    // What the sets need of their first points, up to the point where every set that
    // takes points is settled.
    std::size_t unsettled = 0;
    for (const std::size_t c : counts_) {
        unsettled += c > 0 ? 1 : 0;
    }
    for (std::size_t i = 0; i < points.size() && unsettled > 0; ++i) {
        const FitPoint& p = points[i];
        const Run r = run_of(p, first_, sets_);
        const double u = r.from <= r.to ? x_ln[p.x_id] : 0.0;
        for (std::size_t k = r.from; k <= r.to; ++k) {
            Track& tr = track_[k];
            if (tr.settled) {
                continue;
            }
            if (tr.taken < 2) {
                tr.first_x[static_cast<std::size_t>(tr.taken)] = p.x;
                tr.first_y[static_cast<std::size_t>(tr.taken)] = p.y;
            }
            if (tr.taken == 0) {
                tr.u0 = u;
            }
            ++tr.taken;
            see_x(tr.seen, tr.found, p.x);
            tr.distinct = tr.distinct || u != tr.u0;
            tr.settled = tr.taken >= 2 && tr.found >= 3 && tr.distinct;
            unsettled -= tr.settled ? 1 : 0;
        }
    }
}

void FitBatch::solve() {
    for (std::size_t k = 0; k < sets_; ++k) {
        const std::size_t count = points(k);
        if (count <= 2) {
            continue; // result() fits these from their points
        }
        // The origin, last: it adds +0 to every sum.
        double* s = sums_.data() + k * sums_per_set;
        for (std::size_t j = 0; j < sums_per_set; ++j) {
            s[j] += 0.0;
        }
        Track& t = track_[k];
        see_x(t.seen, t.found, 0.0f);
        const bool distinct = t.distinct || fit_ln(0.0f) != t.u0;

        const double dn = static_cast<double>(count + 1);
        const QuadraticSums q{s[sx], s[sx2], s[sx3], s[sx4], s[sy], s[sxy], s[sx2y]};
        FitCurves& fits = curves_[k];
        if (t.found >= 2) {
            fits[0] = q.line().solve(dn);
        }
        if (t.found >= 3) {
            fits[1] = q.solve(dn);
        }
        fits[2] = ExponentialSums{{s[ex], s[el], s[exx], s[exl]}}.solve(dn);
        if (distinct) {
            fits[3] = LineSums{s[su], s[sy], s[suu], s[suy]}.solve(dn);
        }
        const double lane[] = {fits[0].a, fits[0].b, fits[1].a, fits[1].b, fits[1].c,
                               fits[2].a, fits[2].b, fits[3].a, fits[3].b};
        for (std::size_t j = 0; j < std::size(lane); ++j) {
            lanes_[j * stride_ + k] = lane[j];
        }
    }
    // e^(b x) of each set's exponential at each distinct x that some point of the set
    // has (b is 0 in the sets that result() fits from their points).
    const double* const b = lanes_.data() + exp_b * stride_;
    for (std::size_t id = 0; id < x_value_.size(); ++id) {
        const double x = x_value_[id];
        const std::uint64_t* const bits = x_sets_.data() + id * words_;
        for (std::size_t w = 0; w < words_; ++w) {
            for (std::uint64_t m = bits[w]; m != 0; m &= m - 1) {
                const std::size_t k = w * 64 + static_cast<std::size_t>(std::countr_zero(m));
                exp_bx_[id * sets_ + k] = std::exp(b[k] * x);
            }
        }
    }
}

void FitBatch::sum_errors(std::span<const FitPoint> points, std::span<const double> x_ln) {
    sum_point_errors(points, first_, sets_, stride_, x_ln.data(), exp_bx_.data(), lanes_.data());
}

void FitBatch::result(std::size_t k, FitState& f) const {
    const std::size_t count = points(k);
    if (count <= 2) {
        const Track& t = track_[k];
        if (f.fit_x.size() < 2 || f.fit_y.size() < 2) {
            f.fit_x.resize(2);
            f.fit_y.resize(2);
        }
        for (std::size_t i = 0; i < count; ++i) {
            f.fit_x[i] = t.first_x[i];
            f.fit_y[i] = t.first_y[i];
        }
        f.fit_count = static_cast<std::int32_t>(count);
        fit_best(f);
        return;
    }
    f.fit_model = FitModel::none;
    f.fit_count = static_cast<std::int32_t>(count + 1);
    Errors e;
    for (std::size_t m = 0; m < model_count; ++m) {
        e[m] = lanes_[(error_line + m) * stride_ + k];
    }
    const FitCurves& fits = curves_[k];
    add_errors(
        fits, 0.0, 0.0, std::exp(fits[2].b * 0.0), [] { return 0.0; }, e); // the origin
    choose(f, fits, e);
}

void fit_best(FitState& f, FitValues x_of, FitValues y_of, FitScratch& scratch) {
    const std::size_t given = point_count(f);
    if (x_of.id.size() < given || y_of.id.size() < given) {
        fit_best(f); // values that do not describe the points: fit without them
        return;
    }
    scratch.points.resize(given);
    for (std::size_t i = 0; i < given; ++i) {
        scratch.points[i] = {f.fit_x[i], f.fit_y[i], x_of.id[i], y_of.id[i], 0, 0};
    }
    scratch.batch.fit(scratch.points, 0, 0, x_of.ln, y_of.ln);
    scratch.batch.result(0, f);
    if (given >= 3) {
        // The origin that fit_best(f) appends.
        if (f.fit_x.size() <= given || f.fit_y.size() <= given) {
            f.fit_x.resize(given + 1);
            f.fit_y.resize(given + 1);
        }
        f.fit_x[given] = 0;
        f.fit_y[given] = 0;
    }
}

namespace {

template <typename LnX> float eval(const FitState& f, float x, LnX ln_x) {
    const double xd = x;
    double v = 0;
    switch (f.fit_model) {
    case FitModel::linear:
        v = f.fit_a + f.fit_b * xd;
        break;
    case FitModel::quadratic:
        v = f.fit_c * (xd * xd) + f.fit_b * xd + f.fit_a;
        break;
    case FitModel::exponential:
        v = f.fit_a * std::exp(f.fit_b * xd);
        break;
    case FitModel::logarithmic:
        v = xd > 0 ? f.fit_a + f.fit_b * ln_x() : f.fit_a;
        break;
    case FitModel::none:
        break;
    }
    // A curve that overflows, or an exponential of inf times 0, has no value to show.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
        return 0.0f;
    }
    return to_f32(v);
}

} // namespace

float fit_eval(const FitState& f, float x) {
    return eval(f, x, [x] { return std::log(static_cast<double>(x)); });
}

float fit_eval(const FitState& f, float x, double ln_x) {
    return eval(f, x, [ln_x] { return ln_x; });
}

} // namespace fuelkart
