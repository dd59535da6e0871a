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

bool finite(const FitState& f) {
    return std::isfinite(f.fit_a) && std::isfinite(f.fit_b) && std::isfinite(f.fit_c);
}

void set(FitState& f, const Coefficients& k) {
    f.fit_a = k.a;
    f.fit_b = k.b;
    f.fit_c = k.c;
}

double log_or_zero(double x) {
    return x > 0 ? std::log(x) : 0.0;
}

} // namespace

bool fit_linear(FitState& f) {
    set(f, {});
    const std::size_t n = point_count(f);
    if (n == 1) {
        // The line through the origin and the single point.
        const double x0 = f.fit_x[0];
        f.fit_b = x0 != 0 ? f.fit_y[0] / x0 : 0.0;
        return finite(f);
    }
    if (!has_distinct_x(f, n, 2)) {
        return false; // a vertical line: no slope to fit
    }
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = f.fit_x[i];
        const double y = f.fit_y[i];
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double dn = static_cast<double>(n);
    f.fit_a = (sy - sxy * sx / sxx) / (dn - sx * sx / sxx);
    f.fit_b = (sxy - f.fit_a * sx) / sxx;
    return finite(f);
}

bool fit_quadratic(FitState& f) {
    set(f, {});
    const std::size_t n = point_count(f);
    if (!has_distinct_x(f, n, 3)) {
        return false; // the normal equations are singular
    }
    double sx = 0, sx2 = 0, sx3 = 0, sx4 = 0, sy = 0, sxy = 0, sx2y = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = f.fit_x[i];
        const double y = f.fit_y[i];
        const double x2 = x * x;
        sx += x;
        sx2 += x2;
        sx3 += x2 * x;
        sx4 += x2 * x * x;
        sy += y;
        sxy += x * y;
        sx2y += x2 * y;
    }
    // Columns: c, b, a, right-hand side.
    std::array<std::array<double, 4>, 3> m{{
        {sx2, sx, static_cast<double>(n), sy},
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
    f.fit_a = m[2][3] / m[2][2];
    f.fit_b = m[1][3] - f.fit_a * m[1][2];
    f.fit_c = m[0][3] - f.fit_a * m[0][2] - f.fit_b * m[0][1];
    return finite(f);
}

bool fit_exponential(FitState& f) {
    set(f, {});
    const std::size_t n = point_count(f);
    double sx = 0, sl = 0, sxl = 0, sxx = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!(f.fit_y[i] > 0)) {
            continue;
        }
        const double x = f.fit_x[i];
        const double l = std::log(static_cast<double>(f.fit_y[i]));
        sx += x;
        sl += l;
        sxl += x * l;
        sxx += x * x;
    }
    const double dn = static_cast<double>(n);
    const double d = dn * sxx - sx * sx;
    if (d == 0) {
        return true; // the curve 0
    }
    f.fit_b = (dn * sxl - sl * sx) / d;
    f.fit_a = std::exp((sl * sxx - sxl * sx) / d);
    return finite(f);
}

bool fit_logarithmic(FitState& f) {
    set(f, {});
    const std::size_t n = point_count(f);
    double su = 0, sy = 0, suu = 0, suy = 0;
    bool distinct = false;
    const double u0 = n > 0 ? log_or_zero(f.fit_x[0]) : 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double u = log_or_zero(f.fit_x[i]);
        const double y = f.fit_y[i];
        distinct = distinct || u != u0;
        su += u;
        sy += y;
        suu += u * u;
        suy += u * y;
    }
    if (!distinct) {
        return false; // every x is 1 or <= 0: ln x says nothing about y
    }
    const double dn = static_cast<double>(n);
    f.fit_a = (sy - suy * su / suu) / (dn - su * su / suu);
    f.fit_b = (suy - f.fit_a * su) / suu;
    return finite(f);
}

void fit_best(FitState& f) {
    f.fit_model = FitModel::none;
    std::size_t n = point_count(f);
    f.fit_count = static_cast<std::int32_t>(n);
    if (n == 0) {
        return;
    }
    if (n <= 2) {
        // fit_linear leaves 0 coefficients when it cannot solve: the curve 0.
        if (fit_linear(f)) {
            f.fit_model = FitModel::linear;
        } else {
            set(f, {});
        }
        return;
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

    constexpr std::size_t model_count = 4;
    std::array<Coefficients, model_count> k;
    std::array<bool, model_count> solved{};
    bool (*const fits[model_count])(FitState&) = {fit_linear, fit_quadratic, fit_exponential,
                                                  fit_logarithmic};
    for (std::size_t m = 0; m < model_count; ++m) {
        solved[m] = fits[m](f);
        k[m] = {f.fit_a, f.fit_b, f.fit_c};
    }

    // Each error is its own running sum over the points in order.
    std::array<double, model_count> e{};
    for (std::size_t i = 0; i < n; ++i) {
        const double x = f.fit_x[i];
        const double y = f.fit_y[i];
        const double e1 = y - k[0].b * x - k[0].a;
        const double e2 = k[1].c * (x * x) + k[1].b * x + k[1].a - y;
        const double e3 = k[2].a * std::exp(k[2].b * x) - y;
        e[0] += e1 * e1;
        e[1] += e2 * e2;
        e[2] += e3 * e3;
        if (x > 0) {
            const double e4 = k[3].b * std::log(x) + k[3].a - y;
            e[3] += e4 * e4;
        }
    }

    // The strict order linear, quadratic, exponential, logarithmic, a later model
    // winning only with a strictly smaller error. On degenerate sets a model that was
    // not solved is no candidate and a non-finite error never wins; with no candidate
    // left there is no curve.
    int chosen = -1;
    for (std::size_t m = 0; m < model_count; ++m) {
        if (!solved[m] || !std::isfinite(e[m])) {
            continue;
        }
        if (chosen < 0 || e[static_cast<std::size_t>(chosen)] > e[m]) {
            chosen = static_cast<int>(m);
        }
    }
    if (chosen < 0) {
        set(f, {});
        return;
    }
    f.fit_model = static_cast<FitModel>(chosen + 1);
    set(f, k[static_cast<std::size_t>(chosen)]);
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
