// SPDX-License-Identifier: GPL-3.0-or-later
// What sets the six calculation methods apart, in one table: the caption of the method
// list, which logs a run reads and who reads them, and which set-up controls apply. The
// run, the window's enabling and the command line all read it from here; the function
// that computes each method is paired with these facts in methods/run.cpp.
#pragma once

#include "core/language.h"
#include <array>
#include <string>
#include <string_view>

namespace fuelkart {

// Items of the method list (method_choice) in order.
enum class CalcMethod : int {
    avg_inj_time = 0,
    avg_map = 1,
    approximation = 2,
    map_table = 3,
    ecu_trim = 4,
    two_controllers = 5,
};
inline constexpr int calc_method_count = 6;

enum class MethodInput {
    trip_gas_logs, // gas-controller logs of the trip file list, read by the run first
    trip_ecu_logs, // engine-computer logs of the trip file list, read by the method
    log_pair,      // one gas-controller and one engine-computer log (gas_file, ecu_file),
                   // synchronised by the method with K and B
};

// Which of the window-width edits a method uses; the others are disabled.
struct WindowEdits {
    bool injection_minus = false, injection_plus = false, map_minus = false, map_plus = false;
};

struct MethodFacts {
    CalcMethod method;
    Text caption;
    MethodInput input;
    WindowEdits edits;
};

inline constexpr std::array<MethodFacts, calc_method_count> method_facts_table = {{
    {CalcMethod::avg_inj_time,
     FK_TR("core", "среднему времени впрыска (оригинальный макрос)"),
     MethodInput::trip_gas_logs,
     {true, true, true, true}},
    // Latin MAP here, Cyrillic МАР in the next-but-one caption.
    {CalcMethod::avg_map,
     FK_TR("core", "среднему значению MAP"),
     MethodInput::trip_gas_logs,
     {true, true, false, false}},
    {CalcMethod::approximation,
     FK_TR("core", "аппроксимации данных"),
     MethodInput::trip_gas_logs,
     {true, false, false, false}},
    {CalcMethod::map_table,
     FK_TR("core", "таблице МАР"),
     MethodInput::trip_gas_logs,
     {false, false, true, true}},
    {CalcMethod::ecu_trim,
     FK_TR("core", "данным коррекции контроллера двигателя"),
     MethodInput::trip_ecu_logs,
     {true, true, false, false}},
    {CalcMethod::two_controllers,
     FK_TR("core", "данным двух контроллеров"),
     MethodInput::log_pair,
     {true, true, false, false}},
}};

// The facts of a method-list index, or nullptr when it names no method (-1: nothing
// selected).
constexpr const MethodFacts* find_method_facts(int method_choice) {
    if (method_choice < 0 || method_choice >= calc_method_count) {
        return nullptr;
    }
    return &method_facts_table[static_cast<std::size_t>(method_choice)];
}

// The captions of the method list, in order.
std::array<std::string, calc_method_count> calc_method_captions(Language lang = Language::ru);

} // namespace fuelkart
