// SPDX-License-Identifier: GPL-3.0-or-later
#include "evidence_view.h"

#include "core/session.h"
#include "result_model.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <utility>

namespace fuelkart {

// Shows which map cells rest on few samples and lets the user set the limits for that. The
// delegate draws a cell as usual and adds the corner mark when the model answers FewSamplesRole
// with true. The bar writes each edited limit straight into the session it shares with its owner
// and then signals the change; it repaints no map itself. The owner calls show_values() to bring a
// bar back in step with the session, and that call sends no signals.
void paint_few_mark(QPainter* painter, const QRect& cell) {
    // A third of the shorter side, but at least 5 pixels: a 60 x 24 cell gets 8, and a 20 x 12
    // cell gets 5 instead of 4.
    const int d = std::max(5, std::min(cell.width(), cell.height()) / 3);
    QPainterPath corner;
    // QRect::right() is the last pixel inside the cell, so 1 is added to reach the edge. For a
    // cell 60 wide from x = 0 with d = 8, the triangle runs from 52 to 60.
    corner.moveTo(cell.right() + 1 - d, cell.top());
    corner.lineTo(cell.right() + 1, cell.top());
    corner.lineTo(cell.right() + 1, cell.top() + d);
    corner.closeSubpath();
    // The painter is shared with the cells drawn next, so the changed render hint must not outlast
    // the mark.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillPath(corner, QColor(90, 90, 90));
    painter->restore();
}

void EvidenceCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    // The base class paints the background too, so it has to come first or it would cover the
    // mark.
    QStyledItemDelegate::paint(painter, option, index);
    if (index.data(FewSamplesRole).toBool()) {
        paint_few_mark(painter, option.rect);
    }
}

namespace {

QSpinBox* count_box(QWidget* parent, const QString& tip) {
    auto* box = new QSpinBox(parent);
    box->setRange(0, 99999);
    // Qt shows this text in place of the number at the minimum, so 0 reads as "none".
    box->setSpecialValueText(QCoreApplication::translate("Window", "нет"));
    box->setToolTip(tip);
    return box;
}

} // namespace

EvidenceBar::EvidenceBar(Session& s, QWidget* parent) : QWidget(parent), s_(s) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    counts_ = new QCheckBox(QCoreApplication::translate("Window", "Записи"), this);
    counts_->setToolTip(QCoreApplication::translate(
        "Window", "Показать в ячейках число записей вместо значений "
                  "(на карте изменений — наименьшее из чисел, на которых "
                  "стоит её значение)"));
    min_hits_ = count_box(
        this, QCoreApplication::translate("Window", "Минимум записей: ячейка, где их меньше, "
                                                    "остаётся «-» (со следующего расчёта)"));
    few_hits_ = count_box(
        this, QCoreApplication::translate("Window", "Мало записей: ячейки со значением, где их "
                                                    "меньше, бледнее и с уголком, также при печати "
                                                    "в цвете"));
    wide_interval_ = new QDoubleSpinBox(this);
    wide_interval_->setRange(0, 50);
    wide_interval_->setSingleStep(0.5);
    wide_interval_->setDecimals(1);
    wide_interval_->setSpecialValueText(QCoreApplication::translate("Window", "нет"));
    wide_interval_->setToolTip(
        QCoreApplication::translate("Window", "Широкий интервал: ячейки карты изменений, где "
                                              "поправка известна хуже, чем ± столько процентов "
                                              "(95 %), или интервала нет, заштрихованы"));
    row->addWidget(counts_);
    row->addStretch(1);
    // Short labels: on the correction map the bar shares its row with the legend.
    const auto add_labelled = [&](const QString& text, QWidget* box) {
        auto* label = new QLabel(text, this);
        // The tip is copied at this moment, so a box must have its own tip before it is handed in.
        label->setToolTip(box->toolTip());
        label->setBuddy(box);
        row->addSpacing(6);
        row->addWidget(label);
        row->addWidget(box);
    };
    for (auto [text, box] :
         {std::pair{QCoreApplication::translate("Window", "мин."), min_hits_},
          std::pair{QCoreApplication::translate("Window", "мало <"), few_hits_}}) {
        add_labelled(text, box);
    }
    add_labelled(QStringLiteral("±>"), wide_interval_);
    connect(counts_, &QCheckBox::toggled, this, &EvidenceBar::counts_toggled);
    // In these handlers the session is written before the signal goes out, so a receiver that
    // reads the session finds the new value.
    connect(min_hits_, &QSpinBox::valueChanged, this, [this](int v) {
        s_.min_hits = v;
        emit settings_changed();
    });
    connect(few_hits_, &QSpinBox::valueChanged, this, [this](int v) {
        s_.few_hits = v;
        emit settings_changed();
    });
    connect(wide_interval_, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        s_.wide_interval = v;
        emit settings_changed();
    });
    // The connections already exist here, but show_values() blocks the signals, so filling the
    // boxes does not write to the session.
    show_values(false);
}

void EvidenceBar::show_values(bool counts_shown) {
    // The blockers last until the function returns. Without them each setValue() could write the
    // session and emit settings_changed, and an owner that answers by calling show_values() would
    // be called again from within this update.
    const QSignalBlocker a(counts_), b(min_hits_), c(few_hits_), d(wide_interval_);
    counts_->setChecked(counts_shown);
    // Only the display is limited: a session value of 200000 is shown as 99999 and stays 200000 in
    // the session until the user edits the box.
    min_hits_->setValue(std::clamp(s_.min_hits, 0, min_hits_->maximum()));
    few_hits_->setValue(std::clamp(s_.few_hits, 0, few_hits_->maximum()));
    wide_interval_->setValue(s_.wide_interval);
}

} // namespace fuelkart
