// SPDX-License-Identifier: GPL-3.0-or-later
// Which cells a record falls into. The methods define a cell by inclusive windows
// around its RPM point and around a per-row centre; because the window bounds grow
// with the centre, the cells that take one value window one contiguous range. That lets
// a method visit each record once, in record order, and add it to every cell it
// belongs to: each cell then sums exactly the records, and in exactly the order, that
// a scan of the whole set per cell would.
#pragma once

#include "core/axes.h"
#include "core/cell_bounds.h"
#include "core/trip_record_store.h"
#include "methods/column_runs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace fuelkart {

struct IndexRange {
    int first = 0;
    int last = -1; // inclusive; empty when last < first
    bool empty() const { return last < first; }
};

// The windows that take v, for bounds that never decrease along the index: the first
// whose upper bound is at least v to the last whose lower bound is at most v.
template <typename T> IndexRange search_windows(const T* lo, const T* hi, std::size_t n, T v) {
    const auto first = std::lower_bound(hi, hi + n, v) - hi;
    const auto end = std::upper_bound(lo, lo + n, v) - lo;
    return {static_cast<int>(first), static_cast<int>(end) - 1};
}

class RpmColumns {
  public:
    explicit RpmColumns(const AxisSettings& ax) {
        for (int c = 0; c < ax.rpm_count; ++c) {
            lo_.push_back(rpm_lo(ax.rpm_points[static_cast<std::size_t>(c)], ax.rpm_minus));
            hi_.push_back(rpm_hi(ax.rpm_points[static_cast<std::size_t>(c)], ax.rpm_plus));
        }
        // The range of every stored RPM value (16 bits) from the lowest window bound to the
        // highest, looked up per record instead of searched, with one entry more at each
        // end.
        if (!lo_.empty()) {
            // When every window's bounds are in order and grow along the columns, no
            // window holds below the lowest lower bound or above the highest upper one,
            // and the searches' ranges are found by walking up the values once.
            bool ordered = true;
            for (std::size_t c = 0; c < lo_.size(); ++c) {
                ordered = ordered && lo_[c] <= hi_[c] &&
                          (c == 0 || (lo_[c - 1] <= lo_[c] && hi_[c - 1] <= hi_[c]));
            }
            table_lo_ = std::clamp<std::int64_t>(lo_.front(), 0, 65536);
            table_hi_ = std::clamp<std::int64_t>(hi_.back(), -1, 65535);
            table_.reserve(
                static_cast<std::size_t>(std::max<std::int64_t>(table_hi_ - table_lo_ + 3, 0)));
            std::size_t below = 0, at_most = 0; // upper bounds below v, lower bounds <= v
            for (std::int64_t v = table_lo_ - 1; v <= table_hi_ + 1; ++v) {
                if (!ordered) {
                    table_.push_back(range(lo_, hi_, v));
                    continue;
                }
                while (below < hi_.size() && hi_[below] < v) {
                    ++below;
                }
                while (at_most < lo_.size() && lo_[at_most] <= v) {
                    ++at_most;
                }
                table_.push_back({static_cast<int>(below), static_cast<int>(at_most) - 1});
            }
            // Then the end entries hold every value past them, and a lookup needs no
            // branch, when the table reaches both ends of the windows.
            direct_ = ordered && table_lo_ == lo_.front() && table_hi_ == hi_.back();
            if (ordered) {
                below_ = lo_.front();
                above_ = hi_.back();
            }
        }
    }
    IndexRange of(std::int64_t rpm) const {
        if (direct_) {
            const std::int64_t v = std::clamp(rpm, table_lo_ - 1, table_hi_ + 1);
            return table_[static_cast<std::size_t>(v - table_lo_ + 1)];
        }
        if (rpm >= table_lo_ && rpm <= table_hi_) {
            return table_[static_cast<std::size_t>(rpm - table_lo_ + 1)];
        }
        if (rpm < below_) {
            return {0, -1};
        }
        if (rpm > above_) {
            const int n = static_cast<int>(lo_.size());
            return {n, n - 1};
        }
        return range(lo_, hi_, rpm);
    }

    // Works for any bounds that never decrease along the index.
    template <typename T>
    static IndexRange range(const std::vector<T>& lo, const std::vector<T>& hi, T v) {
        return search_windows(lo.data(), hi.data(), lo.size(), v);
    }

