// SPDX-License-Identifier: GPL-3.0-or-later
// Text and number helpers shared by every reader of text in the program.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace fuelkart {

inline constexpr int max_line_fields = 256;

// The fields of the line most recently split. The views point into the caller's
// line, which must outlive the reads of the fields.
class LineFields {
  public:
    std::string_view operator[](int pos) const {
        return pos >= 0 && pos < max_line_fields ? fields_[static_cast<std::size_t>(pos)]
                                                 : std::string_view{};
    }
    int count() const { return count_; }

  private:
    friend void split_line(std::string_view line, char separator, LineFields& out, int max_fields);
    std::array<std::string_view, max_line_fields> fields_{};
    int count_ = 0;
};

// n separators give n + 1 fields, at most 256; the rest of the line after the 256th
// separator is ignored. Empty fields count; nothing is trimmed. A reader that needs
// only the first few fields may stop there with max_fields: the count then tells
// whether the line has at least that many.
void split_line(std::string_view line, char separator, LineFields& out,
                int max_fields = max_line_fields);

// 10^n in 64-bit wrapping arithmetic (0 for n >= 64, where the factor 2^64 divides it);
// 1 for n <= 0.
std::int64_t pow10(std::int64_t n);

namespace detail {
// f / 10^n for every fraction f of n digits, n up to 3: of[n][f].
struct ShortFractions {
    double of[4][1000];
};
extern const ShortFractions short_fractions;
} // namespace detail

// What parse_float reads from whole_digits digits at whole (at most 15), a comma or a
// point, and frac_digits digits (at most 15) of the value fraction: with the same
// operations in the same order, the fraction divided once (looked up when short: the
// quotients of the same division), then each whole digit added from the right.
inline double plain_fraction_number(const char* whole, std::size_t whole_digits,
                                    std::uint64_t fraction, std::size_t frac_digits) {
    double value = frac_digits <= 3
                       ? detail::short_fractions.of[frac_digits][fraction]
                       : static_cast<double>(fraction) /
                             static_cast<double>(pow10(static_cast<std::int64_t>(frac_digits)));
    std::uint64_t scale = 1;
    for (std::size_t i = whole_digits; i-- > 0;) {
        value += static_cast<double>(static_cast<std::uint64_t>(whole[i] - '0') * scale);
        scale *= 10;
    }
    return value;
}

// Never fail: every digit of the text counts, in order; any minus sign anywhere negates.
std::int64_t parse_int(std::string_view text);
// A comma or a point divides what stands to its right by 10^(digits between). A text
// without digits reads as 0. The result is always finite.
double parse_float(std::string_view text);

// A number as an option or a setting gives it: an optional sign, digits with at most one
// comma or point among them, nothing else; nullopt for any other text. Up to 18 digits on
// either side of the mark it is what parse_float reads from the same text, so that a
// value compares with a log's field as that field reads; with more (where parse_float's
// powers of ten wrap), the nearest double, and nullopt beyond the doubles' range.
std::optional<double> parse_typed_number(std::string_view text);

// ASCII a-z to capitals; all other bytes as they stand.
std::string upper_ascii(std::string_view text);
// ASCII A-Z to small letters; all other bytes as they stand.
std::string lower_ascii(std::string_view text);

// Conversions that C++ leaves undefined for values out of range: these saturate,
// and NaN gives 0.
std::int64_t round_half_even_i64(double v);
std::int32_t saturate_i32(std::int64_t v);
inline float to_f32(double v) {
    constexpr double max = std::numeric_limits<float>::max();
    if (v > max) {
        return std::numeric_limits<float>::max();
    }
    if (v < -max) {
        return -std::numeric_limits<float>::max();
    }
    return v == v ? static_cast<float>(v) : 0.0f; // NaN gives 0
}
// Low 16 / 32 bits, as the stored columns and axis reads take them.
inline std::uint16_t low16(std::int64_t v) {
    return static_cast<std::uint16_t>(static_cast<std::uint64_t>(v));
}
inline std::int32_t low32(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// Fixed notation: optional minus, digits, the separator, exactly `decimals` decimals.
// A value that rounds to zero is written without a minus sign.
std::string fixed(double v, int decimals, char separator);
// Room for fixed() of any finite double in fixed notation (309 integer digits).
struct FixedText {
    char chars[400];
};
// fixed() written into `out`, for callers that write many numbers: the text lives there.
std::string_view fixed(double v, int decimals, char separator, FixedText& out);
// The number fixed(v, decimals, ...) reads as: v rounded as it is shown.
double shown_number(double v, int decimals);
// Injection-time points are always shown with one decimal.
inline std::string one_decimal(double v, char separator) {
    return fixed(v, 1, separator);
}

} // namespace fuelkart
