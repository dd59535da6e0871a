// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/current_map.h"

#include "core/safe_write.h"
#include "core/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace fuelkart {

namespace {

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";
constexpr Text no_table =
    FK_TR("output",
          "нет таблицы: первая строка - точки оборотов, первый столбец - точки времени впрыска");
constexpr int max_digits = 15; // before and after the decimal mark each

bool is_space(char c) {
    return c == ' ' || c == '\t';
}

// Finds the number of a field: optional spaces and quotes around an optional sign,
// digits and one decimal mark. False when the field holds anything else.
bool read_number(MapField& f, char separator) {
    // Besides the value, this records how the number was written (plus sign, mark, decimals) and
    // where it stands in raw, so that map_number_text and current_map_text can put a new number in
    // its place. It relies on a freshly made field, because the decimals are counted up from what
    // is there.
    const std::string& s = f.raw;
    std::size_t b = 0, e = s.size();
    // In a tab-separated file a tab is not padding, so trimming stops at it.
    while (b < e && is_space(s[b]) && s[b] != separator) {
        ++b;
    }
    while (e > b && is_space(s[e - 1]) && s[e - 1] != separator) {
        --e;
    }
    // The size test keeps a lone quote from serving as both the opening and the closing one.
    if (e - b >= 2 && s[b] == '"' && s[e - 1] == '"') {
        ++b;
        --e;
        while (b < e && s[b] == ' ') {
            ++b;
        }
        while (e > b && s[e - 1] == ' ') {
            --e;
        }
    }
    const std::string_view body(s.data() + b, e - b);
    // The field stays without a value, which is allowed in a data cell; parse_current_map refuses
    // it for an axis point.
    if (body.empty() || body == "-") {
        return true; // no value
    }
    std::size_t i = 0;
    std::string plain;
    if (body[0] == '+' || body[0] == '-') {
        // std::from_chars does not accept a leading plus, so it is remembered for writing and left
        // out of the text to be parsed.
        f.plus = body[0] == '+';
        if (body[0] == '-') {
            plain += '-';
        }
        ++i;
    }
    int digits = 0;
    for (; i < body.size(); ++i) {
        const char c = body[i];
        if (c >= '0' && c <= '9') {
            plain += c;
            ++digits;
            // Digits after the mark set the precision of the rewritten number: "12,50" has two
            // decimals, although its value is 12.5.
            if (f.mark != 0) {
                ++f.decimals;
            }
        } else if ((c == '.' || (c == ',' && separator != ',')) && f.mark == 0) {
            f.mark = c;
            plain += '.';
        } else {
            return false;
        }
    }
    // More digits than a double holds are no cell value of a map.
    if (digits == 0 || digits - f.decimals > max_digits || f.decimals > max_digits) {
        return false;
    }
    double v = 0;
    const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), v);
    if (res.ec != std::errc() || res.ptr != plain.data() + plain.size()) {
        return false;
    }
    f.value = v;
    // The range starts at the sign, if there is one, and leaves out quotes and padding, so a
    // replacement overwrites the sign and keeps what surrounds it.
    f.num_pos = b;
    f.num_size = body.size();
    return true;
}

