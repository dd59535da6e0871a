// SPDX-License-Identifier: GPL-3.0-or-later
#include "methods/run.h"

#include "core/log_readers.h"
#include "core/run_driver.h"
#include "methods/cell_interval.h"
#include "methods/log_counts.h"
#include "methods/methods.h"

#include <new>

namespace fuelkart {

namespace {

struct MethodRunner {
    CalcMethod method;
    MethodFunction run;
};

// The function of each method, at its index like the facts of core/method_facts.h.
constexpr std::array<MethodRunner, calc_method_count> runners = {{
    {CalcMethod::avg_inj_time, calc_avg_inj_time},
    {CalcMethod::avg_map, calc_avg_map},
    {CalcMethod::approximation, calc_approximation},
    {CalcMethod::map_table, calc_map_table},
    {CalcMethod::ecu_trim, calc_ecu_trim},
    {CalcMethod::two_controllers, calc_two_controllers},
}};
static_assert([] {
    for (std::size_t i = 0; i < runners.size(); ++i) {
        if (static_cast<std::size_t>(runners[i].method) != i) {
            return false;
        }
    }
    return true;
}());

} // namespace

MethodFunction method_function(CalcMethod m) {
    return runners.at(static_cast<std::size_t>(m)).run;
}

namespace {

void calculate(Session& s) {
    clear_log(s);
    log_line(s, program_banner(s.language));
    const auto start = s.clock();
    log_line(s, s.text(FK_TR("methods", "Начало: ")) + format_clock(start));
    build_axes(s, true);
    if (s.run_failed) {
        return;
    }
    check_cancel(s);
    // The controls that feed a run are locked while it runs, so the choice read here is
    // the one the run keeps. With no method selected the trip logs are still read (and
    // checked), then nothing is computed.
    const MethodFacts* facts = find_method_facts(s.controls.method_choice);
    if (facts == nullptr || facts->input == MethodInput::trip_gas_logs) {
        load_gas_logs(s);
        if (s.run_failed) {
            return;
        }
        check_cancel(s);
    }
    if (facts != nullptr) {
        s.evidence.method = static_cast<int>(facts->method);
        method_function(facts->method)(s);
    }
    if (s.run_failed) {
        return;
    }
    check_cancel(s);
    if (s.with_intervals) {
        ensure_intervals(s);
    }
    // A minimum that blanks cells says so, or a thin map would look like a broken run.
    if (s.min_hits > 1 && s.evidence.recorded) {
        log_line(s, s.text(FK_TR("methods", "Минимум записей в ячейке: ")) +
                        std::to_string(s.min_hits) +
                        s.text(FK_TR("methods", ", ячеек с меньшим числом записей: ")) +
                        std::to_string(cells_below_minimum(s.evidence)));
    }
    const auto end = s.clock();
    log_line(s, s.text(FK_TR("methods", "Завершение: ")) + format_clock(end) + " ( " +
                    format_elapsed(end - start + std::chrono::seconds(1)) + " )");
}

} // namespace

bool run_calculation(Session& s) {
    if (s.running) {
        return false;
    }
    s.running = true;
    struct Guard {
        Session& s;
        ~Guard() { s.running = false; }
    } guard{s};

    s.run_failed = false;
    s.run_cancelled = false;
    s.reading_log.clear();
    s.run_logs.clear();
    try {
        calculate(s);
        // Also after a failed run: what was dropped may be why it failed.
        if (s.log_dropped) {
            ensure_log_counts(s);
            for (const std::string& line : dropped_lines_report(s)) {
                log_line(s, line);
            }
        }
    } catch (const RunCancelled&) {
        s.run_cancelled = true;
        s.run_failed = true;
        log_line(s, s.text(FK_TR("methods", "Расчёт прерван")));
    } catch (const std::bad_alloc&) {
        // The records read so far are let go first: the error must still be shown, and
        // the window go on, in the memory they took.
        s.store.petrol_records.release();
        s.store.gas_records.release();
        s.ecu.release();
        report_error(s, s.reading_log.empty()
                            ? s.text(FK_TR("methods", "Недостаточно памяти для расчёта"))
                            : s.text(FK_TR("methods", "Недостаточно памяти для чтения журнала ")) +
                                  s.reading_log);
    }
    return true;
}

} // namespace fuelkart
