// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/random_records.h"
#include "support/recording_ui.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace fuelkart::bench {

enum class Grid { default_17x9, big_255x255 };

// A session with full record sets (131072 + 131072) and the chosen grid.
inline std::unique_ptr<test::TestSession> full_session(Grid grid, std::uint64_t seed = 7) {
    auto t = std::make_unique<test::TestSession>();
    if (grid == Grid::default_17x9) {
        test::set_grid(t->s, 17, 0.5, 9, 500);
    } else {
        test::set_grid(t->s, 255, 0.04, 255, 20);
    }
    test::RandomRecordSpec spec;
    spec.benz = max_records;
    spec.gaz = max_records;
    test::fill_random_records(t->s, seed, spec);
    return t;
}

// One run of a method per iteration on the grid of state.range(0).
template <void (*Method)(Session&)> void run_method(benchmark::State& state) {
    auto t = full_session(static_cast<Grid>(state.range(0)));
    for (auto _ : state) {
        Method(t->s);
        benchmark::DoNotOptimize(t->s.g_kor.cell(1, 1).data());
    }
}

// Registers the real method and its literal scan on both grids; the literal runs once.
#define FUELKART_BENCH_METHOD(name, real, literal)                                                 \
    BENCHMARK(::fuelkart::bench::run_method<real>)                                                 \
        ->Name(name "/real")                                                                       \
        ->Arg(0)                                                                                   \
        ->Arg(1)                                                                                   \
        ->Unit(benchmark::kMillisecond);                                                           \
    BENCHMARK(::fuelkart::bench::run_method<literal>)                                              \
        ->Name(name "/literal")                                                                    \
        ->Arg(0)                                                                                   \
        ->Arg(1)                                                                                   \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(1)

} // namespace fuelkart::bench
