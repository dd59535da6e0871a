// SPDX-License-Identifier: GPL-3.0-or-later
// A small x-y plot drawn with QPainter: lines or points, axes with round ticks and titles, a
// legend. However many points a series has, each pixel column (or, for points, each pixel)
// is drawn once, so a trace of a whole drive paints as fast as a short one.
#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <vector>

namespace fuelkart {

// An axis from lo to hi with a tick every step, lo and hi on ticks.
struct PlotScale {
    double lo = 0;
    double hi = 1;
    double step = 1;
    int ticks() const; // the ticks from lo to hi, both ends counted
};

// The range from lo to hi widened to round ticks (1, 2 or 5 times a power of ten), about
// `ticks` of them: as many more or fewer as the round numbers need. An empty range is widened
// by one.
PlotScale nice_scale(double lo, double hi, int ticks);

// Of the points in their order, those that draw the same line at this pixel width: of each run
// of points in one of `columns` equal columns of [x_lo, x_hi], the first, the lowest, the
// highest and the last.
std::vector<QPointF> decimate_line(const std::vector<QPointF>& points, double x_lo, double x_hi,
                                   int columns);
// Of the points, one for each pixel of a columns x rows raster over the ranges (the first
// that falls on it).
std::vector<QPointF> decimate_scatter(const std::vector<QPointF>& points, const PlotScale& x,
                                      const PlotScale& y, int columns, int rows);

class PlotWidget : public QWidget {
    Q_OBJECT
  public:
    enum class Style { line, points };
    struct Series {
        QString name; // the empty name is left out of the legend
        QColor colour;
        double width = 1.0; // of the line, or the diameter of a point
        Style style = Style::line;
        std::vector<QPointF> points;
    };

    explicit PlotWidget(QWidget* parent = nullptr);

    void set_titles(const QString& x_title, const QString& y_title);
    QString x_title() const { return x_title_; }
    QString y_title() const { return y_title_; }
    // The parts around the plot; all shown unless turned off.
    void set_parts(bool x_labels, bool y_labels, bool titles, bool legend);
    bool legend_shown() const { return legend_; }
    bool titles_shown() const { return titles_; }
    bool x_labels_shown() const { return x_labels_; }
    bool y_labels_shown() const { return y_labels_; }
    // About how many ticks each axis has (see nice_scale).
    void set_ticks(int ticks);

    void clear();
    // Adds a series and fits both axes to all series; drawn in the order added.
    void add_series(Series series);
    const std::vector<Series>& series() const { return series_; }
    PlotScale x_scale() const { return x_; }
    PlotScale y_scale() const { return y_; }
    // Where the points are drawn, in the widget's coordinates.
    QRectF plot_area() const;
    // The points of one series as painted at the present size (in device pixels).
    std::vector<QPointF> shown_points(std::size_t index) const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void fit_scales();
    QString tick_text(double value, double step) const;
    QPointF to_pixels(const QPointF& p, const QRectF& area) const;

    std::vector<Series> series_;
    QString x_title_, y_title_;
    PlotScale x_, y_;
    int ticks_ = 6;
    bool x_labels_ = true;
    bool y_labels_ = true;
    bool titles_ = true;
    bool legend_ = true;
};

} // namespace fuelkart
