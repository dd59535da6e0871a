// SPDX-License-Identifier: GPL-3.0-or-later
#include "methods/diagnostics.h"

#include "core/gas_lines.h"
#include "core/language.h"
#include "core/line_filters.h"
#include "core/line_reader.h"
#include "core/log_headers.h"
#include "core/method_facts.h"
#include "core/text.h"
#include "methods/cell_interval.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <optional>

namespace fuelkart {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Records of one fuel that share a stretch: at 10 samples a second, 10 s of driving, about
// one manoeuvre. Their errors move together (a transient, a hold in one spot of a cell),
// so the standard errors are taken over stretches, not over samples.
constexpr std::uint32_t stretch_records = 100;
// The significance of every check, and the fewest stretches that give a verdict.
constexpr double alpha = 0.001;
constexpr std::size_t min_stretches = 12;
// Bands of the petrol reference and of the map's cells.
constexpr double rpm_band = 250, inj_band = 0.5;
// A gas sample whose error is further off is a transient or a misread line.
constexpr double max_error_percent = 60;
// The idle band of the MAP comparison, rev/min.
constexpr double idle_rpm_low = 500, idle_rpm_high = 1100;
constexpr std::size_t scatter_points = 3000;
// The robust fits' iterations, and those that still set the residuals' scale.
constexpr int max_iterations = 12, scale_iterations = 3;
// The gas samples compared, and the petrol samples of a band fitted, at most: a log of
// more is thinned evenly (at 10 samples a second neighbours say little more).
constexpr std::size_t max_compared = 40000, max_band_samples = 4000;

// The practical minimum of each effect, in its unit: below it a fault costs less than
// the noise of a drive and the map's own resolution.
constexpr double min_temperature_slope = 0.1; // %/°C
constexpr double min_pressure_loss = 0.05;    // bar lost at high load
constexpr double min_pressure_error = 1;      // % of mixture error at that loss
constexpr double min_offset_ms = 0.1;
// The share of the error's course over the petrol time that an offset must explain.
constexpr double min_offset_shape_fit = 0.6;
// The span of petrol times an offset needs (95th over 5th percentile, and 90th over 10th
// for the bulk of the drive): over less, 100 b / t runs too nearly like a map error that
// slopes or bends along the column.
constexpr double min_offset_span = 3.3, min_offset_bulk_span = 2.5;
constexpr double min_map_offset = 0.02; // bar
// A temperature that spreads less than this (°C, 5th to 95th percentile) gives no slope.
constexpr double min_temperature_spread = 4;

// ---- Reading --------------------------------------------------------------------------

// The columns of the sensors, by their names in the header line; 0: none.
struct SensorColumns {
    int gas_temp = 0, reducer_temp = 0, pressure = 0;
};

SensorColumns find_sensor_columns(const LineFields& f) {
    SensorColumns c;
    for (int i = 1; i < f.count(); ++i) {
        std::string name = upper_ascii(f[i]);
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        if (name == "T_GAS") {
            c.gas_temp = i;
        } else if (name == "T_RID") {
            c.reducer_temp = i;
        } else if (name == "PRESS") {
            c.pressure = i;
        }
    }
    return c;
}

// MAP in kPa-like units is divided by 1000, as the run's readers do.
float normalised_map(float m, bool gas) {
    return m > (gas ? 3.0f : 1.0f) ? to_f32(static_cast<double>(m) / 1000) : m;
}

float field_value(const LineFields& f, int col) {
    return col > 0 && col < f.count() ? to_f32(parse_float(f[col]))
                                      : std::numeric_limits<float>::quiet_NaN();
}

// The stretch of the next record of one fuel: a new one after every stretch_records
// records of the stretch (`in_stretch` counts them).
std::uint32_t next_stretch(std::uint32_t& in_stretch, std::uint32_t& stretch) {
    if (in_stretch++ == stretch_records) {
        in_stretch = 1;
        ++stretch;
    }
    return stretch;
}

} // namespace

const char* diagnostic_kind_name(DiagnosticKind k) {
    static constexpr const char* names[] = {"gas_temperature", "gas_pressure",
                                            "reducer_temperature", "injector_offset",
                                            "map_reference"};
    return names[static_cast<int>(k)];
}

DiagnosticSamples read_diagnostic_samples(const Session& s, int method) {
    DiagnosticSamples out;
    const MethodFacts* facts = find_method_facts(method);
    if (facts == nullptr || facts->input == MethodInput::trip_ecu_logs) {
        return out;
    }
    std::vector<std::string> paths = s.controls.files_list;
    int header_lines = 4;
    if (facts->input == MethodInput::log_pair) {
        paths.clear();
        if (s.detected.gas_detected()) {
            paths.push_back(s.controls.gas_file);
            header_lines = s.detected.gas_header_line + 1;
        }
    }
    FilterRun filters(s.filters);
    LineFields f;
    std::uint32_t petrol_stretch = 0, gas_stretch = 0;
    for (const std::string& path : paths) {
        LineReader in(s.reading.limits, s.reading.standard_input);
        const std::optional<GasColumns> found =
            find_trip_log_header(in, path, header_lines, [&f](std::string_view header) {
                split_line(header, '\t', f);
                return find_gas_columns(f);
            });
        if (!found || !found->complete()) {
            continue;
        }
        const GasColumns cols = *found;
        const SensorColumns sensors = find_sensor_columns(f);
        out.has_gas_temp = out.has_gas_temp || sensors.gas_temp > 0;
        out.has_reducer_temp = out.has_reducer_temp || sensors.reducer_temp > 0;
        out.has_pressure = out.has_pressure || sensors.pressure > 0;
        FileFilter filter(filters, f);
        // Each file starts stretches of its own.
        std::uint32_t petrol_in_stretch = 0, gas_in_stretch = 0;
        ++petrol_stretch;
        ++gas_stretch;
        std::string_view line;
        while (in.next(line)) {
            split_line(line, '\t', f);
            if (!filter.keep(f)) {
                continue;
            }
            const std::optional<GasSample> g = gas_sample(f, cols);
            if (!g || !filter.keep_classified(fuel_of(*g))) {
                continue;
            }
            if (fuel_of(*g) == Fuel::petrol) {
                auto& p = out.petrol;
                if (p.rpm.size() >= s.record_limit) {
                    continue;
                }
                p.rpm.push_back(g->rpm);
                p.inj.push_back(g->petrol_inj);
                p.map.push_back(normalised_map(g->map, false));
                p.stretch.push_back(next_stretch(petrol_in_stretch, petrol_stretch));
            } else {
                auto& q = out.gas;
                if (q.rpm.size() >= s.record_limit) {
                    continue;
                }
                q.rpm.push_back(g->rpm);
                q.inj.push_back(g->petrol_inj);
                q.map.push_back(normalised_map(g->map, true));
                q.gas_temp.push_back(field_value(f, sensors.gas_temp));
                q.reducer_temp.push_back(field_value(f, sensors.reducer_temp));
                q.pressure.push_back(field_value(f, sensors.pressure));
                q.stretch.push_back(next_stretch(gas_in_stretch, gas_stretch));
            }
        }
    }
    return out;
}

