// SPDX-License-Identifier: GPL-3.0-or-later
// What the two engine-computer trim methods share.
#pragma once

#include "core/session.h"
#include "core/text.h"

namespace fuelkart {

// A sample's total trim, long-term plus short-term; it is added to a cell's sum as one
// value (two trims of 3,5 + 1 and -1,5 + 2 sum as 4,5 + 0,5).
inline double total_trim(float ltft, float stft) {
    return static_cast<double>(ltft) + static_cast<double>(stft);
}

// The ECU trim method's sum is held as a 32-bit float, rounded after every sample.
inline void add_trim_f32(float& sum, float ltft, float stft) {
    sum = to_f32(static_cast<double>(sum) + total_trim(ltft, stft));
}

// The cells of the ECU trim method from the samples in gaz_records.
void build_ecu_trim_map(Session& s);

} // namespace fuelkart
