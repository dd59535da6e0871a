// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_support.h"
#include "methods/approximation.h"
#include "methods/methods.h"
#include "oracle/literal_methods.h"

// Times calc_approximation against its literal version, on a single thread, and against a
// yardstick that only gathers each column's points. The sessions are filled before the timed loop,
// so making records costs nothing in the figures. Arg 0 picks the 17 x 9 grid and Arg 1 the 255 x
// 255 one.
FUELKART_BENCH_METHOD("Approximation", fuelkart::calc_approximation,
                      fuelkart::oracle::literal_approximation);

namespace fuelkart::bench {
namespace {

// The yardstick of the method: per RPM column, one pass over each record set that
// gathers the selected points, with no fitting.
void gather_per_column(Session& s) {
    const AxisSettings& ax = s.axes;
    const float t0 = ax.injection_points[0] - ax.injection_minus;
    const auto gather = [&](const RecordColumn<std::uint16_t>& rpm, const RecordColumn<float>& inj,
                            const RecordColumn<float>& y, std::uint32_t n, std::int64_t lo,
                            std::int64_t hi) {
        s.fit.fit_count = 0;
        for (std::uint32_t i = 0; i < n; ++i) {
            // Both RPM ends are inclusive, and the 64-bit bounds may go below zero without
            // wrapping. A time equal to t0 passes, and there is no upper limit on it.
            if (lo <= rpm[i] && rpm[i] <= hi && !(inj[i] < t0)) {
                s.fit.fit_x[static_cast<std::size_t>(s.fit.fit_count)] = inj[i];
                s.fit.fit_y[static_cast<std::size_t>(s.fit.fit_count)] = y[i];
                ++s.fit.fit_count;
            }
        }
        benchmark::DoNotOptimize(s.fit.fit_count);
    };
    const auto& b = s.store.petrol_records;
    const auto& g = s.store.gas_records;
    // Every column scans the whole set again: 255 columns over 131072 + 131072 records make
    // 66,846,720 tests.
    for (int c = 0; c < ax.rpm_count; ++c) {
        const std::int64_t point = ax.rpm_points[static_cast<std::size_t>(c)];
        gather(b.rpm, b.petrol_inj, b.map, b.petrol_count, point - ax.rpm_minus,
               point + ax.rpm_plus);
    }
    for (int c = 0; c < ax.rpm_count; ++c) {
        const std::int64_t point = ax.rpm_points[static_cast<std::size_t>(c)];
        // Gas records are also selected and placed by petrol_inj, so both sets share one x axis.
        gather(g.rpm, g.petrol_inj, g.map, g.gas_count, point - ax.rpm_minus, point + ax.rpm_plus);
    }
}

void approximation_one_thread(Session& s) {
    // run_method takes a function of the session alone, so the thread count of 1 is bound here.
    calc_approximation(s, approximation_max_gathered_points, 1);
}

BENCHMARK(run_method<approximation_one_thread>)
    ->Name("Approximation/real_one_thread")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(run_method<gather_per_column>)
    ->Name("Approximation/one_pass_per_column")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace fuelkart::bench
