// SPDX-License-Identifier: GPL-3.0-or-later
// The three result tables: rectangles of text cells addressed (column, row) from 0.
// Column 0 and row 0 are headings; data cell (i + 1, j + 1) belongs to RPM point i and
// injection-time point j. "-" means no value was computed, "" that nothing was written.
#pragma once

#include "core/colour.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuelkart {

inline constexpr std::string_view menu_cell_text = "[Меню]";
inline constexpr std::string_view no_value = "-";

class ResultTable {
  public:
    ResultTable() { resize(2, 2); }

    int col_count() const { return cols_; }
    int row_count() const { return rows_; }
    const std::string& cell(int col, int row) const;
    void set_cell(int col, int row, std::string text);
    // set_cell with a copy of text into the cell's own storage, for callers that write
    // many cells from one buffer.
    void write_cell(int col, int row, std::string_view text);

    // Drops every cell and shrinks to the header row and column.
    void clear() {
        resize(1, 1);
        cells_[0].clear();
    }
    void set_col_count(int cols) { resize(cols, rows_); }
    void set_row_count(int rows) { resize(cols_, rows); }

    // Bumped on every change of shape, so a view knows to relay itself out.
    std::uint64_t shape_serial() const { return shape_serial_; }

  private:
    void resize(int cols, int rows);
    std::string* at(int col, int row); // null outside the table

    int cols_ = 0;
    int rows_ = 0;
    std::vector<std::string> cells_; // column-major: cells_[col * rows_ + row]
    std::uint64_t shape_serial_ = 0;
};

} // namespace fuelkart