namespace {

// ---- Statistics -----------------------------------------------------------------------

// Solves the k x k system a x = b (row-major a) by elimination with pivoting; false when
// it is singular.
bool solve(std::vector<double> a, std::vector<double>& b, std::size_t k) {
    for (std::size_t c = 0; c < k; ++c) {
        std::size_t piv = c;
        for (std::size_t r = c + 1; r < k; ++r) {
            if (std::fabs(a[r * k + c]) > std::fabs(a[piv * k + c])) {
                piv = r;
            }
        }
        if (!(std::fabs(a[piv * k + c]) > 1e-12 * (1 + std::fabs(a[c * k + c])))) {
            return false;
        }
        if (piv != c) {
            for (std::size_t j = 0; j < k; ++j) {
                std::swap(a[c * k + j], a[piv * k + j]);
            }
            std::swap(b[c], b[piv]);
        }
        for (std::size_t r = 0; r < k; ++r) {
            if (r == c) {
                continue;
            }
            const double m = a[r * k + c] / a[c * k + c];
            for (std::size_t j = c; j < k; ++j) {
                a[r * k + j] -= m * a[c * k + j];
            }
            b[r] -= m * b[c];
        }
    }
    for (std::size_t c = 0; c < k; ++c) {
        b[c] /= a[c * k + c];
    }
    return true;
}

// The inverse of a k x k matrix; empty when singular.
std::vector<double> inverse(const std::vector<double>& a, std::size_t k) {
    std::vector<double> inv(k * k);
    for (std::size_t j = 0; j < k; ++j) {
        std::vector<double> e(k, 0.0);
        e[j] = 1;
        if (!solve(a, e, k)) {
            return {};
        }
        for (std::size_t i = 0; i < k; ++i) {
            inv[i * k + j] = e[i];
        }
    }
    return inv;
}

double median(std::vector<double> v) {
    if (v.empty()) {
        return nan;
    }
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

double quantile(std::vector<double> v, double q) {
    if (v.empty()) {
        return nan;
    }
    const auto at = v.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), at, v.end());
    return *at;
}

// The regularised incomplete beta function I_x(a, b), by its continued fraction.
double incomplete_beta(double a, double b, double x) {
    if (x <= 0) {
        return 0;
    }
    if (x >= 1) {
        return 1;
    }
    if (x > (a + 1) / (a + b + 2)) {
        return 1 - incomplete_beta(b, a, 1 - x);
    }
    const double front = std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) +
                                  a * std::log(x) + b * std::log(1 - x)) /
                         a;
    constexpr double tiny = 1e-300;
    double f = 1, c = 1, d = 0;
    for (int i = 0; i <= 400; ++i) {
        const int m = i / 2;
        double num;
        if (i == 0) {
            num = 1;
        } else if (i % 2 == 0) {
            num = (m * (b - m) * x) / ((a + 2 * m - 1) * (a + 2 * m));
        } else {
            num = -((a + m) * (a + b + m) * x) / ((a + 2 * m) * (a + 2 * m + 1));
        }
        d = 1 + num * d;
        d = std::fabs(d) < tiny ? tiny : d;
        d = 1 / d;
        c = 1 + num / c;
        c = std::fabs(c) < tiny ? tiny : c;
        const double cd = c * d;
        f *= cd;
        if (std::fabs(1 - cd) < 1e-12) {
            break;
        }
    }
    return front * (f - 1);
}

// The two-sided p-value of Student's t at t with df degrees of freedom.
double t_p_value(double t, double df) {
    return incomplete_beta(df / 2, 0.5, df / (df + t * t));
}

// A regression of y on regressors x, each group of samples with a basis of its own
// taken out first (its mean, or its mean and a straight line in z): robust (Huber weights
// by iteration), its standard errors over the clusters (the sandwich, with G / (G - 1)),
// their degrees of freedom G - 1.
struct Fit {
    bool ok = false;
    std::vector<double> beta, se;
    double df = 0;
    std::vector<double> weight;   // of each sample in the last iteration
    std::vector<double> residual; // of each sample, after the groups' bases
    std::vector<double> first;    // the first regressor after the groups' bases
};

struct Design {
    const std::vector<std::uint32_t>* group = nullptr; // dense ids from 0
    std::size_t groups = 1;
    const std::vector<double>* z = nullptr; // none: a mean per group only
    const std::vector<std::uint32_t>* cluster = nullptr;
};

