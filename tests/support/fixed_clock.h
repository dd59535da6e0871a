// SPDX-License-Identifier: GPL-3.0-or-later
// A fixed moment for the dated titles of the export and the print.
#pragma once

#include <chrono>
#include <ctime>

namespace fuelkart::test {

// 02.01.2019 14:05 in local time, whatever the time zone of the test machine.
inline std::chrono::system_clock::time_point jan_2_2019_1405() {
    std::tm tm{};
    tm.tm_year = 2019 - 1900;
    tm.tm_mon = 0;
    tm.tm_mday = 2;
    tm.tm_hour = 14;
    tm.tm_min = 5;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

} // namespace fuelkart::test
