// SPDX-License-Identifier: GPL-3.0-or-later
#include "map_tables.h"

#include "output/current_map.h"
#include "qt_text.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace fuelkart {

// Builds the tables that show controller maps side by side, and gives them headings, marks, equal
// columns and linked scrolling. The order of calls matters: fit_columns measures the texts present
// at that moment, so headings and cells come first, and whole_width reads the default column size
// that fit_columns sets. The delegate paints its marks from two item roles, independent of the
// cell's text. field_text strips outer blanks and then one pair of quotes; a lone quote stays.
QString field_text(const MapField& f) {
    QString t = qs(f.raw).trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"'))) {
        t = t.mid(1, t.size() - 2);
    }
    return t;
}

void CellMarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // The base class draws background and number first, so the marks lie on top of them.
    QStyledItemDelegate::paint(painter, option, index);
    const bool locked = index.data(locked_role).toBool();
    const bool limited = index.data(limited_role).toBool();
    if (!locked && !limited) {
        return;
    }
    // The view uses one painter for many cells; without save and restore the pen, brush and
    // antialiasing would carry over to the next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    if (locked) {
        // A padlock in the top left corner: the shackle above a filled body.
        const QRectF body(r.left() + 1.5, r.top() + 5.5, 7, 5);
        painter->setPen(QPen(QColor(40, 40, 40), 1.2));
        painter->setBrush(Qt::NoBrush);
        QPainterPath shackle;
        shackle.moveTo(body.left() + 1.5, body.top());
        shackle.lineTo(body.left() + 1.5, body.top() - 1.5);
        // The arc's box is 4 wide, the body's 7 less 1.5 at each side, with its middle at
        // body.top() - 1.5, where the left leg ends. Starting at 180 degrees, -180 sweeps
        // clockwise over the top to the right leg.
        shackle.arcTo(QRectF(body.left() + 1.5, body.top() - 4, 4, 5), 180, -180);
        shackle.lineTo(body.right() - 1.5, body.top());
        painter->drawPath(shackle);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(40, 40, 40));
        painter->drawRect(body);
        // And a frame, so a locked cell stands out also where the number covers the lock.
        painter->setPen(QPen(QColor(40, 40, 40), 1));
        painter->setBrush(Qt::NoBrush);
        // The half-pixel offsets centre the one-wide pen on whole pixels, which keeps the
        // antialiased frame sharp.
        painter->drawRect(QRectF(r).adjusted(0.5, 0.5, -1.5, -1.5));
    }
    if (limited) {
        // A triangle in the top right corner.
        const QPointF corner(r.right() + 1, r.top());
        // QRect::right() is left + width - 1, so the corner was taken one further, at the cell's
        // real edge.
        const QPointF tri[3] = {corner, corner - QPointF(7, 0), corner + QPointF(0, 7)};
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(110, 60, 190));
        painter->drawPolygon(tri, 3);
    }
    painter->restore();
}

QTableWidget* make_map_table(QWidget* parent) {
    auto* t = new QTableWidget(parent);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    // A view does not own its delegate; the table as parent deletes it.
    t->setItemDelegate(new CellMarkDelegate(t));
    const QFontMetrics fm(t->font());
    t->horizontalHeader()->setMinimumSectionSize(fm.horizontalAdvance(QStringLiteral("0000")));
    t->horizontalHeader()->setDefaultSectionSize(fm.horizontalAdvance(QStringLiteral("-10,00")) +
                                                 10);
    t->verticalHeader()->setDefaultSectionSize(22);
    return t;
}

QWidget* titled_table(const QString& title, QTableWidget* table) {
    // Has no parent yet, so the caller must place it. The layout makes the caption and the table
    // children of the box, which then owns both.
    auto* box = new QWidget;
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(title);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    l->addWidget(caption);
    l->addWidget(table);
    return box;
}

// Links each ordered pair in both directions. This does not loop, because a scroll bar emits
// valueChanged just when its value really changes, so the echo stops at once.
void scroll_together(std::initializer_list<QTableWidget*> tables) {
    for (QTableWidget* from : tables) {
        for (QTableWidget* to : tables) {
            if (from != to) {
                QObject::connect(from->horizontalScrollBar(), &QScrollBar::valueChanged,
                                 to->horizontalScrollBar(), &QScrollBar::setValue);
                QObject::connect(from->verticalScrollBar(), &QScrollBar::valueChanged,
                                 to->verticalScrollBar(), &QScrollBar::setValue);
            }
        }
    }
}

void fit_columns(std::initializer_list<QTableWidget*> tables) {
    int widest = 0;
    for (const QTableWidget* t : tables) {
        QFont bold = t->font();
        bold.setBold(true);
        const QFontMetrics fm(t->font()), fm_bold(bold);
        for (int c = 0; c < t->columnCount(); ++c) {
            if (const QTableWidgetItem* h = t->horizontalHeaderItem(c)) {
                widest = std::max(widest, fm.horizontalAdvance(h->text()));
            }
            for (int r = 0; r < t->rowCount(); ++r) {
                // A cell without an item gives null and does not count towards the width.
                if (const QTableWidgetItem* item = t->item(r, c)) {
                    widest = std::max(
                        widest,
                        (item->font().bold() ? fm_bold : fm).horizontalAdvance(item->text()));
                }
            }
        }
    }
    // The columns share the table's width; at least the widest number with the style's
    // margins either side of a cell's text and the grid line, so that no number is
    // elided; at most room for the marks in the corners beside it, as the default size.
    // Where even the least does not fit, the table scrolls.
    for (QTableWidget* t : tables) {
        const int text_margin =
            t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
        QHeaderView* h = t->horizontalHeader();
        // For example, with widest 30 and a style metric of 2, text_margin is 3, the minimum 30 +
        // 7 = 37 and the default 46.
        h->setMinimumSectionSize(widest + std::max(4, 2 * text_margin + 1));
        h->setDefaultSectionSize(widest + 16);
        // Stretch sizes the columns from the table's width, but the default size stays stored for
        // whole_width.
        h->setSectionResizeMode(QHeaderView::Stretch);
    }
}

// Row labels must be set before, since the vertical header's hint depends on them. With a header
// of 40, 5 columns of 46, a scroll bar of 15 and a frame of 1 the result is 40 + 230 + 15 + 2 =
// 287.
int whole_width(const QTableWidget* table) {
    const int cols = std::max(table->columnCount(), 1);
    return table->verticalHeader()->sizeHint().width() +
           cols * table->horizontalHeader()->defaultSectionSize() +
           table->verticalScrollBar()->sizeHint().width() + 2 * table->frameWidth();
}

// The first table line holds the column headings and field 0 of each further line the row heading,
// hence the + 1 in both loops. Qt labels just the columns and rows a table already has, so its
// size must be set before.
void set_map_headings(const CurrentMap& map, std::initializer_list<QTableWidget*> tables) {
    const MapLine& heading = map.lines[map.table_lines[0]];
    QStringList cols, rows;
    for (int c = 0; c < map.cols(); ++c) {
        cols << field_text(heading.fields[static_cast<std::size_t>(c) + 1]);
    }
    for (int r = 0; r < map.rows(); ++r) {
        rows << field_text(map.lines[map.table_lines[static_cast<std::size_t>(r) + 1]].fields[0]);
    }
    for (QTableWidget* t : tables) {
        t->setHorizontalHeaderLabels(cols);
        t->setVerticalHeaderLabels(rows);
    }
}

} // namespace fuelkart