// Residuals of v after each group's weighted fit on its basis.
void take_out_groups(const Design& d, const std::vector<double>& w, std::vector<double>& v) {
    const std::size_t n = v.size();
    std::vector<double> sw(d.groups, 0), swz(d.groups, 0), swzz(d.groups, 0), swv(d.groups, 0),
        swzv(d.groups, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t g = (*d.group)[i];
        const double z = d.z != nullptr ? (*d.z)[i] : 0.0;
        sw[g] += w[i];
        swz[g] += w[i] * z;
        swzz[g] += w[i] * z * z;
        swv[g] += w[i] * v[i];
        swzv[g] += w[i] * z * v[i];
    }
    std::vector<double> a(d.groups, 0), b(d.groups, 0);
    for (std::size_t g = 0; g < d.groups; ++g) {
        if (!(sw[g] > 0)) {
            continue;
        }
        const double mz = swz[g] / sw[g], mv = swv[g] / sw[g];
        const double szz = swzz[g] - sw[g] * mz * mz;
        const double szv = swzv[g] - sw[g] * mz * mv;
        b[g] = d.z != nullptr && szz > 1e-9 * sw[g] ? szv / szz : 0.0;
        a[g] = mv - b[g] * mz;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t g = (*d.group)[i];
        const double z = d.z != nullptr ? (*d.z)[i] : 0.0;
        v[i] -= a[g] + b[g] * z;
    }
}

Fit robust_fit(const Design& d, const std::vector<double>& y,
               const std::vector<std::vector<double>>& x) {
    Fit fit;
    const std::size_t n = y.size(), k = x.size();
    if (n < 10 || k == 0) {
        return fit;
    }
    std::vector<double> w(n, 1.0), ry, r(n);
    std::vector<std::vector<double>> rx;
    std::vector<double> beta(k, 0.0), xtx;
    double scale = 0;
    std::vector<double> abs_r(n);
    for (int iter = 0; iter < max_iterations; ++iter) {
        ry = y;
        take_out_groups(d, w, ry);
        rx = x;
        for (std::vector<double>& c : rx) {
            take_out_groups(d, w, c);
        }
        xtx.assign(k * k, 0.0);
        std::vector<double> xty(k, 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t a = 0; a < k; ++a) {
                xty[a] += w[i] * rx[a][i] * ry[i];
                for (std::size_t b = 0; b < k; ++b) {
                    xtx[a * k + b] += w[i] * rx[a][i] * rx[b][i];
                }
            }
        }
        if (!solve(xtx, xty, k)) {
            return fit;
        }
        bool settled = iter > 0;
        for (std::size_t a = 0; a < k; ++a) {
            settled = settled && std::fabs(xty[a] - beta[a]) <= 1e-5 * (1e-3 + std::fabs(beta[a]));
        }
        beta = xty;
        for (std::size_t i = 0; i < n; ++i) {
            double fitted = 0;
            for (std::size_t a = 0; a < k; ++a) {
                fitted += beta[a] * rx[a][i];
            }
            r[i] = ry[i] - fitted;
            abs_r[i] = std::fabs(r[i]);
        }
        if (settled) {
            break;
        }
        // The scale from the first fits' residuals, then held: its median costs most.
        if (iter < scale_iterations) {
            scale = 1.4826 * median(abs_r);
        }
        if (!(scale > 0)) {
            break;
        }
        const double lim = 1.345 * scale;
        for (std::size_t i = 0; i < n; ++i) {
            w[i] = abs_r[i] <= lim ? 1.0 : lim / abs_r[i];
        }
    }
    const std::vector<double> inv = inverse(xtx, k);
    if (inv.empty()) {
        return fit;
    }
    // Score sums per cluster; the ids are dense counters.
    const std::uint32_t ids = *std::max_element(d.cluster->begin(), d.cluster->end()) + 1;
    std::vector<double> sums(std::size_t{ids} * k, 0.0);
    std::vector<bool> used(ids, false);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t c = (*d.cluster)[i];
        used[c] = true;
        for (std::size_t a = 0; a < k; ++a) {
            sums[c * k + a] += w[i] * rx[a][i] * r[i];
        }
    }
    const auto count = static_cast<std::size_t>(std::count(used.begin(), used.end(), true));
    const double clusters = static_cast<double>(count);
    if (count < min_stretches) {
        return fit;
    }
    std::vector<double> meat(k * k, 0.0);
    for (std::uint32_t c = 0; c < ids; ++c) {
        const double* s = &sums[std::size_t{c} * k];
        for (std::size_t a = 0; a < k; ++a) {
            for (std::size_t b = 0; b < k; ++b) {
                meat[a * k + b] += s[a] * s[b];
            }
        }
    }
    fit.se.resize(k);
    for (std::size_t a = 0; a < k; ++a) {
        double v = 0;
        for (std::size_t i = 0; i < k; ++i) {
            for (std::size_t j = 0; j < k; ++j) {
                v += inv[a * k + i] * meat[i * k + j] * inv[j * k + a];
            }
        }
        fit.se[a] = std::sqrt(std::max(v, 0.0) * clusters / (clusters - 1));
    }
    fit.beta = beta;
    fit.df = clusters - 1;
    fit.weight = std::move(w);
    fit.residual = std::move(r);
    fit.first = std::move(rx[0]);
    fit.ok = true;
    return fit;
}

// ---- The petrol reference -------------------------------------------------------------

// Per band of speed, the petrol time as a quadratic in MAP and a straight line in the
// speed about the band's middle, fitted robustly to the petrol samples; with the MAP
// range it may be used in.
struct PetrolBand {
    bool ok = false;
    double c[4] = {0, 0, 0, 0};
    double map_low = 0, map_high = 0;
};

