// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync_chart.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace fuelkart {

SyncChart::SyncChart(QWidget* parent) : QChartView(new QChart, parent) {
    QChart* c = chart();
    c->legend()->hide();
    // The group leaves the chart little height at the smallest window: no margins.
    c->setMargins(QMargins(0, 0, 0, 0));
    c->layout()->setContentsMargins(0, 0, 0, 0);
    c->setBackgroundRoundness(0);
    auto* axis_x = new QValueAxis(c);
    axis_x->setVisible(false); // the engine-computer record number means nothing to a user
    auto* axis_y = new QValueAxis(c);
    axis_y->setLabelFormat(QStringLiteral("%d"));
    QFont small = axis_y->labelsFont();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    axis_y->setLabelsFont(small);
    axis_y->setTickCount(3);
    c->addAxis(axis_x, Qt::AlignBottom);
    c->addAxis(axis_y, Qt::AlignLeft);
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
}

void SyncChart::clear_series() {
    chart()->removeAllSeries();
}

void SyncChart::add_series(Rgb colour, const std::vector<ChartPoint>& points) {
    QChart* c = chart();
    auto* series = new QLineSeries;
    series->setColor(QColor(colour.r, colour.g, colour.b));
    QPen pen = series->pen();
    pen.setWidthF(1.0);
    series->setPen(pen);
    QList<QPointF> list;
    list.reserve(static_cast<qsizetype>(points.size()));
    for (const ChartPoint& p : points) {
        list.append(QPointF(p.x, p.y));
    }
    series->replace(list);
    c->addSeries(series);
    const auto axes_x = c->axes(Qt::Horizontal);
    const auto axes_y = c->axes(Qt::Vertical);
    series->attachAxis(axes_x.front());
    series->attachAxis(axes_y.front());

    double min_x = 0, max_x = 1, min_y = 0, max_y = 1;
    bool first = true;
    for (QAbstractSeries* s : c->series()) {
        for (const QPointF& p : static_cast<QLineSeries*>(s)->points()) {
            if (first) {
                min_x = max_x = p.x();
                min_y = max_y = p.y();
                first = false;
            }
            min_x = std::min(min_x, p.x());
            max_x = std::max(max_x, p.x());
            min_y = std::min(min_y, p.y());
            max_y = std::max(max_y, p.y());
        }
    }
    axes_x.front()->setRange(min_x, max_x > min_x ? max_x : min_x + 1);
    axes_y.front()->setRange(min_y, max_y > min_y ? max_y : min_y + 1);
}

void SyncChart::fit_scale_labels() {
    const auto vertical = chart()->axes(Qt::Vertical);
    if (!vertical.isEmpty()) {
        vertical.front()->setLabelsVisible(height() >= 60);
    }
}

} // namespace fuelkart