  private:
    std::vector<std::int64_t> lo_, hi_;
    std::int64_t table_lo_ = 0, table_hi_ = -1;
    std::vector<IndexRange> table_; // values table_lo_ - 1 to table_hi_ + 1
    bool direct_ = false;
    // Outside [below_, above_] of(v) needs no search.
    std::int64_t below_ = std::numeric_limits<std::int64_t>::min();
    std::int64_t above_ = std::numeric_limits<std::int64_t>::max();
};

// Windows [lo, hi] on doubles, for bounds that never decrease along the index; of(v) is
// exactly what search_windows gives.
//
// The searches are narrowed by buckets over the bounds' span: bucket(x) never decreases
// with x, so a bound in a lower bucket than v's is below v and one in a higher bucket
// above it, and only the bounds in v's own bucket are compared. Where each bucket holds
// at most one value of each kind of bound, the bucket itself carries that value and how
// many bounds have it, and a lookup is one read and two comparisons. Otherwise a few
// bounds per bucket are compared all, without branches, and more are searched. Bounds
// out of order or NaN (and a NaN v, which upper_bound places past every window) go to
// the plain searches.
class FloatWindows {
  public:
    FloatWindows() = default;
    // The bound expressions are the methods' own; callers pass them precomputed.
    FloatWindows(std::vector<double> lo, std::vector<double> hi)
        : lo_(std::move(lo)), hi_(std::move(hi)), n_(std::min(lo_.size(), hi_.size())) {
        index();
    }

    IndexRange of(double v) const {
        if (kind_ == Kind::plain || std::isnan(v)) {
            return search_windows(lo_.data(), hi_.data(), n_, v);
        }
        const std::size_t b = bucket(v);
        if (kind_ == Kind::one_value) {
            const OneValue& k = one_value_[b];
            return {k.hi_first + (-static_cast<int>(k.hi < v) & k.hi_count),
                    k.lo_first + (-static_cast<int>(k.lo <= v) & k.lo_count) - 1};
        }
        const Start s = start_[b];
        int first = s.hi;
        int end = s.lo;
        if (most_ <= compared_all) {
            // Past the bucket every bound is above v, and past the end are NaNs.
            for (int t = 0; t < most_; ++t) {
                first += hi_[static_cast<std::size_t>(s.hi + t)] < v;
                end += lo_[static_cast<std::size_t>(s.lo + t)] <= v;
            }
        } else {
            const Start e = start_[b + 1];
            first = static_cast<int>(std::lower_bound(hi_.data() + s.hi, hi_.data() + e.hi, v) -
                                     hi_.data());
            end = static_cast<int>(std::upper_bound(lo_.data() + s.lo, lo_.data() + e.lo, v) -
                                   lo_.data());
        }
        return {first, end - 1};
    }

  private:
    enum class Kind { plain, one_value, counted };
    // Most bounds of one kind in a bucket that are compared one by one.
    static constexpr int compared_all = 8;
    // The most buckets of each layout (32 and 8 bytes a bucket).
    static constexpr std::size_t most_one_value_buckets = 1024;
    static constexpr std::size_t most_counted_buckets = 4096;
    // A bucket's one upper and one lower bound value (NaN for none), how many bounds
    // have it, and how many of that kind lie in the buckets before.
    struct alignas(32) OneValue {
        double hi, lo;
        int hi_first, lo_first, hi_count, lo_count;
    };
    // The first upper and the first lower bound at or past a bucket.
    struct Start {
        int hi = 0, lo = 0;
    };

    // Without branches, which a value's side of the span would mispredict: the least
    // of b and the last bucket, then a negative b (sign bit set) cleared to +0.
    std::size_t bucket(double x) const {
        const double b = std::min((x - base_) * scale_, last_);
        const auto bits = std::bit_cast<std::int64_t>(b);
        return static_cast<std::size_t>(
            static_cast<std::int32_t>(std::bit_cast<double>(bits & ~(bits >> 63))));
    }
    void set_buckets(std::size_t count, double span) {
        scale_ = static_cast<double>(count) / span;
        last_ = static_cast<double>(count - 1);
    }
    // The longest run of bounds in one bucket, and whether no bucket holds two values.
    std::pair<int, bool> in_a_bucket(const std::vector<double>& bounds) const {
        int most = 0, run = 0;
        bool one_value = true;
        for (std::size_t k = 0; k < n_; ++k) {
            const bool same = k > 0 && bucket(bounds[k]) == bucket(bounds[k - 1]);
            run = same ? run + 1 : 1;
            most = std::max(most, run);
            one_value = one_value && !(same && bounds[k] != bounds[k - 1]);
        }
        return {most, one_value};
    }

