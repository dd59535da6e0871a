// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes of a fuelkart.ini whose keys after `settle` are all at their defaults: the
// opening comment, then the given lines (filters and settle), then those defaults.
#pragma once

#include <string>
#include <string_view>

namespace fuelkart::test {

inline std::string ini_bytes(std::string_view up_to_settle) {
    return "# Fuelkart: settings beside fuelkart.bcfg (key = value, UTF-8)\n" +
           std::string(up_to_settle) +
           "min_hits = 0\n"
           "few_hits = 0\n"
           "csv_format = semicolon\n"
           "apply_cap = 10\n"
           "apply_smooth = false\n"
           "max_records = 131072\n"
           "map_colour_range = 100\n";
}

} // namespace fuelkart::test
