// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/trip_record_store.h"

#include <charconv>

namespace fuelkart {

std::optional<std::uint32_t> parse_record_limit(std::string_view text) {
    if (text == "all") {
        return no_record_limit;
    }
    std::uint32_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Besides a parse error (empty text, a sign, overflow), this refuses trailing characters:
    // "12x" parses as 12 but stops before the x.
    if (ec != std::errc{} || end != text.data() + text.size() || n == 0) {
        return std::nullopt;
    }
    return n;
}

// Must write the same word "all" that parse_record_limit accepts, so the text reads back.
std::string format_record_limit(std::uint32_t limit) {
    return limit == no_record_limit ? std::string("all") : std::to_string(limit);
}

} // namespace fuelkart
