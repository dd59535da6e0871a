// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' lookups against the plain binary searches over the same bounds, on
// bounds and values where a narrowed search can go wrong.
#include "methods/cell_windows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace fuelkart {
namespace {

// Checks that FloatWindows::of and RpmColumns::of return exactly the index range that
// search_windows finds for the same value. For the float windows, bound_sets supplies lists of
// lower and upper bounds, and probes derives from each list the values to look up. For the RPM
// columns, the test fills an AxisSettings and works out the matching bounds itself with rpm_lo and
// rpm_hi. Both tests compare first and last separately, so even an empty range has to sit at the
// same index.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Window k reaches from lo[k] to hi[k], so both vectors need the same length: the test passes only
// lo.size() to the search. Sorted or finite bounds are not required, and some sets have neither.
struct Bounds {
    std::string name;
    std::vector<double> lo, hi;
};

// Windows around points from `first` by `step`, reaching `below` and `above` from them,
// computed like the methods' injection windows.
Bounds around(std::string name, int count, float first, float step, float below, float above) {
    Bounds b{std::move(name), {}, {}};
    for (int k = 0; k < count; ++k) {
        // Taken from the index, not a running sum, so rounding does not build up. In "overlapping"
        // the points are 0.04 apart and the windows about 0.1 wide, so an inner value falls in two
        // or three of them.
        const float t = first + step * static_cast<float>(k);
        b.lo.push_back(inj_lo(t, below));
        b.hi.push_back(inj_hi(t, above));
    }
    return b;
}

std::vector<Bounds> bound_sets() {
    std::vector<Bounds> sets = {
        around("narrow, far apart", 17, 2.0f, 0.5f, 0.05f, 0.05f),
        around("overlapping", 255, 2.0f, 0.04f, 0.05f, 0.05f),
        around("upper below lower", 9, 1.0f, 1.0f, -0.3f, -0.2f),
        around("zero width", 5, 1.0f, 0.25f, 0.0f, 0.0f),
        {"equal windows", {0.5, 0.5, 0.5, 0.6, 0.6}, {0.52, 0.52, 0.52, 0.62, 0.62}},
        {"one window", {1.0}, {2.0}},
        {"one point", {1.0}, {1.0}},
        {"no window", {}, {}},
        {"infinite ends", {-inf, 1.0, 2.0}, {1.5, 2.5, inf}},
        {"all infinite", {-inf, -inf, inf}, {inf, inf, inf}},
        {"huge span", {-1e308, 0.0, 1e308}, {-1e308, 1.0, 1e308}},
        {"subnormal span", {0.0, 5e-324, 1e-323}, {5e-324, 1e-323, 1.5e-323}},
        {"out of order", {1.0, 3.0, 2.0, 4.0}, {1.5, 3.5, 2.5, 4.5}},
        {"NaN bound", {1.0, nan, 3.0}, {1.5, 2.5, 3.5}},
    };
    // A tight cluster with one window far off: many bounds share a bucket.
    Bounds cluster{"cluster and outlier", {}, {}};
    for (int k = 0; k < 100; ++k) {
        // The 100 lower bounds span only 0.5 to 0.5000099, while the outlier stretches the whole
        // set to 1000.5.
        cluster.lo.push_back(0.5 + k * 1e-7);
        cluster.hi.push_back(0.52 + k * 1e-7);
    }
    cluster.lo.push_back(1000.0);
    cluster.hi.push_back(1000.5);
    sets.push_back(cluster);
    return sets;
}

// Every bound, its neighbouring doubles, the points between bounds and the extremes.
std::vector<double> probes(const Bounds& b) {
    std::vector<double> v = {-inf,
                             inf,
                             nan,
                             0.0,
                             -0.0,
                             -1e300,
                             1e300,
                             std::numeric_limits<double>::lowest(),
                             std::numeric_limits<double>::max()};
    std::vector<double> all = b.lo;
    all.insert(all.end(), b.hi.begin(), b.hi.end());
    for (std::size_t k = 0; k < all.size(); ++k) {
        const double x = all[k];
        // One double to either side of a bound shows whether that end is included, which a coarser
        // step would miss.
        v.insert(v.end(), {x, std::nextafter(x, -inf), std::nextafter(x, inf)});
        if (k + 1 < all.size()) {
            // The upper bounds follow the lower ones, so one pair joins the last lower to the
            // first upper bound. Between -inf and inf the midpoint is NaN, just one more value to
            // look up.
            v.push_back((x + all[k + 1]) / 2);
        }
    }
    return v;
}

TEST(FloatWindows, GiveTheBinarySearchesRangeForEveryValue) {
    for (const Bounds& b : bound_sets()) {
        const FloatWindows windows(b.lo, b.hi);
        for (const double v : probes(b)) {
            const IndexRange want = search_windows(b.lo.data(), b.hi.data(), b.lo.size(), v);
            const IndexRange got = windows.of(v);
            EXPECT_EQ(got.first, want.first) << b.name << " at " << v;
            EXPECT_EQ(got.last, want.last) << b.name << " at " << v;
        }
    }
}

TEST(RpmColumns, GiveTheBinarySearchesRangeForEveryValue) {
    // dm and dp are the reach below and above each point. "past 16 bits" needs wider sums: 9000 +
    // 60000 is 69000, though each term fits in 16 bits.
    struct Axis {
        std::string name;
        std::int32_t first, step;
        int count;
        std::uint16_t dm, dp;
    };
    const Axis axes[] = {
        {"default", 500, 500, 9, 100, 100},       {"overlapping", 500, 20, 255, 100, 100},
        {"zero width", 500, 500, 9, 0, 0},        {"reaching below 0", 100, 400, 5, 1000, 50},
        {"past 16 bits", 9000, 500, 3, 0, 60000}, {"one column", 2000, 1, 1, 5, 7},
        {"decreasing", 3000, -500, 5, 100, 100},
    };
    for (const Axis& a : axes) {
        AxisSettings ax;
        ax.rpm_count = a.count;
        std::vector<std::int64_t> lo, hi;
        for (int c = 0; c < a.count; ++c) {
            ax.rpm_points[static_cast<std::size_t>(c)] = a.first + a.step * c;
            lo.push_back(rpm_lo(a.first + a.step * c, a.dm));
            hi.push_back(rpm_hi(a.first + a.step * c, a.dp));
        }
        ax.rpm_minus = a.dm;
        ax.rpm_plus = a.dp;
        const RpmColumns cols(ax);
        // At these two extremes, a lookup that subtracts an offset before checking the range would
        // overflow.
        std::vector<std::int64_t> values = {std::numeric_limits<std::int64_t>::min(),
                                            std::numeric_limits<std::int64_t>::max()};
        for (std::int64_t v = -1200; v <= 70000; ++v) {
            values.push_back(v);
        }
        for (const std::int64_t v : values) {
            const IndexRange want = search_windows(lo.data(), hi.data(), lo.size(), v);
            const IndexRange got = cols.of(v);
            // ASSERT ends the test at the first mismatch; each axis checks over 71000 values, and
            // a wrong lookup could otherwise report thousands of them.
            ASSERT_EQ(got.first, want.first) << a.name << " at " << v;
            ASSERT_EQ(got.last, want.last) << a.name << " at " << v;
        }
    }
}

} // namespace
} // namespace fuelkart
