// SPDX-License-Identifier: GPL-3.0-or-later
// Which cells a record falls into. The methods define a cell by inclusive windows
// around its RPM point and around a per-row centre; because the window bounds grow
// with the centre, the cells that take one value form one contiguous range. That lets
// a method visit each record once, in record order, and add it to every cell it
// belongs to: each cell then sums exactly the records, and in exactly the order, that
// a scan of the whole set per cell would.
#pragma once

#include "core/axes.h"
#include "core/cell_bounds.h"
#include "core/trip_record_store.h"

#include <algorithm>
#include <cstdint>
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

class RpmColumns {
  public:
    explicit RpmColumns(const AxisSettings& ax) {
        for (int c = 0; c < ax.oboroty_count; ++c) {
            lo_.push_back(rpm_lo(ax.oboroty_points[static_cast<std::size_t>(c)], ax.dm_oboroty));
            hi_.push_back(rpm_hi(ax.oboroty_points[static_cast<std::size_t>(c)], ax.dp_oboroty));
        }
        // The range of every stored RPM value (16 bits) from the lowest window bound to the
        // highest, looked up per record instead of searched; outside it no window holds.
        if (!lo_.empty()) {
            table_lo_ = std::clamp<std::int64_t>(lo_.front(), 0, 65536);
            const std::int64_t table_hi = std::clamp<std::int64_t>(hi_.back(), -1, 65535);
            for (std::int64_t v = table_lo_; v <= table_hi; ++v) {
                table_.push_back(range(lo_, hi_, v));
            }
        }
    }
    IndexRange of(std::int64_t rpm) const {
        const std::int64_t i = rpm - table_lo_;
        return i >= 0 && i < static_cast<std::int64_t>(table_.size())
                   ? table_[static_cast<std::size_t>(i)]
                   : range(lo_, hi_, rpm);
    }

    // Works for any bounds that never decrease along the index.
    template <typename T>
    static IndexRange range(const std::vector<T>& lo, const std::vector<T>& hi, T v) {
        const auto first = std::lower_bound(hi.begin(), hi.end(), v) - hi.begin();
        const auto end = std::upper_bound(lo.begin(), lo.end(), v) - lo.begin();
        return {static_cast<int>(first), static_cast<int>(end) - 1};
    }

  private:
    std::vector<std::int64_t> lo_, hi_;
    std::int64_t table_lo_ = 0;
    std::vector<IndexRange> table_;
};

// Windows [centre - below, centre + above] on doubles, for centres that never decrease.
class FloatWindows {
  public:
    FloatWindows() = default;
    // The bound expressions are the methods' own; callers pass them precomputed.
    void add(double lo, double hi) {
        lo_.push_back(lo);
        hi_.push_back(hi);
    }
    IndexRange of(double v) const { return RpmColumns::range(lo_, hi_, v); }

  private:
    std::vector<double> lo_, hi_;
};

inline FloatWindows injection_rows(const AxisSettings& ax) {
    FloatWindows w;
    for (int r = 0; r < ax.vprysk_count; ++r) {
        const float t = ax.vprysk_points[static_cast<std::size_t>(r)];
        w.add(inj_lo(t, ax.dm_vprysk), inj_hi(t, ax.dp_vprysk));
    }
    return w;
}

// Per-cell sums and counts of a grid, column-major like the result tables' data cells.
template <typename Sum> struct CellSums {
    CellSums(int col_count, int row_count)
        : rows(row_count),
          sum(static_cast<std::size_t>(col_count) * static_cast<std::size_t>(row_count)),
          count(sum.size()) {}
    std::size_t at(int c, int r) const {
        return static_cast<std::size_t>(c) * static_cast<std::size_t>(rows) +
               static_cast<std::size_t>(r);
    }
    int rows;
    std::vector<Sum> sum;
    std::vector<std::uint32_t> count;
    // Sums of the squared added values, for the spread; empty when it is not kept. A
    // separate accumulator, so sum stays exactly what it would be without it; of the
    // sums' own type (a 32-bit float where the method sums in those).
    std::vector<Sum> squares;
    CellSums& keep_spread(bool on) {
        squares.assign(on ? sum.size() : 0, Sum{});
        return *this;
    }
};

// The value a record adds, for the spread; NoSpread where none is kept.
struct NoSpread {
    double operator()(std::size_t) const { return 0; }
};

// The accumulation loops come in two: one with the spread and one without, so that the
// plain one stays as tight as it was. pass<spread>() is the loop.
template <typename Sum, typename Pass> void run_pass(const CellSums<Sum>& out, Pass pass) {
    if (out.squares.empty()) {
        pass.template operator()<false>();
    } else {
        pass.template operator()<true>();
    }
}

// The square that record i adds to the spread of each of its cells (0 without the spread).
template <bool spread, typename Sum, typename Value> Sum square_of(Value& value, std::size_t i) {
    if constexpr (spread) {
        return static_cast<Sum>(value(i) * value(i));
    } else {
        return Sum{};
    }
}

