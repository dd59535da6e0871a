// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/random_records.h"

#include "core/axes.h"
#include "core/text.h"

#include <cmath>

namespace fuelkart::test {

// Draws repeatable test records from a seed, writes them by index into a session's record arrays,
// and fills in the axis controls from plain numbers. Each draw advances one 64-bit state by a
// fixed step and mixes a copy of it, so a seed gives the same values on every run. A fill runs one
// generator through its fields in turn: an added, dropped or reordered draw shifts the draws that
// follow it.
std::uint64_t SplitMix::next() {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Needs lo <= hi, since the span is the divisor: between(-20, 20) takes next() % 41, which is 0 to
// 40, and adds -20.
std::int64_t SplitMix::between(std::int64_t lo, std::int64_t hi) {
    return lo + static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(hi - lo + 1));
}

// Whole steps are counted, so an upper bound off the grid is not reached: 0 to 1 by 0.3 gives 3
// steps and ends near 0.9.
float SplitMix::on_grid(float lo, float hi, float step) {
    const auto steps = static_cast<std::int64_t>(std::floor((hi - lo) / step));
    return lo + static_cast<float>(between(0, steps)) * step;
}

void fill_random_records(Session& s, std::uint64_t seed, const RandomRecordOptions& opts) {
    SplitMix rng(seed);
    auto& b = s.store.petrol_records;
    auto& g = s.store.gas_records;
    b.petrol_count = opts.petrol;
    g.gas_count = opts.gas;
    const auto rpm = [&] {
        return static_cast<std::uint16_t>(
            opts.rpm_min +
            rng.between(0, (opts.rpm_max - opts.rpm_min) / opts.rpm_step) * opts.rpm_step);
    };
    for (std::uint32_t i = 0; i < opts.petrol; ++i) {
        b.rpm[i] = rpm();
        b.petrol_inj[i] = rng.on_grid(opts.inj_min, opts.inj_max, opts.inj_step);
        b.map[i] = rng.on_grid(opts.map_min, opts.map_max, opts.map_step);
    }
    for (std::uint32_t i = 0; i < opts.gas; ++i) {
        g.rpm[i] = rpm();
        // A few records with no petrol time, which some passes must leave out.
        g.petrol_inj[i] =
            rng.between(0, 50) == 0 ? 0.0f : rng.on_grid(opts.inj_min, opts.inj_max, opts.inj_step);
        g.gas_inj[i] = rng.on_grid(0.5f, 15.0f, 0.01f);
        g.map[i] = rng.on_grid(opts.map_min, opts.map_max, opts.map_step);
    }
}

void set_grid(Session& s, int rows, double inj_step, int cols, int rpm_step) {
    s.controls.injection_preset = 0;
    s.controls.injection_lines.clear();
    for (int r = 0; r < rows; ++r) {
        s.controls.injection_lines.push_back(fixed(2.0 + inj_step * r, 3, ','));
    }
    s.controls.rpm_from = "500";
    s.controls.rpm_every = std::to_string(rpm_step);
    // The last point lies cols - 1 steps after the first: 9 columns by 500 end at 4500.
    s.controls.rpm_to = std::to_string(500 + rpm_step * (cols - 1));
    build_axes(s, true);
}

void fill_trim_samples(Session& s, std::uint64_t seed, std::uint32_t count) {
    SplitMix rng(seed);
    GasRecords& g = s.store.gas_records;
    g.gas_count = count;
    for (std::uint32_t i = 0; i < count; ++i) {
        g.rpm[i] = static_cast<std::uint16_t>(rng.between(30, 520) * 10);
        g.map[i] = rng.on_grid(1.5f, 11.0f, 0.01f);
        g.gas_inj[i] = rng.on_grid(-25.0f, 25.0f, 0.01f);
        // About one sample in four gets 0 here.
        g.petrol_inj[i] = rng.between(0, 3) == 0 ? 0.0f : rng.on_grid(-3000.0f, 3000.0f, 0.01f);
    }
}

} // namespace fuelkart::test
