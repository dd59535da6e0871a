// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/map_locks.h"

#include "core/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace fuelkart {

namespace {

// Drops leading and trailing spaces by narrowing the view, so nothing is copied and the result
// points into the caller's text. Tabs stay.
std::string_view trimmed(std::string_view t) {
    while (!t.empty() && t.front() == ' ') {
        t.remove_prefix(1);
    }
    while (!t.empty() && t.back() == ' ') {
        t.remove_suffix(1);
    }
    return t;
}

// The map's index of a point; nullopt when the map has no such point.
std::optional<std::size_t> point_index(const std::vector<double>& points, double v) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The tolerance is 1e-5 up to a magnitude of 1 and relative above it: 0.000025 at 2.5,
        // 0.015 at 1500. The first point within it wins, and a NaN matches none.
        if (std::abs(points[i] - v) <= 1e-5 * std::max(1.0, std::abs(v))) {
            return i;
        }
    }
    return std::nullopt;
}

// The shortest text without an exponent that reads back as the same double.
std::string exact_text(double v) {
    // Without an exponent the longest finite doubles need somewhat over 300 characters, so 400
    // hold each of them and the conversion cannot run out of room.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

} // namespace

std::optional<std::vector<LockPoint>> parse_lock_points(std::string_view text) {
    std::vector<LockPoint> out;
    while (true) {
        // With no ';' left, end is npos and substr takes the whole rest. Blank pieces are skipped,
        // so "2.5@1500;" gives one lock.
        const std::size_t end = text.find(';');
        const std::string_view pair = trimmed(text.substr(0, end));
        if (!pair.empty()) {
            const std::size_t at = pair.find('@');
            if (at == std::string_view::npos) {
                return std::nullopt;
            }
            const std::optional<double> t = parse_typed_number(trimmed(pair.substr(0, at)));
            const std::optional<double> r = parse_typed_number(trimmed(pair.substr(at + 1)));
            if (!t || !r) {
                return std::nullopt;
            }
            out.push_back({*t, *r, std::string(pair)});
        }
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    if (out.empty()) {
        return std::nullopt;
    }
    return out;
}

std::string lock_cells(const std::vector<LockPoint>& locks, const CurrentMap& map,
                       std::vector<bool>& locked, std::size_t& bad, Language lang) {
    // Clears the marks of an earlier call. After a failed lookup the marks of the locks before
    // `bad` remain set.
    locked.assign(static_cast<std::size_t>(map.cols() * map.rows()), false);
    for (std::size_t i = 0; i < locks.size(); ++i) {
        const LockPoint& p = locks[i];
        const std::optional<std::size_t> row = point_index(map.inj_points, p.injection);
        const std::optional<std::size_t> col = point_index(map.rpm_points, p.rpm);
        if (!row || !col) {
            bad = i;
            // When both points are missing, the injection time is the one named.
            return row ? tr_in(lang, FK_TR("output", "точки оборотов ")) + point_text(p.rpm, '.')
                       : tr_in(lang, FK_TR("output", "точки времени впрыска ")) +
                             point_text(p.injection, '.');
        }
        // Row by row: with 16 columns, row 2 and column 3 give index 35. lock_points_text uses the
        // same order.
        locked[*row * static_cast<std::size_t>(map.cols()) + *col] = true;
    }
    return {};
}

std::string lock_points_text(const CurrentMap& map, const std::vector<bool>& locked) {
    std::string out;
    for (int r = 0; r < map.rows(); ++r) {
        for (int c = 0; c < map.cols(); ++c) {
            const std::size_t i = static_cast<std::size_t>(r * map.cols() + c);
            // A vector shorter than the map, even an empty one, counts as unlocked from its end
            // on.
            if (i < locked.size() && locked[i]) {
                out += (out.empty() ? "" : ";") +
                       exact_text(map.inj_points[static_cast<std::size_t>(r)]) + '@' +
                       exact_text(map.rpm_points[static_cast<std::size_t>(c)]);
            }
        }
    }
    return out;
}

} // namespace fuelkart
