// SPDX-License-Identifier: GPL-3.0-or-later
// What the file type detection found for the two-controller method.
#pragma once

#include <cstdint>

namespace fuelkart {

struct DetectedLogs {
    std::int32_t gas_header_line = 0; // header line of the gas-controller log, from 0
    std::int32_t gas_rpm_col = -1;    // -1: no gas-controller log detected
    std::int32_t gas_inj_col = 0;
    std::int32_t gas_petrol_col = 0;
    std::int32_t ecu_header_line = 0; // header line of the engine-computer log, from 0
    std::int32_t ecu_rpm_col = -1;    // -1: no engine-computer log detected

    bool gas_detected() const { return gas_rpm_col >= 0; }
    bool ecu_detected() const { return ecu_rpm_col >= 0; }
};

// Coefficients and columns of the two-controller method in use.
struct SyncState {
    float sync_k = 1.0f;
    std::int32_t sync_b = 0;
    std::int32_t sync_ltft_col = -1;
    std::int32_t sync_stft_col = -1;
};

} // namespace fuelkart
