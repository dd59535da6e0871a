// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_output.h"

#include <string>

namespace fuelkart::cli {

namespace {

// Cyrillic letters take two bytes but one column.
std::size_t display_width(const std::string& s) {
    std::size_t w = 0;
    for (const char c : s) {
        w += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return w;
}

// Cells of 7 columns plus a tab land on the terminal's 8-column tab stops, so the
// painted map lines up.
std::string padded(const std::string& s) {
    const std::size_t w = display_width(s);
    return w < 7 ? std::string(7 - w, ' ') + s : s;
}

} // namespace

void write_table(std::ostream& out, const ResultTable& t, bool colour_cells, int colour_range) {
    for (int r = 0; r < t.row_count(); ++r) {
        for (int c = 0; c < t.col_count(); ++c) {
            if (c > 0) {
                out << '\t';
            }
            const std::string text = c == 0 && r == 0 ? std::string("Впр\\Об") : t.cell(c, r);
            if (!colour_cells) {
                out << text;
            } else if (c == 0 || r == 0 || text.empty()) {
                out << "\x1b[1m" << padded(text) << "\x1b[0m";
            } else {
                const Rgb rgb = correction_colour(t.number(c, r).value, colour_range);
                out << "\x1b[48;2;" << int(rgb.r) << ';' << int(rgb.g) << ';' << int(rgb.b)
                    << "m\x1b[38;2;0;0;0m" << padded(text) << "\x1b[0m";
            }
        }
        out << '\n';
    }
}

} // namespace fuelkart::cli
