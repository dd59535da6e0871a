// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language.h"

#include <algorithm>
#include <array>

namespace fuelkart {

namespace {

constexpr bool entry_less(const CatalogueEntry& a, const CatalogueEntry& b) {
    return a.context != b.context ? a.context < b.context : a.source < b.source;
}

// The generated table: one {context, source, translation} per finished entry of
// fuelkart_en.ts, in the file's order.
constexpr auto english_entries = std::to_array<CatalogueEntry>({
#include "core/catalogue_en.inc"
});

// The table sorted for the lookup, once, on first use; a constant from then on. Sorting it
// at compile time takes more constant-evaluation steps than compilers allow.
const std::array<CatalogueEntry, english_entries.size()>& english() {
    static const auto table = [] {
        auto entries = english_entries;
        std::sort(entries.begin(), entries.end(), entry_less);
        return entries;
    }();
    return table;
}

} // namespace

std::span<const CatalogueEntry> english_catalogue() {
    return english();
}

std::string_view text_in(Language lang, Text text) {
    if (lang == Language::ru) {
        return text.source;
    }
    const CatalogueEntry key{text.context, text.source, {}};
    const auto& table = english();
    const auto* at = std::lower_bound(table.begin(), table.end(), key, entry_less);
    return at != table.end() && at->context == text.context && at->source == text.source
               ? at->translation
               : text.source;
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < args.size()) {
                out += *(args.begin() + n);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::optional<Language> language_named(std::string_view code) {
    if (code == "ru") {
        return Language::ru;
    }
    if (code == "en") {
        return Language::en;
    }
    return std::nullopt;
}

std::string_view language_code(Language lang) {
    return lang == Language::en ? "en" : "ru";
}

} // namespace fuelkart