    void index() {
        const double inf = std::numeric_limits<double>::infinity();
        double least = inf, greatest = -inf;
        for (std::size_t k = 0; k < n_; ++k) {
            if (std::isnan(lo_[k]) || std::isnan(hi_[k]) ||
                (k > 0 && (lo_[k] < lo_[k - 1] || hi_[k] < hi_[k - 1]))) {
                return;
            }
            for (const double x : {lo_[k], hi_[k]}) {
                if (std::isfinite(x)) {
                    least = std::min(least, x);
                    greatest = std::max(greatest, x);
                }
            }
        }
        const double span = greatest - least;
        if (!(span > 0) || !std::isfinite(span) ||
            !std::isfinite(static_cast<double>(most_counted_buckets) / span)) {
            return; // at most one finite bound value, or too close to tell apart
        }
        base_ = least;
        // The fewest buckets that hold one value each, or else the fewest that leave the
        // fewest bounds in one.
        constexpr std::size_t from = 8;
        std::size_t counted = 0;
        int fewest = std::numeric_limits<int>::max();
        for (std::size_t nb = from; nb <= most_counted_buckets; nb *= 2) {
            set_buckets(nb, span);
            const auto [most_lo, one_lo] = in_a_bucket(lo_);
            const auto [most_hi, one_hi] = in_a_bucket(hi_);
            if (one_lo && one_hi && nb <= most_one_value_buckets) {
                index_one_value(nb);
                return;
            }
            if (std::max(most_lo, most_hi) < fewest) {
                fewest = std::max(most_lo, most_hi);
                counted = nb;
            }
        }
        if (counted != 0) {
            set_buckets(counted, span);
            index_counted(fewest);
        }
    }

    void index_one_value(std::size_t buckets) {
        kind_ = Kind::one_value;
        one_value_.resize(buckets);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // Past the last bound, a bucket no bound reaches.
        std::vector<std::size_t> bucket_lo(n_ + 1, buckets), bucket_hi(n_ + 1, buckets);
        for (std::size_t k = 0; k < n_; ++k) {
            bucket_lo[k] = bucket(lo_[k]);
            bucket_hi[k] = bucket(hi_[k]);
        }
        std::size_t l = 0, h = 0;
        for (std::size_t b = 0; b < buckets; ++b) {
            OneValue& k = one_value_[b];
            k.hi_first = static_cast<int>(h);
            k.lo_first = static_cast<int>(l);
            k.hi = bucket_hi[h] == b ? hi_[h] : nan;
            k.lo = bucket_lo[l] == b ? lo_[l] : nan;
            while (bucket_hi[h] == b) {
                ++h;
            }
            while (bucket_lo[l] == b) {
                ++l;
            }
            k.hi_count = static_cast<int>(h) - k.hi_first;
            k.lo_count = static_cast<int>(l) - k.lo_first;
        }
    }

    void index_counted(int most) {
        kind_ = Kind::counted;
        most_ = most;
        const std::size_t buckets = static_cast<std::size_t>(last_) + 1;
        start_.resize(buckets + 1);
        std::size_t l = 0, h = 0;
        for (std::size_t b = 0; b <= buckets; ++b) {
            while (l < n_ && bucket(lo_[l]) < b) {
                ++l;
            }
            while (h < n_ && bucket(hi_[h]) < b) {
                ++h;
            }
            start_[b] = {static_cast<int>(h), static_cast<int>(l)};
        }
        if (most_ <= compared_all) {
            const double nan = std::numeric_limits<double>::quiet_NaN();
            lo_.resize(n_ + static_cast<std::size_t>(most_), nan);
            hi_.resize(n_ + static_cast<std::size_t>(most_), nan);
        }
    }

