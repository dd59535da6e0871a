// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace fuelkart {
namespace {

// Tests the reading of numbers from free text, the splitting of lines, fixed-point printing and
// the conversions to narrower types. The two number readers are compared with plain versions
// written here, which go digit by digit from the right with powers of ten that wrap at 64 bits.
// Both get a list of edge texts plus random texts from a fixed seed, so a failure can be repeated.
// Printing is compared with printf in the same way. Those float readings are compared by their
// bytes, which also tells -0.0 from 0.0.
struct Reading {
    const char* text;
    std::int64_t as_int;
    double as_float;
};

// parse_int drops separators, so "850.0" is 8500, and a minus anywhere makes the number negative.
// parse_float divides at each separator what it has read to the right of it: "1.234,5" gives 0.5,
// then 234.5, then 0.2345 and at last 1.2345.
const Reading readings[] = {
    {"850", 850, 850},
    {"850.0", 8500, 850},
    {"0,05", 5, 0.05},
    {"0.05", 5, 0.05},
    {"1 200", 1200, 1200},
    {"30-", -30, -30},
    {"1-2", -12, -12},
    {"1.234,5", 12345, 1.2345},
    {"1,2,3", 123, 1.23},
    {"12,", 12, 12},
    {",5", 5, 0.5},
    {"1e3", 13, 13},
    {"", 0, 0},
    {"abc", 0, 0},
    {" 2,5 ", 25, 2.5},
    {"-0,5", -5, -0.5},
    {"М5", 5, 5}, // a Cyrillic letter is skipped byte by byte
};

TEST(NumberReading, DigitsSignsAndSeparatorsOfMixedTexts) {
    for (const Reading& r : readings) {
        EXPECT_EQ(parse_int(r.text), r.as_int) << r.text;
        EXPECT_DOUBLE_EQ(parse_float(r.text), r.as_float) << r.text;
    }
}

TEST(NumberReading, LoneMinusIsNegativeZero) {
    EXPECT_EQ(parse_int("-"), 0);
    const double v = parse_float("-");
    EXPECT_EQ(v, 0.0);
    // -0.0 equals 0.0, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(std::signbit(v));
}

TEST(NumberReading, HugeTextsWrapWithoutUndefinedBehaviour) {
    // 70 digits: the sum of the powers of ten wrapped modulo 2^64, computed unsigned.
    const std::string seventy(70, '9');
    // p is a power of ten modulo 2^64. It reaches 0 at 10^64, which holds the factor 2^64, so of
    // the 70 nines only the last 64 count.
    std::uint64_t expect = 0, p = 1;
    for (int k = 0; k < 70; ++k) {
        expect += 9 * p;
        p *= 10;
    }
    EXPECT_EQ(parse_int(seventy), static_cast<std::int64_t>(expect));
    EXPECT_EQ(parse_int("-" + seventy), static_cast<std::int64_t>(0 - expect));
    EXPECT_TRUE(std::isfinite(parse_float(seventy)));
    // 64 or more digits after a separator: the wrapped divisor is 0; the reading stays finite.
    EXPECT_TRUE(std::isfinite(parse_float("1," + std::string(64, '1'))));
    EXPECT_TRUE(std::isfinite(parse_float("," + std::string(100000, '7'))));
    // 10^19 fits 64 unsigned bits but is above the signed maximum, so the result is negative. A
    // negative exponent is answered like 0.
    EXPECT_EQ(pow10(19), static_cast<std::int64_t>(10000000000000000000ull));
    EXPECT_EQ(pow10(64), 0);
    EXPECT_EQ(pow10(-3), 1);
}

// The reading done digit by digit without the fast path, to compare parse_float with.
double literal_parse_float(std::string_view text) {
    // For "12,5" the 5 gives 5, the comma divides it by 10 and resets k, then 2 and 1 add 2 and 10
    // to reach 12.5.
    double value = 0;
    std::int64_t k = 0;
    bool minus = false;
    for (std::size_t i = text.size(); i-- > 0;) {
        const char c = text[i];
        if (c == '-') {
            minus = true;
        } else if (c >= '0' && c <= '9') {
            // 64-bit wrapping product, formed unsigned to stay defined.
            const std::uint64_t term =
                static_cast<std::uint64_t>(c - '0') * static_cast<std::uint64_t>(pow10(k));
            value += static_cast<double>(static_cast<std::int64_t>(term));
            ++k;
        } else if (c == ',' || c == '.') {
            const std::int64_t d = pow10(k);
            // From 64 digits on pow10 gives 0, so the part read so far becomes 0; dividing by it
            // would give an infinity or NaN.
            value = d != 0 ? value / static_cast<double>(d) : 0.0;
            k = 0;
        }
    }
    return minus ? -value : value;
}

// count texts of below max_len bytes drawn from alphabet.
std::vector<std::string> random_texts(std::uint64_t seed, int count, std::uint64_t max_len,
                                      std::string_view alphabet) {
    std::uint64_t state = seed;
    const auto next = [&] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The low bits of such a generator repeat in short cycles, so the upper 31 are used.
        return state >> 33;
    };
    std::vector<std::string> out;
    for (int n = 0; n < count; ++n) {
        std::string text;
        for (auto len = next() % max_len; len > 0; --len) {
            text += alphabet[next() % alphabet.size()];
        }
        out.push_back(std::move(text));
    }
    return out;
}

