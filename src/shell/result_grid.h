// SPDX-License-Identifier: GPL-3.0-or-later
// The string grids of the three result tabs. The correction map's grid paints its cells
// in their correction colours and opens the output menu from its corner cell.
#pragma once

#include "result_model.h"
#include "table_copy.h"

#include <QCoreApplication>
#include <QTableView>

class QAbstractButton;

namespace fuelkart {

class ResultGrid : public QTableView {
    Q_OBJECT
  public:
    ResultGrid(ResultTableModel& model, bool correction_map, QWidget* parent = nullptr);

    ResultTableModel& table_model() { return model_; }
    // The fixed corner cell that shows table cell (0, 0); "[Меню]" on the correction map.
    QAbstractButton* corner() const { return corner_; }
    // Ctrl+C, Ctrl+Shift+C and the cell menu.
    GridCopier* copier() const { return copier_; }
    // The correction map's colour scale, in percent; repaints the cells.
    void set_colour_scale(int range);
    // Grid client coordinates: the origin is the top left of the corner cell.
    bool menu_cell_hit(QPoint client) const;
    void track_pointer(QPoint client);
    void release_pointer(QPoint client);

  signals:
    void menu_requested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void paint_corner();
    // A view larger than the table spreads its cells over it (a large or maximised
    // window), never below their design size; rows grow to twice their height at most, so
    // a tall view keeps the map compact enough to read at a glance.
    void fill_view();
    // Lays the view out anew when a header's size hint no longer matches its room.
    void fit_headers();

    ResultTableModel& model_;
    bool correction_map_;
    QAbstractButton* corner_ = nullptr;
    GridCopier* copier_ = nullptr;
};

} // namespace fuelkart
