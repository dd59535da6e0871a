// SPDX-License-Identifier: GPL-3.0-or-later
// The trip samples a run works on, as parallel columns.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace fuelkart {

// Records kept per set unless --max-records (or the set-up) says otherwise.
inline constexpr std::uint32_t max_records = 131072;
// The limit that reads a log in full: the most a 32-bit record count can hold.
inline constexpr std::uint32_t no_record_limit = std::numeric_limits<std::uint32_t>::max();

// The record limit as the command line and fuelkart.ini write it: "all" for
// no_record_limit, else a count of 1 to 2^32 - 1 in decimal digits; nullopt for any other
// text.
std::optional<std::uint32_t> parse_record_limit(std::string_view text);
std::string format_record_limit(std::uint32_t limit);

// One column of a record set. The first max_records entries are reserved at once and
// left uninitialised: entries at or beyond a set's count are never read, and pages
// never written cost no memory, so a short run stays short. Past that the column grows
// with realloc, which moves a large block by remapping its pages: memory follows the
// records written, never twice their size.
template <typename T> class RecordColumn {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    RecordColumn() { grow(max_records); }
    ~RecordColumn() { std::free(data_); }
    RecordColumn(const RecordColumn&) = delete;
    RecordColumn& operator=(const RecordColumn&) = delete;

    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T* begin() { return data_; }
    T* end() { return data_ + capacity_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + capacity_; }
    std::size_t size() const { return capacity_; }

    // Room for at least n entries; the entries below the old size are kept.
    void grow(std::size_t n) {
        if (n <= capacity_) {
            return;
        }
        void* p = std::realloc(static_cast<void*>(data_), n * sizeof(T));
        if (p == nullptr) {
            throw std::bad_alloc();
        }
        data_ = static_cast<T*>(p);
        capacity_ = n;
    }

  private:
    T* data_ = nullptr;
    std::size_t capacity_ = 0;
};

// The index of the first of n more records of a set whose columns are `first, rest...`,
// with room for them: the columns at least double, within the limit, so that appending
// stays linear. count + n must not pass the limit.
template <typename First, typename... Rest>
std::uint32_t add_records(std::uint32_t& count, std::uint32_t n, std::uint32_t limit, First& first,
                          Rest&... rest) {
    const std::size_t need = std::size_t{count} + n;
    if (need > first.size()) {
        const std::size_t size = std::max(need, std::min<std::size_t>(2 * first.size(), limit));
        first.grow(size);
        (rest.grow(size), ...);
    }
    const std::uint32_t at = count;
    count += n;
    return at;
}

struct BenzRecords {
    std::uint32_t benz_count = 0;
    std::uint32_t limit = max_records; // a reader keeps no more records than this
    RecordColumn<std::uint16_t> rpm;
    RecordColumn<float> benz_inj; // ms
    RecordColumn<float> map;      // normalised MAP

    bool full() const { return benz_count >= limit; }
    // The index of the first of n more records, with room for them; only for n at most
    // limit - benz_count.
    std::uint32_t add(std::uint32_t n = 1) {
        return add_records(benz_count, n, limit, rpm, benz_inj, map);
    }
};

// Also reused by the ECU trim method (benz_inj = LTFT, gaz_inj = STFT, map = pulse
// width) and by the two-controller loader (map not written).
struct GazRecords {
    std::uint32_t gaz_count = 0;
    std::uint32_t limit = max_records;
    RecordColumn<std::uint16_t> rpm;
    RecordColumn<float> benz_inj;
    RecordColumn<float> gaz_inj;
    RecordColumn<float> map;

    bool full() const { return gaz_count >= limit; }
    std::uint32_t add(std::uint32_t n = 1) {
        return add_records(gaz_count, n, limit, rpm, benz_inj, gaz_inj, map);
    }
};

struct TripRecordStore {
    BenzRecords benz_records;
    GazRecords gaz_records;
};

// Engine-computer samples of the two-controller method.
struct EcuRecords {
    std::uint32_t ecu_count = 0;
    std::uint32_t limit = max_records;
    RecordColumn<std::uint16_t> rpm;
    RecordColumn<float> ltft;
    RecordColumn<float> stft;

    bool full() const { return ecu_count >= limit; }
    std::uint32_t add() { return add_records(ecu_count, 1, limit, rpm, ltft, stft); }
};

} // namespace fuelkart
