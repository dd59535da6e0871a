// SPDX-License-Identifier: GPL-3.0-or-later
#include "methods/curve_fit.h"

#include "core/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace fuelkart {
namespace {

struct Coefficients {
    double a = 0, b = 0, c = 0;
};

// A model's coefficients, and whether the points determined them.
struct Solved {
    Coefficients k;
    bool ok = false;
};

bool finite(const Coefficients& k) {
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
        s.k.a = (sy - sxy * sx / sxx) / (dn - sx * sx / sxx);
        s.k.b = (sxy - s.k.a * sx) / sxx;
        s.ok = finite(s.k);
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
        s.k.a = m[2][3] / m[2][2];
        s.k.b = m[1][3] - s.k.a * m[1][2];
        s.k.c = m[0][3] - s.k.a * m[0][2] - s.k.b * m[0][1];
        s.ok = finite(s.k);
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
        r.k.b = (dn * s.sxy - s.sy * s.sx) / d;
        r.k.a = std::exp((s.sy * s.sxx - s.sxy * s.sx) / d);
        r.ok = finite(r.k);
        return r;
    }
};

std::size_t point_count(const FitState& f) {
    const auto n = static_cast<std::int64_t>(f.fit_count);
    const auto cap = static_cast<std::int64_t>(std::min(f.fit_x.size(), f.fit_y.size()));
    return static_cast<std::size_t>(std::clamp<std::int64_t>(n, 0, cap));
}

// Whether the first n points hold at least `wanted` distinct x values; stops as soon as
// they do, which is within the first few points of any real point set.
bool has_distinct_x(const FitState& f, std::size_t n, int wanted) {
    std::array<float, 3> seen{};
    int found = 0;
    for (std::size_t i = 0; i < n && found < wanted; ++i) {
        const float x = f.fit_x[i];
        if (std::find(seen.begin(), seen.begin() + found, x) == seen.begin() + found) {
            seen[static_cast<std::size_t>(found++)] = x;
        }
    }
    return found >= wanted;
}

void set(FitState& f, const Coefficients& k) {
    f.fit_a = k.a;
    f.fit_b = k.b;
    f.fit_c = k.c;
}

bool take(FitState& f, const Solved& s) {
    set(f, s.k);
    return s.ok;
}

constexpr std::size_t model_count = 4;
using Fits = std::array<Solved, model_count>; // linear, quadratic, exponential, logarithmic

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

// Squared errors of the fitted models over the points, each its own running sum in
// point order; ln_x(i) is ln x of point i, asked only where x > 0, and exp_bx(i) the
// exponential model's e^(b x) at point i.
template <typename LnX, typename ExpBx>
void choose(FitState& f, const Fits& fits, LnX ln_x, ExpBx exp_bx) {
    const std::size_t n = point_count(f);
    const Coefficients& k0 = fits[0].k;
    const Coefficients& k1 = fits[1].k;
    const Coefficients& k2 = fits[2].k;
    const Coefficients& k3 = fits[3].k;
    double s1 = 0, s2 = 0, s3 = 0, s4 = 0; // locals, so that they stay in registers
    for (std::size_t i = 0; i < n; ++i) {
        const double x = f.fit_x[i];
        const double y = f.fit_y[i];
        const double e1 = y - k0.b * x - k0.a;
        const double e2 = k1.c * (x * x) + k1.b * x + k1.a - y;
        const double e3 = k2.a * exp_bx(i) - y;
        s1 += e1 * e1;
        s2 += e2 * e2;
        s3 += e3 * e3;
        if (x > 0) {
            const double e4 = k3.b * ln_x(i) + k3.a - y;
            s4 += e4 * e4;
        }
    }
    const std::array<double, model_count> e{s1, s2, s3, s4};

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
    set(f, fits[static_cast<std::size_t>(chosen)].k);
    f.fit_error = e[static_cast<std::size_t>(chosen)];
}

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
    Fits fits;
    bool (*const fit[model_count])(FitState&) = {fit_linear, fit_quadratic, fit_exponential,
                                                 fit_logarithmic};
    for (std::size_t m = 0; m < model_count; ++m) {
        fits[m].ok = fit[m](f);
        fits[m].k = {f.fit_a, f.fit_b, f.fit_c};
    }
    choose(
        f, fits, [&](std::size_t i) { return std::log(static_cast<double>(f.fit_x[i])); },
        [&](std::size_t i) { return std::exp(fits[2].k.b * static_cast<double>(f.fit_x[i])); });
}

void fit_best(FitState& f, FitValues x_of, FitValues y_of, FitScratch& scratch) {
    const std::size_t given = point_count(f);
    if (x_of.id.size() < given || y_of.id.size() < given) {
        fit_best(f); // values that do not describe the points: fit without them
        return;
    }
    if (!prepare(f)) {
        return;
    }
    // Two passes gather the sums of all four models (the line's are the quadratic's);
    // each sum still runs over the points in order, the origin last, exactly as each
    // model's own pass would.
    const std::size_t n = point_count(f);
    const std::size_t origin = n - 1;
    QuadraticSums q;
    for (std::size_t i = 0; i < n; ++i) {
        q.add(f.fit_x[i], f.fit_y[i]);
    }
    ExponentialSums ex;
    LineSums lg;
    bool distinct = false;
    const double u0 = x_of.ln[x_of.id[0]];
    const auto add = [&](float xf, float yf, double u, double l) {
        if (yf > 0) {
            ex.add(xf, l);
        }
        distinct = distinct || u != u0;
        lg.add(u, yf);
    };
    for (std::size_t i = 0; i < origin; ++i) {
        add(f.fit_x[i], f.fit_y[i], x_of.ln[x_of.id[i]], y_of.ln[y_of.id[i]]);
    }
    add(0.0f, 0.0f, fit_ln(0.0f), 0.0); // y = 0 leaves the origin out of the exponential

    const double dn = static_cast<double>(n);
    Fits fits;
    if (has_distinct_x(f, n, 2)) {
        fits[0] = q.line().solve(dn);
    }
    if (has_distinct_x(f, n, 3)) {
        fits[1] = q.solve(dn);
    }
    fits[2] = ex.solve(dn);
    if (distinct) {
        fits[3] = lg.solve(dn);
    }

    if (scratch.exp_bx.size() < x_of.ln.size()) {
        scratch.exp_bx.resize(x_of.ln.size());
        scratch.exp_fit.resize(x_of.ln.size());
    }
    if (++scratch.fit == 0) {
        std::fill(scratch.exp_fit.begin(), scratch.exp_fit.end(), 0);
        scratch.fit = 1;
    }
    const double b = fits[2].k.b;
    const std::uint32_t this_fit = scratch.fit;
    double* const known = scratch.exp_bx.data();
    std::uint32_t* const known_in = scratch.exp_fit.data();
    const std::uint32_t* const x_id = x_of.id.data();
    const auto exp_bx = [&](std::size_t i) {
        const double x = f.fit_x[i];
        if (i == origin) {
            return std::exp(b * x);
        }
        const std::uint32_t j = x_id[i];
        if (known_in[j] != this_fit) {
            known_in[j] = this_fit;
            known[j] = std::exp(b * x);
        }
        return known[j];
    };
    // ln x is asked only where x > 0, so never at the origin.
    choose(
        f, fits, [&](std::size_t i) { return x_of.ln[x_of.id[i]]; }, exp_bx);
}

float fit_eval(const FitState& f, float x) {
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
        v = xd > 0 ? f.fit_a + f.fit_b * std::log(xd) : f.fit_a;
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

} // namespace fuelkart