std::uint32_t band_of(double rpm) {
    return static_cast<std::uint32_t>(std::max(0.0, rpm) / rpm_band);
}

double band_middle(std::uint32_t b) {
    return (b + 0.5) * rpm_band;
}

std::vector<PetrolBand> petrol_reference(const DiagnosticSamples::Petrol& p) {
    std::uint32_t bands = 0;
    for (const float r : p.rpm) {
        bands = std::max(bands, band_of(r) + 1);
    }
    std::vector<std::vector<std::size_t>> members(bands);
    for (std::size_t i = 0; i < p.rpm.size(); ++i) {
        if (p.inj[i] > 0 && p.map[i] > 0) {
            members[band_of(p.rpm[i])].push_back(i);
        }
    }
    std::vector<PetrolBand> out(bands);
    for (std::uint32_t b = 0; b < bands; ++b) {
        std::vector<std::size_t>& m = members[b];
        if (m.size() < 40) {
            continue;
        }
        if (m.size() > max_band_samples) {
            const std::size_t step = (m.size() + max_band_samples - 1) / max_band_samples;
            std::size_t kept = 0;
            for (std::size_t j = 0; j < m.size(); j += step) {
                m[kept++] = m[j];
            }
            m.resize(kept);
        }
        std::vector<double> maps;
        for (const std::size_t i : m) {
            maps.push_back(p.map[i]);
        }
        PetrolBand& band = out[b];
        band.map_low = quantile(maps, 0.02);
        band.map_high = quantile(maps, 0.98);
        if (!(band.map_high - band.map_low > 0.02)) {
            continue;
        }
        std::vector<double> w(m.size(), 1.0);
        const double mid = band_middle(b);
        const auto basis = [&](std::size_t i, double* v) {
            const double x = p.map[i];
            v[0] = 1;
            v[1] = x;
            v[2] = x * x;
            v[3] = (p.rpm[i] - mid) / rpm_band;
        };
        std::vector<double> coef(4, 0.0);
        bool solved = false;
        for (int iter = 0; iter < 10; ++iter) {
            std::vector<double> a(16, 0.0), rhs(4, 0.0);
            for (std::size_t j = 0; j < m.size(); ++j) {
                double v[4];
                basis(m[j], v);
                for (int r = 0; r < 4; ++r) {
                    rhs[static_cast<std::size_t>(r)] += w[j] * v[r] * p.inj[m[j]];
                    for (int c = 0; c < 4; ++c) {
                        a[static_cast<std::size_t>(r * 4 + c)] += w[j] * v[r] * v[c];
                    }
                }
            }
            if (!solve(a, rhs, 4)) {
                break;
            }
            coef = rhs;
            solved = true;
            std::vector<double> res(m.size());
            for (std::size_t j = 0; j < m.size(); ++j) {
                double v[4];
                basis(m[j], v);
                const double fitted = coef[0] + coef[1] * v[1] + coef[2] * v[2] + coef[3] * v[3];
                res[j] = std::fabs(p.inj[m[j]] - fitted);
            }
            const double scale = 1.4826 * median(res);
            if (!(scale > 0)) {
                break;
            }
            for (std::size_t j = 0; j < m.size(); ++j) {
                w[j] = res[j] <= 1.345 * scale ? 1.0 : 1.345 * scale / res[j];
            }
        }
        if (solved) {
            std::copy(coef.begin(), coef.end(), band.c);
            band.ok = true;
        }
    }
    return out;
}

// What petrol alone commands at this speed and MAP; NaN outside the reference.
double petrol_time(const std::vector<PetrolBand>& ref, double rpm, double map) {
    const std::uint32_t b = band_of(rpm);
    if (b >= ref.size() || !ref[b].ok || map < ref[b].map_low || map > ref[b].map_high) {
        return nan;
    }
    const PetrolBand& band = ref[b];
    const double t = band.c[0] + band.c[1] * map + band.c[2] * map * map +
                     band.c[3] * (rpm - band_middle(b)) / rpm_band;
    return t > 0.1 ? t : nan;
}

// ---- Texts ----------------------------------------------------------------------------

// The verdicts' words in a language: its texts, and numbers with its decimal mark (a comma
// in Russian, a point in English).
struct Words {
    Language lang = Language::ru;

    std::string say(Text pattern, std::initializer_list<std::string_view> args = {}) const {
        return fill(text_in(lang, pattern), args);
    }
    std::string number(double v, int decimals) const {
        return fixed(v, decimals, lang == Language::ru ? ',' : '.');
    }
    std::string signed_number(double v, int decimals) const {
        const std::string s = number(v, decimals);
        return s[0] == '-' ? "−" + s.substr(1) : "+" + s;
    }
    // "95 %: low … high unit".
    std::string interval(const Diagnostic& d, int decimals, Text unit) const {
        return say(
            FK_TR("methods", "95 %: %1 … %2 %3"),
            {signed_number(d.low, decimals), signed_number(d.high, decimals), text_in(lang, unit)});
    }
};

constexpr Text unit_slope = FK_TR("methods", "%/°C");
constexpr Text unit_per_bar = FK_TR("methods", "%/бар");
constexpr Text unit_ms = FK_TR("methods", "мс");
constexpr Text unit_bar = FK_TR("methods", "бар");

void set_estimate(Diagnostic& d, double estimate, double se, double df, double scale = 1) {
    const double q = t_quantile_95(df);
    d.tested = true;
    d.estimate = scale * estimate;
    d.low = d.estimate - q * se * std::fabs(scale);
    d.high = d.estimate + q * se * std::fabs(scale);
    d.p_value = se > 0 ? t_p_value(estimate / se, df) : (estimate != 0 ? 0.0 : 1.0);
}