// The fields of one line; a field that opens with a quote runs to its closing quote
// ("" inside stands for one quote). False when a quote is left open.
bool split_fields(std::string_view line, char separator, std::vector<MapField>& out) {
    // The raw pieces keep their spaces and quotes, so joining them with the separator gives the
    // line back exactly. For 1;"2;3";4 they are 1, "2;3" with its quotes, and 4.
    out.clear();
    std::size_t i = 0;
    while (true) {
        MapField f;
        std::size_t j = i;
        while (j < line.size() && line[j] == ' ') {
            ++j;
        }
        if (j < line.size() && line[j] == '"') {
            ++j;
            while (true) {
                if (j >= line.size()) {
                    return false;
                }
                if (line[j] == '"') {
                    // A doubled quote is stepped over as a pair; otherwise its first half would be
                    // taken for the end of the field.
                    if (j + 1 < line.size() && line[j + 1] == '"') {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
        }
        // The search starts behind the closing quote, so separators inside quotes do not split.
        // Anything between that quote and the next separator stays in the field, where read_number
        // refuses it unless it is padding.
        const std::size_t end = line.find(separator, j);
        f.raw = std::string(line.substr(i, end == std::string_view::npos ? line.npos : end - i));
        out.push_back(std::move(f));
        // The end is tested after the push, so a line that ends in a separator yields a last empty
        // field: "5;" gives "5" and "".
        if (end == std::string_view::npos) {
            return true;
        }
        i = end + 1;
    }
}

std::string quoted(std::string_view text) {
    std::string t(text.substr(0, 40));
    return "«" + t + (text.size() > 40 ? "…»" : "»");
}

} // namespace

// Entry 0 of table_lines is the heading and field 0 of a row is its injection point, hence both +
// 1. Going through table_lines skips blank lines; the indexes are not checked.
const MapField& CurrentMap::cell(int col, int row) const {
    return lines[table_lines[static_cast<std::size_t>(row) + 1]]
        .fields[static_cast<std::size_t>(col) + 1];
}

// Splits the text into lines, takes the separator from the first line with content, then reads
// that kind of line as the heading and the later ones as rows. Blank lines, line ends and the text
// of each field are kept as well, so that current_map_text can reproduce the layout. On failure
// the map may be partly filled, so the error must be tested before the map is used.
MapParseResult parse_current_map(std::string_view text, Language lang) {
    MapParseResult res;
    CurrentMap& m = res.map;
    // Line and column count from 1 as an editor shows them; column 0 means the whole line and is
    // left out of the message.
    const auto fail = [&res, lang](int line, int column, std::string message) {
        res.line = line;
        res.column = column;
        res.error =
            tr_in(lang, FK_TR("output", "строка ")) + std::to_string(line) +
            (column > 0 ? tr_in(lang, FK_TR("output", ", столбец ")) + std::to_string(column)
                        : std::string()) +
            ": " + message;
        return res;
    };
    if (text.substr(0, utf8_bom.size()) == utf8_bom) {
        // Kept for the output and removed from the text, where it would become part of the first
        // field.
        m.bom = utf8_bom;
        text.remove_prefix(utf8_bom.size());
    }
    // Lines with their ends.
    std::vector<std::pair<std::string_view, std::string>> raw_lines;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t j = text.find_first_of("\r\n", i);
        if (j == std::string_view::npos) {
            raw_lines.emplace_back(text.substr(i), "");
            break;
        }
        // "\r\n" is one line end, a lone "\r" or "\n" also counts as one. Storing the end per line
        // lets a file with mixed ends be written back as it was.
        const std::size_t end_size =
            text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n' ? 2 : 1;
        raw_lines.emplace_back(text.substr(i, j - i), std::string(text.substr(j, end_size)));
        i = j + end_size;
    }
    std::size_t heading = 0;
    while (heading < raw_lines.size() &&
           raw_lines[heading].first.find_first_not_of(" \t") == std::string_view::npos) {
        ++heading;
    }
    if (heading == raw_lines.size()) {
        return fail(1, 0, tr_in(lang, no_table));
    }
    const std::string_view first = raw_lines[heading].first;
    // The order matters because commas may be decimal marks: in "0;1000,5;2000" the semicolon is
    // found first and the comma stays part of the number.
    m.separator = first.find('\t') != std::string_view::npos  ? '\t'
                  : first.find(';') != std::string_view::npos ? ';'
                  : first.find(',') != std::string_view::npos ? ','
                                                              : '\0';
    if (m.separator == '\0') {
        return fail(
            static_cast<int>(heading) + 1, 0,
            tr_in(lang, FK_TR("output", "не найден разделитель ячеек (табуляция, «;» или «,»)")));
    }
    // A row of nothing but separators, such as ";;;", counts as blank. In a tab-separated file ";"
    // and "," are ordinary text, so there such a row is not blank.
    const std::string_view separators_of_blank = m.separator == '\t' ? " \t" : " \t;,";
    std::size_t width = 0;
    for (std::size_t n = 0; n < raw_lines.size(); ++n) {
        MapLine line;
        line.number = static_cast<int>(n) + 1;
        line.end = raw_lines[n].second;
        const std::string_view body = raw_lines[n].first;
        line.blank = body.find_first_not_of(separators_of_blank) == std::string_view::npos;
        if (line.blank) {
            // The whole line becomes one field without a value, which is later copied out
            // unchanged.
            line.fields.push_back({std::string(body), {}, 0, 0, false, 0, 0});
            m.lines.push_back(std::move(line));
            continue;
        }
        if (!split_fields(body, m.separator, line.fields)) {
            return fail(line.number, static_cast<int>(line.fields.size()) + 1,
                        tr_in(lang, FK_TR("output", "кавычка не закрыта")));
        }
        const bool is_heading = m.table_lines.empty();
        // Empty fields past the heading's last point (a spreadsheet's ragged export) do
        // not count.
        std::size_t used = line.fields.size();
        // The heading may shrink to its corner, a row no further than the heading's width, so an
        // empty last data cell still counts. "0;1000;2000;;" has 3 used fields; the row "5;1;;;"
        // also keeps 3, the last without a value. The fields cut off here stay in line.fields for
        // the output.
        while (used > (is_heading ? 1 : width) &&
               line.fields[used - 1].raw.find_first_not_of(" ") == std::string::npos) {
            --used;
        }
        if (is_heading) {
            width = used;
            // The width includes the corner, so 2 means a single rev point.
            if (width < 2) {
                return fail(line.number, 2, tr_in(lang, FK_TR("output", "нет точек оборотов")));
            }
        } else if (used < width) {
            return fail(line.number, static_cast<int>(used) + 1,
                        tr_in(lang, FK_TR("output", "в строке ")) + std::to_string(used) +
                            tr_in(lang, FK_TR("output", " ячеек, в заголовке ")) +
                            std::to_string(width));
        } else if (used > width) {
            return fail(line.number, static_cast<int>(width) + 1,
                        tr_in(lang, FK_TR("output", "лишняя ячейка ")) +
                            quoted(line.fields[width].raw) +
                            tr_in(lang, FK_TR("output", ": в заголовке ")) + std::to_string(width) +
                            tr_in(lang, FK_TR("output", " ячеек")));
        }
        // The heading's corner is not read as a number and may hold any text.
        for (std::size_t c = is_heading ? 1 : 0; c < used; ++c) {
            MapField& f = line.fields[c];
            if (!read_number(f, m.separator)) {
                return fail(line.number, static_cast<int>(c) + 1,
                            quoted(f.raw) + tr_in(lang, FK_TR("output", " - не число")));
            }
            const bool axis = is_heading || c == 0;
            if (axis && !f.value) {
                return fail(line.number, static_cast<int>(c) + 1,
                            is_heading ? tr_in(lang, FK_TR("output", "нет точки оборотов"))
                                       : tr_in(lang, FK_TR("output", "нет точки времени впрыска")));
            }
        }
        if (is_heading) {
            for (std::size_t c = 1; c < used; ++c) {
                m.rpm_points.push_back(*line.fields[c].value);
            }
        } else {
            m.inj_points.push_back(*line.fields[0].value);
        }
        // Taken before the push, so it is the index this line is about to get. It differs from the
        // row's number as soon as a blank line comes earlier.
        m.table_lines.push_back(m.lines.size());
        m.lines.push_back(std::move(line));
    }
    // Possible when the line that gave the separator holds nothing else, for example a file with
    // just ";;;".
    if (m.table_lines.empty()) {
        return fail(1, 0, tr_in(lang, no_table));
    }
    if (m.inj_points.empty()) {
        return fail(m.lines[m.table_lines[0]].number + 1, 0,
                    tr_in(lang, FK_TR("output", "нет строк с точками времени впрыска")));
    }
    return res;
}

// Writes in the style of the field's old number: with "+1,50" as the old text, 2.25 becomes
// "+2,25". The plus gives way to the minus of a negative result. Without a mark there are no
// decimals, so the point passed in that case does not appear.
std::string map_number_text(const MapField& f, double v) {
    std::string number = fixed(v, f.decimals, f.mark != 0 ? f.mark : '.');
    if (f.plus && number[0] != '-') {
        number.insert(0, 1, '+');
    }
    return number;
}

std::string current_map_text(const CurrentMap& map,
                             const std::vector<std::optional<double>>& values) {
    // Maps a line to the start of its row in values. Blank lines and the heading stay null and are
    // copied as they are. values must hold one entry for each pair of injection and rev points,
    // row by row; its size is not checked.
    std::vector<const std::optional<double>*> by_line(map.lines.size(), nullptr);
    for (std::size_t r = 1; r < map.table_lines.size(); ++r) {
        by_line[map.table_lines[r]] = values.data() + (r - 1) * map.rpm_points.size();
    }
    std::string out = map.bom;
    for (std::size_t n = 0; n < map.lines.size(); ++n) {
        const MapLine& line = map.lines[n];
        for (std::size_t c = 0; c < line.fields.size(); ++c) {
            if (c > 0) {
                out += map.separator;
            }
            const MapField& f = line.fields[c];
            // Field 0 is the injection point, and fields past the last rev point are the empty
            // ones the parser did not count; neither has an entry in values.
            const std::optional<double>* v =
                by_line[n] != nullptr && c >= 1 && c <= map.rpm_points.size() ? by_line[n] + c - 1
                                                                              : nullptr;
            // A field that had no number stays so even if a value is given, since it has no
            // recorded place or format for one.
            if (v == nullptr || !*v || !f.value) {
                out += f.raw;
                continue;
            }
            // Replaces just the number: a field of "12,5" in quotes with 13 as its new value
            // becomes "13,0", still in quotes.
            out.append(f.raw, 0, f.num_pos);
            out += map_number_text(f, **v);
            out.append(f.raw, f.num_pos + f.num_size);
        }
        out += line.end;
    }
    return out;
}

} // namespace fuelkart

