// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of the two-controller method: the RPM traces of both logs over the record
// number, drawn as the run finds the shift between them.
#pragma once

#include "core/ui_host.h"

#include <QChartView>

#include <vector>

namespace fuelkart {

class SyncChart : public QChartView {
    Q_OBJECT
  public:
    explicit SyncChart(QWidget* parent = nullptr);

    void clear_series();
    // Adds one line and fits both axes to all lines shown.
    void add_series(Rgb colour, const std::vector<ChartPoint>& points);
    // At the smallest window the chart is a strip: scale labels there would only be
    // elided, and the traces need the width. Called after every change of the geometry.
    void fit_scale_labels();
};

} // namespace fuelkart
