// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_support.h"
#include "methods/methods.h"
#include "oracle/literal_methods.h"

#include <benchmark/benchmark.h>

namespace fuelkart::bench {
namespace {

template <void (*Method)(Session&)> void run(benchmark::State& state) {
    auto t = full_session(static_cast<Grid>(state.range(0)));
    for (auto _ : state) {
        Method(t->s);
        benchmark::DoNotOptimize(t->s.g_kor.cell(1, 1).data());
    }
}

BENCHMARK(run<calc_avg_inj_time>)
    ->Name("AvgInjTime/real")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(run<oracle::literal_avg_inj_time>)
    ->Name("AvgInjTime/literal")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
} // namespace fuelkart::bench
