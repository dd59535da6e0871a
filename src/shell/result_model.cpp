// SPDX-License-Identifier: GPL-3.0-or-later
#include "result_model.h"

#include "core/session.h"

#include <QColor>

namespace fuelkart {

ResultTableModel::ResultTableModel(const ResultTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table), shown_shape_(table.shape_serial()) {}

int ResultTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(shown().row_count() - 1, 0);
}

int ResultTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(shown().col_count() - 1, 0);
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const int c = index.column(), r = index.row();
    // While held, the run is writing the evidence too: the cells show only their copies.
    const CellEvidence* e = session_ != nullptr && !held_ ? &session_->evidence : nullptr;
    const bool counts = show_counts_ && e != nullptr && e->recorded;
    if (role == Qt::DisplayRole) {
        if (counts && c < e->cols && r < e->rows) {
            return QString::number(cell_count(*e, which_, c, r));
        }
        return QString::fromStdString(shown().cell(c + 1, r + 1));
    }
    if (role == Qt::ToolTipRole && e != nullptr && e->recorded) {
        // Which cell it is, last: on a large grid its headings stand far from it.
        return QString::fromStdString(cell_tooltip(*e, which_, c, r, shown().cell(c + 1, r + 1),
                                                   session_->decimal_separator) +
                                      "\nЯчейка: " + shown().cell(0, r + 1) + " мс, " +
                                      shown().cell(c + 1, 0) + " об/мин");
    }
    if (role == FewSamplesRole) {
        const std::string& text = shown().cell(c + 1, r + 1);
        return e != nullptr && !text.empty() && text != no_value &&
               few_samples(*e, session_->few_hits, which_, c, r);
    }
    if (role == CountsShownRole) {
        return counts;
    }
    if (role == Qt::ForegroundRole && data(index, FewSamplesRole).toBool()) {
        return QColor(150, 150, 150);
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignCenter);
    }
    return {};
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const std::string& text =
        orientation == Qt::Horizontal ? shown().cell(section + 1, 0) : shown().cell(0, section + 1);
    return QString::fromStdString(text);
}

Qt::ItemFlags ResultTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ResultTableModel::set_evidence(const Session& s, MapTable which) {
    session_ = &s;
    which_ = which;
}

void ResultTableModel::set_show_counts(bool on) {
    if (on != show_counts_) {
        show_counts_ = on;
        refresh();
    }
}

void ResultTableModel::refresh() {
    show_anew(true);
}

void ResultTableModel::show_anew(bool copy) {
    if (table_.shape_serial() != shown_shape_) {
        // The shape has already changed under us; a reset is the only honest signal.
        beginResetModel();
        if (held_ && copy) {
            copy_ = table_;
        }
        shown_shape_ = table_.shape_serial();
        endResetModel();
        return;
    }
    if (held_ && copy) {
        copy_ = table_;
    }
    const int rows = rowCount();
    const int cols = columnCount();
    if (rows > 0 && cols > 0) {
        emit dataChanged(index(0, 0), index(rows - 1, cols - 1), {Qt::DisplayRole});
    }
    if (cols > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
    }
    if (rows > 0) {
        emit headerDataChanged(Qt::Vertical, 0, rows - 1);
    }
}

void ResultTableModel::hold() {
    copy_ = table_;
    held_ = true;
    show_anew(false); // the copy is fresh
}

void ResultTableModel::release() {
    held_ = false;
    refresh();
}

} // namespace fuelkart
