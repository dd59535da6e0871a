// SPDX-License-Identifier: GPL-3.0-or-later
// The settings of the outputs for other programs: the CSV format and how the correction
// is applied to the controller's current map. Kept in fuelkart.ini.
#pragma once

#include <string_view>

namespace fuelkart {

enum class CsvFormat {
    semicolon, // ';' between fields, decimal comma: what a Russian-locale spreadsheet reads
    comma,     // ',' between fields, decimal point
};
inline constexpr std::string_view csv_format_names[] = {"semicolon", "comma"};

inline constexpr double default_cap_percent = 10.0;

struct ApplySettings {
    double cap_percent = default_cap_percent; // a correction is held within ± this, 0 to 100
    bool smooth = false;
};

struct MapOutputSettings {
    CsvFormat csv_format = CsvFormat::semicolon;
    ApplySettings apply;
};

} // namespace fuelkart
