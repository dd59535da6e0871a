// SPDX-License-Identifier: GPL-3.0-or-later
#include "result_model.h"

#include "core/session.h"

#include <QColor>
#include <QCoreApplication>

#include <cmath>

namespace fuelkart {

// Serves a result table to Qt views, with indexes shifted by one past the headings, and adds what
// the session's evidence says of a cell through extra roles. The texts that views read come from
// shown(): the live table or, between hold() and release(), a copy. Changes in the table are not
// noticed by themselves; refresh() compares it with the remembered shape, counts and headings and
// emits signals to match.
ResultTableModel::ResultTableModel(const ResultTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table), shown_shape_(table.shape_serial()),
      shown_rows_(rowCount()), shown_cols_(columnCount()) {
    // Called for its side effect: the present headings are recorded as already told, so the first
    // refresh() reports only later changes.
    changed_heads(shown_col_heads_, true, shown_cols_);
    changed_heads(shown_row_heads_, false, shown_rows_);
}

int ResultTableModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children, so a valid parent gives 0. The heading row is taken off: 17 table
    // rows give 16 here, and an empty table 0 rather than -1.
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
        // A cell outside the evidence's grid falls through to the table's own text.
        if (counts && c < e->cols && r < e->rows) {
            return QString::number(cell_count(*e, which_, c, r));
        }
        return QString::fromStdString(shown().cell(c + 1, r + 1));
    }
    if (role == Qt::ToolTipRole && e != nullptr && e->recorded) {
        // Must run before the text is built: e points into the session, so what the hook works out
        // there is seen below.
        if (before_tooltip_) {
            before_tooltip_();
        }
        // Which cell it is, last: on a large grid its headings stand far from it.
        return QString::fromStdString(
                   cell_tooltip(*e, which_, c, r, shown().cell(c + 1, r + 1),
                                session_->decimal_separator, session_->language) +
                   cell_log_counts_text(*e, session_->run_logs, which_, c, r, session_->language)) +
               QCoreApplication::translate("Window", "\nЯчейка: ") +
               QString::fromStdString(shown().cell(0, r + 1)) +
               QCoreApplication::translate("Window", " мс, ") +
               QString::fromStdString(shown().cell(c + 1, 0)) +
               QCoreApplication::translate("Window", " об/мин");
    }
    if (role == FewSamplesRole) {
        return e != nullptr && shown().value(c + 1, r + 1) &&
               few_samples(*e, session_->few_hits, which_, c, r);
    }
    if (role == CountsShownRole) {
        return counts;
    }
    if (role == DriveNextRole) {
        // Column-major: with 16 rows a column, column 2, row 3 is mark 35. The row test is needed
        // as well as the size test, since row 16 of column 2 would give 48, the first mark of
        // column 3.
        const std::size_t k =
            static_cast<std::size_t>(c) * static_cast<std::size_t>(drive_next_rows_) +
            static_cast<std::size_t>(r);
        return r < drive_next_rows_ && k < drive_next_.size() && drive_next_[k] != 0;
    }
    if (role == CellValueRole) {
        return shown().number(c + 1, r + 1).value;
    }
    if (role == WideIntervalRole) {
        if (e == nullptr || !e->recorded || which_ != MapTable::correction ||
            !(session_->wide_interval > 0) || c >= e->cols || r >= e->rows) {
            return false;
        }
        // The hook may fill the intervals in; if they stay empty, each cell with a value counts as
        // wide.
        if (e->ci95.empty() && before_tooltip_) {
            before_tooltip_();
        }
        // A value without an interval is known no better than one with a wide interval.
        const std::size_t k = e->at(c, r);
        // The test is negated so that a missing or NaN interval counts as wide too. With a limit
        // of 2, an interval of 1.5 gives false, 3 or NaN gives true; a cell without a value gives
        // false.
        return shown().value(c + 1, r + 1) &&
               !(k < e->ci95.size() && e->ci95[k] <= session_->wide_interval);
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

void ResultTableModel::set_drive_next(std::vector<std::uint8_t> marks, int rows) {
    if (marks.empty() && drive_next_.empty()) {
        return;
    }
    drive_next_ = std::move(marks);
    drive_next_rows_ = rows;
    // An empty grid has no valid corner indexes to report.
    if (rowCount() > 0 && columnCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {DriveNextRole});
    }
}

