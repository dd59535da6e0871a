// SPDX-License-Identifier: GPL-3.0-or-later
// What recording the per-cell evidence (counts, spreads, count tables) costs: each
// method on 131072 + 131072 records and the 255 x 255 grid, with the recording on
// (Arg 1, the default) and off (Arg 0).
#include "bench_support.h"
#include "methods/ecu_trim.h"
#include "methods/methods.h"
#include "methods/sync.h"

namespace fuelkart::bench {
namespace {

template <void (*Method)(Session&), bool two_controllers>
void with_evidence(benchmark::State& state) {
    auto t = two_controllers ? full_two_controller_session(Grid::big_255x255)
                             : full_session(Grid::big_255x255);
    t->s.evidence.enabled = state.range(0) != 0;
    for (auto _ : state) {
        Method(t->s);
        benchmark::DoNotOptimize(t->s.correction.cell(1, 1).data());
    }
}

void approximation(Session& s) {
    calc_approximation(s);
}

#define FUELKART_BENCH_EVIDENCE(name, method, pair)                                                \
    BENCHMARK(with_evidence<method, pair>)                                                         \
        ->Name("Evidence/" name)                                                                   \
        ->Arg(0)                                                                                   \
        ->Arg(1)                                                                                   \
        ->Unit(benchmark::kMillisecond)

FUELKART_BENCH_EVIDENCE("AvgInjTime", calc_avg_inj_time, false);
FUELKART_BENCH_EVIDENCE("AvgMap", calc_avg_map, false);
FUELKART_BENCH_EVIDENCE("Approximation", approximation, false);
FUELKART_BENCH_EVIDENCE("MapTable", calc_map_table, false);
FUELKART_BENCH_EVIDENCE("EcuTrimMap", build_ecu_trim_map, false);
FUELKART_BENCH_EVIDENCE("TwoControllerMap", build_two_controller_map, true);

} // namespace
} // namespace fuelkart::bench
