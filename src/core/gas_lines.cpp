// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/gas_lines.h"

#include "core/bulk_memory.h"
#include "core/line_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define FUELKART_GAS_WINDOW 1
#endif

namespace fuelkart {

std::optional<GasSample> gas_sample(const LineFields& f, const GasColumns& cols) {
    if (f.count() < cols.last()) {
        return std::nullopt;
    }
    const float petrol_inj = to_f32(parse_float(f[cols.petrol_col]));
    if (petrol_inj == 0) {
        return std::nullopt;
    }
    return GasSample{petrol_inj, to_f32(parse_float(f[cols.gas_col])),
                     to_f32(parse_float(f[cols.map_col])), low16(parse_int(f[cols.rpm_col]))};
}

GasLineFate gas_line_fate(std::string_view line, const LineFields& f, const GasColumns& cols) {
    if (line.empty()) {
        return GasLineFate::empty;
    }
    return f.count() < cols.last() ? GasLineFate::missing_values : GasLineFate::fuel_cut_off;
}

GasLineFate read_gas_line(std::string_view line, const GasColumns& cols, GasSample& out) {
    // The fields up to the last column, as split_line would give them.
    const int last = cols.last();
    std::string_view rpm, gas, petrol, map;
    int count = 0;
    if (!line.empty()) {
        const char* p = line.data();
        const char* const end = p + line.size();
        for (int i = 0;; ++i) {
            const char* const field = p;
            while (p < end && *p != '\t') {
                ++p;
            }
            const std::string_view v(field, static_cast<std::size_t>(p - field));
            if (i == cols.rpm_col) {
                rpm = v;
            } else if (i == cols.gas_col) {
                gas = v;
            } else if (i == cols.petrol_col) {
                petrol = v;
            } else if (i == cols.map_col) {
                map = v;
            }
            count = i + 1;
            if (p == end || i == last) {
                break;
            }
            ++p;
        }
    }
    if (count < last) {
        return line.empty() ? GasLineFate::empty : GasLineFate::missing_values;
    }
    const float petrol_inj = to_f32(parse_float(petrol));
    if (petrol_inj == 0) {
        return GasLineFate::fuel_cut_off;
    }
    out = GasSample{petrol_inj, to_f32(parse_float(gas)), to_f32(parse_float(map)),
                    low16(parse_int(rpm))};
    return GasLineFate::sample;
}

namespace {

// A line into out: its sample, or its count of why it gave none.
void add_gas_line(std::string_view line, const GasColumns& cols, GasSamples& out) {
    GasSample g;
    ++out.lines.lines;
    switch (read_gas_line(line, cols, g)) {
    case GasLineFate::sample:
        out.add(g);
        break;
    case GasLineFate::empty:
        ++out.lines.empty;
        break;
    case GasLineFate::missing_values:
        ++out.lines.missing_values;
        break;
    case GasLineFate::fuel_cut_off:
        ++out.lines.fuel_cut_off;
        break;
    }
}

} // namespace

std::optional<GasSample> read_gas_line(std::string_view line, const GasColumns& cols) {
    GasSample g;
    if (read_gas_line(line, cols, g) == GasLineFate::sample) {
        return g;
    }
    return std::nullopt;
}

void GasSamples::grow() {
    const std::size_t n =
        std::max<std::size_t>(1024, 2 * std::max(petrol.rpm.size(), gas.rpm.size()));
    for (auto* v : {&petrol.petrol_inj, &petrol.map}) {
        v->grow(n, petrol.count);
    }
    for (auto* v : {&gas.gas_inj, &gas.petrol_inj, &gas.map}) {
        v->grow(n, gas.count);
    }
    petrol.rpm.grow(n, petrol.count);
    gas.rpm.grow(n, gas.count);
}

// Each column from a cache line of its own.
std::size_t GasSamples::bytes_for(std::size_t n) {
    return 5 * cache_lines(n * sizeof(float)) + 2 * cache_lines(n * sizeof(std::uint16_t));
}

void GasSamples::use(std::byte* room, std::size_t n) {
    const auto place = [&](auto& column) {
        using T = std::remove_reference_t<decltype(column[0])>;
        column.use(reinterpret_cast<T*>(room), n);
        room += cache_lines(n * sizeof(T));
    };
    place(petrol.petrol_inj);
    place(petrol.map);
    place(petrol.rpm);
    place(gas.gas_inj);
    place(gas.petrol_inj);
    place(gas.map);
    place(gas.rpm);
    clear();
}

bool same_samples(const GasSamples& a, const GasSamples& b) {
    const auto same = [](const auto& x, const auto& y, std::size_t n) {
        return n == 0 || std::memcmp(x.data(), y.data(), n * sizeof *x.data()) == 0;
    };
    const std::size_t p = a.petrol.count, g = a.gas.count;
    return p == b.petrol.count && g == b.gas.count &&
           same(a.petrol.petrol_inj, b.petrol.petrol_inj, p) &&
           same(a.petrol.map, b.petrol.map, p) && same(a.petrol.rpm, b.petrol.rpm, p) &&
           same(a.gas.gas_inj, b.gas.gas_inj, g) && same(a.gas.petrol_inj, b.gas.petrol_inj, g) &&
           same(a.gas.map, b.gas.map, g) && same(a.gas.rpm, b.gas.rpm, g);
}

#ifdef FUELKART_GAS_WINDOW
namespace {

// Where the bytes of a 64-byte window of a block stand, a bit per byte (bit i: byte i).
struct Window {
    std::uint64_t tab = 0, line_end = 0, digit = 0, sep = 0, minus = 0;
};

Window window_at(const char* p) {
    Window w;
    const auto bits = [](__m128i m) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m)));
    };
    for (int i = 0; i < 4; ++i) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        const auto eq = [&x](char c) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); };
        const int at = 16 * i;
        w.tab |= bits(eq('\t')) << at;
        w.line_end |= bits(_mm_or_si128(eq('\n'), eq('\r'))) << at;
        // Signed bytes: those from 0x80 on are below '0'.
        w.digit |= bits(_mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('0' - 1)),
                                      _mm_cmplt_epi8(x, _mm_set1_epi8('9' + 1))))
                   << at;
        w.sep |= bits(_mm_or_si128(eq(','), eq('.'))) << at;
        w.minus |= bits(eq('-')) << at;
    }
    return w;
}

