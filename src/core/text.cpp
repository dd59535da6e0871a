// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace fuelkart {

void split_line(std::string_view line, char separator, LineFields& out, int max_fields) {
    max_fields = std::clamp(max_fields, 1, max_line_fields);
    // Only the slots the previous line used can be non-empty: clearing those is the
    // same as clearing all 256, without touching 4 KiB per line.
    for (int i = 0; i < out.count_; ++i) {
        out.fields_[static_cast<std::size_t>(i)] = {};
    }
    out.count_ = 0;
    if (line.empty()) {
        return;
    }
    const char* begin = line.data();
    const char* end = begin + line.size();
    const char* field = begin;
    int count = 1;
    for (;;) {
        // Fields are short: a plain scan beats a call per field.
        const char* sep = field;
        while (sep < end && *sep != separator) {
            ++sep;
        }
        if (sep == end) {
            out.fields_[static_cast<std::size_t>(count - 1)] =
                std::string_view(field, static_cast<std::size_t>(end - field));
            break;
        }
        out.fields_[static_cast<std::size_t>(count - 1)] =
            std::string_view(field, static_cast<std::size_t>(sep - field));
        if (count == max_fields) {
            break;
        }
        ++count;
        field = sep + 1;
    }
    out.count_ = count;
}

namespace {

constexpr std::array<std::uint64_t, 64> make_pow10_table() {
    std::array<std::uint64_t, 64> t{};
    std::uint64_t v = 1;
    for (auto& e : t) {
        e = v;
        v *= 10; // wraps modulo 2^64: long digit runs keep their 64-bit reading
    }
    return t;
}
constexpr auto pow10_table = make_pow10_table();

std::uint64_t pow10_u(std::int64_t n) {
    if (n <= 0) {
        return 1;
    }
    return n < 64 ? pow10_table[static_cast<std::size_t>(n)] : 0;
}

} // namespace

namespace {

constexpr detail::ShortFractions make_short_fractions() {
    detail::ShortFractions t{};
    double scale = 1;
    for (int n = 0; n < 4; ++n, scale *= 10) {
        for (int f = 0; f < static_cast<int>(scale); ++f) {
            t.of[n][f] = static_cast<double>(f) / scale; // IEEE division: as at run time
        }
    }
    return t;
}

} // namespace

constinit const detail::ShortFractions detail::short_fractions = make_short_fractions();

std::int64_t pow10(std::int64_t n) {
    return static_cast<std::int64_t>(pow10_u(n));
}

std::int64_t parse_int(std::string_view text) {
    // Each digit d at k places from the right adds d * 10^k modulo 2^64 (10^k for k >= 64
    // is 0 modulo 2^64 too), so the sum is the digits' value modulo 2^64: what reading
    // them from the left in wrapping arithmetic gives.
    std::uint64_t acc = 0;
    bool minus = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            acc = acc * 10 + static_cast<std::uint64_t>(c - '0');
        } else if (c == '-') {
            minus = true;
        }
    }
    if (minus) {
        acc = 0 - acc;
    }
    return static_cast<std::int64_t>(acc);
}

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The common shape of a number field read from the left: an optional leading minus, at
// most 15 digits, and optionally a comma or a point with at most 15 digits after it. The
// same operations as the reading from the right below, in the same order: the fraction
// as an exact integer divided once, then the whole digits added one by one from the
// right. False for any other text.
bool parse_plain_float(std::string_view text, double& out) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool minus = p < end && *p == '-';
    p += minus ? 1 : 0;
    const char* const whole = p;
    std::uint64_t w = 0;
    while (p < end && is_digit(*p)) {
        w = w * 10 + static_cast<std::uint64_t>(*p - '0');
        ++p;
    }
    const char* const whole_end = p;
    if (whole_end - whole > 15) {
        return false;
    }
    double value;
    if (p == end) {
        value = static_cast<double>(w);
    } else {
        if (*p != ',' && *p != '.') {
            return false;
        }
        const char* const frac = ++p;
        std::uint64_t f = 0;
        while (p < end && is_digit(*p)) {
            f = f * 10 + static_cast<std::uint64_t>(*p - '0');
            ++p;
        }
        if (p != end || p - frac > 15) {
            return false;
        }
        value = plain_fraction_number(whole, static_cast<std::size_t>(whole_end - whole), f,
                                      static_cast<std::size_t>(p - frac));
    }
    out = minus ? -value : value;
    return true;
}

} // namespace

double parse_float(std::string_view text) {
    if (double plain; parse_plain_float(text, plain)) {
        return plain;
    }
    double value = 0.0;
    std::int64_t k = 0;
    bool minus = false;
    std::size_t i = text.size();
    // Fast path for the rightmost run of digits: while the value is still 0 and the
    // run is at most 15 digits long, every partial sum is an integer below 2^53 and
    // so exact in a double: adding it up as an integer gives the same bits.
    {
        std::uint64_t run = 0;
        std::size_t j = i;
        while (j > 0 && text[j - 1] >= '0' && text[j - 1] <= '9' && i - j < 15) {
            run += static_cast<std::uint64_t>(text[j - 1] - '0') *
                   pow10_u(static_cast<std::int64_t>(i - j));
            --j;
        }
        value = static_cast<double>(run);
        k = static_cast<std::int64_t>(i - j);
        i = j;
    }
    for (; i-- > 0;) {
        const char c = text[i];
        if (c == '-') {
            minus = true;
        } else if (c >= '0' && c <= '9') {
            const std::uint64_t term = static_cast<std::uint64_t>(c - '0') * pow10_u(k);
            value += static_cast<double>(static_cast<std::int64_t>(term));
            ++k;
        } else if (c == ',' || c == '.') {
            const auto divisor = static_cast<std::int64_t>(pow10_u(k));
            // After 64 digits the wrapped power of ten is 0: such a fraction has no
            // meaningful reading, and 0 keeps the value finite.
            value = divisor != 0 ? value / static_cast<double>(divisor) : 0.0;
            k = 0;
        }
    }
    return minus ? -value : value;
}