    std::vector<double> lo_, hi_; // counted: with NaNs past n_ for a last bucket's compares
    std::size_t n_ = 0;
    Kind kind_ = Kind::plain;
    // Buckets of equal width from base_.
    double base_ = 0, scale_ = 0, last_ = 0;
    std::vector<OneValue> one_value_;
    std::vector<Start> start_; // counted: one per bucket and one past the last
    int most_ = 0;
};

inline FloatWindows injection_rows(const AxisSettings& ax) {
    std::vector<double> lo, hi;
    for (int r = 0; r < ax.injection_count; ++r) {
        const float t = ax.injection_points[static_cast<std::size_t>(r)];
        lo.push_back(inj_lo(t, ax.injection_minus));
        hi.push_back(inj_hi(t, ax.injection_plus));
    }
    return FloatWindows(std::move(lo), std::move(hi));
}

// Per-cell sums and counts of a grid, column-major like the result tables' data cells.
// A cell's sum and count lie side by side, so adding a record to a cell touches one
// cache line.
template <typename Sum> class CellSums {
  public:
    CellSums(int col_count, int row_count)
        : cols_(col_count), rows_(row_count),
          cells_(static_cast<std::size_t>(col_count) * static_cast<std::size_t>(row_count)) {}
    std::size_t at(int c, int r) const {
        return static_cast<std::size_t>(c) * static_cast<std::size_t>(rows_) +
               static_cast<std::size_t>(r);
    }
    int cols() const { return cols_; }
    int rows() const { return rows_; }
    std::size_t size() const { return cells_.size(); }

    // Also keeps, per cell, the sum of the squared added values, for the spread. It is
    // gathered apart from the sums (see SquareRuns), so they stay exactly what they
    // would be without it.
    CellSums& keep_spread(bool on) {
        spread_ = on;
        squares_.assign(on ? size() : 0, 0.0);
        return *this;
    }
    bool spread() const { return spread_; }

    Sum sum(std::size_t k) const { return cells_[k].sum; }
    std::uint32_t count(std::size_t k) const { return cells_[k].count; }

    // The squares are of each value less a shift, the first finite value: the
    // deviation from a typical value, so that a long pass's sums of squares stay small
    // and what their running sums round off stays far below the digits a spread is
    // shown with. A value that is not finite adds no square.
    // Once shifted(), it changes nothing, so that threads may call it side by side.
    double centred_square(double v) {
        if (!shifted_ && std::isfinite(v)) {
            shift_ = v;
            shifted_ = true;
        }
        const double d = v - shift_;
        return std::isfinite(d) ? d * d : 0.0;
    }
    bool shifted() const { return shifted_; }
    // Per cell, with the spread: the sum of the centred squares, and the sum of the
    // values less the shift, which with them gives the spread.
    double squares(std::size_t k) const { return squares_[k]; }
    double centred_sum(std::size_t k) const {
        return static_cast<double>(sum(k)) - count(k) * shift_;
    }
    void set_squares(std::size_t k, double v) { squares_[k] = v; }

    // Adds record i to cell k: add(sum, i) and one more in the count.
    template <typename Add> void add(std::size_t k, Add& add_to_sum, std::size_t i) {
        Cell& cell = cells_[k];
        add_to_sum(cell.sum, i);
        ++cell.count;
    }

  private:
    struct Cell {
        Sum sum{};
        std::uint32_t count = 0;
    };
    int cols_;
    int rows_;
    std::vector<Cell> cells_;
    bool spread_ = false;
    std::vector<double> squares_;
    double shift_ = 0;
    bool shifted_ = false;
};

// The value a record adds, for the spread; NoSpread where none is kept.
struct NoSpread {
    double operator()(std::size_t) const { return 0; }
};

// Each run of columns of a pass (runs from pass_runs) on a thread of its own:
// run_records<split>(run), split false where one run takes every column, so that it adds
// exactly as the single pass it is, without the runs' checks.
template <typename RunRecords>
void on_column_runs(const std::vector<int>& runs, const RunRecords& run_records) {
    on_threads(runs.size() - 1, [&](std::size_t run) {
        if (runs.size() > 2) {
            run_records.template operator()<true>(run);
        } else {
            run_records.template operator()<false>(run);
        }
    });
}

