// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log_text.h"

#include "core/column_names.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace fuelkart {

namespace {

// Windows-1251 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F in order.
constexpr char16_t cp1251_high[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// Picks the shortest form, 1 to 4 bytes. U+0416 takes two: 0x416 >> 6 is 0x10, giving 0xD0, and
// the low six bits 0x16 give 0x96. Surrogates are not checked, so the UTF-16 decoder replaces lone
// ones before it calls this.
void put_utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The length of the valid UTF-8 sequence at p, 0 when there is none; `cut`: the bytes
// end inside a sequence that is valid so far.
std::size_t utf8_sequence(const unsigned char* p, std::size_t left, bool& cut) {
    // Reads the first byte at once, so at least one must be left.
    const unsigned char c = p[0];
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF; // the bounds of the second byte
    if (c < 0x80) {
        // 0xC0 and 0xC1 are left out because they could only begin an overlong form of an ASCII
        // character.
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        // After 0xE0 a lower second byte would be an overlong form; after 0xED a higher one would
        // be a surrogate, which UTF-8 does not allow.
        lo = c == 0xE0 ? 0xA0 : 0x80;
        hi = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        // The same for four bytes: the lower bound shuts out overlong forms, the upper one code
        // points above U+10FFFF.
        lo = c == 0xF0 ? 0x90 : 0x80;
        hi = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < n; ++i) {
        // Reached only if the bytes so far fit, so cut does not hide a sequence that is already
        // wrong.
        if (i >= left) {
            cut = true;
            return 0;
        }
        const unsigned char b = p[i];
        if (i == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) {
            return 0;
        }
    }
    return n;
}

bool valid_utf8(std::string_view s, bool whole) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    std::size_t i = 0;
    while (i < s.size()) {
        bool cut = false;
        const std::size_t n = utf8_sequence(p + i, s.size() - i, cut);
        if (n == 0) {
            // A sequence broken off by the end is accepted when the bytes are just the head of a
            // file, and refused when they are all of it.
            return cut && !whole;
        }
        i += n;
    }
    return true;
}

// 0xC0 to 0xFF are the letters from А to я; Ё and ё stand apart from them at 0xA8 and 0xB8.
bool cyrillic_letter_1251(unsigned char c) {
    return c >= 0xC0 || c == 0xA8 || c == 0xB8;
}

// Splits a long-format row at sep, each field without its enclosing quotes.
void split_row(std::string_view line, char sep, std::vector<std::string_view>& out) {
    // The fields are views into the line and live no longer than its text. There is at least one,
    // even for an empty line, and "a;" gives two, the second empty. A separator between quotes
    // still splits.
    out.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(sep, start);
        std::string_view f = line.substr(start, end == std::string_view::npos ? end : end - start);
        if (f.size() >= 2 && f.front() == '"' && f.back() == '"') {
            f = f.substr(1, f.size() - 2);
        }
        out.push_back(f);
        if (end == std::string_view::npos) {
            return;
        }
        start = end + 1;
    }
}

// Calls each(line) for every line of text after the first.
template <typename Each> void for_each_row(std::string_view text, Each each) {
    std::size_t at = first_line(text).size();
    while (at < text.size()) {
        // Steps over one line end and counts \r\n as a single one, else each such pair would add
        // an empty row. Blank lines are still passed on, and the callers drop them for having too
        // few fields.
        at += text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2u : 1u;
        if (at >= text.size()) {
            return;
        }
        const std::string_view line = first_line(text.substr(at));
        each(line);
        at += line.size();
    }
}

} // namespace

