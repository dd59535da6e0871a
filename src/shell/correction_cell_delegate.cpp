// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction_cell_delegate.h"

#include "core/colour.h"
#include "evidence_view.h"
#include "result_model.h"

#include <QPainter>

namespace fuelkart {

void CorrectionCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // A cell with a value is filled over all of its rectangle below, so the style's own
    // drawing of it (background, text, focus) would never show; it is not done.
    // Counts shown in place of the values have no correction colour.
    const bool counts = index.data(CountsShownRole).toBool();
    const bool few = index.data(FewSamplesRole).toBool();
    Rgb c = counts ? Rgb{255, 255, 255}
                   : correction_colour(index.data(CellValueRole).toDouble(), range_);
    if (few) {
        c = pale_colour(c);
    }
    painter->save();
    const QRect r = option.rect;
    painter->fillRect(r, QColor(c.r, c.g, c.b));
    // The fill hides the selection highlight, so the selected cell shows it in its font.
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const CellFonts& fonts = fonts_for(option.font, painter->device()->logicalDpiY());
    painter->setFont(fonts.font[selected]);
    painter->setPen(few ? QColor(110, 110, 110) : QColor(Qt::black));
    const QFontMetrics& fm = *fonts.metrics[selected];
    const int left = r.left() + r.width() / 2 - text_width(selected, text) / 2;
    const int top = r.top() + r.height() / 2 - fm.height() / 2;
    painter->drawText(QPoint(left, top + fm.ascent()), text);
    if (few) {
        paint_few_mark(painter, r);
    }
    if (!counts && index.data(WideIntervalRole).toBool()) {
        painter->fillRect(r, QBrush(QColor(0, 0, 0, 110), Qt::BDiagPattern));
    }
    if (!counts && index.data(DriveNextRole).toBool()) {
        painter->fillRect(r, QBrush(QColor(0, 80, 220, 170), Qt::DiagCrossPattern));
    }
    if (selected) {
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r.adjusted(1, 1, -1, -1));
    }
    painter->restore();
}

const CorrectionCellDelegate::CellFonts& CorrectionCellDelegate::fonts_for(const QFont& font,
                                                                           int dpi) const {
    if (fonts_.metrics[0] && dpi == fonts_.dpi && font == fonts_.from &&
        font.resolveMask() == fonts_.from.resolveMask()) {
        return fonts_;
    }
    fonts_.from = font;
    fonts_.dpi = dpi;
    for (int bold = 0; bold < 2; ++bold) {
        QFont& f = fonts_.font[static_cast<std::size_t>(bold)];
        f = font;
        f.setBold(bold != 0);
        fonts_.metrics[static_cast<std::size_t>(bold)].emplace(f);
        fonts_.widths[static_cast<std::size_t>(bold)].clear();
    }
    return fonts_;
}

int CorrectionCellDelegate::text_width(bool bold, const QString& text) const {
    // Bounded: a map of 255 x 255 cells may have as many distinct texts.
    constexpr qsizetype most_texts = 16384;
    QHash<QString, int>& widths = fonts_.widths[bold ? 1 : 0];
    if (const auto known = widths.constFind(text); known != widths.cend()) {
        return *known;
    }
    if (widths.size() >= most_texts) {
        widths.clear();
    }
    const int width = fonts_.metrics[bold ? 1 : 0]->horizontalAdvance(text);
    widths.insert(text, width);
    return width;
}

} // namespace fuelkart
