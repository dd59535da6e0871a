// SPDX-License-Identifier: GPL-3.0-or-later
// The settings of the outputs: the CSV format, how the correction is applied to the
// controller's current map, and the colour scale of the map. Kept in fuelkart.ini.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fuelkart {

enum class CsvFormat {
    semicolon, // ';' between fields, decimal comma: what a Russian-locale spreadsheet reads
    comma,     // ',' between fields, decimal point
    excel,     // as semicolon, with a UTF-8 byte-order mark: Excel on Windows reads it as UTF-8
};
// In the order of the enum, as the save dialog offers them.
inline constexpr CsvFormat csv_formats[] = {CsvFormat::semicolon, CsvFormat::comma,
                                            CsvFormat::excel};
inline constexpr std::string_view csv_format_names[] = {"semicolon", "comma", "excel"};

inline constexpr double default_cap_percent = 10.0;

struct ApplySettings {
    double cap_percent = default_cap_percent; // a correction is held within ± this, 0 to 100
    bool smooth = false;
};

// The correction in percent that the map paints in full blue or orange; what lies
// beyond is painted as this. 100 is the default scale; a tighter range
// shows corrections of a few percent. Offered: these, chosen under the map.
inline constexpr int default_colour_scale = 100;
inline constexpr int colour_scale_choices[] = {100, 50, 20, 10};

// The cells of one map file that the apply view keeps at the map's value, as "T@R"
// pairs split at ';'.
struct MapLocks {
    std::string map;    // the map file's path
    std::string points; // never empty
};

// The limit from the original map that the apply view holds one map file's new cells to.
struct MapLimit {
    std::string map;      // the map file's path
    std::string original; // the original map's path
    double percent = 0;   // 0 to 100
};

struct MapOutputSettings {
    CsvFormat csv_format = CsvFormat::semicolon;
    ApplySettings apply;
    std::vector<MapLocks> locks;             // at most one per map file
    std::vector<MapLimit> limits;            // at most one per map file
    int colour_scale = default_colour_scale; // 1 to 100, in percent
};

} // namespace fuelkart
