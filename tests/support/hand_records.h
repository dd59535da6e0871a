// SPDX-License-Identifier: GPL-3.0-or-later
// Trip records written out by hand, for method tests small enough to check each cell by hand.
#pragma once

#include "core/session.h"

#include <cstdint>
#include <initializer_list>

namespace fuelkart::test {

struct HandRecord {
    std::uint16_t rpm;
    float benz_inj, map;
};

inline void add_benz(Session& s, std::initializer_list<HandRecord> records) {
    auto& b = s.store.benz_records;
    for (const HandRecord& r : records) {
        b.rpm[b.benz_count] = r.rpm;
        b.benz_inj[b.benz_count] = r.benz_inj;
        b.map[b.benz_count] = r.map;
        ++b.benz_count;
    }
}

inline void add_gaz(Session& s, std::initializer_list<HandRecord> records) {
    auto& g = s.store.gaz_records;
    for (const HandRecord& r : records) {
        g.rpm[g.gaz_count] = r.rpm;
        g.benz_inj[g.gaz_count] = r.benz_inj;
        g.gaz_inj[g.gaz_count] = r.benz_inj;
        g.map[g.gaz_count] = r.map;
        ++g.gaz_count;
    }
}

} // namespace fuelkart::test
