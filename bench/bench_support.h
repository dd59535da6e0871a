// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/random_records.h"
#include "support/recording_ui.h"

#include <memory>

namespace fuelkart::bench {

enum class Grid { default_17x9, big_255x255 };

// A session with full record sets (131072 + 131072) and the chosen grid.
inline std::unique_ptr<test::TestSession> full_session(Grid grid, std::uint64_t seed = 7) {
    auto t = std::make_unique<test::TestSession>();
    if (grid == Grid::default_17x9) {
        test::set_grid(t->s, 17, 0.5, 9, 500);
    } else {
        test::set_grid(t->s, 255, 0.04, 255, 20);
    }
    test::RandomRecordSpec spec;
    spec.benz = max_records;
    spec.gaz = max_records;
    test::fill_random_records(t->s, seed, spec);
    return t;
}

} // namespace fuelkart::bench
