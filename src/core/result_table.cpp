// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/result_table.h"

#include <algorithm>

namespace fuelkart {

namespace {
// Stores a table of text cells in one flat vector, column after column, and keeps the cells that
// fit when the shape changes. Reads outside the table give this shared empty string, which
// outlives any table because cell() returns a reference; writes outside it go through at(), get a
// null pointer and do nothing.
const std::string empty_text;
}

const std::string& ResultTable::cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) {
        return empty_text;
    }
    return cells_[static_cast<std::size_t>(col) * static_cast<std::size_t>(rows_) +
                  static_cast<std::size_t>(row)];
}

std::string* ResultTable::at(int col, int row) {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) {
        return nullptr;
    }
    return &cells_[static_cast<std::size_t>(col) * static_cast<std::size_t>(rows_) +
                   static_cast<std::size_t>(row)];
}

void ResultTable::set_cell(int col, int row, std::string text) {
    if (std::string* cell = at(col, row)) {
        *cell = std::move(text);
    }
}

void ResultTable::write_cell(int col, int row, std::string_view text) {
    if (std::string* cell = at(col, row)) {
        cell->assign(text);
    }
}

void ResultTable::resize(int cols, int rows) {
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    // An unchanged shape leaves the cells and shape_serial_ alone, so a view sees no change.
    if (cols == cols_ && rows == rows_) {
        return;
    }
    // The row count is the stride of the index, so cells need new places: growing 2 rows to 3
    // moves cell (1, 0) from index 2 to 3.
    std::vector<std::string> next(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
    const int keep_cols = std::min(cols, cols_);
    const int keep_rows = std::min(rows, rows_);
    for (int c = 0; c < keep_cols; ++c) {
        for (int r = 0; r < keep_rows; ++r) {
            next[static_cast<std::size_t>(c) * static_cast<std::size_t>(rows) +
                 static_cast<std::size_t>(r)] =
                std::move(cells_[static_cast<std::size_t>(c) * static_cast<std::size_t>(rows_) +
                                 static_cast<std::size_t>(r)]);
        }
    }
    // The members change only after the loop, which still needs the old rows_ to find its source
    // cells.
    cells_ = std::move(next);
    cols_ = cols;
    rows_ = rows;
    ++shape_serial_;
}

} // namespace fuelkart
