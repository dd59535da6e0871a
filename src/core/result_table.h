// SPDX-License-Identifier: GPL-3.0-or-later
// The result tables: rectangles of cells addressed (column, row) from 0. Column 0 and
// row 0 are headings; data cell (i + 1, j + 1) belongs to RPM point i and injection-time
// point j. Each cell holds a number with its state, and the text it is shown as: "-"
// where a method found no value, "" where nothing was computed.
#pragma once

#include "core/colour.h"
#include "core/language.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuelkart {

// The correction map's corner cell; the window shows it in its language.
inline constexpr Text menu_cell = FK_TR("core", "[Меню]");
inline constexpr std::string_view menu_cell_text = menu_cell.source;
inline constexpr std::string_view no_value = "-";

enum class CellState : std::uint8_t {
    not_computed,  // shown as ""
    value,         // shown as the number
    no_samples,    // shown as "-"
    below_minimum, // fewer samples than the minimum count; shown as "-"
};

struct CellNumber {
    // The number as its text reads: a value rounded to the decimals it is shown with.
    double value = 0;
    CellState state = CellState::not_computed;

    std::optional<double> number() const {
        return state == CellState::value ? std::optional<double>(value) : std::nullopt;
    }
};

// The state of a cell without a value whose pass counted `count` samples: below the
// minimum where some but fewer than `least` were counted, else without samples (also
// where enough samples gave no usable value).
inline CellState missing_state(std::uint64_t count, std::uint64_t least) {
    return count != 0 && count < least ? CellState::below_minimum : CellState::no_samples;
}

class ResultTable {
  public:
    ResultTable() { resize(2, 2); }

    int col_count() const { return cols_; }
    int row_count() const { return rows_; }
    // The cell's text as every output shows it.
    const std::string& cell(int col, int row) const;
    // The cell's number and state; a cell outside the table is not computed.
    const CellNumber& number(int col, int row) const;
    std::optional<double> value(int col, int row) const { return number(col, row).number(); }

    // The data cells take room only once one of them is written: a table that a run
    // leaves empty costs its headings only. Until then they read as not computed. Threads
    // that write distinct cells side by side need the room made first.
    void make_data_cells();

    // A computed value, shown in fixed notation with `decimals` decimals; the cell's
    // number is the value as that text reads.
    void set_value(int col, int row, double v, int decimals, char separator);
    // A cell without a value: "-", or "" when not computed.
    void set_missing(int col, int row, CellState why);
    // A heading, or a cell as a saved map holds it: the number is what the text reads
    // ("" not computed, "-" without samples).
    void set_cell(int col, int row, std::string text);
    // set_cell with a copy of text into the cell's own storage, for callers that write
    // many cells from one buffer.
    void write_cell(int col, int row, std::string_view text);

    // Drops every cell and shrinks to the header row and column.
    void clear();
    void set_col_count(int cols) { resize(cols, rows_); }
    void set_row_count(int rows) { resize(cols_, rows); }

    // Bumped on every change of shape, so a view knows to relay itself out.
    std::uint64_t shape_serial() const { return shape_serial_; }

  private:
    void resize(int cols, int rows);
    // The cells laid out for cols x rows, with the data cells or without, keeping those
    // of the cells before that both layouts hold.
    void resize_cells(int cols, int rows, bool data);
    // Where the cell is kept; cells_.size() outside the table, and for a data cell
    // before any is written.
    std::size_t index(int col, int row) const;
    // The same for writing, with room for the data cells once one of them is written.
    std::size_t writable(int col, int row);
    // The cells kept in a table of cols x rows: with the data cells, or only the
    // headings.
    static std::size_t kept(int cols, int rows, bool data);
    // Where cell (col, row), kept, lies among them.
    static std::size_t slot(int cols, int rows, bool data, int col, int row);

    int cols_ = 0;
    int rows_ = 0;
    bool data_ = false; // the data cells have room (see make_data_cells)
    // Column-major: cells_[col * rows_ + row]; without the data cells, row 0 across and
    // then column 0 down from row 1.
    std::vector<std::string> cells_;
    std::vector<CellNumber> numbers_; // in the order of cells_
    std::uint64_t shape_serial_ = 0;
};

} // namespace fuelkart