TEST(NumberReading, FloatMatchesDigitByDigitReading) {
    for (const std::string& text :
         random_texts(12345, 200000, 24, "0123456789012345678901234567890123456789,.- x")) {
        const double a = parse_float(text), b = literal_parse_float(text);
        ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << text;
    }
}

// The digits read from the right, each times its wrapped power of ten, to compare
// parse_int with.
std::int64_t literal_parse_int(std::string_view text) {
    // k keeps counting across separators, which are skipped like letters, so "12.5x" reads as 125.
    // The sum is unsigned because signed overflow is undefined.
    std::uint64_t acc = 0;
    std::int64_t k = 0;
    bool minus = false;
    for (std::size_t i = text.size(); i-- > 0;) {
        const char c = text[i];
        if (c == '-') {
            minus = true;
        } else if (c >= '0' && c <= '9') {
            acc += static_cast<std::uint64_t>(c - '0') * static_cast<std::uint64_t>(pow10(k));
            ++k;
        }
    }
    return static_cast<std::int64_t>(minus ? 0 - acc : acc);
}

// Both readers against the digit-by-digit readings: at the lengths where the quick
// readings give way (15 digits on a side of the separator, 19 and 64 digits in all),
// with signs and separators anywhere, and on random text.
TEST(NumberReading, MatchesDigitByDigitReadingAtEveryEdge) {
    // The last entry is two literals because in one the hex escape would take the following 1 as
    // another of its digits.
    std::vector<std::string> texts = {"",
                                      "-",
                                      ",",
                                      ".",
                                      "-,",
                                      ",-",
                                      "0",
                                      "-0",
                                      "0,0",
                                      "-0,00",
                                      "1,",
                                      ",5",
                                      "1,2,3",
                                      "1.2,3",
                                      "--1",
                                      "1-",
                                      "+1",
                                      " 1",
                                      "1 ",
                                      "1e5",
                                      "0,467",
                                      "245",
                                      "12.5x",
                                      "\x80"
                                      "1"};
    for (const int n : {14, 15, 16, 18, 19, 20, 63, 64, 65, 70}) {
        // With n = 15, d + "," + d has 15 digits on each side and 30 in all, while "1" + d + ",25"
        // has 16 before the separator.
        const std::string d(static_cast<std::size_t>(n), '7');
        for (const std::string& t :
             {d, "-" + d, d + ",5", "5," + d, d + "," + d, "1" + d + ",25"}) {
            texts.push_back(t);
        }
    }
    for (std::string& text : random_texts(99, 100000, 40, "012345678901234567890123456789,.-")) {
        texts.push_back(std::move(text));
    }
    for (const std::string& text : texts) {
        const double a = parse_float(text), b = literal_parse_float(text);
        ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << text;
        ASSERT_EQ(parse_int(text), literal_parse_int(text)) << text;
    }
}

