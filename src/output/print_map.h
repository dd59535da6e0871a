// SPDX-License-Identifier: GPL-3.0-or-later
// The printed correction map: a ruled table of g_kor in printer dots, black and white
// or with every value cell filled in its correction colour.
#pragma once

#include "output/result_table.h"

#include <string>
#include <string_view>

namespace fuelkart {

struct Session;

inline constexpr std::string_view print_font_family = "Times New Roman";
inline constexpr int print_font_points = 10;
inline constexpr std::string_view print_corner_text = "Впр.\\Об.";
inline constexpr std::string_view print_no_data = "Нет данных для печати!";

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
    virtual int page_width() = 0;
    virtual int page_height() = 0;
    virtual void new_page() = 0;
};

// The printer side of a print: the dialog and the job. A surface or job that fails
// may throw std::exception; print_map ends the job and reports what() then.
class PrintTarget {
  public:
    virtual ~PrintTarget() = default;
    // The print dialog; false when the user cancels.
    virtual bool choose_printer() = 0;
    // Starts the job; nullptr with `error` set when it cannot start.
    virtual PrintSurface* begin_job(std::string& error) = 0;
    // Ends the job and hands the pages to the printer; false with `error` on failure.
    virtual bool end_job(std::string& error) = 0;
};

enum class PrintStatus { printed, no_data, cancelled, failed };
struct PrintResult {
    PrintStatus status = PrintStatus::cancelled;
    std::string error; // with `failed`: the reason, for the window's message box
};

// Page geometry of one job, in dots.
struct PrintGeometry {
    int h = 0;    // |height of "I"| in the bold title font
    int a = 0;    // text box height: round(1.1 h)
    int rowh = 0; // row height: round(1.1 a)
    int colw = 0; // (PW - 10) div ColCount
};
PrintGeometry print_geometry(int text_height_of_i, int page_width, int col_count);

// em_printClick / em_printcClick: print_map(false) / print_map(true).
PrintResult print_map(Session& s, bool colour, PrintTarget& target);

} // namespace fuelkart