// The order decides: a byte order mark is conclusive, then valid UTF-8, to which pure ASCII and
// empty input belong. Only what fails both is weighed by its high bytes.
TextEncoding detect_encoding(std::string_view head, bool whole) {
    const auto starts = [head](std::string_view bom) { return head.substr(0, bom.size()) == bom; };
    if (starts("\xEF\xBB\xBF")) {
        return TextEncoding::utf8_bom;
    }
    if (starts("\xFF\xFE")) {
        return TextEncoding::utf16le;
    }
    if (starts("\xFE\xFF")) {
        return TextEncoding::utf16be;
    }
    if (valid_utf8(head, whole)) {
        return TextEncoding::utf8;
    }
    // Cyrillic words are runs of high bytes; the accented letters and signs of Latin-1
    // text mostly stand alone between ASCII letters.
    std::size_t high = 0, in_runs = 0;
    for (std::size_t i = 0; i < head.size(); ++i) {
        const auto c = static_cast<unsigned char>(head[i]);
        if (c < 0x80) {
            continue;
        }
        ++high;
        const bool before = i > 0 && cyrillic_letter_1251(static_cast<unsigned char>(head[i - 1]));
        const bool after =
            i + 1 < head.size() && cyrillic_letter_1251(static_cast<unsigned char>(head[i + 1]));
        in_runs += cyrillic_letter_1251(c) && (before || after) ? 1u : 0u;
    }
    // More than half of the high bytes must be Cyrillic letters next to another one. A five-letter
    // word gives 5 of 5 and Windows-1251; a lone é between ASCII letters gives 0 of 1 and Latin-1,
    // which also wins a tie.
    return in_runs * 2 > high ? TextEncoding::windows1251 : TextEncoding::latin1;
}

std::size_t bom_size(TextEncoding e) {
    switch (e) {
    case TextEncoding::utf8_bom:
        return 3;
    case TextEncoding::utf16le:
    case TextEncoding::utf16be:
        return 2;
    case TextEncoding::utf8:
    case TextEncoding::windows1251:
    case TextEncoding::latin1:
        return 0;
    }
    return 0;
}

std::string to_utf8(std::string_view bytes, TextEncoding e) {
    // Limited to the size at hand, since removing more than the view holds is undefined.
    bytes.remove_prefix(std::min(bytes.size(), bom_size(e)));
    std::string out;
    switch (e) {
    case TextEncoding::utf8:
    case TextEncoding::utf8_bom:
        return std::string(bytes);
    case TextEncoding::windows1251:
    case TextEncoding::latin1:
        out.reserve(bytes.size() + bytes.size() / 2);
        for (const char ch : bytes) {
            const auto c = static_cast<unsigned char>(ch);
            // Latin-1 bytes equal their code points, and so does the ASCII half of Windows-1251.
            if (c < 0x80 || e == TextEncoding::latin1) {
                put_utf8(out, c);
            } else {
                // 0xC6 becomes 0x0410 + 6 = U+0416. Bytes below 0xC0 index the table from 0 to 63.
                put_utf8(out, c >= 0xC0 ? 0x0410u + (c - 0xC0u) : cp1251_high[c - 0x80]);
            }
        }
        return out;
    case TextEncoding::utf16le:
    case TextEncoding::utf16be: {
        out.reserve(bytes.size() / 2 + bytes.size() / 4);
        const bool le = e == TextEncoding::utf16le;
        const auto unit = [&bytes, le](std::size_t i) {
            const auto a = static_cast<unsigned char>(bytes[i]);
            const auto b = static_cast<unsigned char>(bytes[i + 1]);
            return static_cast<std::uint32_t>(le ? a | (b << 8) : (a << 8) | b);
        };
        std::size_t i = 0;
        for (; i + 1 < bytes.size(); i += 2) {
            std::uint32_t u = unit(i);
            // A pair needs four bytes from i on. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // U+1F600, and the extra step of 2 together with the loop's own passes both units.
            if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
                const std::uint32_t low = unit(i + 2);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    put_utf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                    i += 2;
                    continue;
                }
            }
            // A surrogate still here has no partner and becomes the replacement character, so the
            // output stays valid UTF-8.
            if (u >= 0xD800 && u <= 0xDFFF) {
                u = 0xFFFD;
            }
            put_utf8(out, u);
        }
        // An odd byte at the end is half a unit and is marked with one replacement character.
        if (i < bytes.size()) {
            put_utf8(out, 0xFFFD);
        }
        return out;
    }
    }
    return out;
}

std::string_view first_line(std::string_view text) {
    const std::size_t end = text.find_first_of("\r\n");
    return end == std::string_view::npos ? text : text.substr(0, end);
}