// Option and setting values: as the logs' fields of the same text read up to 18 digits
// on either side of the mark, exactly beyond, refused when they are no plain number or
// out of the doubles' range.
TEST(NumberReading, TypedNumbersReadAsLogFieldsOrExactly) {
    const std::string ones(18, '1'), zeros(40, '0');
    for (const std::string& same :
         {std::string("12,34"), std::string("-0.3"), std::string("+7"), std::string(",5"),
          std::string("5."), ones, ones + "," + ones, "-" + ones + "." + ones}) {
        const std::optional<double> v = parse_typed_number(same);
        ASSERT_TRUE(v) << same;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*v), std::bit_cast<std::uint64_t>(parse_float(same)))
            << same;
    }
    struct Case {
        std::string text;
        double value;
    };
    const Case exact[] = {
        {"18446744073709551616", 18446744073709551616.0},
        {"1" + zeros, 1e40},
        {"-1" + zeros + ",5", -1e40},
        {"0," + zeros + "1", 1e-41},
        {"1234567890123456789", 1234567890123456789.0},
        {"0,1234567890123456789", 0.1234567890123456789},
    };
    for (const Case& c : exact) {
        EXPECT_EQ(parse_typed_number(c.text), c.value) << c.text;
    }
    for (const std::string& refused :
         {std::string(""), std::string("-"), std::string(","), std::string("1,2,3"),
          std::string("1e3"), std::string(" 1"), std::string("1 "), std::string("--1"),
          std::string("0x10"), "1" + std::string(400, '0')}) {
        EXPECT_FALSE(parse_typed_number(refused)) << refused;
    }
}

TEST(SplitLine, FieldsAndLimits) {
    LineFields f;
    // An empty line has no fields, but one separator already makes two empty ones.
    split_line("", '\t', f);
    EXPECT_EQ(f.count(), 0);
    split_line("\t", '\t', f);
    EXPECT_EQ(f.count(), 2);
    EXPECT_EQ(f[0], "");
    EXPECT_EQ(f[1], "");
    split_line("a\t\tb", '\t', f);
    ASSERT_EQ(f.count(), 3);
    EXPECT_EQ(f[0], "a");
    EXPECT_EQ(f[1], "");
    EXPECT_EQ(f[2], "b");

    std::string line;
    // 300 separators would make 301 fields. The first 256 are kept and the rest dropped, so field
    // 255 holds just its own text and not the remainder of the line.
    for (int i = 0; i < 300; ++i) {
        line += std::to_string(i) + ";";
    }
    split_line(line, ';', f);
    EXPECT_EQ(f.count(), 256);
    EXPECT_EQ(f[255], "255"); // between the 255th and the 256th separator
    EXPECT_EQ(f[256], "");
    split_line(std::string(255, ';'), ';', f);
    EXPECT_EQ(f.count(), 256);

    // A short line after a long one: the positions beyond it read empty.
    split_line("x;y", ';', f);
    EXPECT_EQ(f.count(), 2);
    EXPECT_EQ(f[2], "");
    EXPECT_EQ(f[200], "");
}

TEST(FixedNotation, DecimalsSeparatorAndSign) {
    EXPECT_EQ(fixed(0.05, 3, ','), "0,050");
    EXPECT_EQ(fixed(12.5, 2, ','), "12,50");
    EXPECT_EQ(fixed(-5, 2, ','), "-5,00");
    EXPECT_EQ(fixed(2.0, 1, '.'), "2.0");
    EXPECT_EQ(fixed(1e20, 1, ','), "100000000000000000000,0");
    // Rounded to two decimals only zeros are left, and the minus is dropped with them.
    EXPECT_EQ(fixed(-0.004, 2, ','), "0,00");
    EXPECT_EQ(fixed(std::numeric_limits<double>::quiet_NaN(), 2, ','), "-");
}

