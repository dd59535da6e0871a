// SPDX-License-Identifier: GPL-3.0-or-later
// The cells of the correction map, painted in the colour of their correction.
#pragma once

#include <QFontMetrics>
#include <QHash>
#include <QStyledItemDelegate>

#include <array>
#include <optional>

namespace fuelkart {

// Each cell: the ordinary look first, then the colour fill and the centred text.
class CorrectionCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The correction painted in full colour, in percent (the map's colour scale).
    void set_range(int range) { range_ = range; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  private:
    // The cells' plain and bold fonts with their metrics and the widths of the texts
    // drawn in them, kept between paints: a font's metrics and a text's width cost
    // more to find than the text costs to draw. Made anew for another font or device.
    struct CellFonts {
        QFont from;
        int dpi = 0;
        std::array<QFont, 2> font;
        std::array<std::optional<QFontMetrics>, 2> metrics;
        std::array<QHash<QString, int>, 2> widths;
    };
    const CellFonts& fonts_for(const QFont& font, int dpi) const;
    int text_width(bool bold, const QString& text) const;

    int range_ = 100;
    mutable CellFonts fonts_;
};

} // namespace fuelkart
