// SPDX-License-Identifier: GPL-3.0-or-later
// Memory made resident ahead of its writes holds what was written, before and after.
#include "core/bulk_memory.h"
#include "core/pages_ahead.h"

#include <gtest/gtest.h>

#include <cstring>

namespace fuelkart {
namespace {

TEST(PagesAhead, NeverChangesWhatTheMemoryHolds) {
    constexpr std::size_t bytes = std::size_t{6} << 20; // mapped, over several huge pages
    BulkMemory memory(bytes);
    std::byte* const p = memory.data();
    const auto pattern = [](std::size_t k) { return static_cast<std::byte>(k * 7 + 3); };
    constexpr std::size_t written = (std::size_t{5} << 20) / 2; // ends inside a page
    for (std::size_t k = 0; k < written; ++k) {
        p[k] = pattern(k);
    }
    {
        PagesAhead ahead;
        ahead.ask(p + 1000, bytes - 1000); // from inside a written page
        ahead.ask(p + 77, 5);
        ahead.hold();
        for (std::size_t k = written; k < bytes; k += 4096) {
            p[k] = pattern(k); // written while resident or not
        }
        ahead.ask(p, bytes); // still asked for when it ends
    }
    for (std::size_t k = 0; k < written; ++k) {
        ASSERT_EQ(p[k], pattern(k)) << k;
    }
    for (std::size_t k = written; k < bytes; k += 4096) {
        ASSERT_EQ(p[k], pattern(k)) << k;
    }
}

} // namespace
} // namespace fuelkart
