// SPDX-License-Identifier: GPL-3.0-or-later
// Random trip records for differential tests. Values are drawn from coarse grids so
// that many records sit exactly on window bounds and many cells share records.
#pragma once

#include "core/session.h"

#include <cstdint>

namespace fuelkart::test {

struct RandomRecordOptions {
    std::uint32_t petrol = 2000, gas = 2000;
    int rpm_min = 300, rpm_max = 5200, rpm_step = 10; // rpm drawn on this grid
    float inj_min = 1.5f, inj_max = 11.0f, inj_step = 0.01f;
    float map_min = 0.15f, map_max = 1.05f, map_step = 0.001f;
};

class SplitMix {
  public:
    explicit SplitMix(std::uint64_t seed) : s_(seed) {}
    std::uint64_t next();
    // Uniform integer in [lo, hi].
    std::int64_t between(std::int64_t lo, std::int64_t hi);
    float on_grid(float lo, float hi, float step);

  private:
    std::uint64_t s_;
};

// Fills petrol_records and gas_records (counts, rpm, petrol_inj, gas_inj, map).
void fill_random_records(Session& s, std::uint64_t seed, const RandomRecordOptions& opts = {});

// ECU trim samples in gas_records (pulse width in map, LTFT in petrol_inj, STFT in
// gas_inj): pulse widths and speeds on coarse grids, so that many lie on window edges;
// trims on a 0,01 grid with large values, so 32-bit sums round.
void fill_trim_samples(Session& s, std::uint64_t seed, std::uint32_t count);

// Sets the controls for an axis of `rows` injection points from 2,0 by `inj_step` and
// `cols` RPM points from 500 by `rpm_step`, then builds the axes with checks.
void set_grid(Session& s, int rows, double inj_step, int cols, int rpm_step);

} // namespace fuelkart::test