bool significant(const Diagnostic& d) {
    return d.p_value < alpha;
}

void untested(Diagnostic& d, std::string why) {
    d.tested = false;
    d.detected = false;
    d.estimate = d.low = d.high = d.p_value = nan;
    d.message = std::move(why);
}

// Up to scatter_points of the pairs, evenly over the drive.
std::vector<DiagnosticPoint> thinned(const std::vector<double>& x, const std::vector<double>& e) {
    std::vector<DiagnosticPoint> out;
    const std::size_t step =
        std::max<std::size_t>(1, (x.size() + scatter_points - 1) / scatter_points);
    for (std::size_t i = 0; i < x.size(); i += step) {
        if (std::isfinite(x[i]) && std::isfinite(e[i])) {
            out.push_back({static_cast<float>(x[i]), static_cast<float>(e[i])});
        }
    }
    return out;
}

// The gas samples compared with the reference: their error and the quantities tested.
struct Compared {
    std::vector<double> error, rpm, inj, map, gas_temp, reducer_temp, pressure;
    std::vector<std::uint32_t> stretch, band, cell;
    std::size_t bands = 0, cells = 0;

    std::size_t size() const { return error.size(); }
};

Compared compare(const DiagnosticSamples::Gas& g, const std::vector<PetrolBand>& ref,
                 double map_shift) {
    Compared c;
    std::map<std::uint64_t, std::uint32_t> cell_ids, band_ids;
    const std::size_t step = (g.rpm.size() + max_compared - 1) / max_compared;
    for (std::size_t i = 0; i < g.rpm.size(); i += std::max<std::size_t>(step, 1)) {
        const double map = g.map[i] - map_shift;
        const double t = petrol_time(ref, g.rpm[i], map);
        if (!std::isfinite(t) || !(g.inj[i] > 0)) {
            continue;
        }
        const double e = 100 * (g.inj[i] / t - 1);
        if (!(std::fabs(e) < max_error_percent)) {
            continue;
        }
        c.error.push_back(e);
        c.rpm.push_back(g.rpm[i]);
        c.inj.push_back(t);
        c.map.push_back(map);
        c.gas_temp.push_back(g.gas_temp[i]);
        c.reducer_temp.push_back(g.reducer_temp[i]);
        c.pressure.push_back(g.pressure[i]);
        c.stretch.push_back(g.stretch[i]);
        const std::uint64_t b = band_of(g.rpm[i]);
        const auto bi = band_ids.emplace(b, static_cast<std::uint32_t>(band_ids.size())).first;
        c.band.push_back(bi->second);
        const std::uint64_t cell = (b << 32) | static_cast<std::uint32_t>(t / inj_band);
        const auto ci = cell_ids.emplace(cell, static_cast<std::uint32_t>(cell_ids.size())).first;
        c.cell.push_back(ci->second);
    }
    c.bands = band_ids.size();
    c.cells = cell_ids.size();
    return c;
}

// The samples whose quantity q is known.
Compared known(const Compared& c, const std::vector<double> Compared::*q) {
    Compared out;
    out.bands = c.bands;
    out.cells = c.cells;
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (!std::isfinite((c.*q)[i])) {
            continue;
        }
        for (auto m : {&Compared::error, &Compared::rpm, &Compared::inj, &Compared::map,
                       &Compared::gas_temp, &Compared::reducer_temp, &Compared::pressure}) {
            (out.*m).push_back((c.*m)[i]);
        }
        for (auto m : {&Compared::stretch, &Compared::band, &Compared::cell}) {
            (out.*m).push_back((c.*m)[i]);
        }
    }
    return out;
}

// ---- The checks -----------------------------------------------------------------------

// A temperature check's column and its sentences: %1 a slope, %2 its interval; the
// range %1 to %2 where it did not vary.
struct TemperatureCheck {
    DiagnosticKind kind;
    const std::vector<double> Compared::*column;
    const char* column_name; // "T_GAS"
    Text axis, no_column, no_change, leaner, richer, none;
};

constexpr TemperatureCheck temperature_checks[] = {
    {DiagnosticKind::gas_temperature, &Compared::gas_temp, "T_GAS",
     FK_TR("methods", "температура газа, °C"),
     FK_TR("methods", "В журнале нет столбца T_GAS: по температуре газа вывода нет."),
     FK_TR("methods", "T_GAS почти не менялась (от %1 до %2 °C): по температуре газа вывода нет."),
     FK_TR("methods", "Смесь на газе беднеет на %1 с ростом температуры газа (%2): увеличьте "
                      "коррекцию по температуре газа на %1."),
     FK_TR("methods", "Смесь на газе богатеет на %1 с ростом температуры газа (%2): уменьшите "
                      "коррекцию по температуре газа на %1."),
     FK_TR("methods", "Заметной зависимости ошибки смеси от температуры газа нет (%1, %2).")},
    {DiagnosticKind::reducer_temperature, &Compared::reducer_temp, "T_RID",
     FK_TR("methods", "температура редуктора, °C"),
     FK_TR("methods", "В журнале нет столбца T_RID: по температуре редуктора вывода нет."),
     FK_TR("methods",
           "T_RID почти не менялась (от %1 до %2 °C): по температуре редуктора вывода нет."),
     FK_TR("methods", "Смесь на газе беднеет на %1 с ростом температуры редуктора (%2): "
                      "увеличьте коррекцию по температуре редуктора на %1."),
     FK_TR("methods", "Смесь на газе богатеет на %1 с ростом температуры редуктора (%2): "
                      "уменьшите коррекцию по температуре редуктора на %1."),
     FK_TR("methods", "Заметной зависимости ошибки смеси от температуры редуктора нет (%1, %2).")},
};

