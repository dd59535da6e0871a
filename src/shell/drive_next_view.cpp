// SPDX-License-Identifier: GPL-3.0-or-later
#include "drive_next_view.h"

#include "core/session.h"
#include "methods/cell_interval.h"
#include "output/run_report.h"
#include "result_grid.h"
#include "result_model.h"

#include <QCheckBox>
#include <QListWidget>

#include <cstdint>
#include <vector>

namespace fuelkart {

namespace {

// Items listed at most: a map of 255 x 255 cells may have thousands; the hatching shows
// them all.
constexpr std::size_t most_items = 300;

// A list item keeps its map cell under this role; (-1, -1) marks a line that stands for no cell.
constexpr int cell_role = Qt::UserRole + 1; // QPoint(col, row)

} // namespace

DriveNextView::DriveNextView(Session& s, ResultTableModel& model, ResultGrid& grid, QWidget* parent)
    : QObject(parent), s_(s), model_(model), grid_(grid) {
    switch_ = new QCheckBox(tr("Где ещё проехать"), parent);
    switch_->setToolTip(
        tr("Ячейки, которым не хватает записей: без числа на краю проезженной области, "
           "а при заданном «±>» и с интервалом шире него. Они заштрихованы в карте и "
           "перечислены справа: первыми те, что больше всего дополнят карту."));
    list_ = new QListWidget(parent);
    list_->setMinimumWidth(220);
    list_->setMaximumWidth(320);
    list_->hide();
    connect(switch_, &QCheckBox::toggled, this, [this] { show_cells(); });
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const QPoint cell = item->data(cell_role).toPoint();
        // The closing "and more" line and the "all driven" line have no cell to go to.
        if (cell.x() < 0) {
            return;
        }
        // The model takes the row first, so the point is turned round: column 3, row 5 becomes
        // index(5, 3).
        const QModelIndex at = model_.index(cell.y(), cell.x());
        grid_.setCurrentIndex(at);
        grid_.scrollTo(at);
    });
    // A single click is passed on as an activation, so it takes the same path as the handler
    // above.
    connect(list_, &QListWidget::itemClicked, list_, &QListWidget::itemActivated);
}

void DriveNextView::show_cells() {
    const bool on = switch_->isChecked() && s_.evidence.recorded;
    // The list follows the switch alone, while its content also needs recorded evidence: before
    // that it is shown empty.
    list_->setVisible(switch_->isChecked());
    list_->clear();
    if (!on) {
        // Empty marks replace those of an earlier call, so no cell stays marked.
        model_.set_drive_next({}, 0);
        return;
    }
    // The intervals are prepared before drive_next() is asked to compare against the width; a
    // width of 0 asks for no such comparison.
    if (s_.wide_interval > 0) {
        ensure_intervals(s_);
    }
    const std::vector<DriveNextCell> cells = drive_next(s_, s_.wide_interval);
    const int rows = s_.axes.injection_count;
    // One byte per cell, column after column. With 17 rows the cell in column 2, row 3 has index 2
    // * 17 + 3 = 37, and the row count is handed over with the marks for that reason.
    std::vector<std::uint8_t> marks(
        static_cast<std::size_t>(s_.axes.rpm_count) * static_cast<std::size_t>(rows), 0);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const DriveNextCell& d = cells[i];
        marks[static_cast<std::size_t>(d.col) * static_cast<std::size_t>(rows) +
              static_cast<std::size_t>(d.row)] = 1;
        // The mark is already set at this point, so past the limit the loop goes on for the marks
        // alone.
        if (i >= most_items) {
            continue;
        }
        // Row 0 and column 0 of the correction table hold the axis values, hence the shift by one
        // for the cell's headings.
        const QString rpm = QString::fromStdString(s_.correction.cell(d.col + 1, 0));
        const QString inj = QString::fromStdString(s_.correction.cell(0, d.row + 1));
        const QString text = d.valued ? tr("%1 об/мин, %2 мс: интервал шире").arg(rpm, inj)
                                      : tr("%1 об/мин, %2 мс: нет числа").arg(rpm, inj);
        auto* item = new QListWidgetItem(text, list_);
        item->setToolTip(tr("Соседних ячеек с числом: %1 из 8").arg(d.neighbours));
        item->setData(cell_role, QPoint(d.col, d.row));
    }
    if (cells.size() > most_items) {
        // Of 450 cells, 300 are listed and this line tells of the other 150.
        auto* more = new QListWidgetItem(tr("… и ещё %1").arg(cells.size() - most_items), list_);
        more->setData(cell_role, QPoint(-1, -1));
    }
    if (cells.empty()) {
        auto* none = new QListWidgetItem(tr("Карта проезжена вся"), list_);
        none->setData(cell_role, QPoint(-1, -1));
    }
    model_.set_drive_next(std::move(marks), rows);
}

} // namespace fuelkart
