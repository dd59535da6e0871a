// SPDX-License-Identifier: GPL-3.0-or-later
// The trip samples a run works on, as parallel columns.
#pragma once

#include "core/bulk_memory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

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

// One column of a record set. Its first room lies in the set's BulkMemory beside the
// set's other columns (a set of max_records records fits one huge page); past that its
// entries are copied once into a BulkMemory of its own, which grows by remapping on
// Linux: memory follows the records written, never twice their size. Entries at or beyond a set's
// count are left uninitialised and never read; pages never written cost no memory, so a short run
// stays short.
template <typename T> class RecordColumn {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    RecordColumn() = default;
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
    // Lets go of every entry and of the room.
    void release() {
        own_ = BulkMemory();
        data_ = nullptr;
        capacity_ = 0;
    }

  private:
    template <typename... U>
    friend void grow_columns(BulkMemory&, std::size_t, std::size_t, RecordColumn<U>&...);

    // Room for n entries in its own memory, the first keep entries kept.
    void grow_alone(std::size_t n, std::size_t keep) {
        if (own_.data() == nullptr) {
            BulkMemory grown(n * sizeof(T));
            if (keep > 0) {
                std::memcpy(grown.data(), data_, keep * sizeof(T));
            }
            own_ = std::move(grown);
        } else {
            own_.grow(n * sizeof(T), keep * sizeof(T));
        }
        data_ = reinterpret_cast<T*>(own_.data());
        capacity_ = n;
    }

    T* data_ = nullptr;
    std::size_t capacity_ = 0;
    BulkMemory own_; // once the column has outgrown its first room
};

// Gives the columns room for n entries each and keeps their first `keep` entries: the
// first time side by side in `first`, each from a cache line of its own; after that
// each on its own, and `first` is let go.
template <typename... T>
void grow_columns(BulkMemory& first, std::size_t n, std::size_t keep, RecordColumn<T>&... columns) {
    if (((columns.size() > 0) || ...)) {
        (columns.grow_alone(n, keep), ...);
        first = BulkMemory();
        return;
    }
    const auto room = [n](std::size_t size) { return cache_lines(n * size); };
    first = BulkMemory((room(sizeof(T)) + ...));
    std::byte* at = first.data();
    const auto place = [&](auto& column) {
        using U = std::remove_reference_t<decltype(column[0])>;
        column.data_ = reinterpret_cast<U*>(at);
        column.capacity_ = n;
        at += room(sizeof(U));
    };
    (place(columns), ...);
}

// Lets go of the columns and their first room, then makes the room of a new set with
// make_room; a set left without room (make_room found no memory) grows on its first
// record as any set does.
template <typename MakeRoom, typename... T>
void release_columns(BulkMemory& first, MakeRoom make_room, RecordColumn<T>&... columns) {
    (columns.release(), ...);
    first = BulkMemory();
    try {
        make_room();
    } catch (const std::bad_alloc&) {
        (columns.release(), ...);
    }
}

// The room every column of a set has: the smallest, so that a growth that failed part
// of the way (out of memory) is tried again rather than written past.
template <typename... T> std::size_t common_room(const RecordColumn<T>&... columns) {
    return std::min({columns.size()...});
}

// The index of the first of n more records of a set with `capacity` entries per
// column, with room for them: grow(size, keep) gives the columns at least double the
// room, within the limit, so that appending stays linear. count + n must not pass the
// limit.
template <typename Grow>
std::uint32_t add_records(std::uint32_t& count, std::uint32_t n, std::uint32_t limit,
                          std::size_t capacity, Grow grow) {
    const std::size_t need = std::size_t{count} + n;
    if (need > capacity) {
        grow(std::max(need, std::min<std::size_t>(2 * capacity, limit)), std::size_t{count});
    }
    const std::uint32_t at = count;
    count += n;
    return at;
}

