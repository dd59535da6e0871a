// SPDX-License-Identifier: GPL-3.0-or-later
// The two-controller search, map and whole run, and the ECU trim map: literal against
// real on full record sets (131072 engine-computer and 131072 gas-controller records).
#include "bench_support.h"
#include "core/run_driver.h"
#include "methods/ecu_trim.h"
#include "methods/methods.h"
#include "methods/run.h"
#include "methods/sync.h"
#include "oracle/literal_methods.h"
#include "support/temp_files.h"

#include <benchmark/benchmark.h>

namespace fuelkart::bench {
namespace {

// Taking the fit as a parameter lets the literal and the real search run through the same loop on
// equal sessions.
void search(benchmark::State& state, void (*fit)(Session&)) {
    auto t = full_two_controller_session();
    for (auto _ : state) {
        // The fields are set back on each pass because the label later reads the result from them;
        // otherwise a pass could start from the previous answer. The drive is paired with B 7, so
        // starting at B 0 leaves the search an offset to find.
        t->s.controls.sync_k_text = "1";
        t->s.controls.sync_b_text = "0";
        fit(t->s);
        benchmark::DoNotOptimize(t->s.controls.sync_k_text.data());
    }
    // Shows the last pass's coefficients beside the time, so the literal and real rows can be
    // compared for result as well as speed.
    state.SetLabel("K " + t->s.controls.sync_k_text + " B " + t->s.controls.sync_b_text);
}
BENCHMARK_CAPTURE(search, literal, oracle::literal_fit_sync_coefficients)
    ->Name("SyncSearch/literal")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(search, real, fit_sync_coefficients)
    ->Name("SyncSearch/real")
    ->Unit(benchmark::kMillisecond);

// Times the search table alone, with K held at 1 and the thread count taken from Arg. The table is
// built and released inside the loop, so both count.
void search_threads(benchmark::State& state) {
    auto t = full_two_controller_session();
    for (auto _ : state) {
        auto table = sync_search_table(t->s.ecu, t->s.store.gas_records, 1.0f,
                                       static_cast<unsigned>(state.range(0)));
        benchmark::DoNotOptimize(table.data());
    }
}
BENCHMARK(search_threads)
    ->Name("SyncSearch/threads")
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond);

template <void (*Map)(Session&)> void two_controller_map(benchmark::State& state) {
    // The session already carries the K and B its records were paired with, so the map is timed
    // without a search before it.
    auto t = full_two_controller_session(static_cast<Grid>(state.range(0)));
    for (auto _ : state) {
        Map(t->s);
        benchmark::DoNotOptimize(t->s.correction.cell(1, 1).data());
    }
}
BENCHMARK(two_controller_map<build_two_controller_map>)
    ->Name("TwoControllerMap/real")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(two_controller_map<oracle::literal_build_two_controller_map>)
    ->Name("TwoControllerMap/literal")
    ->Arg(0) // the 255 x 255 grid takes over a minute
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

template <void (*Map)(Session&)> void ecu_trim_map(benchmark::State& state) {
    // This map needs no paired drive, so the plain random record sets serve.
    auto t = full_session(static_cast<Grid>(state.range(0)));
    for (auto _ : state) {
        Map(t->s);
        benchmark::DoNotOptimize(t->s.correction.cell(1, 1).data());
    }
}
BENCHMARK(ecu_trim_map<build_ecu_trim_map>)
    ->Name("EcuTrimMap/real")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ecu_trim_map<oracle::literal_build_ecu_trim_map>)
    ->Name("EcuTrimMap/literal")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A whole run of method 5 as the start button does it: detection, both files read,
// the search, the chart and the map.
void whole_run(benchmark::State& state) {
    // The directory and both logs are made once, before timing, and must outlast the loop because
    // every pass reads the files again.
    const test::TempDir dir;
    const auto files = write_full_two_controller_logs(dir);
    for (auto _ : state) {
        // A new session per pass keeps records and settings from carrying over; its setup and
        // teardown are part of the measured time.
        test::TestSession t;
        set_startup_defaults(t.s);
        apply_injection_preset(t.s);
        t.s.controls.method_choice = static_cast<int>(CalcMethod::two_controllers);
        detect_log_file(t.s, files.first);
        detect_log_file(t.s, files.second);
        run_calculation(t.s);
        // Without this check a run that stopped early would be reported as a fast one.
        if (t.s.run_failed) {
            state.SkipWithError("run failed");
        }
        benchmark::DoNotOptimize(t.s.correction.cell(1, 1).data());
    }
}
BENCHMARK(whole_run)->Name("TwoControllers/whole_run")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace fuelkart::bench
