// SPDX-License-Identifier: GPL-3.0-or-later
// Copying from the result grids: Ctrl+C and the cell menu put the selected cells (every
// cell when none is selected) on the clipboard as tab-separated text, with the RPM and
// injection-time headings or, with Ctrl+Shift+C, the values alone.
#pragma once

#include "output/table_text.h"

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QTableView;

namespace fuelkart {

// The text of the view's selection over `table` (model cell (r, c) is table cell
// (c + 1, r + 1)).
QString selection_copy_text(const QTableView& view, const ResultTable& table, CopyLayout layout);

// Gives a grid its copy shortcuts and cell menu; owned by the grid.
class GridCopier : public QObject {
    Q_OBJECT
  public:
    GridCopier(QTableView& view, const ResultTable& table);

    void copy(CopyLayout layout);
    QAction* copy_action() const { return copy_; }
    QAction* copy_values_action() const { return copy_values_; }
    // Further entries of the cell menu, after the copy actions.
    void add_menu_action(QAction* action) { more_.push_back(action); }
    // The cell menu as it opens.
    QList<QAction*> menu_actions() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTableView& view_;
    const ResultTable& table_;
    QAction* copy_ = nullptr;
    QAction* copy_values_ = nullptr;
    QAction* separator_ = nullptr;
    QList<QAction*> more_;
};

} // namespace fuelkart
