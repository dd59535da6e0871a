// SPDX-License-Identifier: GPL-3.0-or-later
// The header-line tests of the file type detection. The two-controller loaders run
// them again on the recorded header line, so a file changed after it was detected is
// refused instead of read with columns that no longer fit it.
#pragma once

#include "core/language.h"
#include "core/line_reader.h"
#include "core/run_driver.h"
#include "core/text.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace fuelkart {

// Keyword tests look for the keyword anywhere in the capitalised field.
inline bool contains(const std::string& upper_field, std::string_view keyword) {
    return upper_field.find(keyword) != std::string::npos;
}

// The column a field of a gas-controller header line names, from the capitalised field.
enum class GasKeyword { none, rpm, gas, petrol, map };
GasKeyword gas_keyword(const std::string& upper_field);

// Positions from 0; -1 = not named on the line.
struct GasHeader {
    std::int32_t rpm_col = -1, gas_col = -1, petrol_col = -1;
    bool ok() const { return rpm_col >= 0 && gas_col >= 0 && petrol_col >= 0; }
};
GasHeader gas_header_test(std::string_view line, LineFields& f);

// The detection's test of a trim column, on the capitalised field.
bool trim_keyword(const std::string& upper_field);

struct EcuHeader {
    std::int32_t rpm_col = -1, trim_col = -1;
    char separator = ','; // of the split that stands
    bool ok() const { return rpm_col >= 0 && trim_col >= 0; }
};
// Leaves the line split in f as the test split it.
EcuHeader ecu_header_test(std::string_view line, LineFields& f);
// The same test for a line that fails it, by the names of the column-name table as
// well: a field the table names counts as that quantity, any other as the keywords
// take it; a tab separates too when neither a comma nor a semicolon gives 3 fields.
EcuHeader ecu_header_by_names(std::string_view line, LineFields& f);
// Which of the two took a line.
enum class EcuHeaderRule { keywords, names };
// The keyword test, and for a line it fails the test by names; the rule that passed.
EcuHeader ecu_header_either(std::string_view line, LineFields& f, EcuHeaderRule* rule = nullptr);

// Splits at commas, then semicolons, then tabs: the first that gives 3 fields or more
// (else the tab split stands); returns its separator.
char split_comma_semicolon_tab(std::string_view line, LineFields& f);

// Splits at commas, or at semicolons when commas give fewer than 3 fields; returns the
// separator of the split that stands.
char split_comma_then_semicolon(std::string_view line, LineFields& f);

// The header search of the trip-list readers: reads at most max_lines lines and stops at
// the first whose columns(line) is complete(). Returns those columns, or the incomplete
// columns of the last line tried (empty ones for an empty file). columns() splits the
// line into the reader's fields, so after a find they hold the header line.
template <typename Reader, typename Columns>
auto search_header(Reader& in, int max_lines, Columns columns) {
    decltype(columns(std::string_view{})) found{};
    std::string_view line;
    for (int n = 0; n < max_lines && in.next(line); ++n) {
        found = columns(line);
        if (found.complete()) {
            break;
        }
    }
    return found;
}

// Opens path and searches its first max_lines lines with find (as search_header does),
// without logging: nothing when the file cannot be opened.
template <typename Find>
auto find_trip_log_header(LineReader& in, const std::string& path, int max_lines, Find find)
    -> std::optional<decltype(find(std::string_view{}))> {
    if (!in.open(path)) {
        return std::nullopt;
    }
    return search_header(in, max_lines, find);
}

// The line that says why a trip-list reader does not read a file: it cannot be opened,
// or (not_found, then the path) it has no header.
std::string trip_log_refusal(bool opened, std::string_view not_found, const std::string& path,
                             Language lang = Language::ru);

// The line a trip-list reader logs before it reads the data: the path and the numbers of
// the columns it found. The path becomes the session's reading_log.
void log_loading(Session& s, const std::string& path, std::initializer_list<int> columns);

// The readers of a detected log: reads up to and including the header line that the
// detection recorded (index from 0) and copies it into header. False when the file
// has fewer lines now.
template <typename Reader>
bool read_to_header_line(Reader& in, std::int32_t index, std::string& header) {
    std::string_view line;
    std::int32_t read = 0;
    while (read <= index && in.next(line)) {
        ++read;
        header.assign(line); // the next read may refill the buffer the view points into
    }
    return read > index;
}

} // namespace fuelkart
