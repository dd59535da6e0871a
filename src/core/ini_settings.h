// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file "fuelkart.ini" beside fuelkart.bcfg: every setting the binary file
// has no field for. Text, UTF-8, one "key = value" a line; lines starting with '#' or
// ';' are comments. Unknown keys are ignored, so files of other versions still load; a
// bad value is logged and its key keeps its default.
#pragma once

#include "core/outcome.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace fuelkart {

struct Session;
struct LineFilterSet;

inline constexpr std::string_view ini_file_name = "fuelkart.ini";
// A few hundred bytes in practice; refusing larger files keeps a stray file from being
// read whole.
inline constexpr std::size_t max_ini_file_bytes = 1u << 20;

// One key: how it is reset, read and written. Adding a setting is one entry in the
// table of ini_settings.cpp, usually through one of the helpers below.
struct IniKey {
    std::string name;
    std::string default_text; // as the log names the default after a bad value
    bool repeated = false;    // a list: one line per item, in order
    std::function<void(Session&)> reset;
    // One value into the session (appended for a list); false when the text is bad.
    std::function<bool(Session&, std::string_view)> apply;
    std::function<std::vector<std::string>(const Session&)> values;
};

// The session member a key is bound to, e.g. [](Session& s) -> auto& { return s.x; }.
template <class T> using SessionField = T& (*)(Session&);

// A whole number from `lowest` (at least 0) to `highest`.
IniKey count_key(std::string name, std::int32_t default_value, SessionField<std::int32_t> field,
                 std::int32_t lowest = 0,
                 std::int32_t highest = std::numeric_limits<std::int32_t>::max());
// A decimal number (comma or point), written with a point.
IniKey decimal_key(std::string name, double default_value, SessionField<double> field);
// "true"/"false" (also 1/0, yes/no, on/off when read).
IniKey flag_key(std::string name, bool default_value, SessionField<bool> field);
// Any text without a line end, surrounding blanks removed.
IniKey text_key(std::string name, std::string default_value, SessionField<std::string> field);

const std::vector<IniKey>& ini_keys();

// fuelkart.ini in the folder of the given fuelkart.bcfg path.
std::string ini_path_beside(const std::string& bcfg_path);

// Every key to its default, then the file's lines in order; bad lines are logged.
void decode_ini(Session& s, std::string_view text);
// The file's lines for the session, the keys in table order and then the other keys as
// read, as far as they fit into max_ini_file_bytes, so that load_ini can read back what
// was written: the lines from the first that would go past it are left out.
struct IniText {
    std::string text;
    std::size_t left_out = 0;
    std::size_t all_bytes = 0; // what every line would take
};
IniText encode_ini_within_limit(const Session& s);
std::string encode_ini(const Session& s); // the text of encode_ini_within_limit
// Whether the file has room for these filters in place of the session's: false when
// with them it would go past max_ini_file_bytes, and further than it goes now.
bool ini_room_for_filters(Session& s, const LineFilterSet& filters);

enum class IniLoad { missing, loaded, unreadable };
// Reads and applies the file. A missing file leaves every key at its default without a
// word; an unreadable one does the same and says so in the log.
IniLoad load_ini(Session& s, const std::string& path = std::string(ini_file_name));
// Written whole beside the old file and then put in its place, so a failed write
// leaves the old file intact. Lines left out to keep within the read limit are written
// off as a failure that says so, after the file is written.
Outcome save_ini(const Session& s, const std::string& path = std::string(ini_file_name));

} // namespace fuelkart
