// SPDX-License-Identifier: GPL-3.0-or-later
// The trip samples a run works on, as fixed-capacity parallel columns allocated once.
#pragma once

#include <cstdint>
#include <vector>

namespace fuelkart {

inline constexpr std::uint32_t max_records = 131072;

struct BenzRecords {
    std::uint32_t benz_count = 0;
    std::vector<std::uint16_t> rpm = std::vector<std::uint16_t>(max_records);
    std::vector<float> benz_inj = std::vector<float>(max_records); // ms
    std::vector<float> map = std::vector<float>(max_records);      // normalised MAP

    bool full() const { return benz_count >= max_records; }
};

// Also reused by the ECU trim method (benz_inj = LTFT, gaz_inj = STFT, map = pulse
// width) and by the two-controller loader (map not written).
struct GazRecords {
    std::uint32_t gaz_count = 0;
    std::vector<std::uint16_t> rpm = std::vector<std::uint16_t>(max_records);
    std::vector<float> benz_inj = std::vector<float>(max_records);
    std::vector<float> gaz_inj = std::vector<float>(max_records);
    std::vector<float> map = std::vector<float>(max_records);

    bool full() const { return gaz_count >= max_records; }
};

struct TripRecordStore {
    BenzRecords benz_records;
    GazRecords gaz_records;
};

// Engine-computer samples of the two-controller method.
struct EcuRecords {
    std::uint32_t ecu_count = 0;
    std::vector<std::uint16_t> rpm = std::vector<std::uint16_t>(max_records);
    std::vector<float> ltft = std::vector<float>(max_records);
    std::vector<float> stft = std::vector<float>(max_records);

    bool full() const { return ecu_count >= max_records; }
};

} // namespace fuelkart
