// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync_chart.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace fuelkart {

namespace {

const QString trace_names[] = {QStringLiteral("Контроллер двигателя"),
                               QStringLiteral("Газовый контроллер (со сдвигом K, B)")};

// Sets the axis to the range from lo to hi widened to round marks (500, 1000 ...), as
// applyNiceNumbers() does, in one change of range.
void set_nice_range(QValueAxis* axis, double lo, double hi) {
    QValueAxis probe;
    probe.setTickCount(axis->tickCount());
    probe.setRange(lo, hi > lo ? hi : lo + 1);
    probe.applyNiceNumbers();
    axis->setTickCount(probe.tickCount());
    axis->setRange(probe.min(), probe.max());
}

QValueAxis* axis_of(const QChart* c, Qt::Orientation o) {
    const auto axes = c->axes(o);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.front());
}

} // namespace

SyncChart::SyncChart(QWidget* parent) : QChartView(new QChart, parent) {
    QChart* c = chart();
    c->legend()->setAlignment(Qt::AlignTop);
    c->legend()->setShowToolTips(true);
    c->setMargins(QMargins(2, 0, 6, 0));
    c->layout()->setContentsMargins(0, 0, 0, 0);
    c->setBackgroundRoundness(0);
    QFont small = c->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    auto* axis_x = new QValueAxis(c);
    axis_x->setTitleText(QStringLiteral("Запись контроллера двигателя"));
    auto* axis_y = new QValueAxis(c);
    axis_y->setTitleText(QStringLiteral("об/мин"));
    for (QValueAxis* a : {axis_x, axis_y}) {
        a->setLabelFormat(QStringLiteral("%d"));
        a->setLabelsFont(small);
        a->setTitleFont(small);
    }
    c->legend()->setFont(small);
    c->addAxis(axis_x, Qt::AlignBottom);
    c->addAxis(axis_y, Qt::AlignLeft);
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setToolTip(QStringLiteral("Обороты по записям обоих логов после синхронизации: чем "
                              "ближе линии, тем точнее подобраны K и B."));
    fit_scale_labels();
}

void SyncChart::clear_series() {
    chart()->removeAllSeries();
}

bool SyncChart::has_points() const {
    const auto all = chart()->series();
    return std::any_of(all.begin(), all.end(), [](QAbstractSeries* s) {
        return static_cast<QLineSeries*>(s)->count() > 0;
    });
}

void SyncChart::add_series(Rgb colour, const std::vector<ChartPoint>& points) {
    QChart* c = chart();
    auto* series = new QLineSeries;
    const qsizetype index = c->series().size();
    series->setName(index < 2 ? trace_names[index] : QString());
    series->setColor(QColor(colour.r, colour.g, colour.b));
    QList<QPointF> list;
    list.reserve(static_cast<qsizetype>(points.size()));
    for (const ChartPoint& p : points) {
        list.append(QPointF(p.x, p.y));
    }
    // Series are drawn in the order they are added: the first (the engine computer's)
    // is wide below, the next thin above it, so the first shows along both edges of
    // the second wherever they lie together.
    QPen pen = series->pen();
    pen.setWidthF(index == 0 ? 2.6 : 1.0);
    series->setPen(pen);
    QValueAxis* axis_x = axis_of(c, Qt::Horizontal);
    QValueAxis* axis_y = axis_of(c, Qt::Vertical);
    // The axes take their new ranges before the series joins them, each in one step: a
    // change of range redraws the outline of every series on the axes, which for a long
    // trace takes longer than painting it.
    double min_x = 0, max_x = 1, min_y = 0, max_y = 1;
    bool first = true;
    const auto take = [&](const QPointF& p) {
        if (first) {
            min_x = max_x = p.x();
            min_y = max_y = p.y();
            first = false;
        }
        min_x = std::min(min_x, p.x());
        max_x = std::max(max_x, p.x());
        min_y = std::min(min_y, p.y());
        max_y = std::max(max_y, p.y());
    };
    for (QAbstractSeries* s : c->series()) {
        for (const QPointF& p : static_cast<QLineSeries*>(s)->points()) {
            take(p);
        }
    }
    for (const QPointF& p : list) {
        take(p);
    }
    set_nice_range(axis_x, min_x, max_x);
    set_nice_range(axis_y, min_y, max_y);
    c->addSeries(series);
    series->attachAxis(axis_x);
    series->attachAxis(axis_y);
    // The points come last: joining the chart and each axis redraws the outline of all
    // the points a series has, which for a long trace takes longer than painting it.
    series->replace(list);
    const auto markers = c->legend()->markers();
    for (QLegendMarker* m : markers) {
        m->setVisible(!m->label().isEmpty());
    }
    fit_scale_labels();
}

void SyncChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    fit_scale_labels();
}

void SyncChart::fit_scale_labels() {
    QChart* c = chart();
    const int h = height();
    const bool labels = h >= 60;
    const bool legend = h >= 110;
    const bool titles = h >= 170;
    for (const Qt::Orientation o : {Qt::Vertical, Qt::Horizontal}) {
        if (QValueAxis* a = axis_of(c, o)) {
            a->setLabelsVisible(labels && (o == Qt::Vertical || legend));
            a->setTitleVisible(titles);
            a->setTickCount(h >= 200 ? 6 : 3);
        }
    }
    c->legend()->setVisible(legend);
}

} // namespace fuelkart
