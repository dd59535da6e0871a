// SPDX-License-Identifier: GPL-3.0-or-later
// The plot widget: round axis ranges, the points a line or a scatter keeps at a pixel width,
// and what it paints.
#include "plot_widget.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <cmath>
#include <set>
#include <utility>

using namespace fuelkart;

class TestPlot : public QObject {
    Q_OBJECT

  private slots:
    void nice_scale_takes_the_range_in_round_ticks();
    void line_decimation_keeps_every_column_envelope_in_order();
    void scatter_decimation_keeps_one_point_a_pixel();
    void paints_lines_points_and_legend();
};

void TestPlot::nice_scale_takes_the_range_in_round_ticks() {
    // As Qt Charts' round numbers had them: the range rounded up, the step to the nearest.
    struct Case {
        double lo, hi;
        int ticks;
        double want_lo, want_hi, want_step;
    };
    const Case cases[] = {
        {812, 4190, 6, 0, 5000, 1000},    // engine speeds
        {812, 4190, 3, 0, 6000, 2000},    // the strip's three ticks, one more needed
        {0, 10473, 6, 0, 15000, 5000},    // record numbers
        {2.05, 2.61, 6, 2.0, 2.8, 0.2},   // fractions
        {-3.2, 4.9, 6, -4, 6, 2},         // both signs
        {1500, 1500, 6, 1500, 1501, 0.2}, // one value: widened by one
        {4000, 2000, 6, 2000, 4000, 500}, // the ends swapped
    };
    for (const Case& c : cases) {
        const PlotScale s = nice_scale(c.lo, c.hi, c.ticks);
        const QString name = QStringLiteral("%1..%2").arg(c.lo).arg(c.hi);
        QVERIFY2(std::fabs(s.lo - c.want_lo) < 1e-9, qPrintable(name));
        QVERIFY2(std::fabs(s.hi - c.want_hi) < 1e-9, qPrintable(name));
        QVERIFY2(std::fabs(s.step - c.want_step) < 1e-12, qPrintable(name));
        QCOMPARE(s.ticks(),
                 static_cast<int>(std::lround((c.want_hi - c.want_lo) / c.want_step)) + 1);
    }
}

void TestPlot::line_decimation_keeps_every_column_envelope_in_order() {
    std::vector<QPointF> trace;
    for (int i = 0; i < 100000; ++i) {
        trace.emplace_back(i, 2000 + 1500 * std::sin(i / 300.0) + (i % 7 == 0 ? 400 : 0));
    }
    const int columns = 500;
    const std::vector<QPointF> shown = decimate_line(trace, 0, 100000, columns);
    QVERIFY(shown.size() <= 4 * static_cast<std::size_t>(columns));
    QVERIFY(shown.size() >= 2 * static_cast<std::size_t>(columns));
    QCOMPARE(shown.front(), trace.front());
    QCOMPARE(shown.back(), trace.back());
    // In x order, and every column's lowest and highest point is among them.
    for (std::size_t i = 1; i < shown.size(); ++i) {
        QVERIFY(shown[i].x() > shown[i - 1].x());
    }
    for (int c = 0; c < columns; ++c) {
        double lo = 1e9, hi = -1e9, shown_lo = 1e9, shown_hi = -1e9;
        for (int i = c * 200; i < (c + 1) * 200; ++i) {
            lo = std::min(lo, trace[static_cast<std::size_t>(i)].y());
            hi = std::max(hi, trace[static_cast<std::size_t>(i)].y());
        }
        for (const QPointF& p : shown) {
            if (p.x() >= c * 200 && p.x() < (c + 1) * 200) {
                shown_lo = std::min(shown_lo, p.y());
                shown_hi = std::max(shown_hi, p.y());
            }
        }
        QCOMPARE(shown_lo, lo);
        QCOMPARE(shown_hi, hi);
    }
    // A short trace is drawn as it is.
    const std::vector<QPointF> few(trace.begin(), trace.begin() + 1000);
    QCOMPARE(decimate_line(few, 0, 1000, columns).size(), few.size());
}

void TestPlot::scatter_decimation_keeps_one_point_a_pixel() {
    // Four points on each pixel of a 100 x 50 raster, and two that are not drawn.
    const PlotScale x{0, 100, 10}, y{0, 50, 10};
    std::vector<QPointF> cloud;
    for (int i = 0; i < 20000; ++i) {
        cloud.emplace_back((i % 200) / 2.0, (i / 200) / 2.0);
    }
    cloud.emplace_back(150, 10); // outside the axes
    cloud.emplace_back(NAN, 10); // no number
    const std::vector<QPointF> shown = decimate_scatter(cloud, x, y, 100, 50);
    QCOMPARE(shown.size(), std::size_t{100 * 50});
    std::set<std::pair<int, int>> pixels;
    for (const QPointF& p : shown) {
        QVERIFY(p.x() >= 0 && p.x() <= 100 && p.y() >= 0 && p.y() <= 50);
        pixels.emplace(static_cast<int>(p.x()), static_cast<int>(p.y()));
    }
    QCOMPARE(pixels.size(), shown.size());
}

// The colour of each series is painted inside the plot area, the legend's text and swatches
// above it; the scatter's points and the line are both seen.
void TestPlot::paints_lines_points_and_legend() {
    PlotWidget plot;
    plot.resize(420, 260);
    plot.set_titles(QStringLiteral("Запись"), QStringLiteral("об/мин"));
    PlotWidget::Series line{
        QStringLiteral("Линия"), QColor(255, 0, 0), 2.0, PlotWidget::Style::line, {}};
    PlotWidget::Series dots{
        QStringLiteral("Точки"), QColor(0, 0, 255), 4.0, PlotWidget::Style::points, {}};
    for (int i = 0; i <= 50000; ++i) {
        line.points.emplace_back(i, 1000 + i / 25.0);
    }
    for (int i = 0; i < 40; ++i) {
        dots.points.emplace_back(i * 1000, 3000 - i * 40);
    }
    plot.add_series(line);
    plot.add_series(dots);
    QCOMPARE(plot.x_scale().lo, 0.0);
    QVERIFY(plot.x_scale().hi >= 50000);
    QVERIFY(plot.y_scale().lo <= 1000 && plot.y_scale().hi >= 3000);
    QVERIFY(plot.shown_points(0).size() <=
            4 * static_cast<std::size_t>(plot.plot_area().width() + 1));

    const QImage image = plot.grab().toImage();
    const QRectF area = plot.plot_area();
    int red_in = 0, blue_in = 0, coloured_above = 0;
    for (int yy = 0; yy < image.height(); ++yy) {
        for (int xx = 0; xx < image.width(); ++xx) {
            const QColor c = image.pixelColor(xx, yy);
            const bool red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
            const bool blue = c.blue() > 200 && c.red() < 80 && c.green() < 80;
            if (area.contains(xx, yy)) {
                red_in += red ? 1 : 0;
                blue_in += blue ? 1 : 0;
            } else if (yy < area.top()) {
                coloured_above += red || blue ? 1 : 0;
            }
        }
    }
    QVERIFY(red_in > 200);
    QVERIFY(blue_in > 40 * 4);
    QVERIFY(coloured_above > 10); // the legend's swatches

    // Without the legend the plot takes the room above.
    const double top = area.top();
    plot.set_parts(true, true, true, false);
    QVERIFY(plot.plot_area().top() < top);
    plot.clear();
    QVERIFY(plot.series().empty());
}

QTEST_MAIN(TestPlot)
#include "test_plot.moc"
