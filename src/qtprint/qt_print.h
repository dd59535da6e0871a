// SPDX-License-Identifier: GPL-3.0-or-later
// print_map on a Qt paged device: a QPrinter in the window, a QPdfWriter on the
// command line.
#pragma once

#include "core/language.h"
#include "output/print_map.h"

#include <QPainter>
#include <functional>
#include <memory>
#include <string>

class QPagedPaintDevice;

namespace fuelkart {

// The job name a printer queue shows, and the PDF's title.
inline constexpr Text print_job_name = FK_TR("output", "Fuelkart: карта изменений");

// The core's drawing surface on a painter that is active on a paged device.
class QtPrintSurface : public PrintSurface {
  public:
    QtPrintSurface(QPainter& painter, QPagedPaintDevice& device, Language lang = Language::ru);
    void set_font(std::string_view family, int points, bool bold) override;
    int text_height(std::string_view text) override;
    void fill_rect(int left, int top, int right, int bottom, Rgb colour) override;
    void line(int x1, int y1, int x2, int y2) override;
    void text_in_box(int left, int top, int right, int bottom, std::string_view text) override;
    void text_at(int x, int y, std::string_view text) override;
    void text_centred(int left, int top, int right, int bottom, std::string_view text) override;
    int page_width() override;
    int page_height() override;
    Outcome new_page() override;

  private:
    QPainter& painter_;
    QPagedPaintDevice& device_;
    Language lang_; // of its failures
};

// A job on a paged device. `choose` is the print dialog (the window passes one that
// runs QPrintDialog on the same QPrinter); by default the device is used as it is. `lang`:
// of the job's name and its failures.
class QtPrintTarget : public PrintTarget {
  public:
    explicit QtPrintTarget(QPagedPaintDevice& device, std::function<bool()> choose = {},
                           Language lang = Language::ru);
    ~QtPrintTarget() override;
    void prefer_landscape(bool landscape) override;
    bool choose_printer() override;
    Outcome begin_job() override;
    PrintSurface& surface() override { return *surface_; }
    Outcome end_job() override;

  private:
    QPagedPaintDevice& device_;
    std::function<bool()> choose_;
    Language lang_;
    QPainter painter_;
    std::unique_ptr<QtPrintSurface> surface_;
};

// print_map into a PDF file (A4, 600 dots per inch), for users without a printer,
// written with write_file_replacing. Without data to print it fails naming the file.
// Needs a QGuiApplication; without one it makes its own for the call (see GuiAppForCall).
Outcome print_map_to_pdf(Session& s, bool colour, const std::string& path);

} // namespace fuelkart
