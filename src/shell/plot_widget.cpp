// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot_widget.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace fuelkart {

// Draws line and scatter series over axes with round tick steps. Adding or clearing series refits
// both scales to the finite points, and each paint then works out the plot area, thins the points
// to the screen's pixels and maps them into that area. Margins and thinned points are not cached,
// so a change of font, size or parts needs just a repaint. The tick count is rounded, because the
// quotient of two doubles can fall just below a whole number.
int PlotScale::ticks() const {
    return step > 0 ? static_cast<int>(std::lround((hi - lo) / step)) + 1 : 1;
}

namespace {

// 1, 2, 5 or 10 times a power of ten: the next at or above x, or (rounding) the nearest.
double nice_number(double x, bool at_or_above) {
    // power is the decade of x and f its leading part, from 1 up to 10. For x = 25 they are 10 and
    // 2.5: at or above gives 50, the nearest 20. x must be positive, or the logarithm has no
    // usable value.
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double f = x / power;
    double m = 10;
    if (at_or_above) {
        m = f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10;
    } else {
        m = f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10;
    }
    return m * power;
}

} // namespace

// The tick count is a wish, not a promise. For 0.3 to 9.2 with 5 ticks the range becomes 10, the
// step 10 / 4 = 2.5 is rounded to 2, and the bounds move out to 0 and 10, which makes 6 ticks.
// Swapped bounds are put in order; a bound that is not finite gives a default PlotScale.
PlotScale nice_scale(double lo, double hi, int ticks) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        return {};
    }
    if (hi < lo) {
        std::swap(lo, hi);
    }
    // nice_number cannot take the logarithm of a zero span, so 5 to 5 becomes 5 to 6.
    if (hi - lo <= 0) {
        hi = lo + 1;
    }
    const double range = nice_number(hi - lo, true);
    const double step = nice_number(range / std::max(1, ticks - 1), false);
    PlotScale scale;
    scale.step = step;
    // (The slack keeps a bound that is a tick already from moving a tick out.)
    scale.lo = std::floor(lo / step + 1e-9) * step;
    scale.hi = std::ceil(hi / step - 1e-9) * step;
    // to_pixels divides by the span, so it must stay above zero.
    if (scale.hi <= scale.lo) {
        scale.hi = scale.lo + step;
    }
    return scale;
}

// Thins a line without changing how it looks: each run of neighbouring points in one pixel column
// shrinks to its first, lowest, highest and last. The extremes keep the height of the stroke, the
// ends keep its joins to the next columns. With 100 columns, up to 400 points come back unchanged.
// Runs follow the order of the points, so a line that turns back in x may use a column twice.
std::vector<QPointF> decimate_line(const std::vector<QPointF>& points, double x_lo, double x_hi,
                                   int columns) {
    if (columns <= 0 || !(x_hi > x_lo) || points.size() <= 4 * static_cast<std::size_t>(columns)) {
        return points;
    }
    const double per = columns / (x_hi - x_lo);
    // With x from 0 to 10 and 100 columns, x = 2.37 lies in column 23. floor, unlike a plain cast,
    // keeps -0.5 out of column 0.
    const auto column = [&](const QPointF& p) {
        return static_cast<long long>(std::floor((p.x() - x_lo) * per));
    };
    std::vector<QPointF> shown;
    std::size_t i = 0;
    while (i < points.size()) {
        const long long c = column(points[i]);
        std::size_t low = i, high = i, j = i + 1;
        while (j < points.size() && column(points[j]) == c) {
            low = points[j].y() < points[low].y() ? j : low;
            high = points[j].y() > points[high].y() ? j : high;
            ++j;
        }
        const std::size_t last = j - 1;
        // The four in their order, each once.
        std::size_t picks[] = {i, std::min(low, high), std::max(low, high), last};
        // Starts as an index no point has, so the first pick passes. The picks ascend, so
        // comparing with the one before removes all repeats: a run from 10 to 20 that rises
        // throughout gives 10, 10, 20, 20 and keeps 10 and 20.
        std::size_t previous = points.size();
        for (const std::size_t k : picks) {
            if (k != previous) {
                shown.push_back(points[k]);
                previous = k;
            }
        }
        i = j;
    }
    return shown;
}

