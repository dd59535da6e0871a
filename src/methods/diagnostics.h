// SPDX-License-Identifier: GPL-3.0-or-later
// «Это карта или железо?»: checks that tell a mixture error of the gas map from an
// installation fault, from the gas-controller logs of a run (docs/diagnostics.md).
//
// Each gas sample's mixture error is its petrol time over the petrol time that petrol
// alone commands at the same speed and MAP (a fit to the petrol samples, per band of
// speed). A map error depends on the cell only; a fault shows as a dependence on
// something else: the gas temperature, the gas pressure lost under load, the reducer's
// temperature, an error constant in milliseconds, a MAP reading off at idle. Each check
// is a robust regression whose standard error is taken over stretches of consecutive
// records; it finds a fault when the test rejects "no dependence" at alpha = 0.001 and
// the effect is at least a practical minimum, so that a clean long drive raises none.
#pragma once

#include "core/language.h"
#include "core/session.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace fuelkart {

enum class DiagnosticKind {
    gas_temperature,
    gas_pressure,
    reducer_temperature,
    injector_offset,
    map_reference,
};
inline constexpr int diagnostic_kind_count = 5;

// The kind as the report names it ("gas_temperature").
const char* diagnostic_kind_name(DiagnosticKind k);

// A point of a check's scatter: the quantity tested and the mixture error, percent.
struct DiagnosticPoint {
    float x, error;
};

struct Diagnostic {
    DiagnosticKind kind = DiagnosticKind::gas_temperature;
    bool tested = false;   // the logs allowed a verdict
    bool detected = false; // a fault was found
    // The effect in `unit` with its 95 % interval; NaN where untested.
    double estimate = 0, low = 0, high = 0;
    double p_value = 0; // of "no dependence"; NaN where untested
    // injector_offset: the share of the error's course over the petrol time that a
    // constant offset explains (0 to 1); NaN for the other kinds.
    double shape_fit = std::numeric_limits<double>::quiet_NaN();
    std::string unit;                    // "%/°C", "%/бар", "мс", "бар"
    std::string message;                 // the verdict for the tuner, in Russian
    std::string axis;                    // the quantity of the scatter, with its unit
    std::vector<DiagnosticPoint> points; // at most a few thousand, spread over the drive
};

struct Diagnostics {
    bool applicable = false; // the method reads gas-controller logs
    std::uint32_t petrol_samples = 0, gas_samples = 0;
    std::uint32_t compared = 0; // gas samples with a petrol time to compare against
    std::array<Diagnostic, diagnostic_kind_count> checks;

    const Diagnostic& of(DiagnosticKind k) const { return checks[static_cast<std::size_t>(k)]; }
};

// The samples the checks work on, in file order. A quantity a log has no column for is
// NaN in its samples.
struct DiagnosticSamples {
    struct Petrol {
        std::vector<float> rpm, inj, map;
        std::vector<std::uint32_t> stretch; // stretches of consecutive records
    } petrol;
    struct Gas {
        std::vector<float> rpm, inj, map, gas_temp, reducer_temp, pressure;
        std::vector<std::uint32_t> stretch;
    } gas;
    bool has_gas_temp = false, has_reducer_temp = false, has_pressure = false;
};

// The samples of the gas-controller logs a run of `method` (a CalcMethod) reads, through
// the session's line filters and record limit; nothing for the methods that read
// engine-computer logs only.
DiagnosticSamples read_diagnostic_samples(const Session& s, int method);

// The checks, their sentences and axis titles in `lang`.
Diagnostics diagnose(const DiagnosticSamples& samples, Language lang = Language::ru);

// The checks of the logs a run of `method` reads, in the session's language; applicable is
// false for the methods that read no gas-controller log.
Diagnostics diagnose(const Session& s, int method);

} // namespace fuelkart
