// SPDX-License-Identifier: GPL-3.0-or-later
// The printed correction map: a ruled table of the correction map in printer dots, black and white
// or with every value cell filled in its correction colour.
#pragma once

#include "core/language.h"
#include "core/outcome.h"
#include "core/result_table.h"

#include <string>
#include <string_view>

namespace fuelkart {

struct Session;

// How the map is laid out on paper. original: as the program always printed it (Times New
// Roman, each text at the left of its cell, the page as it is set). readable, the window's:
// a sans-serif font, each text centred in its cell, rows as tall as the page allows (at
// most twice the usual), a landscape page for a table of more columns than rows, the
// colour scale under a colour map, and the rules drawn over the fills.
enum class PrintLayout { original, readable };

inline constexpr std::string_view print_font_family = "Times New Roman";
inline constexpr std::string_view print_sans_family = "Arial";
inline constexpr int print_font_points = 10;
inline constexpr Text print_corner = FK_TR("output", "Впр.\\Об.");
inline constexpr std::string_view print_corner_text = print_corner.source;
inline constexpr Text no_print_data = FK_TR("output", "Нет данных для печати!");
inline constexpr std::string_view print_no_data = no_print_data.source;

// A page-oriented drawing surface in device units of the printable area, origin at
// its top-left corner. Boxes are half-open: [left, right) x [top, bottom).
class PrintSurface {
  public:
    virtual ~PrintSurface() = default;
    virtual void set_font(std::string_view family, int points, bool bold) = 0;
    // Height of the text in the current font; the caller takes its absolute value.
    virtual int text_height(std::string_view text) = 0;
    virtual void fill_rect(int left, int top, int right, int bottom, Rgb colour) = 0;
    virtual void line(int x1, int y1, int x2, int y2) = 0;
    // One line from the box's top-left corner, cut at the box, no background.
    virtual void text_in_box(int left, int top, int right, int bottom, std::string_view text) = 0;
    virtual void text_at(int x, int y, std::string_view text) = 0;
    // One line centred in the box both ways, cut at the box, no background.
    virtual void text_centred(int left, int top, int right, int bottom, std::string_view text) = 0;
    virtual int page_width() = 0;
    virtual int page_height() = 0;
    // Fails when the device cannot start another page; the drawing stops there.
    virtual Outcome new_page() = 0;
};

// The printer side of a print: the dialog and the job.
class PrintTarget {
  public:
    virtual ~PrintTarget() = default;
    // The page's orientation as the dialog first shows it, before choose_printer.
    virtual void prefer_landscape(bool landscape) = 0;
    // The print dialog; false when the user cancels.
    virtual bool choose_printer() = 0;
    // Starts the job; once it is done, surface() draws on its pages until end_job.
    virtual Outcome begin_job() = 0;
    virtual PrintSurface& surface() = 0;
    // Ends the job and hands the pages to the printer.
    virtual Outcome end_job() = 0;
};

// Page geometry of one job, in dots.
struct PrintGeometry {
    int h = 0;    // |height of "I"| in the bold title font
    int a = 0;    // text box height: round(1.1 h)
    int rowh = 0; // row height: round(1.1 a)
    int colw = 0; // column width: (page width - 10) / column count, in whole dots
};
PrintGeometry print_geometry(int text_height_of_i, int page_width, int col_count);

// Whether the correction map is large enough to print (three columns or three rows).
bool has_print_data(const Session& s);

// print_mono / print_colour: print_map(false) / print_map(true). Cancelled when the
// user cancels the dialog or when there is nothing to print (the box has said so); a
// job that fails is ended and its reason returned.
Outcome print_map(Session& s, bool colour, PrintTarget& target,
                  PrintLayout layout = PrintLayout::original);

} // namespace fuelkart
