// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtprint/qt_print.h"

#include "core/safe_write.h"
#include "core/session.h"
#include "core/version.h"
#include "qtprint/gui_app.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>

namespace fuelkart {

namespace {

QString qs(std::string_view t) {
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

} // namespace

// The painter and the device stay with the caller and must outlive the surface. The painter must
// already be active, since a pen set on an inactive one is not kept; begin_job sees to that order.
QtPrintSurface::QtPrintSurface(QPainter& painter, QPagedPaintDevice& device, Language lang)
    : painter_(painter), device_(device), lang_(lang) {
    // Width 0 (cosmetic): one device dot whatever the resolution, the thinnest rule a
    // printer can draw.
    painter_.setPen(QPen(Qt::black, 0));
}

void QtPrintSurface::set_font(std::string_view family, int points, bool bold) {
    QFont font(qs(family), points);
    if (family == print_sans_family) {
        font.setStyleHint(QFont::SansSerif); // where Arial is missing, the system's sans font
    }
    font.setBold(bold);
    painter_.setFont(font);
}

// The answer depends on the last set_font, because it is read from the painter's current font.
int QtPrintSurface::text_height(std::string_view) {
    // The font's line height, whatever the letters: every row of the table gets the same
    // height, which the page geometry is built on.
    return painter_.fontMetrics().height();
}

void QtPrintSurface::fill_rect(int left, int top, int right, int bottom, Rgb colour) {
    // QRect takes a width and a height, so `right` and `bottom` are not painted: from 10 to 30
    // fills the 20 dots 10 to 29.
    painter_.fillRect(QRect(left, top, right - left, bottom - top),
                      QColor(colour.r, colour.g, colour.b));
}

void QtPrintSurface::line(int x1, int y1, int x2, int y2) {
    painter_.drawLine(x1, y1, x2, y2);
}

void QtPrintSurface::text_in_box(int left, int top, int right, int bottom, std::string_view text) {
    if (right <= left || bottom <= top) {
        return; // nothing of the text would show
    }
    // Saving and restoring the painter confines the clip to this text; otherwise later lines and
    // fills would be cut to the same box.
    painter_.save();
    painter_.setClipRect(QRect(left, top, right - left, bottom - top));
    // drawText at a point takes the baseline, so the font's ascent is added to put the top of the
    // letters' line at `top`.
    painter_.drawText(QPoint(left, top + painter_.fontMetrics().ascent()), qs(text));
    painter_.restore();
}

void QtPrintSurface::text_centred(int left, int top, int right, int bottom, std::string_view text) {
    if (right <= left || bottom <= top) {
        return;
    }
    const QRect box(left, top, right - left, bottom - top);
    painter_.save();
    painter_.setClipRect(box);
    // Text larger than the box stays centred and loses its overhang on both sides to the clip.
    painter_.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, qs(text));
    painter_.restore();
}

void QtPrintSurface::text_at(int x, int y, std::string_view text) {
    // No clip is set here, so long text runs on to the right.
    painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()), qs(text));
}

int QtPrintSurface::page_width() {
    return device_.width();
}

int QtPrintSurface::page_height() {
    return device_.height();
}

Outcome QtPrintSurface::new_page() {
    if (!device_.newPage()) {
        return Outcome::failed(std::string(
            text_in(lang_, FK_TR("output", "Ошибка принтера: новая страница не начата"))));
    }
    return Outcome::done();
}

QtPrintTarget::QtPrintTarget(QPagedPaintDevice& device, std::function<bool()> choose, Language lang)
    : device_(device), choose_(std::move(choose)), lang_(lang) {}

QtPrintTarget::~QtPrintTarget() {
    // Ends a job that was begun but did not reach end_job. The painter has to finish while its
    // device still exists, so the device must outlive the target.
    if (painter_.isActive()) {
        painter_.end();
    }
}

void QtPrintTarget::prefer_landscape(bool landscape) {
    // To hold from the first page, this has to come before begin_job starts painting.
    device_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool QtPrintTarget::choose_printer() {
    // An empty `choose` means that there is nothing to ask, and counts as a yes; print_map_to_pdf
    // relies on this.
    return !choose_ || choose_();
}

Outcome QtPrintTarget::begin_job() {
    // The cast gives null for a device that is not a QPrinter, such as the PDF writer, which gets
    // its title in print_map_to_pdf instead.
    if (auto* printer = dynamic_cast<QPrinter*>(&device_)) {
        printer->setDocName(qs(text_in(lang_, print_job_name)));
    }
    if (!painter_.begin(&device_)) {
        return Outcome::failed(
            std::string(text_in(lang_, FK_TR("output", "Ошибка принтера: печать не начата"))));
    }
    // Made only after the painter has begun, because the surface's constructor sets the pen on it.
    surface_ = std::make_unique<QtPrintSurface>(painter_, device_, lang_);
    return Outcome::done();
}

Outcome QtPrintTarget::end_job() {
    // The surface goes first, as it refers to the painter. A painter that is not active has
    // nothing to finish, and that counts as success.
    surface_.reset();
    if (painter_.isActive() && !painter_.end()) {
        return Outcome::failed(
            std::string(text_in(lang_, FK_TR("output", "Ошибка принтера: печать не завершена"))));
    }
    return Outcome::done();
}

Outcome print_map_to_pdf(Session& s, bool colour, const std::string& path) {
    // Fonts are used while printing, so the application object must exist before the job and last
    // until the function returns.
    const GuiAppForCall app;

    QByteArray bytes;
    Outcome res = Outcome::cancelled();
    {
        // The inner block destroys the target, the writer and the buffer, in that order, before
        // `bytes` is read below, so the PDF is finished by then.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(600);
        // The 10 mm margins leave 190 by 277 mm of an upright A4 page, about 4488 by 6543 dots at
        // 600 dpi.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        pdf.setTitle(qs(text_in(s.language, print_job_name)));
        pdf.setCreator(QStringLiteral("Fuelkart " FUELKART_VERSION));
        QtPrintTarget target(pdf, {}, s.language);
        res = print_map(s, colour, target);
    }
    if (res.is_cancelled()) { // no dialog here: only a table too small to print
        return Outcome::failed(s.text(FK_TR("output", "Файл ")) + path +
                               s.text(FK_TR("output", " не записан: ")) + s.text(no_print_data));
    }
    if (!res.ok()) {
        return Outcome::failed(s.text(FK_TR("output", "Не удалось записать файл ")) + path + ": " +
                               res.reason());
    }
    // Reached only after a successful print, so a failed one leaves an existing file at `path` as
    // it was.
    return write_file_replacing(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
        s.language);
}

} // namespace fuelkart