constexpr Text too_few_with = FK_TR("methods", "Слишком мало записей на газе с %1: вывода нет.");

// A temperature that varies enough for a slope, after the cells' own means.
bool temperature_varies(const Compared& c, const std::vector<double> Compared::*q, double& lo,
                        double& hi) {
    lo = quantile(c.*q, 0.05);
    hi = quantile(c.*q, 0.95);
    return hi - lo >= min_temperature_spread;
}

void check_temperatures(const Words& w, const Compared& all, bool has_gas_temp,
                        bool has_reducer_temp, Diagnostics& out) {
    const bool has[] = {has_gas_temp, has_reducer_temp};
    for (std::size_t t = 0; t < 2; ++t) {
        const TemperatureCheck& tc = temperature_checks[t];
        Diagnostic& d = out.checks[static_cast<std::size_t>(tc.kind)];
        d.unit = "%/°C";
        d.axis = w.say(tc.axis);
        if (!has[t]) {
            untested(d, w.say(tc.no_column));
            continue;
        }
        const Compared c = known(all, tc.column);
        d.points = thinned(c.*tc.column, c.error);
        double lo = 0, hi = 0;
        if (c.size() < 10) {
            untested(d, w.say(too_few_with, {tc.column_name}));
            continue;
        }
        if (!temperature_varies(c, tc.column, lo, hi)) {
            untested(d, w.say(tc.no_change, {w.number(lo, 0), w.number(hi, 0)}));
            continue;
        }
        // Both temperatures at once, so that one that follows the other is not blamed.
        std::vector<std::vector<double>> x{c.*tc.column};
        const std::vector<double> Compared::*other = temperature_checks[1 - t].column;
        double olo = 0, ohi = 0;
        if (has[1 - t] &&
            std::all_of((c.*other).begin(), (c.*other).end(),
                        [](double v) { return std::isfinite(v); }) &&
            temperature_varies(c, other, olo, ohi)) {
            x.push_back(c.*other);
        }
        const Design design{&c.cell, c.cells, nullptr, &c.stretch};
        const Fit fit = robust_fit(design, c.error, x);
        if (!fit.ok) {
            untested(d, w.say(too_few_with, {tc.column_name}));
            continue;
        }
        set_estimate(d, fit.beta[0], fit.se[0], fit.df);
        d.detected = significant(d) && std::fabs(d.estimate) >= min_temperature_slope;
        const std::string interval = w.interval(d, 2, unit_slope);
        if (d.detected) {
            const std::string slope = w.number(std::fabs(d.estimate), 2) + " " + w.say(unit_slope);
            d.message = w.say(d.estimate > 0 ? tc.leaner : tc.richer, {slope, interval});
        } else {
            d.message = w.say(tc.none,
                              {w.signed_number(d.estimate, 2) + " " + w.say(unit_slope), interval});
        }
    }
}

void check_pressure(const Words& w, const Compared& all, bool has_pressure, Diagnostics& out,
                    double& loss_slope) {
    Diagnostic& d = out.checks[static_cast<std::size_t>(DiagnosticKind::gas_pressure)];
    d.unit = "%/бар";
    d.axis = w.say(FK_TR("methods", "потеря давления газа, бар"));
    loss_slope = 0;
    if (!has_pressure) {
        untested(d, w.say(FK_TR("methods",
                                "В журнале нет столбца PRESS: по давлению газа вывода нет.")));
        return;
    }
    const Compared c = known(all, &Compared::pressure);
    const std::string too_few = w.say(too_few_with, {"PRESS"});
    if (c.size() < 40) {
        untested(d, too_few);
        return;
    }
    // The normal pressure: at the lowest quarter of the load.
    const double low_map = quantile(c.map, 0.25), high_map = quantile(c.map, 0.75);
    std::vector<double> low, loss(c.size());
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (c.map[i] <= low_map) {
            low.push_back(c.pressure[i]);
        }
    }
    const double normal = median(low);
    for (std::size_t i = 0; i < c.size(); ++i) {
        loss[i] = normal - c.pressure[i];
    }
    d.points = thinned(loss, c.error);
    // How much is lost at high load against low load.
    std::vector<double> y, high;
    std::vector<std::uint32_t> stretch, group;
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (c.map[i] <= low_map || c.map[i] >= high_map) {
            y.push_back(loss[i]);
            high.push_back(c.map[i] >= high_map ? 1.0 : 0.0);
            stretch.push_back(c.stretch[i]);
            group.push_back(0);
        }
    }
    const Fit drop = robust_fit(Design{&group, 1, nullptr, &stretch}, y, {high});
    if (!drop.ok) {
        untested(d, too_few);
        return;
    }
    const double lost = drop.beta[0];
    const bool sags =
        lost >= min_pressure_loss && t_p_value(lost / std::max(drop.se[0], 1e-12), drop.df) < alpha;
    // The error over the pressure lost, within each band of speed.
    const Fit fit = robust_fit(Design{&c.band, c.bands, nullptr, &c.stretch}, c.error, {loss});
    if (!fit.ok) {
        untested(d, too_few);
        return;
    }
    set_estimate(d, fit.beta[0], fit.se[0], fit.df);
    d.detected = sags && significant(d) && d.estimate * lost >= min_pressure_error;
    const std::string interval = w.interval(d, 0, unit_per_bar);
    const std::string lost_text = w.number(lost, 2), normal_text = w.number(normal, 2);
    if (d.detected) {
        loss_slope = d.estimate;
        d.message = w.say(FK_TR("methods", "Смесь на газе беднеет на %1 % на бар потерянного "
                                           "давления (%2), а под нагрузкой давление газа падает "
                                           "на %3 бар от нормы малой нагрузки (%4 бар): редуктор "
                                           "или газовый фильтр не держит давление, проверьте их."),
                          {w.number(d.estimate, 0), interval, lost_text, normal_text});
    } else if (sags) {
        d.message = w.say(FK_TR("methods", "Давление газа под нагрузкой падает на %1 бар от нормы "
                                           "малой нагрузки (%2 бар), но смесь от этого не "
                                           "меняется (%3): контроллер это учитывает."),
                          {lost_text, normal_text, interval});
    } else if (lost >= 0.005) {
        d.message = w.say(FK_TR("methods", "Давление газа в порядке: под нагрузкой оно падает "
                                           "лишь на %1 бар от нормы малой нагрузки (%2 бар)."),
                          {lost_text, normal_text});
    } else {
        d.message = w.say(FK_TR("methods", "Давление газа в порядке: под нагрузкой оно держится "
                                           "на норме малой нагрузки (%1 бар)."),
                          {normal_text});
    }
}