void ResultTableModel::set_evidence(const Session& s, MapTable which) {
    // Only the address is kept, so the session must outlive its use here; no view is told until
    // the next refresh().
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

// What the views are shown next is the table as it is now, copied or not: it is compared
// with what they were told before. A table laid out anew with the same counts and header
// texts needs no reset (which would measure every header section again); the views drop
// their selection and size their sections as a reset would have them do.
void ResultTableModel::show_anew(bool copy) {
    // Counted from table_, not shown(), which may still be the old copy while held.
    const int rows = std::max(table_.row_count() - 1, 0);
    const int cols = std::max(table_.col_count() - 1, 0);
    const bool reshaped = table_.shape_serial() != shown_shape_;
    shown_shape_ = table_.shape_serial();
    // Both directions are compared before any return, because the calls also bring the remembered
    // headings up to date.
    const auto across = changed_heads(shown_col_heads_, true, cols);
    const auto down = changed_heads(shown_row_heads_, false, rows);
    const bool heads_changed = across.first <= across.second || down.first <= down.second;
    // New headings alone do not force a reset; they do so only together with a new shape.
    if (rows != shown_rows_ || cols != shown_cols_ || (reshaped && heads_changed)) {
        beginResetModel();
        // The copy is replaced inside the reset, so the views do not meet new counts before they
        // are told of one.
        if (held_ && copy) {
            copy_ = table_;
        }
        shown_rows_ = rows;
        shown_cols_ = cols;
        endResetModel();
        return;
    }
    if (held_ && copy) {
        copy_ = table_;
    }
    if (rows > 0 && cols > 0) {
        emit dataChanged(index(0, 0), index(rows - 1, cols - 1), {Qt::DisplayRole});
    }
    if (across.first <= across.second) {
        emit headerDataChanged(Qt::Horizontal, across.first, across.second);
    }
    if (down.first <= down.second) {
        emit headerDataChanged(Qt::Vertical, down.first, down.second);
    }
    // Sent last, when the views have already heard of the new cells and headings.
    if (reshaped) {
        emit renewed();
    }
}

std::pair<int, int> ResultTableModel::changed_heads(std::vector<std::string>& told, bool across,
                                                    int count) const {
    // Sections added here start as empty strings, so a new section with an empty heading counts as
    // unchanged.
    told.resize(static_cast<std::size_t>(count));
    // These starting values make first > last when nothing differs. Of 5 headings with 1 and 3
    // changed the result is {1, 3}, which takes in the unchanged 2; with none changed it is {5,
    // -1}.
    int first = count, last = -1;
    for (int i = 0; i < count; ++i) {
        const std::string& text = across ? table_.cell(i + 1, 0) : table_.cell(0, i + 1);
        std::string& was = told[static_cast<std::size_t>(i)];
        if (was != text) {
            was = text;
            first = std::min(first, i);
            last = i;
        }
    }
    return {first, last};
}

// The copy holds what the views showed: they are told nothing unless the table changed
// its shape without a refresh.
void ResultTableModel::hold() {
    // Copied before held_ is set, so that shown() does not switch to an outdated copy.
    copy_ = table_;
    held_ = true;
    if (table_.shape_serial() != shown_shape_) {
        // No second copy is needed, as the one just taken is current.
        show_anew(false);
    }
}

void ResultTableModel::release() {
    // Cleared first, so that refresh() takes no copy and the views read the live table again; the
    // writing must be over by then.
    held_ = false;
    refresh();
}

} // namespace fuelkart
