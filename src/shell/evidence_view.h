// SPDX-License-Identifier: GPL-3.0-or-later
// How the maps show their evidence: a corner mark and pale colours on cells that rest on
// few samples, and the bar under each map that switches the counts on and sets the
// minimum and the "few samples" threshold.
#pragma once

#include <QStyledItemDelegate>
#include <QWidget>

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;

namespace fuelkart {

struct Session;

// A dark triangle in the cell's top-right corner, like a spreadsheet's note marker.
void paint_few_mark(QPainter* painter, const QRect& cell);

// The petrol and gas maps: the ordinary cell, then the mark where samples are few.
class EvidenceCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// The «Записи» switch (counts in place of values), «мин.» (min_hits) and «мало <»
// (few_hits). Every map tab has one; they show the same session values.
class EvidenceBar : public QWidget {
    Q_OBJECT
  public:
    EvidenceBar(Session& s, QWidget* parent = nullptr);
    // Shows the session's values and the switch's state without signalling.
    void show_values(bool counts_shown);
    QCheckBox* counts() const { return counts_; }
    QSpinBox* min_hits() const { return min_hits_; }
    QSpinBox* few_hits() const { return few_hits_; }
    QDoubleSpinBox* wide_interval() const { return wide_interval_; }

  signals:
    void counts_toggled(bool on);
    // The minimum or the threshold changed in the session.
    void settings_changed();

  private:
    Session& s_;
    QCheckBox* counts_ = nullptr;
    QSpinBox *min_hits_ = nullptr, *few_hits_ = nullptr;
    QDoubleSpinBox* wide_interval_ = nullptr;
};

} // namespace fuelkart