// The value of the n (at most 8) decimal digits at p; reads 8 bytes from p.
std::uint64_t digits8(const char* p, int n) {
    if (n == 0) {
        return 0;
    }
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    // The n digits to the top bytes, '0's below them: eight digits, the first lowest.
    const int shift = 8 * (8 - n);
    v = shift == 0 ? v : (v << shift) | (0x3030303030303030u >> (64 - shift));
    v -= 0x3030303030303030u;
    v = v * 10 + (v >> 8);
    v = (((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
         (((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
        32;
    return v;
}

std::uint64_t bits_between(int a, int b) { // bits a to b - 1, b at most 64
    const std::uint64_t below_b = b >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << b) - 1;
    return below_b & ~((std::uint64_t{1} << a) - 1);
}

// parse_float of the field [a, b) of the window at p, for digits with at most one comma
// or point, at most 8 digits on either side; else parse_float itself.
inline double window_float(const char* p, const Window& w, int a, int b) {
    const std::uint64_t field = bits_between(a, b);
    const std::uint64_t sep = w.sep & field;
    if (b - a > 17 || ((w.digit | sep) & field) != field || (sep & (sep - 1)) != 0) {
        return parse_float(std::string_view(p + a, static_cast<std::size_t>(b - a)));
    }
    if (sep == 0) {
        if (b - a > 8) {
            return parse_float(std::string_view(p + a, static_cast<std::size_t>(b - a)));
        }
        return static_cast<double>(digits8(p + a, b - a));
    }
    const int at = std::countr_zero(sep);
    const int whole = at - a, frac = b - at - 1;
    if (whole > 8 || frac > 8) {
        return parse_float(std::string_view(p + a, static_cast<std::size_t>(b - a)));
    }
    return plain_fraction_number(p + a, static_cast<std::size_t>(whole), digits8(p + at + 1, frac),
                                 static_cast<std::size_t>(frac));
}

std::int64_t window_int(const char* p, const Window& w, int a, int b) {
    const std::uint64_t field = bits_between(a, b);
    if (b - a > 8 || (w.digit & field) != field) {
        return parse_int(std::string_view(p + a, static_cast<std::size_t>(b - a)));
    }
    return static_cast<std::int64_t>(digits8(p + a, b - a));
}

} // namespace
#endif

void read_gas_lines(const char* p, const char* end, const GasColumns& cols, std::size_t max_line,
                    GasSamples& out) {
#ifdef FUELKART_GAS_WINDOW
    // A line whose fields up to the last column lie in the 64 bytes from its start is
    // read from the window's bit masks; the 8 bytes after the window must be there too
    // (the digit reads go past it).
    const int last = cols.last();
    // Where each field up to the last column goes: 0 to 3 the four values, 4 nowhere.
    std::array<std::uint8_t, 256> slot;
    slot.fill(4);
    slot[cols.petrol_col] = 0;
    slot[cols.gas_col] = 1;
    slot[cols.map_col] = 2;
    slot[cols.rpm_col] = 3;
    while (max_line >= 64 && end - p >= 72) {
        const Window w = window_at(p);
        const int len = w.line_end != 0 ? std::countr_zero(w.line_end) : 64;
        std::uint64_t tabs = w.tab & bits_between(0, len);
        int from[5] = {0, 0, 0, 0, 0}, to[5] = {0, 0, 0, 0, 0}; // empty unless the line has them
        int count = 0, a = 0;
        bool in_window = true;
        if (len > 0) {
            for (int i = 0; i <= last; ++i) {
                int b = len;
                if (tabs != 0) {
                    b = std::countr_zero(tabs);
                    tabs &= tabs - 1;
                } else if (len == 64) {
                    in_window = false; // the field goes on past the window
                    break;
                }
                const std::uint8_t k = slot[static_cast<std::size_t>(i)];
                from[k] = a;
                to[k] = b;
                count = i + 1;
                if (b == len) {
                    break;
                }
                a = b + 1;
            }
        }
        if (!in_window) {
            add_gas_line(next_line(p, end, max_line), cols, out);
            continue;
        }
        ++out.lines.lines;
        if (count >= last) {
            const float petrol_inj = to_f32(window_float(p, w, from[0], to[0]));
            if (petrol_inj != 0) {
                out.add(GasSample{petrol_inj, to_f32(window_float(p, w, from[1], to[1])),
                                  to_f32(window_float(p, w, from[2], to[2])),
                                  low16(window_int(p, w, from[3], to[3]))});
            } else {
                ++out.lines.fuel_cut_off;
            }
        } else {
            ++(len == 0 ? out.lines.empty : out.lines.missing_values);
        }
        if (len == 64) {
            next_line(p, end, max_line);
        } else {
            const char* const stop = p + len;
            p = stop + 1;
            if (*stop == '\r' && p < end && *p == '\n') {
                ++p;
            }
        }
    }
#endif
    while (p < end) {
        add_gas_line(next_line(p, end, max_line), cols, out);
    }
}

} // namespace fuelkart
