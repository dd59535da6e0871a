// SPDX-License-Identifier: GPL-3.0-or-later
// Trip records written out by hand, for method tests small enough to check each cell by hand.
#pragma once

#include "core/session.h"

#include <cstdint>
#include <initializer_list>

namespace fuelkart::test {

struct HandRecord {
    std::uint16_t rpm;
    float petrol_inj, map;
};

inline void add_petrol(Session& s, std::initializer_list<HandRecord> records) {
    auto& b = s.store.petrol_records;
    for (const HandRecord& r : records) {
        b.rpm[b.petrol_count] = r.rpm;
        b.petrol_inj[b.petrol_count] = r.petrol_inj;
        b.map[b.petrol_count] = r.map;
        ++b.petrol_count;
    }
}

inline void add_gas(Session& s, std::initializer_list<HandRecord> records) {
    auto& g = s.store.gas_records;
    for (const HandRecord& r : records) {
        g.rpm[g.gas_count] = r.rpm;
        g.petrol_inj[g.gas_count] = r.petrol_inj;
        g.gas_inj[g.gas_count] = r.petrol_inj;
        g.map[g.gas_count] = r.map;
        ++g.gas_count;
    }
}

} // namespace fuelkart::test
