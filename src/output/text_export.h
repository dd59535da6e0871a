// SPDX-License-Identifier: GPL-3.0-or-later
// The text export of the correction map: a title line, then one tab-separated line per
// row of the correction map, CR LF after every line, UTF-8 without a byte-order mark.
#pragma once

#include "core/language.h"
#include "core/outcome.h"

#include <chrono>
#include <string>

namespace fuelkart {

struct Session;
class ResultTable;

inline constexpr Text export_corner_text = FK_TR("output", "Впр\\Об");

// The file's bytes for a table at a local time.
std::string export_text_bytes(const ResultTable& correction,
                              std::chrono::system_clock::time_point now, char time_separator = ':',
                              Language lang = Language::ru);

// Writes the correction map at s.clock() to `name` with write_file_replacing, so a failed write
// leaves an existing file as it was. Logs "Данные сохранены в текстовый файл " + name
// after success; logs nothing on failure.
Outcome export_text_file(Session& s, const std::string& name);

// The text export once the save dialog has given a name: asks before replacing an
// existing file ("Файл существует. Переписать?"), then exports; cancelled
// when the answer is no.
Outcome export_text_confirming_replace(Session& s, const std::string& name);

} // namespace fuelkart
