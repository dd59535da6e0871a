// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_copy.h"

#include "ui_language.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>

#include <algorithm>
#include <climits>
#include <optional>

namespace fuelkart {

// Turns a grid's selection into clipboard text and gives the grid the keys and the menu that ask
// for it. GridCopier watches the view for key events and its viewport for the context menu. Both
// ways end in copy, which builds the text with selection_copy_text from the table itself, using
// the model only to learn which cells are selected.
QString selection_copy_text(const QTableView& view, const ResultTable& table, CopyLayout layout) {
    const QModelIndexList picked = view.selectionModel() != nullptr
                                       ? view.selectionModel()->selectedIndexes()
                                       : QModelIndexList{};
    if (picked.isEmpty()) {
        // Without a selection the mask is null, and the block spans the whole table.
        return QString::fromStdString(
            copy_text(table, whole_table(table), layout, nullptr, shown_language()));
    }
    // The bounds start inverted, so the first cell sets all four; the early return above ensures
    // that there is one.
    CellBlock block{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const QModelIndex& i : picked) {
        block.first_col = std::min(block.first_col, i.column() + 1);
        block.last_col = std::max(block.last_col, i.column() + 1);
        block.first_row = std::min(block.first_row, i.row() + 1);
        block.last_row = std::max(block.last_row, i.row() + 1);
    }
    // The mask holds the block row by row, true where a cell is selected. With model cells (0, 0)
    // and (1, 2) picked, the block is columns 1 to 3 and rows 1 to 2, the width is 3, and of the 6
    // flags numbers 0 and 5 are set.
    const int width = block.last_col - block.first_col + 1;
    std::vector<bool> mask(
        static_cast<std::size_t>(width * (block.last_row - block.first_row + 1)));
    for (const QModelIndex& i : picked) {
        mask[static_cast<std::size_t>((i.row() + 1 - block.first_row) * width +
                                      (i.column() + 1 - block.first_col))] = true;
    }
    return QString::fromStdString(copy_text(table, block, layout, &mask, shown_language()));
}

// The view is the parent, so the copier is deleted with it. The table is held by reference and
// must outlive the copier.
GridCopier::GridCopier(QTableView& view, const ResultTable& table)
    : QObject(&view), view_(view), table_(table) {
    copy_ = new QAction(QCoreApplication::translate("Window", "Копировать"), this);
    copy_->setShortcut(QKeySequence::Copy);
    copy_values_ =
        new QAction(QCoreApplication::translate("Window", "Копировать только значения"), this);
    copy_values_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(copy_, &QAction::triggered, this, [this] { copy(CopyLayout::with_headings); });
    connect(copy_values_, &QAction::triggered, this, [this] { copy(CopyLayout::values_only); });
    separator_ = new QAction(this);
    separator_->setSeparator(true);
    view_.installEventFilter(this);
    // Qt sends context menu events over the cells to the viewport, but keys to the view that has
    // the focus, so both are watched.
    view_.viewport()->installEventFilter(this);
}

QList<QAction*> GridCopier::menu_actions() const {
    QList<QAction*> all{copy_, copy_values_};
    if (!more_.isEmpty()) {
        all << separator_ << more_;
    }
    return all;
}

void GridCopier::copy(CopyLayout layout) {
    QGuiApplication::clipboard()->setText(selection_copy_text(view_, table_, layout));
}

bool GridCopier::eventFilter(QObject* watched, QEvent* event) {
    const auto shortcut_layout = [](QKeyEvent* key) -> std::optional<CopyLayout> {
        if (key->matches(QKeySequence::Copy)) {
            return CopyLayout::with_headings;
        }
        if (key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_C)) {
            return CopyLayout::values_only;
        }
        return std::nullopt;
    };
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // The view would copy only its current cell: the grid takes these keys itself.
        if (watched == &view_ && shortcut_layout(static_cast<QKeyEvent*>(event))) {
            // Accepting the override makes Qt deliver the combination as an ordinary key press
            // instead of firing a shortcut; the KeyPress case below then does the copying.
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (watched == &view_) {
            if (const auto layout = shortcut_layout(static_cast<QKeyEvent*>(event))) {
                copy(*layout);
                return true;
            }
        }
        break;
    case QEvent::ContextMenu:
        if (watched == view_.viewport()) {
            QMenu menu(&view_);
            menu.addActions(menu_actions());
            // Blocks until the menu closes. The menu does not own the actions added to it, so they
            // survive its destruction and serve the next opening.
            menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fuelkart