struct PetrolRecords {
    std::uint32_t petrol_count = 0;
    std::uint32_t limit = max_records; // a reader keeps no more records than this
    RecordColumn<std::uint16_t> rpm;
    RecordColumn<float> petrol_inj; // ms
    RecordColumn<float> map;        // normalised MAP

    PetrolRecords() { grow(max_records, 0); }
    bool full() const { return petrol_count >= limit; }
    // A run will store about n records (see BulkMemory::expect_written).
    void expect(std::size_t n) {
        memory_.expect_written(std::min<std::size_t>(n, common_room(rpm, petrol_inj, map)) *
                               (sizeof rpm[0] + sizeof petrol_inj[0] + sizeof map[0]));
    }
    // No records, and the room of a new set (none when even that is not to be had).
    void release() {
        petrol_count = 0;
        release_columns(
            memory_, [this] { grow(max_records, 0); }, rpm, petrol_inj, map);
    }
    // The index of the first of n more records, with room for them; only for n at most
    // limit - petrol_count.
    std::uint32_t add(std::uint32_t n = 1) {
        return add_records(petrol_count, n, limit, common_room(rpm, petrol_inj, map),
                           [this](std::size_t size, std::size_t keep) { grow(size, keep); });
    }

  private:
    void grow(std::size_t n, std::size_t keep) {
        grow_columns(memory_, n, keep, rpm, petrol_inj, map);
    }
    BulkMemory memory_;
};

// Also reused by the ECU trim method (petrol_inj = LTFT, gas_inj = STFT, map = pulse
// width) and by the two-controller loader (map not written).
struct GasRecords {
    std::uint32_t gas_count = 0;
    std::uint32_t limit = max_records;
    RecordColumn<std::uint16_t> rpm;
    RecordColumn<float> petrol_inj;
    RecordColumn<float> gas_inj;
    RecordColumn<float> map;

    GasRecords() { grow(max_records, 0); }
    bool full() const { return gas_count >= limit; }
    void expect(std::size_t n) { // as PetrolRecords::expect
        memory_.expect_written(
            std::min<std::size_t>(n, common_room(rpm, petrol_inj, gas_inj, map)) *
            (sizeof rpm[0] + sizeof petrol_inj[0] + sizeof gas_inj[0] + sizeof map[0]));
    }
    void release() { // as PetrolRecords::release
        gas_count = 0;
        release_columns(
            memory_, [this] { grow(max_records, 0); }, rpm, petrol_inj, gas_inj, map);
    }
    std::uint32_t add(std::uint32_t n = 1) {
        return add_records(gas_count, n, limit, common_room(rpm, petrol_inj, gas_inj, map),
                           [this](std::size_t size, std::size_t keep) { grow(size, keep); });
    }

  private:
    void grow(std::size_t n, std::size_t keep) {
        grow_columns(memory_, n, keep, rpm, petrol_inj, gas_inj, map);
    }
    BulkMemory memory_;
};

struct TripRecordStore {
    PetrolRecords petrol_records;
    GasRecords gas_records;
};

// Engine-computer samples of the two-controller method.
struct EcuRecords {
    std::uint32_t ecu_count = 0;
    std::uint32_t limit = max_records;
    RecordColumn<std::uint16_t> rpm;
    RecordColumn<float> ltft;
    RecordColumn<float> stft;

    EcuRecords() { grow(max_records, 0); }
    bool full() const { return ecu_count >= limit; }
    void release() { // as PetrolRecords::release
        ecu_count = 0;
        release_columns(
            memory_, [this] { grow(max_records, 0); }, rpm, ltft, stft);
    }
    std::uint32_t add() {
        return add_records(ecu_count, 1, limit, common_room(rpm, ltft, stft),
                           [this](std::size_t size, std::size_t keep) { grow(size, keep); });
    }

  private:
    void grow(std::size_t n, std::size_t keep) { grow_columns(memory_, n, keep, rpm, ltft, stft); }
    BulkMemory memory_;
};

} // namespace fuelkart