void check_injector_offset(const Words& w, const Compared& c, const Diagnostics& so_far,
                           double loss_slope, Diagnostic& d) {
    const bool map_checked = so_far.of(DiagnosticKind::map_reference).tested;
    d.unit = "мс";
    d.axis = w.say(FK_TR("methods", "время впрыска бензина, мс"));
    d.points = thinned(c.inj, c.error);
    const double shortest = quantile(c.inj, 0.05), longest = quantile(c.inj, 0.95);
    if (!(longest >= min_offset_span * shortest) ||
        !(quantile(c.inj, 0.9) >= min_offset_bulk_span * quantile(c.inj, 0.1))) {
        untested(d, w.say(FK_TR("methods", "Времена впрыска на газе лежат слишком узко (от %1 до "
                                           "%2 мс): постоянную добавку в миллисекундах не "
                                           "отличить от ошибки карты."),
                          {w.number(shortest, 1), w.number(longest, 1)}));
        return;
    }
    // The error in percent of an offset b ms is 100 b / t; each band of speed may have a
    // map error straight in t besides. Temperatures and pressure found at fault are
    // taken out first.
    std::vector<double> y = c.error;
    std::vector<std::vector<double>> x{std::vector<double>(c.size())};
    for (std::size_t i = 0; i < c.size(); ++i) {
        x[0][i] = 100 / c.inj[i];
    }
    for (const TemperatureCheck& tc : temperature_checks) {
        const Diagnostic& t = so_far.of(tc.kind);
        if (t.detected) {
            for (std::size_t i = 0; i < c.size(); ++i) {
                const double v = (c.*tc.column)[i];
                y[i] -= std::isfinite(v) ? t.estimate * v : 0.0;
            }
        }
    }
    if (loss_slope != 0) {
        // The lost pressure up to a constant, which each band's own mean takes out.
        for (std::size_t i = 0; i < c.size(); ++i) {
            y[i] += std::isfinite(c.pressure[i]) ? loss_slope * c.pressure[i] : 0.0;
        }
    }
    const Fit fit = robust_fit(Design{&c.band, c.bands, &c.inj, &c.stretch}, y, x);
    if (!fit.ok) {
        untested(d, w.say(FK_TR("methods", "Слишком мало записей на газе для проверки времени "
                                           "открытия форсунок.")));
        return;
    }
    set_estimate(d, fit.beta[0], fit.se[0], fit.df);
    // An offset explains the error's course over the petrol time; a map error that
    // waves along it leaves most of that course in the residuals. The residuals' means
    // per band of petrol time against the part the offset explains.
    std::map<std::uint32_t, std::pair<double, double>> profile; // band: weight, sum
    double explained = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        auto& [weight, sum] = profile[static_cast<std::uint32_t>(c.inj[i] / inj_band)];
        weight += fit.weight[i];
        sum += fit.weight[i] * fit.residual[i];
        const double part = fit.beta[0] * fit.first[i];
        explained += fit.weight[i] * part * part;
    }
    double unexplained = 0;
    for (const auto& [band, ws] : profile) {
        unexplained += ws.second * ws.second / ws.first;
    }
    d.shape_fit = explained / std::max(explained + unexplained, 1e-300);

    d.detected = significant(d) && std::fabs(d.estimate) >= min_offset_ms &&
                 d.shape_fit >= min_offset_shape_fit;
    const std::string interval = w.interval(d, 2, unit_ms);
    if (d.detected) {
        d.message =
            w.say(d.estimate > 0 ? FK_TR("methods", "Ошибка смеси постоянна в миллисекундах: %1 мс "
                                                    "(%2), в процентах она растёт на коротких "
                                                    "временах впрыска; увеличьте время открытия "
                                                    "газовых форсунок на %3 мс.")
                                 : FK_TR("methods", "Ошибка смеси постоянна в миллисекундах: %1 мс "
                                                    "(%2), в процентах она растёт на коротких "
                                                    "временах впрыска; уменьшите время открытия "
                                                    "газовых форсунок на %3 мс."),
                  {w.signed_number(d.estimate, 2), interval, w.number(std::fabs(d.estimate), 2)});
        if (!map_checked) {
            d.message += " " + w.say(FK_TR("methods", "Так же выглядит и MAP газового "
                                                      "контроллера, показывающий не то: на "
                                                      "холостом ходу его проверить не удалось."));
        }
    } else {
        d.message = w.say(FK_TR("methods", "Заметной постоянной добавки в миллисекундах нет (%1 "
                                           "мс, %2): время открытия форсунок в порядке."),
                          {w.signed_number(d.estimate, 2), interval});
    }
}

