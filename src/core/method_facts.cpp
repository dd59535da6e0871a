// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/method_facts.h"

namespace fuelkart {

// Each fact sits at the index of its method, so a method-list index finds it directly.
static_assert([] {
    for (std::size_t i = 0; i < method_facts_table.size(); ++i) {
        if (static_cast<std::size_t>(method_facts_table[i].method) != i) {
            return false;
        }
    }
    return true;
}());

std::array<std::string, calc_method_count> calc_method_captions(Language lang) {
    std::array<std::string, calc_method_count> c;
    for (std::size_t i = 0; i < c.size(); ++i) {
        c[i] = text_in(lang, method_facts_table[i].caption);
    }
    return c;
}

} // namespace fuelkart
