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
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <utility>

namespace fuelkart {
namespace {

struct RecordColumns {
    std::span<const std::uint16_t> rpm;
    std::span<const float> petrol_inj; // the selection looks at it in both passes
    std::span<const float> x, y;
};

// The distinct values of one coordinate of the fitted records, told apart by their
// bits, with fit_ln of each: a trip log repeats the few values of its logging grid.
class DistinctValues {
  public:
    std::uint32_t id(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        if (2 * (ln_.size() + 1) > slots_.size()) {
            grow();
        }
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t k = slot(bits);; k = (k + 1) & mask) {
            const std::uint64_t held = slots_[k];
            if (held == 0) {
                const auto id = static_cast<std::uint32_t>(ln_.size());
                slots_[k] = std::uint64_t{bits} << 32 | (id + 1);
                ln_.push_back(fit_ln(v));
                return id;
            }
            if (held >> 32 == bits) {
                return static_cast<std::uint32_t>(held) - 1;
            }
        }
    }
    std::span<const double> ln() const { return ln_; }

  private:
    // The top bits of a multiplicative hash: values on a logging grid, whose low bits
    // alone would crowd together, spread over the whole table.
    std::size_t slot(std::uint32_t bits) const {
        return static_cast<std::size_t>((bits * std::uint64_t{0x9E3779B97F4A7C15}) >> shift_);
    }
    void grow() {
        std::vector<std::uint64_t> held = std::move(slots_);
        slots_.assign(std::max<std::size_t>(4096, 2 * held.size()), 0);
        shift_ = 64 - std::countr_zero(slots_.size());
        const std::size_t mask = slots_.size() - 1;
        for (const std::uint64_t h : held) {
            if (h != 0) {
                std::size_t k = slot(static_cast<std::uint32_t>(h >> 32));
                while (slots_[k] != 0) {
                    k = (k + 1) & mask;
                }
                slots_[k] = h;
            }
        }
    }
    // A value's bits above 1 + its index, 0 for a free slot.
    std::vector<std::uint64_t> slots_;
    int shift_ = 64; // 64 less the bits of a slot's index
    std::vector<double> ln_;
};

// The points of column c, and the origin after them, into fit_x and fit_y.
void fill_points(FitState& f, std::span<const FitPoint> points, int c) {
    const auto count = static_cast<std::size_t>(f.fit_count);
    if (f.fit_x.size() < count || f.fit_y.size() < count) {
        f.fit_x.resize(count);
        f.fit_y.resize(count);
    }
    std::size_t j = 0;
    for (const FitPoint& p : points) {
        if (p.first <= c && c <= p.last) {
            f.fit_x[j] = p.x;
            f.fit_y[j++] = p.y;
        }
    }
    f.fit_x[j] = 0;
    f.fit_y[j] = 0;
}

// What fit_columns keeps between the petrol and the gas records: their memory, so that
// the second set is fitted in memory the first one already touched.
struct ColumnScratch {
    std::vector<std::uint32_t> below;
    struct Run {
        std::vector<FitPoint> points;
        FitBatch batch;
    };
    std::vector<Run> runs;
};

constexpr std::size_t rpm_values = std::numeric_limits<std::uint16_t>::max() + 1;

// below[v]: the selected records with rpm < v, for v = 0 .. rpm_values.
void count_below(const RecordColumns& rec, float threshold, std::vector<std::uint32_t>& below) {
    below.assign(rpm_values + 1, 0);
    for (std::size_t i = 0; i < rec.rpm.size(); ++i) {
        if (rec.petrol_inj[i] >= threshold) {
            ++below[rec.rpm[i] + std::size_t{1}];
        }
    }
    for (std::size_t v = 1; v <= rpm_values; ++v) {
        below[v] += below[v - 1];
    }
}

// The selected records that each RPM column's window takes.
std::vector<std::size_t> points_per_column(const AxisSettings& ax,
                                           const std::vector<std::uint32_t>& below) {
    std::vector<std::size_t> wanted(static_cast<std::size_t>(ax.rpm_count));
    for (std::size_t c = 0; c < wanted.size(); ++c) {
        const std::int32_t point = ax.rpm_points[c];
        const std::int64_t lo = std::max<std::int64_t>(rpm_lo(point, ax.rpm_minus), 0);
        const std::int64_t hi = std::min<std::int64_t>(rpm_hi(point, ax.rpm_plus), rpm_values - 1);
        wanted[c] =
            lo <= hi ? below[static_cast<std::size_t>(hi) + 1] - below[static_cast<std::size_t>(lo)]
                     : 0;
    }
    return wanted;
}

// The columns of each RPM value that selected records take, from the lowest such value.
struct ColumnsOfRpm {
    std::size_t lowest = rpm_values;
    std::vector<IndexRange> columns;
};

ColumnsOfRpm columns_of_rpm(const AxisSettings& ax, const std::vector<std::uint32_t>& below) {
    ColumnsOfRpm out;
    std::size_t highest = 0;
    for (std::size_t v = 0; v < rpm_values; ++v) {
        if (below[v + 1] != below[v]) {
            out.lowest = std::min(out.lowest, v);
            highest = v;
        }
    }
    const RpmColumns rpm_cols(ax);
    for (std::size_t v = out.lowest; v <= highest; ++v) {
        out.columns.push_back(rpm_cols.of(static_cast<std::int64_t>(v)));
    }
    return out;
}

// Runs of neighbouring columns with about equal numbers of points, at most `workers` (0:
// as many as suit the machine and the work): run k takes columns bounds[k] to
// bounds[k + 1] - 1.
std::vector<int> column_runs(const std::vector<std::size_t>& wanted, unsigned workers) {
    std::size_t all_points = 0;
    for (const std::size_t w : wanted) {
        all_points += w;
    }
    if (workers == 0) {
        constexpr std::size_t points_per_worker = std::size_t{1} << 16;
        workers = static_cast<unsigned>(
            std::min<std::size_t>({std::clamp(std::thread::hardware_concurrency(), 1u, 8u),
                                   1 + all_points / points_per_worker}));
    }
    return balanced_runs(wanted, workers);
}

// The records that columns first to last take, in storage order, with the indices of
// their distinct x and y and the columns they fall into.
void gather_points(const AxisSettings& ax, const RecordColumns& rec, float threshold,
                   const std::vector<std::uint32_t>& below, const ColumnsOfRpm& columns_of,
                   int first, int last, std::vector<FitPoint>& points, DistinctValues& x_values,
                   DistinctValues& y_values) {
    points.clear();
    {
        const std::size_t lo = static_cast<std::size_t>(std::clamp<std::int64_t>(
            rpm_lo(ax.rpm_points[static_cast<std::size_t>(first)], ax.rpm_minus), 0, rpm_values));
        const std::size_t hi = static_cast<std::size_t>(std::clamp<std::int64_t>(
            rpm_hi(ax.rpm_points[static_cast<std::size_t>(last)], ax.rpm_plus) + 1, 0, rpm_values));
        points.reserve(lo < hi ? below[hi] - below[lo] : 0); // at most these records
    }
    // Local copies, which the stores into `points` cannot be thought to change.
    const std::size_t n = rec.rpm.size();
    const std::uint16_t* const rpm = rec.rpm.data();
    const float* const inj = rec.petrol_inj.data();
    const float* const xs = rec.x.data();
    const float* const ys = rec.y.data();
    const IndexRange* const column_range = columns_of.columns.data();
    const std::size_t lowest = columns_of.lowest;
    const float at_least = threshold;
    for (std::size_t i = 0; i < n; ++i) {
        if (!(inj[i] >= at_least)) {
            continue;
        }
        const IndexRange cr = column_range[rpm[i] - lowest];
        if (cr.first <= cr.last && cr.last >= first && cr.first <= last) {
            points.push_back({xs[i], ys[i], x_values.id(xs[i]), y_values.id(ys[i]),
                              static_cast<std::uint16_t>(cr.first),
                              static_cast<std::uint16_t>(cr.last)});
        }
    }
}

// Fits the selected records of each RPM column, in storage order, and calls
// fitted(c, fit, n) once the curve of column c is chosen from its n points. Each column
// sees exactly the points of a scan of the whole set for it. Columns are fitted on up
// to `workers` threads (0: as many as suit the machine and the work), each taking a run
// of neighbouring columns, and within a run in groups whose tables of e^(b x) hold at
// most about max_table values in all; each group makes two passes over the records.
// `fit` ends as the last column's fit, its points included, as after fitting the
// columns one by one.
template <typename Fitted>
void fit_columns(const AxisSettings& ax, const RecordColumns& rec, float threshold,
                 std::size_t max_table, unsigned workers, ColumnScratch& scratch, FitState& fit,
                 Fitted fitted) {
    std::vector<std::uint32_t>& below = scratch.below;
    count_below(rec, threshold, below);
    const int cols = ax.rpm_count;
    if (cols <= 0) {
        return;
    }
    const std::vector<std::size_t> wanted = points_per_column(ax, below);
    const ColumnsOfRpm columns_of = columns_of_rpm(ax, below);
    const std::vector<int> bounds = column_runs(wanted, workers);
    const std::size_t runs = bounds.size() - 1;
    if (scratch.runs.size() < runs) {
        scratch.runs.resize(runs);
    }

    const auto fit_run = [&](std::size_t run, FitState& state) {
        const int run_first = bounds[run], run_last = bounds[run + 1] - 1;
        // Each run gathers its own points, so that no pass over all the records waits
        // for the others.
        DistinctValues x_values, y_values;
        std::vector<FitPoint>& points = scratch.runs[run].points;
        gather_points(ax, rec, threshold, below, columns_of, run_first, run_last, points, x_values,
                      y_values);
        const std::size_t distinct_x = std::max<std::size_t>(x_values.ln().size(), 1);
        const int group_cols = static_cast<int>(std::clamp<std::size_t>(
            max_table / runs / distinct_x, 1, static_cast<std::size_t>(cols)));

        FitBatch& batch = scratch.runs[run].batch;
        for (int first = run_first; first <= run_last; first += group_cols) {
            const int last = std::min(first + group_cols - 1, run_last);
            batch.fit(points, static_cast<std::size_t>(first), static_cast<std::size_t>(last),
                      x_values.ln(), y_values.ln());
            for (int c = first; c <= last; ++c) {
                const auto k = static_cast<std::size_t>(c - first);
                batch.result(k, state);
                if (c + 1 == cols && batch.points(k) > 2) {
                    fill_points(state, points, c);
                }
                fitted(c, static_cast<const FitState&>(state), batch.points(k));
            }
        }
    };

    // The last run fits into `fit` itself; the others into states of their own.
    std::vector<FitState> states(runs - 1, FitState{.fit_x = {}, .fit_y = {}});
    on_threads(runs, [&](std::size_t run) { fit_run(run, run + 1 < runs ? states[run] : fit); });
}

} // namespace

