// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/control_chars.h"

namespace fuelkart {

namespace {

constexpr char hex_digits[] = "0123456789abcdef";

// The byte is written as two hex digits, high half first: 0x1B after the prefix \x gives \x1b.
void append_hex(std::string& out, std::string_view prefix, unsigned char c) {
    out += prefix;
    out += hex_digits[c >> 4];
    out += hex_digits[c & 15];
}

// The length of the well-formed UTF-8 sequence at `at`, or 0 when it is none.
std::size_t sequence_length(std::string_view t, std::size_t at) {
    // Continuation bytes, 0xC0, 0xC1 and everything from 0xF5 up cannot begin a sequence and give
    // 0.
    const auto b = static_cast<unsigned char>(t[at]);
    const std::size_t n = b >= 0xC2 && b <= 0xDF   ? 2
                          : b >= 0xE0 && b <= 0xEF ? 3
                          : b >= 0xF0 && b <= 0xF4 ? 4
                                                   : 0;
    // A sequence cut off by the end of the text counts as malformed, which also keeps the loop
    // below inside the text.
    if (n == 0 || at + n > t.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < n; ++k) {
        if ((static_cast<unsigned char>(t[at + k]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return n;
}

std::string rewrite(std::string_view text, bool symbols) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 || b == 0x7F) {
            if (symbols) { // U+2400 + c, and U+2421 for DEL
                out += "\xE2\x90";
                // U+2400 is E2 90 80 in UTF-8, so adding the control to the last byte gives its
                // symbol: ESC, 0x1B, ends in 0x9B, which is U+241B.
                out += static_cast<char>(b == 0x7F ? 0xA1 : 0x80 + b);
            } else {
                append_hex(out, "\\x", b);
            }
            ++i;
            continue;
        }
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        const std::size_t n = sequence_length(text, i);
        if (n == 2 && b == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            append_hex(out, "\\u00", static_cast<unsigned char>(text[i + 1]));
        } else if (n > 0) {
            out.append(text.substr(i, n));
        } else if (b <= 0x9F || !symbols) {
            append_hex(out, "\\x", b);
        } else {
            out += static_cast<char>(b);
        }
        // A malformed lead byte is passed alone, so the byte after it is examined by itself. A
        // line feed after a stray 0xE2 is therefore still rewritten.
        i += n > 0 ? n : 1;
    }
    return out;
}

} // namespace

std::string escape_controls(std::string_view text) {
    return rewrite(text, false);
}

std::string show_controls(std::string_view text) {
    return rewrite(text, true);
}

} // namespace fuelkart
