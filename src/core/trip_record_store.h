// SPDX-License-Identifier: GPL-3.0-or-later
// The trip samples a run works on, as fixed-capacity parallel columns allocated once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace fuelkart {

inline constexpr std::uint32_t max_records = 131072;

// One column of a record set at its full capacity. Left uninitialised: entries at or
// beyond a set's count are never read, and not touching 5 MiB of pages at start-up
// keeps a short command-line run short.
template <typename T, std::size_t Capacity = max_records> class FixedColumn {
  public:
    FixedColumn() : data_(new T[Capacity]) {}
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T* data() { return data_.get(); }
    const T* data() const { return data_.get(); }
    T* begin() { return data(); }
    T* end() { return data() + Capacity; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + Capacity; }
    static constexpr std::size_t size() { return Capacity; }

  private:
    std::unique_ptr<T[]> data_;
};

struct BenzRecords {
    std::uint32_t benz_count = 0;
    FixedColumn<std::uint16_t> rpm;
    FixedColumn<float> benz_inj; // ms
    FixedColumn<float> map;      // normalised MAP

    bool full() const { return benz_count >= max_records; }
};

// Also reused by the ECU trim method (benz_inj = LTFT, gaz_inj = STFT, map = pulse
// width) and by the two-controller loader (map not written).
struct GazRecords {
    std::uint32_t gaz_count = 0;
    FixedColumn<std::uint16_t> rpm;
    FixedColumn<float> benz_inj;
    FixedColumn<float> gaz_inj;
    FixedColumn<float> map;

    bool full() const { return gaz_count >= max_records; }
};

struct TripRecordStore {
    BenzRecords benz_records;
    GazRecords gaz_records;
};

// Engine-computer samples of the two-controller method.
struct EcuRecords {
    std::uint32_t ecu_count = 0;
    FixedColumn<std::uint16_t> rpm;
    FixedColumn<float> ltft;
    FixedColumn<float> stft;

    bool full() const { return ecu_count >= max_records; }
};

} // namespace fuelkart
