// SPDX-License-Identifier: GPL-3.0-or-later
#include "kor_cell_delegate.h"

#include "core/colour.h"
#include "evidence_view.h"
#include "result_model.h"

#include <QPainter>

namespace fuelkart {

void KorCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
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
    Rgb c = counts ? Rgb{255, 255, 255} : correction_colour(text.toStdString(), range_);
    if (few) {
        c = pale_colour(c);
    }
    painter->save();
    const QRect r = option.rect;
    painter->fillRect(r, QColor(c.r, c.g, c.b));
    QFont font = option.font;
    // The fill hides the selection highlight, so the selected cell shows it in its font.
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    font.setBold(selected);
    painter->setFont(font);
    painter->setPen(few ? QColor(110, 110, 110) : QColor(Qt::black));
    const QFontMetrics fm(font);
    const int left = r.left() + r.width() / 2 - fm.horizontalAdvance(text) / 2;
    const int top = r.top() + r.height() / 2 - fm.height() / 2;
    painter->drawText(QPoint(left, top + fm.ascent()), text);
    if (few) {
        paint_few_mark(painter, r);
    }
    if (selected) {
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r.adjusted(1, 1, -1, -1));
    }
    painter->restore();
}

} // namespace fuelkart
