// SPDX-License-Identifier: GPL-3.0-or-later
// Controller maps shown side by side (the apply view, the comparison): tables of one
// grid that scroll together, columns as wide as their widest number, and the marks of
// locked cells and of cells the limit held.
#pragma once

#include <QStyledItemDelegate>

#include <initializer_list>

class QTableWidget;
class QWidget;

namespace fuelkart {

struct CurrentMap;
struct MapField;

// A field of the map as written, blanks and surrounding quotes taken off.
QString field_text(const MapField& f);

// Item data: the cell is locked (a padlock in its corner) / held by the limit from the
// original map (a triangle in the opposite corner).
inline constexpr int locked_role = Qt::UserRole + 1;
inline constexpr int limited_role = Qt::UserRole + 2;

class CellMarkDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// A read-only table of map cells, with the marks drawn.
QTableWidget* make_map_table(QWidget* parent);
// The table under a bold caption.
QWidget* titled_table(const QString& title, QTableWidget* table);
// Scrolling one scrolls the others, so the cells side by side stay the same cell.
void scroll_together(std::initializer_list<QTableWidget*> tables);
// Every column of every table as wide as the widest heading or cell of them all.
void fit_columns(std::initializer_list<QTableWidget*> tables);
// The width a table needs to show all its columns without scrolling.
int whole_width(const QTableWidget* table);
// The map's headings on the tables: RPM points across, injection times down.
void set_map_headings(const CurrentMap& map, std::initializer_list<QTableWidget*> tables);

} // namespace fuelkart