// The accumulation loops come in two: one with the spread and one without, so that the
// plain one stays as tight as it was. pass<spread>() is the loop.
template <typename Sum, typename Pass> void run_pass(const CellSums<Sum>& out, Pass pass) {
    if (!out.spread()) {
        pass.template operator()<false>();
    } else {
        pass.template operator()<true>();
    }
}

// Sums of squares over runs of cells, gathered as differences: a record adds its square
// where its run of cells starts and takes it away past where it ends, and running sums
// at the end give every cell its total. That is a few additions per record instead of
// one per cell, in an array a little larger than the grid.
class SquareRuns {
  public:
    // A line of `length` cells for each of `lines` lines.
    SquareRuns(int lines, int length)
        : stride_(static_cast<std::size_t>(length) + 1),
          d_(static_cast<std::size_t>(lines) * stride_ + stride_) {}
    // Adds v2 to cells first..last of line l.
    void add(int l, IndexRange run, double v2) {
        const std::size_t base = static_cast<std::size_t>(l) * stride_;
        d_[base + static_cast<std::size_t>(run.first)] += v2;
        d_[base + static_cast<std::size_t>(run.last) + 1] -= v2;
    }
    // Adds v2 to the block of cells first..last of lines lines.first..lines.last.
    void add_block(IndexRange lines, IndexRange run, double v2) {
        add(lines.first, run, v2);
        add(lines.last + 1, run, -v2);
    }
    // After add(): the running sum along each line; visit(l, pos, total).
    template <typename Visit> void along_lines(int lines, int length, Visit visit) const {
        for (int l = 0; l < lines; ++l) {
            double run = 0;
            for (int pos = 0; pos < length; ++pos) {
                run += d_[index(l, pos)];
                visit(l, pos, run);
            }
        }
    }
    // After add_block(): the running sums along each line and then across the lines.
    template <typename Visit> void over_blocks(int lines, int length, Visit visit) {
        for (int l = 0; l < lines; ++l) {
            double run = 0;
            for (int pos = 0; pos < length; ++pos) {
                run += d_[index(l, pos)];
                d_[index(l, pos)] = l > 0 ? run + d_[index(l - 1, pos)] : run;
                visit(l, pos, d_[index(l, pos)]);
            }
        }
    }

  private:
    std::size_t index(int l, int pos) const {
        return static_cast<std::size_t>(l) * stride_ + static_cast<std::size_t>(pos);
    }
    std::size_t stride_;
    std::vector<double> d_;
};

// The work of a pass per column, from an even sample of the records: sample(i, load) adds
// record i's work in each column to load (a unit for each window looked up and each cell
// added to), from about `most_sampled` records; `sampled` is how many were looked at.
template <typename Sample>
std::vector<std::size_t> column_load(int col_count, std::size_t n, Sample sample,
                                     std::size_t most_sampled, std::size_t& sampled) {
    std::vector<std::size_t> load(static_cast<std::size_t>(col_count), 0);
    const std::size_t stride = std::max<std::size_t>(1, n / most_sampled);
    sampled = 0;
    for (std::size_t i = 0; i < n; i += stride) {
        ++sampled;
        sample(i, load);
    }
    return load;
}

// The work a thread of a pass should have, in the units of column_load, to be worth
// starting: about two milliseconds (a unit takes about 2 ns), several times what
// starting it and its own look at every record cost, also on a busy machine.
inline constexpr std::size_t pass_work_per_thread = std::size_t{1} << 20;

// The runs of columns of a pass (see pass_threads) with sample as for column_load. Each
// run goes through every record, and a thread costs time to start, so a pass is split
// only as far as its work in the columns keeps the threads busy.
template <typename Sample>
std::vector<int> pass_runs(int col_count, std::size_t n, unsigned threads, Sample sample) {
    unsigned runs = pass_threads(threads, n, col_count);
    if (runs <= 1) {
        return {0, col_count};
    }
    std::size_t sampled = 0;
    if (threads == 0) {
        // How many threads, from a small sample; the split, from a larger one.
        std::size_t work = 0;
        for (const std::size_t l : column_load(col_count, n, sample, 512, sampled)) {
            work += l;
        }
        // The whole pass's work, from the sample's.
        work = static_cast<std::size_t>(static_cast<double>(work) * static_cast<double>(n) /
                                        static_cast<double>(std::max<std::size_t>(sampled, 1)));
        runs = static_cast<unsigned>(std::clamp<std::size_t>(work / pass_work_per_thread, 1, runs));
        if (runs <= 1) {
            return {0, col_count};
        }
    }
    const std::vector<std::size_t> load = column_load(col_count, n, sample, 4096, sampled);
    return balanced_runs(load, runs);
}

