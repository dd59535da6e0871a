// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtprint/map_png.h"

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
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace fuelkart {

namespace {

QString qs(std::string_view t) {
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

QColor qcolour(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// The legend reaches the largest correction of the map in four whole steps a side.
double legend_range(const ResultTable& kor) {
    double top = 0;
    for (int c = 1; c < kor.col_count(); ++c) {
        for (int r = 1; r < kor.row_count(); ++r) {
            const std::string& t = kor.cell(c, r);
            if (!t.empty() && t != no_value) {
                top = std::max(top, std::abs(parse_float(t)));
            }
        }
    }
    return 4 * std::clamp(std::ceil(top / 4), 1.0, 25.0);
}

} // namespace

QImage map_image(const ResultTable& kor, int dpi) {
    const double px_per_mm = dpi / 25.4;
    const auto mm = [px_per_mm](double v) { return static_cast<int>(std::lround(v * px_per_mm)); };
    const int cols = std::max(kor.col_count(), 1);
    const int rows = std::max(kor.row_count(), 1);
    const int margin = mm(5), cell_w = mm(15), cell_h = mm(6), title_h = mm(9);
    const int swatches = 9, swatch_w = mm(14), legend_h = mm(18);
    const int table_w = cols * cell_w, table_h = rows * cell_h;
    const int width = 2 * margin + std::max(table_w, (swatches + 1) * swatch_w);
    const int height = 2 * margin + title_h + table_h + legend_h;

    QImage image(width, height, QImage::Format_RGB32);
    const int dots_per_metre = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dots_per_metre);
    image.setDotsPerMeterY(dots_per_metre);
    image.fill(Qt::white);

    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont plain;
    plain.setPointSizeF(8);
    QFont bold = plain;
    bold.setBold(true);
    QFont title = bold;
    title.setPointSizeF(11);

    p.setFont(title);
    p.drawText(QRect(margin, margin, width - 2 * margin, title_h), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Карта изменений, %"));

    const int top = margin + title_h;
    const QPen grid(QColor(96, 96, 96), std::max(1, mm(0.2)));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const QRect box(margin + c * cell_w, top + r * cell_h, cell_w, cell_h);
            const bool heading = r == 0 || c == 0;
            const std::string text = r == 0 && c == 0         ? std::string(export_corner_text)
                                     : heading                ? kor.cell(c, r)
                                     : kor.cell(c, r).empty() ? std::string(no_value)
                                                              : kor.cell(c, r);
            p.fillRect(box, heading ? QColor(228, 228, 228) : qcolour(correction_colour(text)));
            p.setPen(grid);
            p.drawRect(box);
            p.setPen(Qt::black);
            p.setFont(heading ? bold : plain);
            p.drawText(box, Qt::AlignCenter, qs(text));
        }
    }

    // The legend: the colours of evenly spaced corrections, and what «-» means.
    const double range = legend_range(kor);
    const int legend_top = top + table_h + mm(4);
    p.setFont(plain);
    p.drawText(QRect(margin, legend_top, width - 2 * margin, mm(5)), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Поправка газа, %; «-» - нет данных"));
    const int swatch_top = legend_top + mm(5);
    for (int k = 0; k < swatches; ++k) {
        const double v = range * (k - swatches / 2) / (swatches / 2);
        const std::string label = (v > 0 ? "+" : "") + fixed(v, 0, ',');
        const QRect box(margin + k * swatch_w, swatch_top, swatch_w, mm(4));
        p.fillRect(box, qcolour(correction_colour(fixed(v, 2, '.'))));
        p.setPen(grid);
        p.drawRect(box);
        p.setPen(Qt::black);
        p.drawText(QRect(box.left(), box.bottom() + mm(0.5), swatch_w, mm(4.5)), Qt::AlignCenter,
                   qs(label));
    }
    p.end();
    return image;
}

Outcome write_map_png(const ResultTable& kor, const std::string& path, int dpi) {
    if (kor.col_count() < 2 || kor.row_count() < 2) {
        return Outcome::failed(std::string(print_no_data));
    }
    const GuiAppForCall app;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!map_image(kor, dpi).save(&buffer, "PNG")) {
        return Outcome::failed("Не удалось записать файл " + path + ": рисунок не построен");
    }
    return write_file_replacing(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

Outcome save_map_png(Session& s, const std::string& path) {
    Outcome res = write_map_png(s.g_kor, path);
    if (res.ok()) {
        log_line(s, std::string(png_saved_log) + path);
    }
    return res;
}

} // namespace fuelkart