void calc_approximation(Session& s) {
    calc_approximation(s, approximation_max_gathered_points, s.method_threads);
}

void calc_approximation(Session& s, std::size_t max_gathered_points, unsigned workers) {
    const AxisSettings& ax = s.axes;
    // The one injection threshold of every column: no upper bound, no window per row.
    const float threshold =
        to_f32(static_cast<double>(ax.injection_points[0]) - ax.injection_minus);
    log_line(s, s.text(FK_TR("methods", "Расчёт методом аппроксимации...")));
    log_line(s, s.text(FK_TR("methods", "Фильтр по времени впрыска: ")) + s.fixed(threshold, 2) +
                    s.text(FK_TR("methods", " мс")));
    log_rpm_window(s);

    const int rows = ax.injection_count;
    CellEvidence& ev = s.evidence;
    const std::uint32_t least = min_count(s);
    ev.min_count = least;
    // A column's samples are its fit points; every cell of it rests on all of them, and
    // the spread is how far they lie from the chosen curve (root mean square).
    const auto record_column = [&](int c, const FitState& fit, std::size_t points,
                                   std::vector<std::uint32_t>& n, std::vector<double>& sd) {
        if (!ev.enabled) {
            return;
        }
        // The fit's own squared error, over the points and the origin it adds.
        const double rms = std::sqrt(fit.fit_error / fit.fit_count);
        for (int r = 0; r < rows; ++r) {
            n[ev.at(c, r)] = static_cast<std::uint32_t>(points);
            sd[ev.at(c, r)] = rms;
        }
    };
    const PetrolRecords& petrol_set = s.store.petrol_records;
    const GasRecords& gas_set = s.store.gas_records;
    const auto nb = petrol_set.petrol_count;
    const auto ng = gas_set.gas_count;

    // Every column's petrol curve is read at the same injection times.
    std::vector<double> ln_rows(static_cast<std::size_t>(std::max(rows, 0)));
    for (std::size_t r = 0; r < ln_rows.size(); ++r) {
        const double t = ax.injection_points[r];
        ln_rows[r] = t > 0 ? std::log(t) : 0.0;
    }

    // The columns' fits write their cells from threads of their own.
    for (ResultTable* t : {&s.petrol, &s.gas, &s.correction}) {
        t->make_data_cells();
    }
    s.ui->show_tab(Tab::petrol);
    log_line(s, s.text(FK_TR("methods", "Расчёт карты бензина...")));
    const std::span petrol_inj = std::span(petrol_set.petrol_inj).first(nb);
    ColumnScratch scratch;
    fit_columns(ax,
                {std::span(petrol_set.rpm).first(nb), petrol_inj, petrol_inj,
                 std::span(petrol_set.map).first(nb)},
                threshold, max_gathered_points, workers, scratch, s.fit,
                [&](int c, const FitState& fit, std::size_t points) {
                    record_column(c, fit, points, ev.petrol_n, ev.petrol_sd);
                    for (int r = 0; r < rows; ++r) {
                        const auto row = static_cast<std::size_t>(r);
                        const float v = fit_eval(fit, ax.injection_points[row], ln_rows[row]);
                        if (v <= 0.001 || v > 1 || points < least) {
                            s.petrol.set_missing(c + 1, r + 1, missing_state(points, least));
                        } else {
                            s.petrol.set_value(c + 1, r + 1, v, 3, s.decimal_separator);
                        }
                    }
                });

    s.ui->show_tab(Tab::correction);
    log_line(s, s.text(FK_TR("methods", "Расчёт карты газа и изменений...")));
    // Roles exchanged: MAP is x, the petrol time is y.
    const std::span gas_inj = std::span(gas_set.petrol_inj).first(ng);
    fit_columns(
        ax, {std::span(gas_set.rpm).first(ng), gas_inj, std::span(gas_set.map).first(ng), gas_inj},
        threshold, max_gathered_points, workers, scratch, s.fit,
        [&](int c, const FitState& fit, std::size_t points) {
            record_column(c, fit, points, ev.gas_n, ev.gas_sd);
            for (int r = 0; r < rows; ++r) {
                const CellNumber& petrol = s.petrol.number(c + 1, r + 1);
                // A cell the petrol pass left unwritten reads as MAP 0.
                const bool petrol_missing = petrol.state == CellState::no_samples ||
                                            petrol.state == CellState::below_minimum;
                float v = 0;
                if (!petrol_missing && points >= least) {
                    // Read at the petrol MAP as the petrol map's cell shows it.
                    v = fit_eval(fit, to_f32(petrol.value));
                }
                if (!(v > 0.001)) {
                    const CellState why =
                        petrol_missing ? petrol.state : missing_state(points, least);
                    s.gas.set_missing(c + 1, r + 1, why);
                    s.correction.set_missing(c + 1, r + 1, why);
                    continue;
                }
                const double t = ax.injection_points[static_cast<std::size_t>(r)];
                const char sep = s.decimal_separator;
                s.gas.set_value(c + 1, r + 1, v, 3, sep);
                s.correction.set_value(c + 1, r + 1, to_f32((v - t) / t * 100), 2, sep);
            }
        });
    finish_evidence(s);
}

} // namespace fuelkart
