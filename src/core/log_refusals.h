// SPDX-License-Identifier: GPL-3.0-or-later
// Why a log was not read, for the user: what its first lines hold, what was expected
// and which method reads it. Only the refusals call these, so they read the file again.
#pragma once

#include "core/language.h"
#include "core/line_reader.h"

#include <string>
#include <vector>

namespace fuelkart {

// The first lines of a log as the readers see them (decoded to UTF-8).
struct LogFirstLines {
    bool opened = false;
    std::vector<std::string> lines;
};
LogFirstLines read_first_lines(const std::string& path, const ReadSettings& reading, int count = 9);

// The line logged after "Не найдено данных в файле …" of methods 0 to 3.
std::string gas_log_hint(const LogFirstLines& f, Language lang = Language::ru);

// The line logged after "Подходящих данных не найдено в файле …" of method 4.
std::string ecu_trim_log_hint(const std::string& path, const LogFirstLines& f,
                              Language lang = Language::ru);

// Why the file type detection took neither kind of log from these lines.
std::string unrecognised_log_hint(const LogFirstLines& f, Language lang = Language::ru);

// Why a file chosen for the trip list is not added, for the user ("это папка…"); empty
// for a file that may be a log. Looks at the first bytes only, so a large file of
// another kind costs nothing.
std::string added_file_refusal(const std::string& path, Language lang = Language::ru);

// The start of a line as the refusals quote it: at most 60 characters, cut between
// characters, with "…" when cut.
std::string quoted_start(std::string_view line);

} // namespace fuelkart
