// SPDX-License-Identifier: GPL-3.0-or-later
// The result tables as text for other programs: the clipboard text of a block of
// cells (tab-separated, pastes cell for cell into a spreadsheet or a calibration
// program's grid) and CSV files.
#pragma once

#include "core/language.h"
#include "core/map_output_settings.h"
#include "core/outcome.h"
#include "core/result_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace fuelkart {

struct Session;

// A block of data cells in table coordinates: columns and rows from 1, inclusive.
struct CellBlock {
    int first_col = 1, first_row = 1, last_col = 0, last_row = 0;
    bool empty() const { return last_col < first_col || last_row < first_row; }
};
// Every data cell of the table.
CellBlock whole_table(const ResultTable& t);

enum class CopyLayout { with_headings, values_only };

// Tab-separated lines, CR LF after each, cells as the table shows them (its decimal
// separator), «-» for a cell without a value. With headings the first line is the
// corner text and the RPM points of the block's columns, and each line starts with
// the injection-time point of its row. Cells of the block that `selected` rejects are
// left empty, so a ragged selection keeps its shape.
std::string copy_text(const ResultTable& t, const CellBlock& block, CopyLayout layout,
                      const std::vector<bool>* selected = nullptr, Language lang = Language::ru);

// The whole table as CSV: the heading row and column, every decimal separator of a
// number written as the format's mark, «-» for a cell without a value, CR LF line
// ends, UTF-8, with a byte-order mark in the excel format only. Fields holding the
// separator or a quote are quoted.
std::string csv_text(const ResultTable& t, CsvFormat format, Language lang = Language::ru);

// Writes csv_text through the replacing write and logs «Таблица сохранена в файл CSV
// NAME» after success.
Outcome save_table_csv(Session& s, const ResultTable& t, CsvFormat format, const std::string& path);

// The log line after a PNG of the correction map was written, before its name.
inline constexpr Text png_saved_log = FK_TR("output", "Карта изменений сохранена в рисунок ");

// A table of the session that can be exported, named for the command line.
struct NamedTable {
    std::string_view name;    // "correction", ...
    std::string_view caption; // for the save dialog
    const ResultTable* table = nullptr;
};
// The exportable tables of a session, in the order the save dialog offers them.
std::vector<NamedTable> exportable_tables(const Session& s);

} // namespace fuelkart
