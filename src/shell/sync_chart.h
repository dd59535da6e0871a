// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of the two-controller method: the RPM traces of both logs over the record
// number, drawn as the run finds the shift between them.
#pragma once

#include "core/ui_host.h"
#include "plot_widget.h"

#include <vector>

namespace fuelkart {

class SyncChart : public PlotWidget {
    Q_OBJECT
  public:
    explicit SyncChart(QWidget* parent = nullptr);

    void clear_series();
    // Adds one line and fits both axes to all lines shown. The run adds the engine
    // computer's trace first and then the gas controller's paired by K and B: the
    // legend names them in that order.
    void add_series(Rgb colour, const std::vector<ChartPoint>& points);
    bool has_points() const;
    // A strip (the smallest window) shows the traces alone: scale labels, titles and
    // the legend there would only be elided. Called after every change of the geometry.
    void fit_scale_labels();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void set_texts(); // the titles and the tooltip, in the language of the window
};

} // namespace fuelkart
