// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/result_table.h"

#include "core/text.h"

#include <algorithm>

namespace fuelkart {

namespace {
// Keeps a table's cells in two parallel vectors, one of text and one of numbers, and turns a
// column and row into a single position valid in both. Cell reads and writes share one lookup,
// which answers with the vector's size when the cell has no storage; a read then returns a shared
// blank and a write does nothing. A new table stores its headings only, and the first write to a
// data cell lays the storage out again with room for them.
const std::string empty_text;
const CellNumber outside;

CellNumber number_of_text(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    if (text == no_value) {
        return {0, CellState::no_samples};
    }
    return {parse_float(text), CellState::value};
}
} // namespace

std::size_t ResultTable::kept(int cols, int rows, bool data) {
    if (cols <= 0 || rows <= 0) {
        return 0;
    }
    const auto c = static_cast<std::size_t>(cols), r = static_cast<std::size_t>(rows);
    // With 4 columns and 3 rows this gives 12 cells with data, or 4 + 3 - 1 = 6 headings, the
    // corner counted once.
    return data ? c * r : c + r - 1;
}

std::size_t ResultTable::slot(int cols, int rows, bool data, int col, int row) {
    const auto c = static_cast<std::size_t>(col), r = static_cast<std::size_t>(row);
    if (data) {
        return c * static_cast<std::size_t>(rows) + r;
    }
    // For 4 columns without data cells, (3, 0) lies at 3 and (0, 1) at 4 + 1 - 1 = 4, right after
    // the header row.
    return row == 0 ? c : static_cast<std::size_t>(cols) + r - 1;
}

std::size_t ResultTable::index(int col, int row) const {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_ || (!data_ && col > 0 && row > 0)) {
        return cells_.size();
    }
    return slot(cols_, rows_, data_, col, row);
}

void ResultTable::make_data_cells() {
    if (!data_) {
        resize_cells(cols_, rows_, true);
    }
}

std::size_t ResultTable::writable(int col, int row) {
    // The bounds are tested before room is made, so a write to a heading or outside the table does
    // not expand the storage.
    if (col > 0 && row > 0 && col < cols_ && row < rows_) {
        make_data_cells();
    }
    return index(col, row);
}

const std::string& ResultTable::cell(int col, int row) const {
    const std::size_t i = index(col, row);
    return i < cells_.size() ? cells_[i] : empty_text;
}

const CellNumber& ResultTable::number(int col, int row) const {
    const std::size_t i = index(col, row);
    return i < numbers_.size() ? numbers_[i] : outside;
}

void ResultTable::set_value(int col, int row, double v, int decimals, char separator) {
    const std::size_t i = writable(col, row);
    if (i < cells_.size()) {
        FixedText buf;
        const std::string_view text = fixed(v, decimals, separator, buf);
        cells_[i].assign(text);
        // Parsed back from the text instead of copied from v, so later arithmetic agrees with the
        // display: 12.346 at two decimals is kept as 12.35.
        numbers_[i] = {parse_float(text), CellState::value};
    }
}

void ResultTable::set_missing(int col, int row, CellState why) {
    const std::size_t i = writable(col, row);
    if (i < cells_.size()) {
        cells_[i].assign(why == CellState::not_computed ? std::string_view{} : no_value);
        // A cell without a value must not carry the value state, so that argument is stored as no
        // samples.
        numbers_[i] = {0, why == CellState::value ? CellState::no_samples : why};
    }
}

void ResultTable::set_cell(int col, int row, std::string text) {
    const std::size_t i = writable(col, row);
    if (i < cells_.size()) {
        // The text has to be read before the next statement moves it away.
        numbers_[i] = number_of_text(text);
        cells_[i] = std::move(text);
    }
}

void ResultTable::write_cell(int col, int row, std::string_view text) {
    const std::size_t i = writable(col, row);
    if (i < cells_.size()) {
        numbers_[i] = number_of_text(text);
        cells_[i].assign(text);
    }
}

void ResultTable::clear() {
    cells_.assign(1, std::string());
    numbers_.assign(1, CellNumber{});
    data_ = false;
    if (cols_ != 1 || rows_ != 1) {
        cols_ = rows_ = 1;
        ++shape_serial_;
    }
}

void ResultTable::resize(int cols, int rows) {
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    if (cols == cols_ && rows == rows_) {
        return;
    }
    resize_cells(cols, rows, data_);
    // Making room for data cells bypasses this function, because the column and row counts stay
    // the same and a view need not relay itself out.
    ++shape_serial_;
}

void ResultTable::resize_cells(int cols, int rows, bool data) {
    const std::size_t size = kept(cols, rows, data);
    decltype(cells_) next(size);
    decltype(numbers_) next_numbers(size);
    const int keep_cols = std::min(cols, cols_);
    const int keep_rows = std::min(rows, rows_);
    // index() reads the old layout from the members while slot() is given the new one, so cols_,
    // rows_ and data_ may change only after the last move. Data cells without room before are
    // skipped and stay not computed.
    const auto move = [&](int c, int r) {
        const std::size_t from = index(c, r);
        if (from < cells_.size()) {
            const std::size_t to = slot(cols, rows, data, c, r);
            next[to] = std::move(cells_[from]);
            next_numbers[to] = numbers_[from];
        }
    };
    for (int c = 0; c < keep_cols && keep_rows > 0; ++c) {
        move(c, 0);
        for (int r = 1; r < keep_rows && (data || c == 0); ++r) {
            move(c, r);
        }
    }
    cells_ = std::move(next);
    numbers_ = std::move(next_numbers);
    cols_ = cols;
    rows_ = rows;
    data_ = data;
}

} // namespace fuelkart
