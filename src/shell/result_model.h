// SPDX-License-Identifier: GPL-3.0-or-later
// Shows one of the core's result tables: row 0 and column 0 of the table become the
// view's header sections, the rest its cells.
#pragma once

#include "core/cell_evidence.h"
#include "core/result_table.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fuelkart {

struct Session;

// Roles beyond Qt's that the cell delegates read.
enum EvidenceRole : int {
    FewSamplesRole = Qt::UserRole + 1, // bool: a value resting on few samples
    CountsShownRole,                   // bool: the cells show counts, not values
    WideIntervalRole, // bool: a correction whose interval is wider than the limit, or none
    CellValueRole,    // double: the cell's number, 0 without a value
    DriveNextRole,    // bool: a cell where more samples would complete the map
};

class ResultTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit ResultTableModel(const ResultTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const ResultTable& table() const { return table_; }
    // The evidence behind the cells, for the tooltips, the marking and the counts.
    void set_evidence(const Session& s, MapTable which);
    // Called before a cell's tooltip is made: the window works out there what the
    // tooltip shows only once it is asked for (the intervals).
    void set_before_tooltip(std::function<void()> hook) { before_tooltip_ = std::move(hook); }
    // Marks the cells to drive next (column-major, `rows` a column; empty: none) and
    // repaints.
    void set_drive_next(std::vector<std::uint8_t> marks, int rows);
    // Shows each cell's sample count in place of its value.
    void set_show_counts(bool on);
    bool counts_shown() const { return show_counts_; }
    // The core writes the table behind the model's back; this tells the views, the
    // header sections only where their text changed.
    void refresh();

    // While a run writes the table on another thread, the views are shown a copy of it,
    // taken at hold() and at each refresh(), which the run waits for.
    void hold();
    void release();
    // What the views show: the table, or its copy while held.
    const ResultTable& shown() const { return held_ ? copy_ : table_; }

  signals:
    // The table was laid out anew with the counts it had (every run does that): the
    // views drop their selection and size their sections, as after a reset.
    void renewed();

  private:
    // Tells the views; with copy, while held, takes a new copy first.
    void show_anew(bool copy);
    // The first and last of the table's count header sections (across: the RPM row)
    // whose text differs from what the views were told, which is brought up to date;
    // first > last when none does.
    std::pair<int, int> changed_heads(std::vector<std::string>& told, bool across, int count) const;

    const ResultTable& table_;
    // Kept between runs: the next copy then goes into memory the last one had, rather
    // than into fresh pages (each a page fault).
    ResultTable copy_;
    bool held_ = false;
    // What the views were last told: the table's shape, its counts and header texts.
    std::uint64_t shown_shape_ = 0;
    int shown_rows_ = 0, shown_cols_ = 0;
    std::vector<std::string> shown_col_heads_, shown_row_heads_;
    const Session* session_ = nullptr;
    MapTable which_ = MapTable::correction;
    bool show_counts_ = false;
    std::function<void()> before_tooltip_;
    std::vector<std::uint8_t> drive_next_;
    int drive_next_rows_ = 0;
};

} // namespace fuelkart
