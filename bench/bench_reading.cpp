// SPDX-License-Identifier: GPL-3.0-or-later
// Reading two full-size gas-controller logs (140 000 samples each, made by
// gen_trip_logs): by thread count and block size.
#include "bench_support.h"
#include "core/block_parser.h"
#include "core/line_filters.h"
#include "core/log_readers.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace fuelkart::bench {
namespace {

void BM_LoadGasLogs(benchmark::State& state) {
    test::TestSession t;
    t.s.controls.files_list = full_size_logs();
    t.s.reading.threads = static_cast<unsigned>(state.range(0));
    t.s.reading.limits.block = static_cast<std::size_t>(state.range(1)) << 10;
    for (auto _ : state) {
        t.s.log_lines.clear();
        load_gas_logs(t.s);
        benchmark::DoNotOptimize(t.s.store.gas_records.gas_count);
    }
}
BENCHMARK(BM_LoadGasLogs)
    ->ArgNames({"threads", "block_KiB"})
    ->Args({1, 1024})
    ->Args({2, 1024})
    ->Args({4, 1024})
    ->Args({8, 1024})
    ->Args({8, 16})
    ->Args({8, 64})
    ->Args({8, 256})
    ->Args({1, 64})
    ->Args({4, 64})
    ->Unit(benchmark::kMillisecond);

// A first reading in a new session, as a command-line run reads: the record sets'
// memory and the reading buffers are fresh, so their page faults count.
void BM_LoadGasLogsNewSession(benchmark::State& state) {
    for (auto _ : state) {
        test::TestSession t;
        t.s.controls.files_list = full_size_logs();
        load_gas_logs(t.s);
        benchmark::DoNotOptimize(t.s.store.gas_records.gas_count);
    }
}
BENCHMARK(BM_LoadGasLogsNewSession)->Unit(benchmark::kMillisecond);

// The same logs through the line filters: a condition, a step rule and a settling
// count, read one line at a time as the filters need.
void BM_LoadGasLogsFiltered(benchmark::State& state) {
    test::TestSession t;
    t.s.controls.files_list = full_size_logs();
    for (const auto& [kind, text] :
         {std::pair{FilterKind::where, "T_RID >= 40"}, std::pair{FilterKind::max_step, "GIRI 300"},
          std::pair{FilterKind::settle, "5"}}) {
        if (!add_filter(t.s.filters, kind, text).empty()) {
            std::abort();
        }
    }
    for (auto _ : state) {
        t.s.log_lines.clear();
        load_gas_logs(t.s);
        benchmark::DoNotOptimize(t.s.store.gas_records.gas_count);
    }
}
BENCHMARK(BM_LoadGasLogsFiltered)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace fuelkart::bench

namespace fuelkart::bench {
namespace {

// The block pipeline alone: lines counted, nothing parsed.
void BM_CountLines(benchmark::State& state) {
    const std::string& path = full_size_logs()[0];
    const unsigned threads = static_cast<unsigned>(state.range(0));
    const LineLimits limits{std::size_t{1} << 20, static_cast<std::size_t>(state.range(1)) << 10};
    for (auto _ : state) {
        LineReader in(limits);
        in.open(path);
        std::size_t lines = 0;
        parse_blocks_in_order<std::size_t>(
            in, threads,
            [&](const LineBlock& b, std::size_t& n) {
                n = 0;
                for (const char* p = b.begin(); p < b.end(); ++n) {
                    next_line(p, b.end(), limits.max_line);
                }
            },
            [&](std::size_t n) { lines += n; });
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_CountLines)
    ->ArgNames({"threads", "block_KiB"})
    ->Args({1, 64})
    ->Args({8, 64})
    ->Args({8, 1024})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace fuelkart::bench