// Adds every record to each cell whose injection-time window takes inj[i] and whose
// RPM window takes rpm[i], in record order. add(sum, i) adds record i to a cell's sum.
// value(i) is what record i adds; its square goes to the cells' squares when the
// spread is kept. The columns are split among up to `threads` threads (see
// pass_threads): each adds the records in order to its own cells, and to the lines of
// the squares' differences of its own columns.
template <typename Sum, typename Add, typename Value = NoSpread>
void accumulate_by_inj_rpm(const AxisSettings& ax, std::span<const std::uint16_t> rpm,
                           std::span<const float> inj, CellSums<Sum>& out, Add add,
                           Value value = {}, unsigned threads = 1) {
    const RpmColumns cols(ax);
    const FloatWindows rows = injection_rows(ax);
    const std::size_t n = std::min(rpm.size(), inj.size());
    // A record's work: the cells it is added to, in each of its columns.
    const std::vector<int> runs =
        pass_runs(out.cols(), n, threads, [&](std::size_t i, std::vector<std::size_t>& load) {
            const IndexRange cr = cols.of(rpm[i]);
            const IndexRange rr = rows.of(inj[i]);
            const auto cells = static_cast<std::size_t>(rr.empty() ? 0 : rr.last - rr.first + 1);
            for (int c = cr.first; c <= cr.last; ++c) {
                load[static_cast<std::size_t>(c)] += cells;
            }
        });
    run_pass(out, [&]<bool spread>() {
        std::optional<SquareRuns> squares;
        if constexpr (spread) {
            squares.emplace(out.cols(), out.rows());
            // The squares' shift is the first value added, as a single pass would take it
            // (one run takes it itself).
            for (std::size_t i = 0; runs.size() > 2 && i < n && !out.shifted(); ++i) {
                if (!cols.of(rpm[i]).empty() && !rows.of(inj[i]).empty()) {
                    out.centred_square(value(i));
                }
            }
        }
        const auto run_records = [&]<bool split>(std::size_t run) {
            const int run_first = runs[run], run_last = runs[run + 1] - 1;
            // A record's column range, or with the spread also the line of the squares'
            // differences past it, must reach the run's columns (its lines).
            const int reach = spread ? 1 : 0;
            // A run of records at a time: first those in some RPM column of the run are
            // picked out, then of them those in some injection window, then these are added
            // in order. Picking out needs no branch on a record's windows, which would
            // mispredict often (most records fall into no cell).
            struct Inside {
                std::size_t i;
                IndexRange cr, rr;
            };
            constexpr std::size_t batch = 256;
            std::array<Inside, batch> inside;
            for (std::size_t from = 0; from < n; from += batch) {
                const std::size_t to = std::min(n, from + batch);
                std::size_t count = 0;
                std::size_t in_columns = 0;
                for (std::size_t i = from; i < to; ++i) {
                    const IndexRange cr = cols.of(rpm[i]);
                    inside[in_columns] = {i, cr, {}};
                    in_columns +=
                        static_cast<std::size_t>(split ? !cr.empty() & (cr.first <= run_last) &
                                                             (cr.last + reach >= run_first)
                                                       : !cr.empty());
                }
                for (std::size_t k = 0; k < in_columns; ++k) { // count <= k: in place
                    const Inside in = inside[k];
                    const IndexRange rr = rows.of(inj[in.i]);
                    inside[count] = {in.i, in.cr, rr};
                    count += !rr.empty();
                }
                for (std::size_t k = 0; k < count; ++k) {
                    const auto [i, cr, rr] = inside[k];
                    if constexpr (spread) {
                        const double v2 = out.centred_square(value(i));
                        if (!split || cr.first >= run_first) {
                            squares->add(cr.first, rr, v2);
                        }
                        if (!split || cr.last + 1 <= run_last) {
                            squares->add(cr.last + 1, rr, -v2);
                        }
                    }
                    const int c_first = split ? std::max(cr.first, run_first) : cr.first;
                    const int c_last = split ? std::min(cr.last, run_last) : cr.last;
                    for (int c = c_first; c <= c_last; ++c) {
                        for (int r = rr.first; r <= rr.last; ++r) {
                            out.add(out.at(c, r), add, i);
                        }
                    }
                }
            }
        };
        on_column_runs(runs, run_records);
        if constexpr (spread) {
            squares->over_blocks(out.cols(), out.rows(), [&](int c, int r, double v2) {
                out.set_squares(out.at(c, r), v2);
            });
        }
    });
}