// Against the C library's exact rounding (ties to even on the binary value), on exact
// ties, values either side of them, the ends of the short-number range and random
// values of every size and sign.
TEST(FixedNotation, RoundsExactlyLikePrintf) {
    // 0.125 is a true tie at two decimals and goes to the even 0.12, and 0.375 to 0.38. 1.005 is
    // stored slightly below its decimal value, so it prints as 1.00 and not 1.01.
    std::vector<double> values = {0.125,
                                  0.375,
                                  2.5,
                                  3.5,
                                  0.0625,
                                  1.0625,
                                  0.0005,
                                  0.9995,
                                  1e-320,
                                  -1e-320,
                                  0.0,
                                  -0.0,
                                  9007199254740991.0,
                                  9007199254740992.0,
                                  9007199254740994.0,
                                  4503599627370495.5,
                                  -0.0004999,
                                  123.4565,
                                  0.015,
                                  1.005};
    // Runs over a copy, because push_back may reallocate values and invalidate the loop's
    // iterators.
    for (const double v : std::vector<double>(values)) {
        values.push_back(std::nextafter(v, 0.0));
        values.push_back(std::nextafter(v, 1e300));
    }
    std::uint64_t r = 99;
    for (int i = 0; i < 4000; ++i) {
        r = r * 6364136223846793005ull + 1442695040888963407ull;
        // The shift leaves 53 bits, which a double holds exactly, and dividing by 2^53 gives a
        // mantissa from 0 up to but not including 1. Exponents run from -40 to 39.
        const double mantissa = static_cast<double>(r >> 11) / 9007199254740992.0;
        const int exponent = static_cast<int>((r >> 3) % 80) - 40;
        values.push_back((r & 1 ? -1 : 1) * std::ldexp(mantissa, exponent));
    }
    FixedText shared; // one buffer for all: nothing of an earlier number may show
    for (const double v : values) {
        for (int d = 0; d <= 4; ++d) {
            char buf[400];
            std::snprintf(buf, sizeof buf, "%.*f", d, v);
            std::string want = buf;
            // printf writes -0.004 as -0.00 at two decimals, whereas fixed shows no sign on a
            // zero, so the sign is taken off when only zeros and the point follow.
            if (want[0] == '-' && want.find_first_not_of("0.", 1) == std::string::npos) {
                want.erase(0, 1);
            }
            ASSERT_EQ(fixed(v, d, '.'), want) << std::hexfloat << v << " to " << d;
            std::replace(want.begin(), want.end(), '.', ',');
            ASSERT_EQ(fixed(v, d, ',', shared), want) << std::hexfloat << v << " to " << d;
        }
    }
}

TEST(Conversions, SaturateInsteadOfUndefined) {
    EXPECT_EQ(round_half_even_i64(2.5), 2);
    EXPECT_EQ(round_half_even_i64(3.5), 4);
    EXPECT_EQ(round_half_even_i64(-2.5), -2);
    // 1e300 is far above the 64-bit range, where a plain cast would be undefined; it stops at the
    // maximum instead, and NaN gives 0.
    EXPECT_EQ(round_half_even_i64(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(round_half_even_i64(std::nan("")), 0);
    EXPECT_EQ(to_f32(1e300), std::numeric_limits<float>::max());
    // These two keep the low bits instead of saturating: -5 becomes 65536 - 5 = 65531, and the bit
    // above the lower 32 is lost.
    EXPECT_EQ(low16(-5), 65531);
    EXPECT_EQ(low32(0x1'0000'0005), 5);
}

} // namespace
} // namespace fuelkart
