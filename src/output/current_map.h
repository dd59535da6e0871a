// SPDX-License-Identifier: GPL-3.0-or-later
// The controller's current gas map as the user brings it in (a TSV or CSV file, or
// text pasted from a spreadsheet): first row the RPM points, first column the
// injection-time points, numbers in the cells. The parse keeps every byte of the
// layout so the new map can be written back in the same shape.
#pragma once

#include "core/language.h"
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuelkart {

struct MapField {
    std::string raw; // as written, quotes and spaces included
    // The number in it, when there is one.
    std::optional<double> value;
    int decimals = 0;         // digits after the decimal mark
    char mark = 0;            // the decimal mark written, 0 for a whole number
    bool plus = false;        // written with an explicit '+'
    std::size_t num_pos = 0;  // where the number stands in `raw`
    std::size_t num_size = 0; // and how many bytes it takes
};

struct MapLine {
    std::vector<MapField> fields;
    std::string end; // "\r\n", "\n", "\r" or "" for the last line
    int number = 0;  // from 1
    bool blank = false;
};

struct CurrentMap {
    char separator = '\t';
    std::string bom; // a UTF-8 byte-order mark before the first line, kept
    std::vector<MapLine> lines;
    std::vector<std::size_t> table_lines; // indexes into `lines`: the heading row, then the rows
    std::vector<double> rpm_points;       // the heading row after the corner
    std::vector<double> inj_points;       // the first field of each row

    int cols() const { return static_cast<int>(rpm_points.size()); }
    int rows() const { return static_cast<int>(inj_points.size()); }
    // Data cell (col, row) from 0; null for a cell without a number ("-" or empty).
    const MapField& cell(int col, int row) const;
};

struct MapParseResult {
    CurrentMap map;
    std::string error; // empty on success; else "строка L, столбец C: ..."
    int line = 0, column = 0;
};

// Detects the separator from the heading row (a tab, else ';', else ','), and takes
// ',' or '.' as the decimal mark in each number (only '.' with ',' between fields).
// Blank lines are kept and skipped; a field of only «-» or nothing has no value.
MapParseResult parse_current_map(std::string_view text, Language lang = Language::ru);

// The number current_map_text writes for `v` in the place of f's: with f's decimals,
// decimal mark and sign style.
std::string map_number_text(const MapField& f, double v);

// The map's text with the given data cells replaced: `values` holds cols() x rows()
// entries, row by row; an entry without a value keeps the field as written. A new
// number is written with the field's decimals, decimal mark and sign style.
std::string current_map_text(const CurrentMap& map,
                             const std::vector<std::optional<double>>& values);

// How a message about differing points names the two sides.
struct PointSides {
    std::string head; // after «Точки оборотов », e.g. «карты не совпадают с расчётом»
    std::string in_map;   // «в карте»: the map checked
    std::string in_other; // «в расчёте»: the points it must have
};

// The first point where the map's points and the given ones differ, with its column or
// line in the map's file, as a message; "" when they are the same in the same order.
// Points within 32-bit float precision of each other are the same.
std::string points_difference(const CurrentMap& map, const std::vector<double>& rpm,
                              const std::vector<double>& inj, const PointSides& sides,
                              Language lang = Language::ru);

// A point as a message or a heading names it: up to three decimals, none when whole.
std::string point_text(double v, char separator = ',');

// The map's points are the same as the other's: "" or the first difference.
inline std::string map_points_difference(const CurrentMap& map, const CurrentMap& other,
                                         const PointSides& sides) {
    return points_difference(map, other.rpm_points, other.inj_points, sides);
}

// A gas map is a few kilobytes; a larger file is not one.
inline constexpr std::size_t max_map_bytes = 16u << 20;

// Reads and parses a map file: "" and the map in `out`, or the error naming the file,
// with the line and column where the reader stopped.
std::string read_map_file(const std::string& path, CurrentMap& out, Language lang = Language::ru);

} // namespace fuelkart
