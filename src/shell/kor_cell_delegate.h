// SPDX-License-Identifier: GPL-3.0-or-later
// The cells of the correction map, painted in the colour of their correction.
#pragma once

#include <QStyledItemDelegate>

namespace fuelkart {

// g_korDrawCell: the ordinary look first, then the colour fill and the centred text.
class KorCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The correction painted in full colour, in percent (the map's colour scale).
    void set_range(int range) { range_ = range; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  private:
    int range_ = 100;
};

} // namespace fuelkart
