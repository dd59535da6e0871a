// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/table_text.h"

#include "core/run_driver.h"
#include "core/safe_write.h"
#include "core/session.h"
#include "output/text_export.h"

namespace fuelkart {

namespace {

// The result looks into the caller's string when the cell has text, so it must be used before that
// string goes away. Both callers append or copy it within the same expression.
std::string_view shown_value(const std::string& cell) {
    return cell.empty() ? no_value : std::string_view(cell);
}

// A heading or value with its decimal separator swapped for `mark`; other text as it is.
std::string with_decimal_mark(std::string_view text, char mark) {
    // Two tests decide whether the text is a number: it holds at least one digit, and no character
    // outside signs, digits and the two separators. So "-2,5" becomes "-2.5" with a point as mark,
    // while a heading with letters in it keeps its commas.
    std::string out(text);
    bool digit = false;
    for (char c : out) {
        digit = digit || (c >= '0' && c <= '9');
    }
    if (digit && out.find_first_not_of("+-0123456789.,") == std::string::npos) {
        for (char& c : out) {
            if (c == '.' || c == ',') {
                c = mark;
            }
        }
    }
    return out;
}

void add_csv_field(std::string& line, const std::string& field, char separator) {
    // Line breaks force quoting too, since an unquoted one would end the record early. A quote
    // inside a quoted field is written twice: a"b becomes "a""b".
    if (field.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos) {
        line += field;
        return;
    }
    line += '"';
    for (char c : field) {
        line += c;
        if (c == '"') {
            line += '"';
        }
    }
    line += '"';
}

} // namespace

// Row 0 and column 0 are headings, so data starts at 1. A table of headings alone, or with nothing
// in it, gives a last column or row below 1, which CellBlock::empty() reports as empty.
CellBlock whole_table(const ResultTable& t) {
    return {1, 1, t.col_count() - 1, t.row_count() - 1};
}

std::string copy_text(const ResultTable& t, const CellBlock& block, CopyLayout layout,
                      const std::vector<bool>* selected, Language lang) {
    std::string out;
    if (block.empty()) {
        return out;
    }
    const bool headings = layout == CopyLayout::with_headings;
    const int width = block.last_col - block.first_col + 1;
    if (headings) {
        out += text_in(lang, export_corner_text);
        for (int c = block.first_col; c <= block.last_col; ++c) {
            out += '\t';
            out += t.cell(c, 0);
        }
        out += "\r\n";
    }
    for (int r = block.first_row; r <= block.last_row; ++r) {
        if (headings) {
            out += t.cell(0, r);
            out += '\t';
        }
        // The tab is written before the selection is looked at, so a rejected cell still takes up
        // its column and the cells after it stay in place.
        for (int c = block.first_col; c <= block.last_col; ++c) {
            if (c > block.first_col) {
                out += '\t';
            }
            // `selected` runs row by row over the block, not over the table. In a block of columns
            // 2 to 4 and rows 3 to 5, the cell at column 3, row 4 has index (4 - 3) * 3 + (3 - 2)
            // = 4.
            const auto k =
                static_cast<std::size_t>((r - block.first_row) * width + (c - block.first_col));
            // Without a selection every cell of the block is written. A selection shorter than the
            // block counts as rejecting the cells past its end.
            if (selected == nullptr || (k < selected->size() && (*selected)[k])) {
                out += shown_value(t.cell(c, r));
            }
        }
        out += "\r\n";
    }
    return out;
}

std::string csv_text(const ResultTable& t, CsvFormat format, Language lang) {
    const bool comma = format == CsvFormat::comma;
    const char separator = comma ? ',' : ';';
    // The decimal mark differs from the field separator in every format, so a converted number
    // such as 2,5 between semicolons needs no quotes.
    const char mark = comma ? '.' : ',';
    std::string out = format == CsvFormat::excel ? "\xEF\xBB\xBF" : "";
    for (int r = 0; r < t.row_count(); ++r) {
        for (int c = 0; c < t.col_count(); ++c) {
            if (c > 0) {
                out += separator;
            }
            std::string field;
            if (c == 0 && r == 0) {
                field = text_in(lang, export_corner_text);
            } else if (c == 0 || r == 0) {
                // An empty heading stays empty; the sign for a missing value is put into data
                // cells alone.
                field = with_decimal_mark(t.cell(c, r), mark);
            } else {
                field = with_decimal_mark(shown_value(t.cell(c, r)), mark);
            }
            add_csv_field(out, field, separator);
        }
        out += "\r\n";
    }
    return out;
}

Outcome save_table_csv(Session& s, const ResultTable& t, CsvFormat format,
                       const std::string& path) {
    Outcome res = write_file_replacing(path, csv_text(t, format, s.language), s.language);
    if (res.ok()) {
        log_line(s, s.text(FK_TR("output", "Таблица сохранена в файл CSV ")) + path);
    }
    return res;
}

std::vector<NamedTable> exportable_tables(const Session& s) {
    // The pointers lead to the session's own tables, so the list must not outlive the session, and
    // a later change to a table shows through it.
    return {
        {"kor", text_in(s.language, FK_TR("output", "Карта изменений")), &s.correction},
        {"benz", text_in(s.language, FK_TR("output", "Карта бензина")), &s.petrol},
        {"gaz", text_in(s.language, FK_TR("output", "Карта газа")), &s.gas},
        {"benz-n", text_in(s.language, FK_TR("output", "Число бензиновых записей")),
         &s.petrol_counts},
        {"gaz-n", text_in(s.language, FK_TR("output", "Число газовых записей")), &s.gas_counts},
        {"kor-ci", text_in(s.language, FK_TR("output", "Интервалы поправок (95 %)")),
         &s.correction_ci},
    };
}

} // namespace fuelkart
