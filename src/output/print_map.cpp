// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/print_map.h"

#include "core/run_driver.h"
#include "core/session.h"
#include "core/text.h"
#include "core/version.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fuelkart {

namespace {

// The rounded 64-bit value is narrowed to int by saturation, not by a plain cast.
int round_even(double v) {
    return saturate_i32(round_half_even_i64(v));
}

// Cells on few samples are printed pale with a cut corner; without a threshold (or in
// black and white) nothing of this is drawn.
bool marks_few(const Session& s, bool colour) {
    // The title and both layouts ask this one test, so the note in the title and the marks in the
    // cells are switched together.
    return colour && s.few_hits > 0 && s.evidence.recorded;
}

// The title names a tighter colour scale than the usual one, or the colours would
// mislead, and the marking of cells on few samples.
std::string print_title(const Session& s, bool colour) {
    const int scale = s.map_output.colour_scale;
    const std::string scale_note = colour && scale != default_colour_scale
                                       ? " (цвет: ±" + std::to_string(scale) + " %)"
                                       : std::string();
    const std::string few_note =
        marks_few(s, colour) ? " (уголок: меньше " + std::to_string(s.few_hits) + " записей)"
                             : std::string();
    // FUELKART_VERSION is joined to its neighbours as adjacent literals, so it has to stay a
    // string literal.
    return "Fuelkart v. " FUELKART_VERSION " Карта изменений от " + format_date_time(s.clock()) +
           scale_note + few_note;
}

// Draws the table in one pass, cell by cell: fill, corner mark, text, left rule. A page that
// cannot be started ends the drawing, and its outcome goes back to print_map, which ends the job.
Outcome draw_table(Session& s, bool colour, PrintSurface& page) {
    const ResultTable& t = s.correction;
    // The bold font has to be set before text_height, because the whole geometry is measured in
    // the title's font. The cells switch to the regular weight afterwards but keep these sizes.
    page.set_font(print_font_family, print_font_points, true);
    const int pw = page.page_width();
    const int ph = page.page_height();
    const PrintGeometry g = print_geometry(page.text_height("I"), pw, t.col_count());
    // With a = 44 the paddings are 4 dots across and 9 down (8.8 rounded).
    const int pad_x = round_even(0.1 * g.a);
    const int pad_y = round_even(0.2 * g.a);

    const int scale = s.map_output.colour_scale;
    const CellEvidence& ev = s.evidence;
    const bool mark_few = marks_few(s, colour);
    page.text_at(100, 0, print_title(s, colour));
    // The title takes the first row's height, and the grid starts right below it.
    int y = g.rowh;
    page.set_font(print_font_family, print_font_points, false);
    page.line(5, y, pw - 10, y);
    for (int r = 0; r < t.row_count(); ++r) {
        for (int c = 0; c < t.col_count(); ++c) {
            const int x = c * g.colw + 5;
            const std::string& text = c == 0 && r == 0 ? s.text(print_corner) : t.cell(c, r);
            const CellNumber& n = t.number(c, r);
            // Row 0 and column 0 of the table hold the headings, while the evidence counts its
            // cells from zero, hence c - 1 and r - 1.
            const bool few = mark_few && c >= 1 && r >= 1 && n.state == CellState::value &&
                             few_samples(ev, s.few_hits, MapTable::correction, c - 1, r - 1);
            if (colour && c >= 1 && r >= 1) {
                const Rgb fill = correction_colour(n.value, scale);
                page.fill_rect(x, y, x + g.colw, y + g.rowh, few ? pale_colour(fill) : fill);
            }
            if (few) {
                // The mark is a diagonal across the top right corner, half a row high and equally
                // wide: 24 dots each way for a row of 48.
                const int d = g.rowh / 2;
                page.line(x + g.colw - d, y, x + g.colw, y + d);
            }
            const int top = y + pad_y;
            // The box's right edge is measured without the grid's offset of 5, so the text ends 5
            // + pad_x before the cell does. With colw 100 and pad_x 4, column 1 spans 105 to 205
            // and its text 109 to 196.
            page.text_in_box(x + pad_x, top, (c + 1) * g.colw - pad_x, top + g.a, text);
            page.line(x, y, x, y + g.rowh);
        }
        const int right = t.col_count() * g.colw + 5;
        page.line(right, y, right, y + g.rowh);
        y += g.rowh;
        page.line(5, y, pw - 10, y);
        // A new page starts when the next row would not fit whole. Asking for a further row first
        // keeps a table that ends at the page's foot from adding a blank page.
        if (r + 1 < t.row_count() && y > ph - g.rowh) {
            if (Outcome next = page.new_page(); !next.ok()) {
                return next;
            }
            y = 5;
            page.line(5, 5, pw - 10, 5);
        }
    }
    return Outcome::done();
}

// The readable layout: every fill of a page first, then the texts, then the rules, so no
// fill covers a rule; the rows stretched towards the page's height; the colour scale last.
Outcome draw_readable_table(Session& s, bool colour, PrintSurface& page) {
    const ResultTable& t = s.correction;
    page.set_font(print_sans_family, print_font_points, true);
    const int pw = page.page_width();
    const int ph = page.page_height();
    const PrintGeometry g = print_geometry(page.text_height("I"), pw, t.col_count());
    const int scale = s.map_output.colour_scale;
    const CellEvidence& ev = s.evidence;
    const bool mark_few = marks_few(s, colour);
    page.text_at(5, 0, print_title(s, colour));
    page.set_font(print_sans_family, print_font_points, false);

    const int rows = t.row_count();
    const int cols = t.col_count();
    const int right = 5 + cols * g.colw;
    const int legend_h = colour ? 3 * g.rowh : 0; // a gap, the caption, the scale
    int rowh = g.rowh;
    if (rows > 0) {
        // Shares the height left under the title and above the scale among the rows, between one
        // and two usual heights. With ph 3000, rowh 48 and colour, 20 rows would get 140 and are
        // held to 96, 40 rows get 70, and 100 rows would get 28 and are raised to 48, which takes
        // several pages.
        rowh = std::clamp((ph - g.rowh - legend_h) / rows, g.rowh, 2 * g.rowh);
    }
    int top = g.rowh;
    int first = 0;
    while (first < rows) {
        // Takes as many whole rows as fit below top, but at least one, so the loop moves on even
        // when the space left is less than a row.
        const int last = std::min(rows, first + std::max(1, (ph - top) / rowh));
        // Captures top and first by reference, so it follows the current page. row_top(last) is
        // the lower edge of the last row.
        const auto row_top = [&](int r) { return top + (r - first) * rowh; };
        if (colour) {
            // The heading row is on the first page, so starting at 1 matters there; on later pages
            // first is already past it.
            for (int r = std::max(first, 1); r < last; ++r) {
                for (int c = 1; c < cols; ++c) {
                    const int x = 5 + c * g.colw;
                    const CellNumber& n = t.number(c, r);
                    const bool few =
                        mark_few && n.state == CellState::value &&
                        few_samples(ev, s.few_hits, MapTable::correction, c - 1, r - 1);
                    const Rgb fill = correction_colour(n.value, scale);
                    page.fill_rect(x, row_top(r), x + g.colw, row_top(r) + rowh,
                                   few ? pale_colour(fill) : fill);
                }
            }
        }
        for (int r = first; r < last; ++r) {
            for (int c = 0; c < cols; ++c) {
                const int x = 5 + c * g.colw;
                // The choice yields a string of its own, which the const reference keeps alive to
                // the end of the cell.
                const std::string& text =
                    c == 0 && r == 0 ? std::string(print_corner_text) : t.cell(c, r);
                page.text_centred(x, row_top(r), x + g.colw, row_top(r) + rowh, text);
                if (mark_few && c >= 1 && r >= 1 && t.number(c, r).state == CellState::value &&
                    few_samples(ev, s.few_hits, MapTable::correction, c - 1, r - 1)) {
                    const int d = rowh / 2;
                    page.line(x + g.colw - d, row_top(r), x + g.colw, row_top(r) + d);
                }
            }
        }
        // Must be taken before first and top change below, since row_top reads both.
        const int bottom = row_top(last);
        for (int r = first; r <= last; ++r) {
            page.line(5, row_top(r), right, row_top(r));
        }
        for (int c = 0; c <= cols; ++c) {
            page.line(5 + c * g.colw, top, 5 + c * g.colw, bottom);
        }
        first = last;
        // After the last row top stays at the table's lower edge, where the colour scale goes on.
        // A page break resets it to 5.
        top = bottom;
        if (first < rows) {
            if (Outcome next = page.new_page(); !next.ok()) {
                return next;
            }
            top = 5;
        }
    }
    if (!colour) {
        return Outcome::done();
    }
    // The scale: its caption, then nine steps from -range to +range in the cells' colours.
    if (top + legend_h > ph) {
        if (Outcome next = page.new_page(); !next.ok()) {
            return next;
        }
        // Cancels the half-row gap above the caption, so that on a fresh page the caption's row
        // starts at 5.
        top = 5 - g.rowh / 2;
    }
    // Half a row of gap, then the caption centred in a row of its own. The scale begins one row
    // further down, at top + 3 * rowh / 2.
    page.text_at(5, top + g.rowh / 2 + (g.rowh - g.a) / 2,
                 s.text(FK_TR("output", "Цвет поправки, %:")));
    const int y = top + 3 * g.rowh / 2;
    constexpr int steps = 9;
    // A step is no wider than a table column, and nine of them stay within the table's width: with
    // 4 columns of 200 dots, 800 / 9 gives 88.
    const int swatch = std::min(g.colw, std::max(1, (right - 5) / steps));
    const int x0 = 5;
    for (int k = 0; k < steps; ++k) {
        // The eight intervals cover twice the scale, so k = 4 falls on zero. A scale of 20 steps
        // by 5 and is labelled without decimals; a scale of 10 steps by 2.5, and -7.5 gets one
        // decimal.
        const double v = -scale + k * (2.0 * scale) / (steps - 1);
        const int x = x0 + k * swatch;
        page.fill_rect(x, y, x + swatch, y + g.rowh, correction_colour(v, scale));
        const bool whole = v == std::round(v);
        page.text_centred(x, y, x + swatch, y + g.rowh,
                          (v > 0 ? "+" : "") + s.fixed(v, whole ? 0 : 1));
    }
    const int end = x0 + steps * swatch;
    page.line(x0, y, end, y);
    page.line(x0, y + g.rowh, end, y + g.rowh);
    for (int k = 0; k <= steps; ++k) {
        page.line(x0 + k * swatch, y, x0 + k * swatch, y + g.rowh);
    }
    return Outcome::done();
}

} // namespace

