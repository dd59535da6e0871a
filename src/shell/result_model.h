// SPDX-License-Identifier: GPL-3.0-or-later
// Shows one of the core's result tables: row 0 and column 0 of the table become the
// view's header sections, the rest its cells.
#pragma once

#include "core/result_table.h"

#include <QAbstractTableModel>

namespace fuelkart {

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
    // The core writes the table behind the model's back; this tells the views.
    void refresh();

  private:
    const ResultTable& table_;
    std::uint64_t shown_shape_ = 0;
};

} // namespace fuelkart