// The petrol MAP table of methods 0, 1 and 3: per cell, the MAP sum and count of the
// petrol records in its injection-time and RPM windows.
// With spread, the squares of the MAP values as well.
inline CellSums<double> petrol_map_by_inj_rpm(const AxisSettings& ax, const PetrolRecords& petrol,
                                              bool spread, unsigned threads) {
    CellSums<double> out(ax.rpm_count, ax.injection_count);
    out.keep_spread(spread);
    accumulate_by_inj_rpm(
        ax, std::span(petrol.rpm).first(petrol.petrol_count),
        std::span(petrol.petrol_inj).first(petrol.petrol_count), out,
        [&](double& sum, std::size_t i) { sum += petrol.map[i]; },
        [&](std::size_t i) { return static_cast<double>(petrol.map[i]); }, threads);
    return out;
}

// MAP windows around a per-cell centre that an earlier pass produced (widened by 0.001,
// see map_lo / map_hi). Per column, the rows sorted by centre give windows that never
// decrease, so a record again falls into one contiguous run of them.
class MapWindows {
  public:
    // centre(c, r) is the cell's centre, or nullopt for a cell that takes no record; it is
    // called from up to `threads` threads at once (see layout_threads).
    template <typename Centre>
    MapWindows(const AxisSettings& ax, Centre centre, unsigned threads = 1) {
        const int cols = ax.rpm_count;
        order_.resize(static_cast<std::size_t>(cols));
        windows_.resize(static_cast<std::size_t>(cols));
        const std::vector<int> runs = even_runs(cols, layout_threads(threads, cols));
        on_threads(runs.size() - 1, [&](std::size_t run) {
            std::vector<std::pair<double, int>> sorted;
            for (int c = runs[run]; c < runs[run + 1]; ++c) {
                sorted.clear();
                for (int r = 0; r < ax.injection_count; ++r) {
                    if (const std::optional<double> m = centre(c, r)) {
                        sorted.emplace_back(*m, r);
                    }
                }
                // Equal centres in either order: a cell's sum does not depend on which
                // other cells a record also goes to.
                std::sort(sorted.begin(), sorted.end());
                std::vector<double> lo, hi;
                std::vector<int>& order = order_[static_cast<std::size_t>(c)];
                for (const auto& [m, r] : sorted) {
                    order.push_back(r);
                    lo.push_back(map_lo(m, ax.map_minus));
                    hi.push_back(map_hi(m, ax.map_plus));
                }
                windows_[static_cast<std::size_t>(c)] = FloatWindows(std::move(lo), std::move(hi));
            }
        });
    }

    // The run of column c's sorted windows that take map.
    IndexRange positions(int c, double map) const {
        return windows_[static_cast<std::size_t>(c)].of(map);
    }
    // How many windows column c has.
    int count(int c) const { return static_cast<int>(order_[static_cast<std::size_t>(c)].size()); }
    // The row of the window at position pos of column c.
    int row(int c, int pos) const {
        return order_[static_cast<std::size_t>(c)][static_cast<std::size_t>(pos)];
    }

  private:
    std::vector<std::vector<int>> order_;
    std::vector<FloatWindows> windows_;
};

