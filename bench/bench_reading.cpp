// SPDX-License-Identifier: GPL-3.0-or-later
// Reading two full-size gas-controller logs (140 000 samples each, made by
// gen_trip_logs): by thread count and block size.
#include "bench_support.h"
#include "core/log_readers.h"

#include <cstdlib>
#include <string>

namespace fuelkart::bench {
namespace {

const std::vector<std::string>& full_size_logs() {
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

void BM_LoadGasLogs(benchmark::State& state) {
    test::TestSession t;
    t.s.controls.files_list = full_size_logs();
    t.s.reading.threads = static_cast<unsigned>(state.range(0));
    t.s.reading.limits.block = static_cast<std::size_t>(state.range(1)) << 10;
    for (auto _ : state) {
        t.s.logtext.clear();
        load_gas_logs(t.s);
        benchmark::DoNotOptimize(t.s.store.gaz_records.gaz_count);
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

} // namespace
} // namespace fuelkart::bench
