// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/log_readers.h"
#include "support/random_records.h"
#include "support/recording_ui.h"
#include "support/sync_pairs.h"
#include "support/temp_files.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
    test::RandomRecordOptions opts;
    opts.petrol = max_records;
    opts.gas = max_records;
    test::fill_random_records(t->s, seed, opts);
    return t;
}

// Full engine-computer and gas-controller sets of one drive, paired by K 1 and B 7,
// with random trims and petrol times, on the chosen grid.
inline std::unique_ptr<test::TestSession>
full_two_controller_session(Grid grid = Grid::default_17x9) {
    auto t = full_session(grid);
    test::SyncPairOptions opts;
    opts.ecu = max_records;
    opts.gas = max_records;
    opts.k = 1.0f;
    opts.b = 7;
    test::fill_sync_pair(t->s, 11, opts);
    t->s.sync.sync_k = opts.k;
    t->s.sync.sync_b = opts.b;
    return t;
}

// The same drive as the two log files (gas-controller log, engine-computer log).
inline std::pair<std::string, std::string>
write_full_two_controller_logs(const test::TempDir& dir) {
    auto t = full_two_controller_session();
    return {dir.write("gas.txt", test::gas_log_text(t->s)),
            dir.write("ecu.csv", test::ecu_log_text(t->s))};
}

// Two full-size gas-controller logs (140 000 samples each, made by gen_trip_logs), the
// pair that bench/bench_cli.sh runs the command line on.
inline const std::vector<std::string>& full_size_logs() {
    static test::TempDir dir;
    static const std::vector<std::string> files = [] {
        std::vector<std::string> out;
        for (const char* seed : {"11", "12"}) {
            const std::string path = (dir.path() / (std::string(seed) + ".txt")).string();
            const std::string cmd = std::string(FUELKART_GEN_TRIP_LOGS) + " --out " + path +
                                    " --seed " + seed + " --samples 140000 --petrol-share 0.5";
            if (std::system(cmd.c_str()) != 0) {
                std::abort();
            }
            out.push_back(path);
        }
        return out;
    }();
    return files;
}

// A session with the records of full_size_logs() read in, on the chosen grid.
inline std::unique_ptr<test::TestSession> drive_session(Grid grid) {
    auto t = std::make_unique<test::TestSession>();
    if (grid == Grid::default_17x9) {
        test::set_grid(t->s, 17, 0.5, 9, 500);
    } else {
        test::set_grid(t->s, 255, 0.04, 255, 20);
    }
    t->s.controls.files_list = full_size_logs();
    load_gas_logs(t->s);
    return t;
}

// One run of a method per iteration on the grid of state.range(0).
template <void (*Method)(Session&)> void run_method(benchmark::State& state) {
    auto t = full_session(static_cast<Grid>(state.range(0)));
    for (auto _ : state) {
        Method(t->s);
        benchmark::DoNotOptimize(t->s.correction.cell(1, 1).data());
    }
}

// The same on the records of a generated drive (full_size_logs()), read in beforehand.
template <void (*Method)(Session&)> void run_method_on_drive(benchmark::State& state) {
    auto t = drive_session(static_cast<Grid>(state.range(0)));
    for (auto _ : state) {
        Method(t->s);
        benchmark::DoNotOptimize(t->s.correction.cell(1, 1).data());
    }
}

// Registers the real method and its literal scan on both grids; the literal runs once.
// name/drive is the real method on a generated drive, where the records lie as a
// drive's do rather than spread evenly.
#define FUELKART_BENCH_METHOD(name, real, literal)                                                 \
    BENCHMARK(::fuelkart::bench::run_method<real>)                                                 \
        ->Name(name "/real")                                                                       \
        ->Arg(0)                                                                                   \
        ->Arg(1)                                                                                   \
        ->Unit(benchmark::kMillisecond);                                                           \
    BENCHMARK(::fuelkart::bench::run_method_on_drive<real>)                                        \
        ->Name(name "/drive")                                                                      \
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