// MAP at idle on gas against petrol at the same speed: the engine draws the same air on
// both fuels, so a difference is the gas controller's reading, not the mixture.
void check_map_reference(const Words& w, const DiagnosticSamples& s, Diagnostic& d) {
    d.unit = "бар";
    d.axis = w.say(FK_TR("methods", "MAP, бар"));
    const std::string no_idle = w.say(
        FK_TR("methods", "Слишком мало холостого хода на бензине и на газе: по MAP вывода нет."));
    std::vector<double> y, rpm, gas;
    std::vector<std::uint32_t> stretch, group;
    const auto add = [&](const std::vector<float>& r, const std::vector<float>& m,
                         const std::vector<std::uint32_t>& st, bool on_gas) {
        for (std::size_t i = 0; i < r.size(); ++i) {
            if (r[i] >= idle_rpm_low && r[i] <= idle_rpm_high && m[i] > 0) {
                y.push_back(m[i]);
                rpm.push_back((r[i] - 800) / 100);
                gas.push_back(on_gas ? 1.0 : 0.0);
                // Petrol and gas stretches apart.
                stretch.push_back(st[i] * 2 + (on_gas ? 1u : 0u));
                group.push_back(0);
            }
        }
    };
    add(s.petrol.rpm, s.petrol.map, s.petrol.stretch, false);
    const std::size_t petrol_n = y.size();
    add(s.gas.rpm, s.gas.map, s.gas.stretch, true);
    const std::size_t gas_n = y.size() - petrol_n;
    // How many stretches of each fuel: a few visits to idle give no comparison.
    const auto visits = [&](double fuel) {
        std::vector<std::uint32_t> ids;
        for (std::size_t i = 0; i < y.size(); ++i) {
            if (gas[i] == fuel) {
                ids.push_back(stretch[i]);
            }
        }
        std::sort(ids.begin(), ids.end());
        return static_cast<std::size_t>(std::unique(ids.begin(), ids.end()) - ids.begin());
    };
    if (petrol_n < 50 || gas_n < 50 || visits(0) < 4 || visits(1) < 4) {
        untested(d, no_idle);
        return;
    }
    const Fit fit = robust_fit(Design{&group, 1, nullptr, &stretch}, y, {gas, rpm});
    if (!fit.ok) {
        untested(d, no_idle);
        return;
    }
    set_estimate(d, fit.beta[0], fit.se[0], fit.df);
    d.detected = significant(d) && std::fabs(d.estimate) >= min_map_offset;
    const std::string interval = w.interval(d, 3, unit_bar);
    if (d.detected) {
        d.message = w.say(d.estimate > 0
                              ? FK_TR("methods", "На холостом ходу газовый контроллер показывает "
                                                 "MAP на %1 бар выше, чем на бензине при тех же "
                                                 "оборотах (%2): проверьте, куда подключён шланг "
                                                 "опорного давления.")
                              : FK_TR("methods", "На холостом ходу газовый контроллер показывает "
                                                 "MAP на %1 бар ниже, чем на бензине при тех же "
                                                 "оборотах (%2): проверьте, куда подключён шланг "
                                                 "опорного давления."),
                          {w.number(std::fabs(d.estimate), 3), interval});
    } else {
        d.message = w.say(FK_TR("methods", "MAP на холостом ходу на бензине и на газе заметно не "
                                           "различается (%1 бар, %2)."),
                          {w.signed_number(d.estimate, 3), interval});
    }
}

// No check run yet, each knowing its kind.
Diagnostics unchecked() {
    Diagnostics out;
    for (int k = 0; k < diagnostic_kind_count; ++k) {
        out.checks[static_cast<std::size_t>(k)].kind = static_cast<DiagnosticKind>(k);
    }
    return out;
}

} // namespace

Diagnostics diagnose(const DiagnosticSamples& s, Language lang) {
    const Words w{lang};
    Diagnostics out = unchecked();
    out.applicable = true;
    out.petrol_samples = static_cast<std::uint32_t>(s.petrol.rpm.size());
    out.gas_samples = static_cast<std::uint32_t>(s.gas.rpm.size());
    // The MAP reading first: a gas MAP read off would look like a mixture error.
    Diagnostic& mapref = out.checks[static_cast<std::size_t>(DiagnosticKind::map_reference)];
    check_map_reference(w, s, mapref);
    const double shift = mapref.detected ? mapref.estimate : 0.0;
    const std::vector<PetrolBand> ref = petrol_reference(s.petrol);
    const Compared c = compare(s.gas, ref, shift);
    out.compared = static_cast<std::uint32_t>(c.size());
    mapref.points = thinned(c.map, c.error);
    if (c.size() < 10 * min_stretches) {
        const std::string why = w.say(FK_TR("methods", "Слишком мало записей на газе, сравнимых "
                                                       "с бензином при тех же оборотах и MAP: "
                                                       "вывода нет."));
        for (const DiagnosticKind k :
             {DiagnosticKind::gas_temperature, DiagnosticKind::gas_pressure,
              DiagnosticKind::reducer_temperature, DiagnosticKind::injector_offset}) {
            Diagnostic& d = out.checks[static_cast<std::size_t>(k)];
            untested(d, why);
        }
        return out;
    }
    check_temperatures(w, c, s.has_gas_temp, s.has_reducer_temp, out);
    double loss_slope = 0;
    check_pressure(w, c, s.has_pressure, out, loss_slope);
    check_injector_offset(w, c, out, loss_slope,
                          out.checks[static_cast<std::size_t>(DiagnosticKind::injector_offset)]);
    return out;
}

Diagnostics diagnose(const Session& s, int method) {
    const MethodFacts* facts = find_method_facts(method);
    if (facts == nullptr || facts->input == MethodInput::trip_ecu_logs) {
        return unchecked();
    }
    return diagnose(read_diagnostic_samples(s, method), s.language);
}

} // namespace fuelkart