// Keeps the first point that falls in each cell of a columns by rows grid, in the original order;
// later ones would land on practically the same pixel. Without a usable grid or axis span the
// points come back whole.
std::vector<QPointF> decimate_scatter(const std::vector<QPointF>& points, const PlotScale& x,
                                      const PlotScale& y, int columns, int rows) {
    if (columns <= 0 || rows <= 0 || !(x.hi > x.lo) || !(y.hi > y.lo)) {
        return points;
    }
    std::vector<bool> taken(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    std::vector<QPointF> shown;
    for (const QPointF& p : points) {
        const double fx = (p.x() - x.lo) / (x.hi - x.lo) * columns;
        const double fy = (p.y() - y.lo) / (y.hi - y.lo) * rows;
        if (!(fx >= 0 && fx <= columns && fy >= 0 && fy <= rows)) {
            continue; // outside the axes (or not a number): not drawn
        }
        // A point exactly at x.hi gives fx == columns, one past the last cell; with 200 columns
        // the min puts it in 199. The row is held the same way.
        const auto cx =
            std::min(static_cast<std::size_t>(fx), static_cast<std::size_t>(columns) - 1);
        const auto cy = std::min(static_cast<std::size_t>(fy), static_cast<std::size_t>(rows) - 1);
        const std::size_t cell = cy * static_cast<std::size_t>(columns) + cx;
        if (!taken[cell]) {
            taken[cell] = true;
            shown.push_back(p);
        }
    }
    return shown;
}

namespace {

constexpr int tick_length = 4;
constexpr int gap = 3;
constexpr int swatch = 18;

} // namespace

PlotWidget::PlotWidget(QWidget* parent) : QWidget(parent) {
    // Tells Qt that paintEvent covers the whole widget, which its opening fillRect does. Without
    // that fill, old pixels would remain between the lines.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(false);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    setFont(small);
}

void PlotWidget::set_titles(const QString& x_title, const QString& y_title) {
    x_title_ = x_title;
    y_title_ = y_title;
    update();
}

void PlotWidget::set_parts(bool x_labels, bool y_labels, bool titles, bool legend) {
    x_labels_ = x_labels;
    y_labels_ = y_labels;
    titles_ = titles;
    legend_ = legend;
    update();
}

void PlotWidget::set_ticks(int ticks) {
    if (ticks != ticks_) {
        // Fewer than 2 counts as 2, since an axis needs a tick at both ends. The step depends on
        // this number, so the scales are fitted again.
        ticks_ = std::max(2, ticks);
        fit_scales();
    }
}

void PlotWidget::clear() {
    series_.clear();
    fit_scales();
}

void PlotWidget::add_series(Series series) {
    series_.push_back(std::move(series));
    fit_scales();
}

// Goes through all series each time, so the axes also shrink after clear. A point counts only if
// both coordinates are finite. Callers need no update of their own.
void PlotWidget::fit_scales() {
    double min_x = std::numeric_limits<double>::infinity(), max_x = -min_x;
    double min_y = min_x, max_y = max_x;
    for (const Series& s : series_) {
        for (const QPointF& p : s.points) {
            if (std::isfinite(p.x()) && std::isfinite(p.y())) {
                min_x = std::min(min_x, p.x());
                max_x = std::max(max_x, p.x());
                min_y = std::min(min_y, p.y());
                max_y = std::max(max_y, p.y());
            }
        }
    }
    // The bounds still stand at their infinities, so there was no finite point; the empty plot
    // gets axes from 0 to 1.
    if (min_x > max_x) {
        min_x = min_y = 0;
        max_x = max_y = 1;
    }
    x_ = nice_scale(min_x, max_x, ticks_);
    y_ = nice_scale(min_y, max_y, ticks_);
    update();
}

QString PlotWidget::tick_text(double value, double step) const {
    // As many decimals as the step has, in the decimal separator of the user's locale.
    int decimals = 0;
    // Tries more decimals until the shifted step is whole within 1e-6: a step of 0.05 needs 2, a
    // step of 20 none. Six is the limit.
    while (decimals < 6 && std::fabs(step * std::pow(10.0, decimals) -
                                     std::round(step * std::pow(10.0, decimals))) > 1e-6) {
        ++decimals;
    }
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    if (std::fabs(value) < step * 1e-9) {
        value = 0; // no "-0"
    }
    return locale.toString(value, 'f', decimals);
}

// Adds up the margins for the parts that are shown. paintEvent places labels, titles and legend by
// the same distances, so both must change together. With a font height of 12, x labels and titles,
// the bottom margin is 2 + 4 + 12 + 15 = 33.
QRectF PlotWidget::plot_area() const {
    const QFontMetrics fm(font());
    double left = 2, right = 6, top = 2, bottom = 2;
    left += tick_length;
    bottom += tick_length;
    if (y_labels_) {
        int widest = 0;
        for (int i = 0; i < y_.ticks(); ++i) {
            widest =
                std::max(widest, fm.horizontalAdvance(tick_text(y_.lo + i * y_.step, y_.step)));
        }
        left += widest + gap;
        // The top label is centred on its grid line, so half of it rises above the plot.
        top = std::max(top, fm.height() / 2.0);
    }
    if (x_labels_) {
        bottom += fm.height();
        // The last label of the x axis is centred on the right end.
        right = std::max(right, fm.horizontalAdvance(tick_text(x_.hi, x_.step)) / 2.0 + 2);
    }
    if (titles_) {
        left += fm.height() + gap;
        bottom += fm.height() + gap;
    }
    if (legend_ && std::any_of(series_.begin(), series_.end(),
                               [](const Series& s) { return !s.name.isEmpty(); })) {
        top += fm.height() + 2 * gap;
    }
    const QRectF r(left, top, width() - left - right, height() - top - bottom);
    // In a widget smaller than its margins the size would turn negative; the whole widget serves
    // as the area then.
    return r.isValid() ? r : QRectF(0, 0, width(), height());
}

// y is turned over, as pixels count downwards. With y from 0 to 10, an area 200 high and its
// bottom at 210, the value 2.5 lands at 210 - 50 = 160.
QPointF PlotWidget::to_pixels(const QPointF& p, const QRectF& area) const {
    return {area.left() + (p.x() - x_.lo) / (x_.hi - x_.lo) * area.width(),
            area.bottom() - (p.y() - y_.lo) / (y_.hi - y_.lo) * area.height()};
}

std::vector<QPointF> PlotWidget::shown_points(std::size_t index) const {
    const Series& s = series_.at(index);
    const QRectF area = plot_area();
    // In device pixels: on a high-DPI screen a logical pixel is several.
    const double ratio = devicePixelRatioF();
    // 300 logical pixels at a ratio of 1.5 give 450 columns. At least 1, because both decimate
    // functions return the full list for a count of 0.
    const int columns = std::max(1, static_cast<int>(std::ceil(area.width() * ratio)));
    if (s.style == Style::line) {
        return decimate_line(s.points, x_.lo, x_.hi, columns);
    }
    return decimate_scatter(s.points, x_, y_, columns,
                            std::max(1, static_cast<int>(std::ceil(area.height() * ratio))));
}

void PlotWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const QRectF area = plot_area();
    const QFontMetrics fm(font());
    const QColor ink = palette().color(QPalette::Text);
    QColor grid = palette().color(QPalette::Mid);
    grid.setAlpha(90);

    // The grid and the ticks, with their labels.
    painter.setFont(font());
    for (int i = 0; i < x_.ticks(); ++i) {
        // Multiplied from the index rather than added step by step, so rounding errors do not pile
        // up along the axis.
        const double v = x_.lo + i * x_.step;
        const double px = to_pixels({v, y_.lo}, area).x();
        // A pen of width 0 is cosmetic: one device pixel at any scaling.
        painter.setPen(QPen(grid, 0));
        painter.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
        painter.setPen(QPen(ink, 0));
        painter.drawLine(QPointF(px, area.bottom()), QPointF(px, area.bottom() + tick_length));
        if (x_labels_) {
            const QString t = tick_text(v, x_.step);
            const double w = fm.horizontalAdvance(t);
            painter.drawText(QPointF(px - w / 2, area.bottom() + tick_length + fm.ascent()), t);
        }
    }
    for (int i = 0; i < y_.ticks(); ++i) {
        const double v = y_.lo + i * y_.step;
        const double py = to_pixels({x_.lo, v}, area).y();
        painter.setPen(QPen(grid, 0));
        painter.drawLine(QPointF(area.left(), py), QPointF(area.right(), py));
        painter.setPen(QPen(ink, 0));
        painter.drawLine(QPointF(area.left() - tick_length, py), QPointF(area.left(), py));
        if (y_labels_) {
            const QString t = tick_text(v, y_.step);
            const double w = fm.horizontalAdvance(t);
            // drawText takes the baseline, so the text is shifted down to centre it on the tick:
            // by 4 for an ascent of 10 and a descent of 2.
            painter.drawText(QPointF(area.left() - tick_length - gap - w,
                                     py + fm.ascent() / 2.0 - fm.descent() / 2.0),
                             t);
        }
    }
    painter.setPen(QPen(ink, 0));
    painter.drawRect(area);

    if (titles_) {
        const double below = area.bottom() + tick_length + (x_labels_ ? fm.height() : 0) + gap;
        const QRectF x_box(area.left(), below, area.width(), fm.height());
        painter.drawText(x_box, Qt::AlignHCenter | Qt::AlignTop, x_title_);
        painter.save();
        // After the turn by -90 degrees the x axis runs up the screen, so the title's box is as
        // wide as the plot is high, centred on its middle.
        painter.translate(2, area.center().y());
        painter.rotate(-90);
        painter.drawText(QRectF(-area.height() / 2, 0, area.height(), fm.height()),
                         Qt::AlignHCenter | Qt::AlignTop, y_title_);
        painter.restore();
    }

    // The series, clipped to the plot area.
    painter.save();
    // One pixel wider on each side, so a line running along the edge of the axes keeps its full
    // stroke.
    painter.setClipRect(area.adjusted(-1, -1, 1, 1));
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < series_.size(); ++i) {
        const Series& s = series_[i];
        const std::vector<QPointF> shown = shown_points(i);
        if (s.style == Style::line) {
            QPolygonF line;
            line.reserve(static_cast<qsizetype>(shown.size()));
            for (const QPointF& p : shown) {
                line.append(to_pixels(p, area));
            }
            painter.setPen(QPen(s.colour, s.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(line);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(s.colour);
            // The series width is the dot's diameter; the least radius of 0.5 keeps thin dots
            // visible.
            const double r = std::max(0.5, s.width / 2);
            for (const QPointF& p : shown) {
                painter.drawEllipse(to_pixels(p, area), r, r);
            }
            painter.setBrush(Qt::NoBrush);
        }
    }
    painter.restore();

    // The legend: one entry for each named series, in a row above the plot.
    if (legend_) {
        double x = area.left();
        const double y = gap;
        for (const Series& s : series_) {
            if (s.name.isEmpty()) {
                continue;
            }
            const double mid = y + fm.height() / 2.0;
            if (s.style == Style::line) {
                painter.setPen(QPen(s.colour, std::max(2.0, s.width)));
                painter.drawLine(QPointF(x, mid), QPointF(x + swatch, mid));
            } else {
                painter.setPen(Qt::NoPen);
                painter.setBrush(s.colour);
                painter.drawEllipse(QPointF(x + swatch / 2.0, mid), 3, 3);
                painter.setBrush(Qt::NoBrush);
            }
            painter.setPen(QPen(ink, 0));
            // What is left after the swatch, less a margin of 2: at x = 50 in a widget 400 wide,
            // 400 - 71 - 2 = 327. A longer name is cut with an ellipsis, and x then moves on by
            // the width of the cut text.
            const double room = width() - (x + swatch + gap) - 2;
            const QString text = fm.elidedText(s.name, Qt::ElideRight, static_cast<int>(room));
            painter.drawText(QPointF(x + swatch + gap, y + fm.ascent()), text);
            x += swatch + gap + fm.horizontalAdvance(text) + 4 * gap;
        }
    }
}

// Font and colours are read at each paint and the scales depend on neither, so a repaint is
// enough.
void PlotWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        update();
    }
    QWidget::changeEvent(event);
}

QSize PlotWidget::minimumSizeHint() const {
    return {80, 40};
}

QSize PlotWidget::sizeHint() const {
    return {400, 220};
}

} // namespace fuelkart