// Each size is derived from the one before, already rounded: a height of -40 gives h 40, a 44 and
// rowh 48 (48.4 rounded). A page 4970 wide with 12 columns gives colw 413, and the 4 dots left
// over stay unused at the right.
PrintGeometry print_geometry(int text_height_of_i, int page_width, int col_count) {
    PrintGeometry g;
    g.h = std::abs(text_height_of_i);
    g.a = round_even(1.1 * g.h);
    g.rowh = round_even(1.1 * g.a);
    // A table without columns cannot pass the size check of print_map, but the
    // division must not depend on that.
    g.colw = (page_width - 10) / (col_count > 0 ? col_count : 1);
    return g;
}

// The counts include the heading row and column, so three columns mean two RPM columns. One
// dimension being large enough is sufficient.
bool has_print_data(const Session& s) {
    return s.correction.col_count() >= 3 || s.correction.row_count() >= 3;
}

// Runs in a fixed order: data check, dialog, begin_job, drawing, end_job. Each step that fails or
// is cancelled returns at once, so the closing log line appears after a complete print and not
// otherwise.
Outcome print_map(Session& s, bool colour, PrintTarget& target, PrintLayout layout) {
    if (!has_print_data(s)) {
        s.ui->message_box(s.text(FK_TR("output", "Ошибка")), s.text(no_print_data), MsgIcon::error,
                          MsgButtons::ok);
        log_line(s, s.text(no_print_data));
        return Outcome::cancelled();
    }
    const bool readable = layout == PrintLayout::readable;
    if (readable) {
        // Has to come before choose_printer, because the dialog opens with this orientation. The
        // original layout leaves the orientation alone.
        target.prefer_landscape(s.correction.col_count() > s.correction.row_count());
    }
    if (!target.choose_printer()) {
        return Outcome::cancelled();
    }
    log_line(s, colour ? s.text(FK_TR("output", "Печать карты изменений в цвете..."))
                       : s.text(FK_TR("output", "Печать карты изменений ч/б...")));
    // A job that did not start is not ended; from here on both ways out go through end_job.
    if (Outcome started = target.begin_job(); !started.ok()) {
        return started;
    }
    log_line(s, s.text(FK_TR("output", "Подготовка к печати таблицы...")));
    if (Outcome drawn = readable ? draw_readable_table(s, colour, target.surface())
                                 : draw_table(s, colour, target.surface());
        !drawn.ok()) {
        [[maybe_unused]] const Outcome ended =
            target.end_job(); // the first fault is the one to tell
        return drawn;
    }
    log_line(s, s.text(FK_TR("output", "Печать...")));
    if (Outcome ended = target.end_job(); !ended.ok()) {
        return ended;
    }
    log_line(s, s.text(FK_TR("output", "Готово.")));
    return Outcome::done();
}

} // namespace fuelkart
