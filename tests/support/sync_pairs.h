// SPDX-License-Identifier: GPL-3.0-or-later
// Engine-computer and gas-controller records of one drive whose pairing (K, B) is
// known, and the two log files that hold them.
#pragma once

#include "core/session.h"

#include <cstdint>
#include <span>
#include <string>

namespace fuelkart::test {

struct SyncPairOptions {
    std::uint32_t ecu = 2000, gas = 4400;
    float k = 2.2f;
    std::int32_t b = 12;
    int rpm_noise = 0; // the ECU's own speed reading differs by up to this much
};

// Gas records: a drive-like engine-speed walk, petrol and gas times on a coarse grid
// (a few petrol times 0). ECU record n reads the speed of gas record
// round(n * k) + b (clamped to the log) plus noise; trims on a 0,5 % grid.
void fill_sync_pair(Session& s, std::uint64_t seed, const SyncPairOptions& opts);

// Gas records resampled from an engine-computer speed trace (say, of a real drive):
// gas record m is logged at ECU time (m - b) / k, speeds interpolated linearly. The
// ECU records take the trace itself.
void resample_gas_from_ecu(Session& s, std::span<const double> ecu_rpm, double k, std::int32_t b,
                           std::uint32_t gas_count);

// The records as log files: a tab-separated gas-controller log (header on line 1) and
// a comma-separated engine-computer log with RPM, LTFT and STFT columns.
std::string gas_log_text(const Session& s);
std::string ecu_log_text(const Session& s);

} // namespace fuelkart::test
