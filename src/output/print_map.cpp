// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/print_map.h"

#include "core/run_driver.h"
#include "core/session.h"
#include "core/text.h"
#include "core/version.h"

#include <cstdlib>

namespace fuelkart {

namespace {

int round_even(double v) {
    return saturate_i32(round_half_even_i64(v));
}

Outcome draw_table(Session& s, bool colour, PrintSurface& page) {
    const ResultTable& t = s.correction;
    page.set_font(print_font_family, print_font_points, true);
    const int pw = page.page_width();
    const int ph = page.page_height();
    const PrintGeometry g = print_geometry(page.text_height("I"), pw, t.col_count());
    const int pad_x = round_even(0.1 * g.a);
    const int pad_y = round_even(0.2 * g.a);

    // A tighter colour scale than the usual one is named, or the colours would mislead.
    const int scale = s.map_output.colour_scale;
    const std::string scale_note =
        colour && scale != default_colour_scale
            ? s.text(FK_TR("output", " (цвет: ±")) + std::to_string(scale) + " %)"
            : std::string();
    // Cells on few samples are printed pale with a cut corner, and the title says so;
    // without a threshold (or in black and white) nothing of this is drawn.
    const CellEvidence& ev = s.evidence;
    const bool mark_few = colour && s.few_hits > 0 && ev.recorded;
    const std::string few_note = mark_few ? s.text(FK_TR("output", " (уголок: меньше ")) +
                                                std::to_string(s.few_hits) +
                                                s.text(FK_TR("output", " записей)"))
                                          : std::string();
    page.text_at(100, 0,
                 std::string("Fuelkart v. " FUELKART_VERSION) +
                     s.text(FK_TR("output", " Карта изменений от ")) + format_date_time(s.clock()) +
                     scale_note + few_note);
    int y = g.rowh;
    page.set_font(print_font_family, print_font_points, false);
    page.line(5, y, pw - 10, y);
    for (int r = 0; r < t.row_count(); ++r) {
        for (int c = 0; c < t.col_count(); ++c) {
            const int x = c * g.colw + 5;
            const std::string& text = c == 0 && r == 0 ? s.text(print_corner) : t.cell(c, r);
            const CellNumber& n = t.number(c, r);
            const bool few = mark_few && c >= 1 && r >= 1 && n.state == CellState::value &&
                             few_samples(ev, s.few_hits, MapTable::correction, c - 1, r - 1);
            if (colour && c >= 1 && r >= 1) {
                const Rgb fill = correction_colour(n.value, scale);
                page.fill_rect(x, y, x + g.colw, y + g.rowh, few ? pale_colour(fill) : fill);
            }
            if (few) {
                const int d = g.rowh / 2;
                page.line(x + g.colw - d, y, x + g.colw, y + d);
            }
            const int top = y + pad_y;
            page.text_in_box(x + pad_x, top, (c + 1) * g.colw - pad_x, top + g.a, text);
            page.line(x, y, x, y + g.rowh);
        }
        const int right = t.col_count() * g.colw + 5;
        page.line(right, y, right, y + g.rowh);
        y += g.rowh;
        page.line(5, y, pw - 10, y);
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

} // namespace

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

bool has_print_data(const Session& s) {
    return s.correction.col_count() >= 3 || s.correction.row_count() >= 3;
}

Outcome print_map(Session& s, bool colour, PrintTarget& target) {
    if (!has_print_data(s)) {
        s.ui->message_box(s.text(FK_TR("output", "Ошибка")), s.text(no_print_data), MsgIcon::error,
                          MsgButtons::ok);
        log_line(s, s.text(no_print_data));
        return Outcome::cancelled();
    }
    if (!target.choose_printer()) {
        return Outcome::cancelled();
    }
    log_line(s, colour ? s.text(FK_TR("output", "Печать карты изменений в цвете..."))
                       : s.text(FK_TR("output", "Печать карты изменений ч/б...")));
    if (Outcome started = target.begin_job(); !started.ok()) {
        return started;
    }
    log_line(s, s.text(FK_TR("output", "Подготовка к печати таблицы...")));
    if (Outcome drawn = draw_table(s, colour, target.surface()); !drawn.ok()) {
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
