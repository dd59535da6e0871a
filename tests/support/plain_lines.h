// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of a text split the plain way, one byte at a time: the reference the line
// reader is checked against.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fuelkart::test {

// LF, CR LF or CR ends a line, the last line may have no end, and a line keeps its
// first max_line bytes.
inline std::vector<std::string> plain_lines(std::string_view text, std::size_t max_line) {
    std::vector<std::string> out;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            out.push_back(line.substr(0, max_line));
            line.clear();
            open = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += c;
            open = true;
        }
    }
    if (open) {
        out.push_back(line.substr(0, max_line));
    }
    return out;
}

} // namespace fuelkart::test