// Returns 0 when no separator fits. The names must stand in this order, and a fourth column is
// accepted only if it is the units.
char long_format_separator(std::string_view line) {
    std::vector<std::string_view> f;
    for (const char sep : {';', ',', '\t'}) {
        split_row(line, sep, f);
        if (f.size() < 3 || f.size() > 4) {
            continue;
        }
        const auto is = [&f](std::size_t i, std::string_view name) {
            return normalised_column_name(f[i]) == name;
        };
        if (is(0, "seconds") && is(1, "pid") && is(2, "value") &&
            (f.size() == 3 || is(3, "units"))) {
            return sep;
        }
    }
    return 0;
}

// Turns rows of time, name and value into one line per time with a column per name. Two passes are
// needed because the header must list all the names before the first record. The views point into
// text, which has to stay unchanged until the result is built.
std::string widen_long_format(std::string_view text, char separator) {
    std::vector<std::string_view> f;
    std::unordered_map<std::string_view, std::size_t> index;
    std::vector<std::string_view> names;
    for_each_row(text, [&](std::string_view line) {
        split_row(line, separator, f);
        // The insertion fails for a name already known, so the columns keep the order of first
        // appearance.
        if (f.size() >= 3 && index.emplace(f[1], names.size()).second) {
            names.push_back(f[1]);
        }
    });
    std::vector<bool> is_rpm(names.size());
    bool any_rpm = false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        is_rpm[i] = ecu_quantity_of(names[i]) == EcuQuantity::rpm;
        any_rpm = any_rpm || is_rpm[i];
    }
    std::string out = "SECONDS";
    for (const std::string_view n : names) {
        (out += ';') += n;
    }
    out += '\n';
    // Not cleared between records: a quantity without a row at some time repeats its last value,
    // and is empty until its first.
    std::vector<std::string_view> latest(names.size());
    std::string_view time;
    bool open = false, has_rpm = false;
    const auto write_record = [&] {
        // If the log has engine speed at all, a time without it yields no line, though its values
        // carry over. Rows 1;RPM;800, 1;TRIM;2, 2;TRIM;3 and 3;RPM;900 give the records 1;800;2
        // and 3;900;3.
        if (!open || (any_rpm && !has_rpm)) {
            return;
        }
        out += time;
        for (const std::string_view v : latest) {
            (out += ';') += v;
        }
        out += '\n';
    };
    for_each_row(text, [&](std::string_view line) {
        split_row(line, separator, f);
        if (f.size() < 3) {
            return;
        }
        // Times are compared as text and only with the row before, so the rows of one record must
        // be adjacent. open marks the first row, whose time might itself be empty.
        if (!open || f[0] != time) {
            write_record();
            time = f[0];
            open = true;
            has_rpm = false;
        }
        // The lookup cannot fail, as the first pass entered the names of all rows with 3 fields or
        // more.
        const std::size_t k = index.at(f[1]);
        latest[k] = f[2];
        has_rpm = has_rpm || is_rpm[k];
    });
    // The loop writes a record when the next time begins, so the last one has to be written here.
    write_record();
    return out;
}

// Gives true and the length of the byte order mark for UTF-8 that is not in long format, where
// log_text would do no more than drop that mark. Other encodings and long-format logs give false.
LogReading log_reading(std::string_view head, bool whole) {
    const TextEncoding e = detect_encoding(head, whole);
    if (e == TextEncoding::utf8 || e == TextEncoding::utf8_bom) {
        const std::size_t bom = bom_size(e);
        if (long_format_separator(first_line(head.substr(bom))) == 0) {
            return {true, bom};
        }
    }
    return {false, 0};
}

std::string log_text(std::string bytes) {
    const TextEncoding e = detect_encoding(bytes, true);
    std::string text = e == TextEncoding::utf8 ? std::move(bytes) : to_utf8(bytes, e);
    // Tested after decoding, because the names can be compared only in UTF-8 and a byte order mark
    // would stick to the first one.
    if (const char sep = long_format_separator(first_line(text)); sep != 0) {
        text = widen_long_format(text, sep);
    }
    return text;
}

} // namespace fuelkart
