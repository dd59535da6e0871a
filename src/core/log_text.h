// SPDX-License-Identifier: GPL-3.0-or-later
// The text the log readers see of a file: UTF-8, one sample per line. Logs in other
// encodings, and logs in the long format of one reading per row, are turned into that
// text when the file is opened; a plain UTF-8 or ASCII log is read as it stands.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fuelkart {

enum class TextEncoding { utf8, utf8_bom, utf16le, utf16be, windows1251, latin1 };

// Decides by the first bytes of a file (`head`; `whole`: they are all of it). A byte
// order mark decides first; then text that is valid UTF-8 is UTF-8 (a character cut
// at the end of a head that is not the whole file counts as valid); then text whose
// high bytes are mostly in runs of letters of the Windows-1251 Cyrillic range is
// Windows-1251; anything else is Latin-1.
TextEncoding detect_encoding(std::string_view head, bool whole);

// The byte order mark of an encoding, skipped before the text.
std::size_t bom_size(TextEncoding e);

// The bytes of a file in encoding e as UTF-8, without the byte order mark. An odd last
// byte of UTF-16 and unpaired surrogates read as U+FFFD.
std::string to_utf8(std::string_view bytes, TextEncoding e);

// The field separator of the long format's header line, or 0 when the line is no such
// header: the fields SECONDS, PID and VALUE (UNITS may follow), quoted or not, any
// case, separated by ';', ',' or a tab.
char long_format_separator(std::string_view line);

// A long-format log (UTF-8, its header line first) as one record per line: the header
// "SECONDS" and the names of the quantities in the order they first occur, separated
// by ';'. Readings with the same time text in a row window one point in time. A record
// is written at each point in time that holds a reading of the engine speed (a
// quantity whose name the column-name table takes for it), with the latest value of
// every other quantity read so far (empty before its first reading); when no quantity
// is the engine speed, at every point in time. Values are written as they stand,
// without their quotes.
std::string widen_long_format(std::string_view text, char separator);

// The first line of text, without its line end.
std::string_view first_line(std::string_view text);

// How a log file is read, decided by its first bytes (`whole`: they are all of it): as
// it stands past its byte order mark, or whole, as the text log_text makes of it.
inline constexpr std::size_t log_head_bytes = 16384; // what log_reading is given of a file
struct LogReading {
    bool as_it_stands = true;
    std::size_t skip = 0; // bytes of the byte order mark, when read as it stands
};
LogReading log_reading(std::string_view head, bool whole);

// The text of a log read whole: decoded to UTF-8 and, in the long format, widened.
std::string log_text(std::string bytes);

} // namespace fuelkart
