// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_output.h"

#include <string>
#include <string_view>

namespace fuelkart::cli {

namespace {

// Cyrillic letters take two bytes but one column.
std::size_t display_width(std::string_view s) {
    std::size_t w = 0;
    for (const char c : s) {
        w += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return w;
}

// Cells of 7 columns plus a tab land on the terminal's 8-column tab stops, so the
// painted map lines up.
std::string padded(std::string_view s) {
    const std::size_t w = display_width(s);
    std::string out(w < 7 ? 7 - w : 0, ' ');
    return out.append(s);
}

constexpr Text corner_text = FK_TR("cli", "Впр\\Об");

} // namespace

void write_table(std::ostream& out, const ResultTable& t, bool colour_cells, Language lang,
                 int colour_range) {
    // A line at a time: a large grid's cells would cost a stream call each.
    std::string line;
    for (int r = 0; r < t.row_count(); ++r) {
        line.clear();
        for (int c = 0; c < t.col_count(); ++c) {
            if (c > 0) {
                line += '\t';
            }
            const std::string_view text =
                c == 0 && r == 0 ? text_in(lang, corner_text) : std::string_view(t.cell(c, r));
            if (!colour_cells) {
                line += text;
            } else if (c == 0 || r == 0 || text.empty()) {
                line.append("\x1b[1m").append(padded(text)).append("\x1b[0m");
            } else {
                const Rgb rgb = correction_colour(t.number(c, r).value, colour_range);
                line.append("\x1b[48;2;")
                    .append(std::to_string(rgb.r))
                    .append(";")
                    .append(std::to_string(rgb.g))
                    .append(";")
                    .append(std::to_string(rgb.b))
                    .append("m\x1b[38;2;0;0;0m")
                    .append(padded(text))
                    .append("\x1b[0m");
            }
        }
        line += '\n';
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
}

} // namespace fuelkart::cli