// Adds every record for which keep(i) holds to each cell whose RPM window takes rpm[i]
// and whose MAP window takes map[i], in record order.
// value(i) and threads as for accumulate_by_inj_rpm.
template <typename Sum, typename Keep, typename Add, typename Value = NoSpread>
void accumulate_by_map_rpm(const AxisSettings& ax, const MapWindows& windows,
                           std::span<const std::uint16_t> rpm, std::span<const float> map,
                           CellSums<Sum>& out, Keep keep, Add add, Value value = {},
                           unsigned threads = 1) {
    const RpmColumns cols(ax);
    const std::size_t n = std::min(rpm.size(), map.size());
    // A record's work: in each of its columns a lookup of the MAP windows and the cells
    // it is added to.
    const std::vector<int> runs =
        pass_runs(out.cols(), n, threads, [&](std::size_t i, std::vector<std::size_t>& load) {
            if (!keep(i)) {
                return;
            }
            const IndexRange cr = cols.of(rpm[i]);
            for (int c = cr.first; c <= cr.last; ++c) {
                const IndexRange pr = windows.positions(c, map[i]);
                load[static_cast<std::size_t>(c)] +=
                    1 + static_cast<std::size_t>(pr.empty() ? 0 : pr.last - pr.first + 1);
            }
        });
    run_pass(out, [&]<bool spread>() {
        // Per column, the squares run along its windows in their sorted order.
        std::optional<SquareRuns> squares;
        if constexpr (spread) {
            squares.emplace(out.cols(), out.rows());
            // The squares' shift is the first value taken, as a single pass would take it
            // (one run takes it itself).
            for (std::size_t i = 0; runs.size() > 2 && i < n && !out.shifted(); ++i) {
                if (keep(i) && !cols.of(rpm[i]).empty()) {
                    out.centred_square(value(i));
                }
            }
        }
        const auto run_records = [&]<bool split>(std::size_t run) {
            const int run_first = runs[run], run_last = runs[run + 1] - 1;
            // A run of records at a time: first those that keep() takes in some RPM column
            // of the run are picked out, then per column the run of MAP windows each falls
            // into, and these are added in order; picking out needs no branch on a record's
            // windows.
            struct Inside {
                std::size_t i;
                int c;
                IndexRange pr;
                double v2;
            };
            std::vector<Inside> inside(1024 + static_cast<std::size_t>(run_last - run_first + 1));
            std::size_t count = 0;
            const auto add_inside = [&] {
                for (std::size_t k = 0; k < count; ++k) {
                    const Inside& e = inside[k];
                    if constexpr (spread) {
                        squares->add(e.c, e.pr, e.v2);
                    }
                    for (int pos = e.pr.first; pos <= e.pr.last; ++pos) {
                        out.add(out.at(e.c, windows.row(e.c, pos)), add, e.i);
                    }
                }
                count = 0;
            };
            constexpr std::size_t batch = 256;
            std::array<std::size_t, batch> kept;
            for (std::size_t from = 0; from < n; from += batch) {
                const std::size_t to = std::min(n, from + batch);
                std::size_t kept_count = 0;
                for (std::size_t i = from; i < to; ++i) {
                    const IndexRange cr = cols.of(rpm[i]);
                    kept[kept_count] = i;
                    // Without branches: kept when the filters keep it and its columns
                    // meet this run's.
                    const unsigned in_run = static_cast<unsigned>(!cr.empty()) &
                                            (split ? static_cast<unsigned>(cr.first <= run_last) &
                                                         static_cast<unsigned>(cr.last >= run_first)
                                                   : 1U);
                    kept_count += static_cast<unsigned>(static_cast<bool>(keep(i))) & in_run;
                }
                for (std::size_t k = 0; k < kept_count; ++k) {
                    const std::size_t i = kept[k];
                    const IndexRange cr = cols.of(rpm[i]);
                    const int first = split ? std::max(cr.first, run_first) : cr.first;
                    const int last = split ? std::min(cr.last, run_last) : cr.last;
                    if (count + static_cast<std::size_t>(last - first + 1) > inside.size()) {
                        add_inside();
                    }
                    double v2 = 0;
                    if constexpr (spread) {
                        v2 = out.centred_square(value(i));
                    }
                    for (int c = first; c <= last; ++c) {
                        const IndexRange pr = windows.positions(c, map[i]);
                        inside[count] = {i, c, pr, v2};
                        count += !pr.empty();
                    }
                }
            }
            add_inside();
        };
        on_column_runs(runs, run_records);
        if constexpr (spread) {
            squares->along_lines(out.cols(), out.rows(), [&](int c, int pos, double v2) {
                if (pos < windows.count(c)) {
                    out.set_squares(out.at(c, windows.row(c, pos)), v2);
                }
            });
        }
    });
}

} // namespace fuelkart
