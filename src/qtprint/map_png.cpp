// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtprint/map_png.h"

#include "core/cell_evidence.h"
#include "core/run_driver.h"
#include "core/safe_write.h"
#include "core/session.h"
#include "core/text.h"
#include "output/print_map.h"
#include "output/table_text.h"
#include "output/text_export.h"
#include "qtprint/gui_app.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace fuelkart {

namespace {

QString qs(std::string_view t) {
    // The length is passed along because a string_view need not end in a zero byte.
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

QColor qcolour(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// The legend reaches the largest correction of the map in four whole steps a side.
double legend_range(const ResultTable& correction) {
    double top = 0;
    for (int c = 1; c < correction.col_count(); ++c) {
        for (int r = 1; r < correction.row_count(); ++r) {
            if (const std::optional<double> v = correction.value(c, r)) {
                top = std::max(top, std::abs(*v));
            }
        }
    }
    // A largest correction of 13 gives ceil(13 / 4) = 4 and so a range of 16, with legend steps of
    // 4. The clamp keeps the range between 4, which a map without values also gets, and 100.
    return 4 * std::clamp(std::ceil(top / 4), 1.0, 25.0);
}

// A legend mark: whole percent, or one decimal where a narrow range needs it (±2,5).
std::string legend_mark(double v) {
    // Zero and negative values get no plus. A range of 10 in four steps gives 2.5 and 7.5, which
    // need the decimal; 5 and 10 do not.
    const bool whole = v == std::round(v);
    return (v > 0 ? "+" : "") + fixed(v, whole ? 0 : 1, ',');
}

} // namespace

MapImageStyle map_image_style(const Session& s) {
    MapImageStyle style;
    style.colour_scale = s.map_output.colour_scale;
    style.lang = s.language;
    const CellEvidence& ev = s.evidence;
    // Without a threshold or recorded evidence `few` stays an empty function, which map_image
    // takes as no marks at all.
    if (s.few_hits > 0 && ev.recorded) {
        style.few_hits = s.few_hits;
        // The function keeps a reference to the session's evidence but a copy of the threshold, so
        // the style must not outlive the session. The table counts data cells from 1 and the
        // evidence from 0, hence the two subtractions.
        style.few = [&ev, few = s.few_hits](int col, int row) {
            return few_samples(ev, few, MapTable::correction, col - 1, row - 1);
        };
    }
    return style;
}

QImage map_image(const ResultTable& correction, int dpi, const MapImageStyle& style) {
    const double px_per_mm = dpi / 25.4;
    // Every length is set in millimetres and rounded to whole pixels once. At 150 dpi there are
    // about 5.91 pixels to a millimetre, so a 15 mm cell is 89 pixels wide and a 6 mm row 35 high.
    const auto mm = [px_per_mm](double v) { return static_cast<int>(std::lround(v * px_per_mm)); };
    const int cols = std::max(correction.col_count(), 1);
    const int rows = std::max(correction.row_count(), 1);
    const int margin = mm(5), cell_w = mm(15), cell_h = mm(6), title_h = mm(9);
    const int swatches = 9, swatch_w = mm(14), legend_h = mm(18);
    const int table_w = cols * cell_w, table_h = rows * cell_h;
    // Qt stores an image's resolution in dots per metre: 150 dpi becomes 5906. Fonts sized in
    // points are scaled by it, so it has to be set before a painter or font metrics use the image.
    const int dots_per_metre = static_cast<int>(std::lround(dpi / 0.0254));
    const auto at_dpi = [dots_per_metre](QImage img) {
        img.setDotsPerMeterX(dots_per_metre);
        img.setDotsPerMeterY(dots_per_metre);
        return img;
    };
    QFont plain;
    plain.setPointSizeF(8);
    QFont bold = plain;
    bold.setBold(true);
    QFont title = bold;
    title.setPointSizeF(11);

    // The legend's line names a colour range other than the usual one and the marks of
    // cells on few samples, when a cell has one.
    const int scale = style.colour_scale;
    bool any_few = false;
    // An empty `few` ends the loop at once, because calling an empty std::function throws. Cells
    // without a correction are not asked about, so they cannot bring the note into the caption.
    for (int r = 1; style.few && r < correction.row_count(); ++r) {
        for (int c = 1; c < correction.col_count(); ++c) {
            any_few = any_few || (correction.value(c, r) && style.few(c, r));
        }
    }
    const auto tr = [&style](Text t) { return qs(text_in(style.lang, t)); };
    QString caption = tr(FK_TR("output", "Поправка газа, %; «-» - нет данных"));
    if (scale != default_colour_scale) {
        caption += tr(FK_TR("output", "; полный цвет: ±%1 %")).arg(scale);
    }
    if (any_few) {
        caption += tr(FK_TR("output", "; уголок: меньше %1 записей")).arg(style.few_hits);
    }
    // The caption has to be measured before the image exists, since its width helps to set the
    // image's. This one-pixel image lends the metrics the same resolution, so that the measured
    // width matches the drawn one.
    const QImage probe = at_dpi(QImage(1, 1, QImage::Format_RGB32));
    const int caption_w = QFontMetrics(plain, &probe).horizontalAdvance(caption) + mm(1);
    // The widest of the table, the legend and the caption sets the width, so a map with few
    // columns does not cut the caption off.
    const int width = 2 * margin + std::max({table_w, (swatches + 1) * swatch_w, caption_w});
    // The legend's 18 mm are used up below as a 4 mm gap, 5 mm of caption, 4 mm of swatch, 0.5 mm
    // of space and 4.5 mm of label. A change to one of these needs the same change in `legend_h`.
    const int height = 2 * margin + title_h + table_h + legend_h;

    QImage image = at_dpi(QImage(width, height, QImage::Format_RGB32));
    image.fill(Qt::white);

    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(title);
    p.drawText(QRect(margin, margin, width - 2 * margin, title_h), Qt::AlignLeft | Qt::AlignTop,
               tr(FK_TR("output", "Карта изменений, %")));

    const int top = margin + title_h;
    const QPen grid(QColor(96, 96, 96), std::max(1, mm(0.2)));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const QRect box(margin + c * cell_w, top + r * cell_h, cell_w, cell_h);
            const bool heading = r == 0 || c == 0;
            const std::string text = r == 0 && c == 0 ? tr_in(style.lang, export_corner_text)
                                     : heading        ? correction.cell(c, r)
                                     : correction.cell(c, r).empty() ? std::string(no_value)
                                                                     : correction.cell(c, r);
            const CellNumber& n = correction.number(c, r);
            // `any_few` is true only when `style.few` holds a function, so testing it first also
            // guards the call.
            const bool few = any_few && !heading && n.state == CellState::value && style.few(c, r);
            const Rgb fill = correction_colour(n.value, scale);
            p.fillRect(box,
                       heading ? QColor(228, 228, 228) : qcolour(few ? pale_colour(fill) : fill));
            p.setPen(grid);
            p.drawRect(box);
            if (few) {
                const int d = cell_h / 2;
                // QRect::right() is the last pixel inside the box, left + width - 1, so 1 is added
                // to reach the true edge. The triangle's legs are half the cell's height, 17
                // pixels for a cell of 35.
                const QPoint corner[] = {QPoint(box.right() + 1 - d, box.top()),
                                         QPoint(box.right() + 1, box.top()),
                                         QPoint(box.right() + 1, box.top() + d)};
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(90, 90, 90));
                p.drawPolygon(corner, 3);
                // The brush must be cleared again: drawRect fills with the current brush, so the
                // next cell's frame would otherwise paint over its colour.
                p.setBrush(Qt::NoBrush);
            }
            p.setPen(few ? QColor(110, 110, 110) : QColor(Qt::black));
            p.setFont(heading ? bold : plain);
            p.drawText(box, Qt::AlignCenter, qs(text));
        }
    }

    // The legend: the colours of evenly spaced corrections, and what «-» means. It reaches
    // no further than the colour range: beyond it every correction has the edge's colour.
    const double range = scale == default_colour_scale
                             ? legend_range(correction)
                             : std::min(legend_range(correction), static_cast<double>(scale));
    const int legend_top = top + table_h + mm(4);
    p.setFont(plain);
    p.drawText(QRect(margin, legend_top, width - 2 * margin, mm(5)), Qt::AlignLeft | Qt::AlignTop,
               caption);
    const int swatch_top = legend_top + mm(5);
    for (int k = 0; k < swatches; ++k) {
        // k - 4 runs from -4 to 4, so the swatches go from -range on the left through 0 in the
        // middle to +range on the right. With a range of 16 the marks are 4 apart; with a colour
        // range of 10 that holds it back they are 2.5 apart.
        const double v = range * (k - swatches / 2) / (swatches / 2);
        const std::string label = legend_mark(v);
        const QRect box(margin + k * swatch_w, swatch_top, swatch_w, mm(4));
        p.fillRect(box, qcolour(correction_colour(shown_number(v, 2), scale)));
        p.setPen(grid);
        p.drawRect(box);
        p.setPen(Qt::black);
        p.drawText(QRect(box.left(), box.bottom() + mm(0.5), swatch_w, mm(4.5)), Qt::AlignCenter,
                   qs(label));
    }
    p.end();
    return image;
}

Outcome write_map_png(const ResultTable& correction, const std::string& path, int dpi,
                      const MapImageStyle& style) {
    // Row 0 and column 0 are headings, so fewer than two of either means that there is no data
    // cell.
    if (correction.col_count() < 2 || correction.row_count() < 2) {
        return Outcome::failed(tr_in(style.lang, no_print_data));
    }
    // Must come before map_image, which works with fonts, and lives until the function returns.
    const GuiAppForCall app;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The PNG is encoded in memory first, so a failure here leaves a file already at `path`
    // untouched.
    if (!map_image(correction, dpi, style).save(&buffer, "PNG")) {
        return Outcome::failed(tr_in(style.lang, FK_TR("output", "Не удалось записать файл ")) +
                               path + tr_in(style.lang, FK_TR("output", ": рисунок не построен")));
    }
    return write_file_replacing(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
        style.lang);
}

Outcome save_map_png(Session& s, const std::string& path) {
    Outcome res = write_map_png(s.correction, path, map_png_dpi, map_image_style(s));
    if (res.ok()) {
        log_line(s, s.text(png_saved_log) + path);
    }
    return res;
}

} // namespace fuelkart
