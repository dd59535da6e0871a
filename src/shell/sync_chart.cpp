// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync_chart.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

namespace fuelkart {

namespace {

// Adapts a general plot widget to comparing RPM traces. add_series turns each set of points into a
// coloured line whose legend name and width follow from how many lines are already held, so the
// order of the calls decides which trace gets which name. Titles and tooltip are looked up again
// when the language changes. The parts shown around the plot are chosen from the widget's height,
// after a resize as well as after an added line.
QString trace_name(std::size_t index) {
    return index == 0
               ? QCoreApplication::translate("Window", "Контроллер двигателя")
               : QCoreApplication::translate("Window", "Газовый контроллер (со сдвигом K, B)");
}

} // namespace

SyncChart::SyncChart(QWidget* parent) : PlotWidget(parent) {
    set_texts();
    fit_scale_labels();
}

void SyncChart::changeEvent(QEvent* event) {
    PlotWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        set_texts();
        update();
    }
}

void SyncChart::set_texts() {
    set_titles(QCoreApplication::translate("Window", "Запись контроллера двигателя"),
               QCoreApplication::translate("Window", "об/мин"));
    setToolTip(QCoreApplication::translate(
        "Window", "Обороты по записям обоих логов после синхронизации: чем "
                  "ближе линии, тем точнее подобраны K и B."));
}

void SyncChart::clear_series() {
    clear();
}

bool SyncChart::has_points() const {
    return std::any_of(series().begin(), series().end(),
                       [](const Series& s) { return !s.points.empty(); });
}

void SyncChart::add_series(Rgb colour, const std::vector<ChartPoint>& points) {
    // The number of lines already held is the new line's place: 0 and 1 get a legend name, a third
    // or later line an empty one.
    const std::size_t index = series().size();
    Series s;
    s.name = index < 2 ? trace_name(index) : QString();
    s.colour = QColor(colour.r, colour.g, colour.b);
    // Series are drawn in the order they are added: the first (the engine computer's)
    // is wide below, the next thin above it, so the first shows along both edges of
    // the second wherever they lie together.
    s.width = index == 0 ? 2.6 : 1.0;
    s.points.reserve(points.size());
    for (const ChartPoint& p : points) {
        s.points.emplace_back(p.x, p.y);
    }
    PlotWidget::add_series(std::move(s));
    fit_scale_labels();
}

void SyncChart::resizeEvent(QResizeEvent* event) {
    PlotWidget::resizeEvent(event);
    fit_scale_labels();
}

void SyncChart::fit_scale_labels() {
    const int h = height();
    const bool labels = h >= 60;
    const bool legend = h >= 110;
    // At a height of 120 the labels and the legend are on, the third part (from 170) is off and
    // there are 3 ticks; at 50 all four parts are off.
    set_parts(labels && legend, labels, h >= 170, legend);
    set_ticks(h >= 200 ? 6 : 3);
}

} // namespace fuelkart
