// SPDX-License-Identifier: GPL-3.0-or-later
// One data line of a gas-controller log: where its four values stand and what it gives.
#pragma once

#include "core/line_filters.h"
#include "core/text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace fuelkart {

// Positions of the four columns of a header line; 0 stands for "not found", so a
// keyword in the first field never counts here.
struct GasColumns {
    std::uint8_t rpm_col = 0, gas_col = 0, petrol_col = 0, map_col = 0;

    bool complete() const { return rpm_col && gas_col && petrol_col && map_col; }
    int last() const { return std::max({rpm_col, gas_col, petrol_col, map_col}); }
};

// The columns a split header line names; complete() only with all four, in fields after
// the first, on a line of more than three fields.
GasColumns find_gas_columns(const LineFields& f);

// One data line of a gas-controller log, as it is stored if kept.
struct GasSample {
    float petrol_inj, gas_inj, map;
    std::uint16_t rpm;
};

// The record of a data line split into (at least) its first cols.last() + 1 fields:
// none when a field before the last column is missing or the petrol injection time is 0.
std::optional<GasSample> gas_sample(const LineFields& f, const GasColumns& cols);

// The same read straight from the line, without splitting it.
std::optional<GasSample> read_gas_line(std::string_view line, const GasColumns& cols);

// What a data line gave: a sample, or why none.
enum class GasLineFate : std::uint8_t { sample, empty, missing_values, fuel_cut_off };
// Why a line split into f gives no sample (gas_sample gave none): empty, too few
// fields, or no petrol injection time.
GasLineFate gas_line_fate(std::string_view line, const LineFields& f, const GasColumns& cols);

// read_gas_line, and what the line gave; out is written only for a sample.
GasLineFate read_gas_line(std::string_view line, const GasColumns& cols, GasSample& out);

// The data lines of a block and those that gave no sample, by why.
struct GasLineCounts {
    std::uint64_t lines = 0, empty = 0, missing_values = 0, fuel_cut_off = 0;

    bool operator==(const GasLineCounts&) const = default;
};

inline Fuel fuel_of(const GasSample& g) {
    return g.gas_inj == 0 ? Fuel::petrol : Fuel::gas;
}

// A column of samples whose room is left uninitialised: only the entries written touch
// memory.
template <typename T> class SampleColumn {
  public:
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](std::size_t i) { return data_[i]; }
    std::size_t size() const { return size_; }
    // Room for n entries; the first keep entries stay.
    void grow(std::size_t n, std::size_t keep) {
        std::unique_ptr<T[]> grown(new T[n]);
        if (keep > 0) {
            std::memcpy(grown.get(), data_, keep * sizeof(T));
        }
        data_ = grown.get();
        own_ = std::move(grown);
        size_ = n;
    }
    // Room for n entries that the caller keeps; the entries are dropped.
    void use(T* room, std::size_t n) {
        own_.reset();
        data_ = room;
        size_ = n;
    }

  private:
    T* data_ = nullptr;
    std::unique_ptr<T[]> own_; // data_ when the room is the column's own
    std::size_t size_ = 0;
};

// Samples by fuel, each fuel in file order, as columns like the record sets': the first
// `count` entries of each fuel's columns.
struct GasSamples {
    struct {
        std::size_t count = 0;
        SampleColumn<float> petrol_inj, map;
        SampleColumn<std::uint16_t> rpm;
    } petrol;
    struct {
        std::size_t count = 0;
        SampleColumn<float> gas_inj, petrol_inj, map;
        SampleColumn<std::uint16_t> rpm;
    } gas;

    void add(const GasSample& g) {
        if (petrol.count == petrol.rpm.size() || gas.count == gas.rpm.size()) {
            grow();
        }
        // Written to both fuels' next entries, counted in one: no branch on the fuel,
        // which changes from line to line.
        const std::size_t p = petrol.count, q = gas.count;
        petrol.petrol_inj[p] = g.petrol_inj;
        petrol.map[p] = g.map;
        petrol.rpm[p] = g.rpm;
        gas.gas_inj[q] = g.gas_inj;
        gas.petrol_inj[q] = g.petrol_inj;
        gas.map[q] = g.map;
        gas.rpm[q] = g.rpm;
        const bool on_petrol = fuel_of(g) == Fuel::petrol;
        petrol.count += on_petrol ? 1 : 0;
        gas.count += on_petrol ? 0 : 1;
    }
    GasLineCounts lines;

    void clear() {
        petrol.count = gas.count = 0;
        lines = {};
    }
    // The bytes that room for n samples of each fuel takes in use().
    static std::size_t bytes_for(std::size_t n);
    // Empties the samples and gives each fuel room for n of them in the caller's
    // bytes_for(n) bytes at `room` (aligned to 64), which must outlive their use; past
    // n samples they move to room of their own.
    void use(std::byte* room, std::size_t n);

  private:
    void grow();
};

// Whether a and b hold the same samples, bit for bit.
bool same_samples(const GasSamples& a, const GasSamples& b);

// The samples of the lines of [p, end) into out, as read_gas_line on each line that
// next_line(p, end, max_line) gives, and the lines counted by what they gave.
void read_gas_lines(const char* p, const char* end, const GasColumns& cols, std::size_t max_line,
                    GasSamples& out);

} // namespace fuelkart
