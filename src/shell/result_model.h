// SPDX-License-Identifier: GPL-3.0-or-later
// Shows one of the core's result tables: row 0 and column 0 of the table become the
// view's header sections, the rest its cells.
#pragma once

#include "core/cell_evidence.h"
#include "core/result_table.h"

#include <QAbstractTableModel>

namespace fuelkart {

struct Session;

// Roles beyond Qt's that the cell delegates read.
enum EvidenceRole : int {
    FewSamplesRole = Qt::UserRole + 1, // bool: a value resting on few samples
    CountsShownRole,                   // bool: the cells show counts, not values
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
    // Shows each cell's sample count in place of its value.
    void set_show_counts(bool on);
    bool counts_shown() const { return show_counts_; }
    // The core writes the table behind the model's back; this tells the views.
    void refresh();

    // While a run writes the table on another thread, the views are shown a copy of it,
    // taken at hold() and at each refresh(), which the run waits for.
    void hold();
    void release();
    // What the views show: the table, or its copy while held.
    const ResultTable& shown() const { return held_ ? copy_ : table_; }

  private:
    // Tells the views; with copy, while held, takes a new copy first.
    void show_anew(bool copy);

    const ResultTable& table_;
    // Kept between runs: the next copy then goes into memory the last one had, rather
    // than into fresh pages (each a page fault).
    ResultTable copy_;
    bool held_ = false;
    std::uint64_t shown_shape_ = 0;
    const Session* session_ = nullptr;
    MapTable which_ = MapTable::kor;
    bool show_counts_ = false;
};

} // namespace fuelkart