namespace fuelkart {

namespace {

std::string axis_difference(const std::vector<double>& map, const std::vector<double>& other,
                            std::string_view what, std::string_view where,
                            const std::vector<int>& positions, const PointSides& sides,
                            Language lang) {
    const std::string head =
        tr_in(lang, FK_TR("output", "Точки ")) + std::string(what) + " " + sides.head + ": ";
    const std::size_t n = std::min(map.size(), other.size());
    // Runs one step past the common part, where the lengths are compared, so positions needs at
    // least one entry more than the shorter list.
    for (std::size_t i = 0; i <= n; ++i) {
        const std::string place = std::string(where) + " " + std::to_string(positions[i]);
        if (i == n) {
            // All common points agree here, so the first surplus point of the longer list is the
            // difference to report.
            if (map.size() < other.size()) {
                return head + sides.in_map + tr_in(lang, FK_TR("output", " нет точки ")) +
                       point_text(other[i]) + " (" + place + ")";
            }
            if (map.size() > other.size()) {
                return head + sides.in_map + tr_in(lang, FK_TR("output", " лишняя точка ")) +
                       point_text(map[i]) + " (" + place + ")";
            }
            return {};
        }
        // The run keeps its points as 32-bit floats.
        if (std::abs(map[i] - other[i]) > 1e-5 * std::max(1.0, std::abs(other[i]))) {
            return head + place + ": " + sides.in_map + " " + point_text(map[i]) + ", " +
                   sides.in_other + " " + point_text(other[i]);
        }
    }
    return {};
}

} // namespace

std::string point_text(double v, char separator) {
    std::string t = fixed(v, 3, separator);
    // With three decimals there is a mark to stop at, so zeros of the whole part survive: 2.500
    // becomes "2.5", and 1000.000 loses its decimals and then the mark to become "1000".
    while (t.back() == '0') {
        t.pop_back();
    }
    if (t.back() == separator) {
        t.pop_back();
    }
    return t;
}

std::string points_difference(const CurrentMap& map, const std::vector<double>& rpm,
                              const std::vector<double>& inj, const PointSides& sides,
                              Language lang) {
    // Where each point stands in the file, also one past the map's last point.
    std::vector<int> columns, lines;
    // Columns count from 1 and the first holds the injection points, so rev point 0 stands in
    // column 2. The <= adds the one position past the end that axis_difference looks up.
    for (std::size_t i = 0; i <= std::max(map.rpm_points.size(), rpm.size()); ++i) {
        columns.push_back(static_cast<int>(i) + 2);
    }
    // Needs a map that was parsed without error, which has at least a heading in table_lines.
    const int last_line = map.lines[map.table_lines.back()].number;
    for (std::size_t i = 0; i <= std::max(map.inj_points.size(), inj.size()); ++i) {
        lines.push_back(i < map.inj_points.size()
                            ? map.lines[map.table_lines[i + 1]].number
                            : last_line + static_cast<int>(i - map.inj_points.size()) + 1);
    }
    std::string e = axis_difference(map.rpm_points, rpm, tr_in(lang, FK_TR("output", "оборотов")),
                                    tr_in(lang, FK_TR("output", "столбец")), columns, sides, lang);
    // The injection points are compared only when the rev points agree, so the message names one
    // difference, the first.
    if (e.empty()) {
        e = axis_difference(map.inj_points, inj, tr_in(lang, FK_TR("output", "времени впрыска")),
                            tr_in(lang, FK_TR("output", "строка")), lines, sides, lang);
    }
    return e;
}

std::string read_map_file(const std::string& path, CurrentMap& out, Language lang) {
    std::string text;
    // The size limit is applied while reading, before any parsing, and an oversized file gets its
    // own message.
    switch (read_whole_file(path, text, max_map_bytes)) {
    case ReadResult::ok:
        break;
    case ReadResult::too_large:
        return tr_in(lang, FK_TR("output", "Файл ")) + path +
               tr_in(lang, FK_TR("output", " слишком велик для карты газа"));
    case ReadResult::failed:
        return tr_in(lang, FK_TR("output", "Не удалось прочитать файл ")) + path + ": " +
               unreadable_reason(path);
    }
    MapParseResult parsed = parse_current_map(text, lang);
    if (!parsed.error.empty()) {
        return path + ": " + parsed.error;
    }
    // Assigned only after a successful parse, so on an error the caller's map keeps what it held.
    out = std::move(parsed.map);
    return {};
}

} // namespace fuelkart