std::optional<double> parse_typed_number(std::string_view text) {
    std::string_view digits = text;
    const bool minus = !digits.empty() && digits[0] == '-';
    if (minus || (!digits.empty() && digits[0] == '+')) {
        digits.remove_prefix(1);
    }
    const std::size_t mark = digits.find_first_of(",.");
    const std::string_view whole = digits.substr(0, mark);
    const std::string_view fraction =
        mark == std::string_view::npos ? std::string_view{} : digits.substr(mark + 1);
    const auto all_digits = [](std::string_view t) {
        return std::all_of(t.begin(), t.end(), is_digit);
    };
    if (whole.size() + fraction.size() == 0 || !all_digits(whole) || !all_digits(fraction)) {
        return std::nullopt;
    }
    // 10^18 times a digit is the largest term parse_float adds without wrapping.
    constexpr std::size_t exact_digits = 18;
    if (whole.size() <= exact_digits && fraction.size() <= exact_digits) {
        return parse_float(text);
    }
    std::string plain(minus ? "-" : "");
    plain.append(whole.empty() ? "0" : whole);
    if (!fraction.empty()) {
        plain.append(".").append(fraction);
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc() || end != plain.data() + plain.size()) {
        return std::nullopt;
    }
    return value;
}

namespace {

// Moves the ASCII letters from..from+25 to to..to+25; all other bytes as they stand.
std::string shift_ascii_case(std::string_view text, char from, char to) {
    std::string out(text);
    for (char& c : out) {
        if (c >= from && c <= from + 25) {
            c = static_cast<char>(c - from + to);
        }
    }
    return out;
}

} // namespace

std::string upper_ascii(std::string_view text) {
    return shift_ascii_case(text, 'a', 'A');
}

std::string lower_ascii(std::string_view text) {
    return shift_ascii_case(text, 'A', 'a');
}

std::int64_t round_half_even_i64(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    const double r = std::nearbyint(v); // default rounding mode: nearest, ties to even
    if (r >= 9223372036854775807.0) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (r <= -9223372036854775808.0) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(r);
}

std::int32_t saturate_i32(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (v < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(v);
}

namespace {

// fixed() for up to three decimals and |v| < 2^53, the tables' numbers: v is m 2^e
// with integers m < 2^53 and e <= 0, so v 10^d is m 10^d (below 2^63) shifted right by
// -e bits, rounded to nearest with ties to even on the bits shifted out, the same
// exact rounding that std::to_chars does. Writes the text to end at `end`; returns
// false outside that range.
bool fixed_short(double v, int decimals, char separator, char* end, std::string_view& text) {
    constexpr std::uint64_t pow10[] = {1, 10, 100, 1000};
    if (decimals < 0 || decimals > 3) {
        return false;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int shift = 1074; // subnormal
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        shift = 1075 - biased;
    }
    if (shift <= 0) {
        return false;
    }
    const std::uint64_t scaled = m * pow10[decimals];
    std::uint64_t q = 0;
    if (shift < 64) {
        q = scaled >> shift;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        q += rest > half || (rest == half && (q & 1) != 0) ? 1 : 0;
    } // else scaled < 2^63 <= half: 0
    const bool zero = q == 0;
    char* d = end;
    // The digits, from the last; in 32 bits where they fit, as a table's numbers do.
    const auto digits = [&](auto n) {
        for (int i = 0; i < decimals; ++i) {
            *--d = static_cast<char>('0' + n % 10);
            n /= 10;
        }
        if (decimals > 0) {
            *--d = separator;
        }
        do {
            *--d = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n != 0);
    };
    if (q <= std::numeric_limits<std::uint32_t>::max()) {
        digits(static_cast<std::uint32_t>(q));
    } else {
        digits(q);
    }
    if ((bits >> 63) != 0 && !zero) {
        *--d = '-'; // a negative value that rounds to 0 is written without its sign
    }
    text = std::string_view(d, static_cast<std::size_t>(end - d));
    return true;
}

} // namespace

std::string_view fixed(double v, int decimals, char separator, FixedText& out) {
    if (!std::isfinite(v)) {
        return "-";
    }
    char* const end = out.chars + sizeof out.chars;
    if (std::string_view text; fixed_short(v, decimals, separator, end, text)) {
        return text;
    }
    const auto res = std::to_chars(out.chars, end, v, std::chars_format::fixed, decimals);
    std::string_view text(out.chars, static_cast<std::size_t>(res.ptr - out.chars));
    if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == text.npos) {
        text.remove_prefix(1);
    }
    if (const auto dot = text.find('.'); dot != text.npos) {
        out.chars[static_cast<std::size_t>(text.data() - out.chars) + dot] = separator;
    }
    return text;
}

double shown_number(double v, int decimals) {
    FixedText text;
    return parse_float(fixed(v, decimals, '.', text));
}

std::string fixed(double v, int decimals, char separator) {
    FixedText text;
    return std::string(fixed(v, decimals, separator, text));
}

} // namespace fuelkart
