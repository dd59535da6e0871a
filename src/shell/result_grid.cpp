// SPDX-License-Identifier: GPL-3.0-or-later
#include "result_grid.h"

#include "correction_cell_delegate.h"
#include "evidence_view.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOptionHeader>
#include <QStylePainter>

#include <algorithm>
#include <vector>

namespace fuelkart {

namespace {

// A grid header that keeps its size hint until what it is measured from changes: its
// sections' texts or count, its font or its style. Qt measures it anew over up to 200
// sections when the grid is resized after a widget beside it was shown or hidden (the
// two-controller chart under the map), which costs more than painting the grid.
class GridHeader : public QHeaderView {
  public:
    GridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {
        // As the table view's own headers.
        setSectionsClickable(true);
        setHighlightSections(true);
        connect(this, &QHeaderView::sectionCountChanged, this, &GridHeader::forget);
    }

    void setModel(QAbstractItemModel* model) override {
        for (const QMetaObject::Connection& c : watched_) {
            disconnect(c);
        }
        watched_.clear();
        QHeaderView::setModel(model);
        forget();
        if (model != nullptr) {
            watched_ = {
                connect(model, &QAbstractItemModel::headerDataChanged, this, &GridHeader::forget),
                connect(model, &QAbstractItemModel::modelReset, this, &GridHeader::forget),
                connect(model, &QAbstractItemModel::layoutChanged, this, &GridHeader::forget)};
        }
    }

    QSize sizeHint() const override {
        if (!hint_.isValid()) {
            hint_ = QHeaderView::sizeHint();
        }
        return hint_;
    }

  protected:
    // The viewport hears of a new font or style before the header does, and has the
    // grid laid out anew at once.
    bool viewportEvent(QEvent* event) override {
        forget_on_change(event);
        return QHeaderView::viewportEvent(event);
    }
    void changeEvent(QEvent* event) override {
        forget_on_change(event);
        QHeaderView::changeEvent(event);
    }

  private:
    void forget() { hint_ = QSize(); }
    void forget_on_change(const QEvent* event) {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            forget();
        }
    }

    mutable QSize hint_;
    std::vector<QMetaObject::Connection> watched_;
};

} // namespace

ResultGrid::ResultGrid(ResultTableModel& model, bool correction_map, QWidget* parent)
    : QTableView(parent), model_(model), correction_map_(correction_map) {
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
    setVerticalHeader(new GridHeader(Qt::Vertical, this));
    setModel(&model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Blocks of cells are selected to be copied into other programs.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setShowGrid(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setCornerButtonEnabled(true);

    const QFontMetrics fm(font());
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultSectionSize(fm.horizontalAdvance(QStringLiteral("-100,00")) + 16);
    horizontalHeader()->setMinimumSectionSize(fm.horizontalAdvance(QStringLiteral("10000")) + 10);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fm.height() + 8);
    verticalHeader()->setMinimumWidth(
        fm.horizontalAdvance(QString::fromUtf8(menu_cell_text.data(), menu_cell_text.size())) + 18);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setHighlightSections(false);

    corner_ = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (corner_ != nullptr) {
        corner_->installEventFilter(this);
        corner_->setMouseTracking(true);
    }
    if (correction_map_) {
        setItemDelegate(new CorrectionCellDelegate(this));
    } else {
        setItemDelegate(new EvidenceCellDelegate(this));
    }
    copier_ = new GridCopier(*this, model_.table());
    connect(&model_, &QAbstractItemModel::modelReset, this, &ResultGrid::fill_view);
    connect(&model_, &QAbstractItemModel::layoutChanged, this, &ResultGrid::fill_view);
    connect(&model_, &ResultTableModel::renewed, this, [this] {
        selectionModel()->clear();
        fill_view();
    });
    connect(&model_, &QAbstractItemModel::headerDataChanged, this, &ResultGrid::fit_headers);
}

// The view places its headers when it is resized or their section count changes; new
// headings of the same count (other axes, another decimal notation) may need more or less
// room than the headers have, and the view is laid out anew then.
void ResultGrid::fit_headers() {
    // The room the view gives a header: its hint within its bounds.
    const auto room = [](int hint, int least, int most) {
        return std::min(std::max(least, hint), most);
    };
    const QHeaderView* down = verticalHeader();
    const QHeaderView* across = horizontalHeader();
    const bool narrow =
        !down->isHidden() &&
        down->width() != room(down->sizeHint().width(), down->minimumWidth(), down->maximumWidth());
    const bool low = !across->isHidden() &&
                     across->height() != room(across->sizeHint().height(), across->minimumHeight(),
                                              across->maximumHeight());
    if (narrow || low) {
        updateGeometries();
    }
}

void ResultGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fill_view();
}

void ResultGrid::fill_view() {
    fit_headers();
    const int cols = model()->columnCount();
    const int rows = model()->rowCount();
    if (cols == 0 || rows == 0) {
        return;
    }
    QHeaderView* across = horizontalHeader();
    QHeaderView* down = verticalHeader();
    // The cells' room without scroll bars (the headers are outside it).
    const QSize room = maximumViewportSize();
    const int room_w = room.width() - 1;
    const int room_h = room.height() - 1;
    const int col_w = std::max(across->defaultSectionSize(), room_w / cols);
    const int row_h =
        std::clamp(room_h / rows, down->defaultSectionSize(), down->defaultSectionSize() * 2);
    for (int c = 0; c < cols; ++c) {
        across->resizeSection(c, col_w);
    }
    for (int r = 0; r < rows; ++r) {
        down->resizeSection(r, row_h);
    }
}

void ResultGrid::set_colour_scale(int range) {
    if (auto* cells = qobject_cast<CorrectionCellDelegate*>(itemDelegate())) {
        cells->set_range(range);
        viewport()->update();
    }
}

bool ResultGrid::menu_cell_hit(QPoint client) const {
    const int w0 = verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
    const int h0 = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    return client.x() >= 0 && client.y() >= 0 && client.x() <= w0 && client.y() <= h0;
}

void ResultGrid::track_pointer(QPoint client) {
    if (corner_ != nullptr) {
        corner_->setCursor(menu_cell_hit(client) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

void ResultGrid::release_pointer(QPoint client) {
    if (menu_cell_hit(client)) {
        emit menu_requested();
    }
}

bool ResultGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched != corner_) {
        return QTableView::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::Paint:
        paint_corner();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The corner is a heading here, not the select-all button.
        return true;
    case QEvent::MouseMove:
        if (correction_map_) {
            track_pointer(static_cast<QMouseEvent*>(event)->position().toPoint());
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (correction_map_) {
            release_pointer(static_cast<QMouseEvent*>(event)->position().toPoint());
        }
        return true;
    default:
        return QTableView::eventFilter(watched, event);
    }
}

void ResultGrid::paint_corner() {
    QStylePainter painter(corner_);
    QStyleOptionHeader opt;
    opt.initFrom(corner_);
    opt.state = QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_Horizontal;
    opt.rect = corner_->rect();
    opt.position = QStyleOptionHeader::OnlyOneSection;
    opt.orientation = Qt::Horizontal;
    opt.textAlignment = Qt::AlignCenter;
    const std::string& corner = model_.shown().cell(0, 0);
    opt.text = corner == menu_cell_text
                   ? QCoreApplication::translate(menu_cell.context.data(), menu_cell.source.data())
                   : QString::fromStdString(corner);
    painter.drawControl(QStyle::CE_Header, opt);
}

} // namespace fuelkart