// Adds record i to cell k: add(sum, i), one more in the count, and v2 to the squares.
template <bool spread, typename Sum, typename Add>
void add_to_cell(CellSums<Sum>& out, std::size_t k, Add& add, std::size_t i, Sum v2) {
    add(out.sum[k], i);
    ++out.count[k];
    if constexpr (spread) {
        out.squares[k] += v2;
    }
}

// Adds every record to each cell whose injection-time window takes inj[i] and whose
// RPM window takes rpm[i], in record order. add(sum, i) adds record i to a cell's sum.
// value(i) is what record i adds, squared into out.squares when the spread is kept.
template <typename Sum, typename Add, typename Value = NoSpread>
void accumulate_by_inj_rpm(const AxisSettings& ax, std::span<const std::uint16_t> rpm,
                           std::span<const float> inj, CellSums<Sum>& out, Add add,
                           Value value = {}) {
    const RpmColumns cols(ax);
    const FloatWindows rows = injection_rows(ax);
    const std::size_t n = std::min(rpm.size(), inj.size());
    run_pass(out, [&]<bool spread>() {
        for (std::size_t i = 0; i < n; ++i) {
            const IndexRange cr = cols.of(rpm[i]);
            if (cr.empty()) {
                continue;
            }
            const IndexRange rr = rows.of(inj[i]);
            const Sum v2 = square_of<spread, Sum>(value, i);
            for (int c = cr.first; c <= cr.last; ++c) {
                for (int r = rr.first; r <= rr.last; ++r) {
                    add_to_cell<spread>(out, out.at(c, r), add, i, v2);
                }
            }
        }
    });
}

// The petrol MAP table of methods 0, 1 and 3: per cell, the MAP sum and count of the
// petrol records in its injection-time and RPM windows.
// With spread, the squares of the MAP values as well.
inline CellSums<double> petrol_map_by_inj_rpm(const AxisSettings& ax, const BenzRecords& benz,
                                              bool spread) {
    CellSums<double> out(ax.oboroty_count, ax.vprysk_count);
    out.keep_spread(spread);
    accumulate_by_inj_rpm(
        ax, std::span(benz.rpm).first(benz.benz_count),
        std::span(benz.benz_inj).first(benz.benz_count), out,
        [&](double& sum, std::size_t i) { sum += benz.map[i]; },
        [&](std::size_t i) { return static_cast<double>(benz.map[i]); });
    return out;
}

// MAP windows around a per-cell centre that an earlier pass produced (widened by 0.001,
// see map_lo / map_hi). Per column, the rows sorted by centre give windows that never
// decrease, so a record again falls into one contiguous run of them.
class MapWindows {
  public:
    // centre(c, r) is the cell's centre, or nullopt for a cell that takes no record.
    template <typename Centre> MapWindows(const AxisSettings& ax, Centre centre) {
        const auto cols = static_cast<std::size_t>(ax.oboroty_count);
        order_.resize(cols);
        windows_.resize(cols);
        std::vector<std::pair<double, int>> sorted;
        for (std::size_t c = 0; c < cols; ++c) {
            sorted.clear();
            for (int r = 0; r < ax.vprysk_count; ++r) {
                if (const std::optional<double> m = centre(static_cast<int>(c), r)) {
                    sorted.emplace_back(*m, r);
                }
            }
            // Equal centres in either order: a cell's sum does not depend on which
            // other cells a record also goes to.
            std::sort(sorted.begin(), sorted.end());
            for (const auto& [m, r] : sorted) {
                order_[c].push_back(r);
                windows_[c].add(map_lo(m, ax.dm_map), map_hi(m, ax.dp_map));
            }
        }
    }

    // Calls visit(r) for each row of column c whose window takes map.
    template <typename Visit> void for_each_row(int c, double map, Visit visit) const {
        const auto col = static_cast<std::size_t>(c);
        const IndexRange rr = windows_[col].of(map);
        for (int pos = rr.first; pos <= rr.last; ++pos) {
            visit(order_[col][static_cast<std::size_t>(pos)]);
        }
    }

  private:
    std::vector<std::vector<int>> order_;
    std::vector<FloatWindows> windows_;
};

// Adds every record for which keep(i) holds to each cell whose RPM window takes rpm[i]
// and whose MAP window takes map[i], in record order.
// value(i) as for accumulate_by_inj_rpm.
template <typename Sum, typename Keep, typename Add, typename Value = NoSpread>
void accumulate_by_map_rpm(const AxisSettings& ax, const MapWindows& windows,
                           std::span<const std::uint16_t> rpm, std::span<const float> map,
                           CellSums<Sum>& out, Keep keep, Add add, Value value = {}) {
    const RpmColumns cols(ax);
    const std::size_t n = std::min(rpm.size(), map.size());
    run_pass(out, [&]<bool spread>() {
        for (std::size_t i = 0; i < n; ++i) {
            if (!keep(i)) {
                continue;
            }
            const IndexRange cr = cols.of(rpm[i]);
            const Sum v2 = square_of<spread, Sum>(value, i);
            for (int c = cr.first; c <= cr.last; ++c) {
                windows.for_each_row(
                    c, map[i], [&](int r) { add_to_cell<spread>(out, out.at(c, r), add, i, v2); });
            }
        }
    });
}

} // namespace fuelkart
