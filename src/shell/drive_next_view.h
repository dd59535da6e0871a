// SPDX-License-Identifier: GPL-3.0-or-later
// «Где ещё проехать»: the cells where more samples would complete the correction map (those
// without a correction on the edge of the driven area and, with «±>» set, those known less
// well than that), hatched in the map and listed beside it, most complete neighbours first.
// A click on an item selects its cell.
#pragma once

#include <QObject>

class QCheckBox;
class QListWidget;
class QWidget;

namespace fuelkart {

struct Session;
class ResultGrid;
class ResultTableModel;

class DriveNextView : public QObject {
    Q_OBJECT
  public:
    // The model and grid of the correction map; `parent` owns the switch and the list.
    DriveNextView(Session& s, ResultTableModel& model, ResultGrid& grid, QWidget* parent);

    QCheckBox* switch_box() const { return switch_; }
    QListWidget* list() const { return list_; }
    // After a run, or when the width changed: the list and the marks anew while the
    // switch is on; none while it is off.
    void show_cells();

  private:
    Session& s_;
    ResultTableModel& model_;
    ResultGrid& grid_;
    QCheckBox* switch_ = nullptr;
    QListWidget* list_ = nullptr;
};

} // namespace fuelkart
