// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/result_table.h"

#include "core/text.h"

#include <algorithm>

namespace fuelkart {

namespace {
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

std::size_t ResultTable::index(int col, int row) const {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) {
        return cells_.size();
    }
    return static_cast<std::size_t>(col) * static_cast<std::size_t>(rows_) +
           static_cast<std::size_t>(row);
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
    const std::size_t i = index(col, row);
    if (i < cells_.size()) {
        FixedText buf;
        const std::string_view text = fixed(v, decimals, separator, buf);
        cells_[i].assign(text);
        numbers_[i] = {parse_float(text), CellState::value};
    }
}

void ResultTable::set_missing(int col, int row, CellState why) {
    const std::size_t i = index(col, row);
    if (i < cells_.size()) {
        cells_[i].assign(why == CellState::not_computed ? std::string_view{} : no_value);
        numbers_[i] = {0, why == CellState::value ? CellState::no_samples : why};
    }
}

void ResultTable::set_cell(int col, int row, std::string text) {
    const std::size_t i = index(col, row);
    if (i < cells_.size()) {
        numbers_[i] = number_of_text(text);
        cells_[i] = std::move(text);
    }
}

void ResultTable::write_cell(int col, int row, std::string_view text) {
    const std::size_t i = index(col, row);
    if (i < cells_.size()) {
        numbers_[i] = number_of_text(text);
        cells_[i].assign(text);
    }
}

void ResultTable::resize(int cols, int rows) {
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    if (cols == cols_ && rows == rows_) {
        return;
    }
    const std::size_t size = static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
    std::vector<std::string> next(size);
    std::vector<CellNumber> next_numbers(size);
    const int keep_cols = std::min(cols, cols_);
    const int keep_rows = std::min(rows, rows_);
    for (int c = 0; c < keep_cols; ++c) {
        for (int r = 0; r < keep_rows; ++r) {
            const std::size_t to = static_cast<std::size_t>(c) * static_cast<std::size_t>(rows) +
                                   static_cast<std::size_t>(r);
            const std::size_t from = index(c, r);
            next[to] = std::move(cells_[from]);
            next_numbers[to] = numbers_[from];
        }
    }
    cells_ = std::move(next);
    numbers_ = std::move(next_numbers);
    cols_ = cols;
    rows_ = rows;
    ++shape_serial_;
}

} // namespace fuelkart
