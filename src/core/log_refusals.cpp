// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log_refusals.h"

#include "core/column_names.h"
#include "core/log_headers.h"
#include "core/log_text.h"
#include "core/text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace fuelkart {

namespace {

// Explains, in the chosen language, why a file was not read as a log. The lines come through the
// configured reader in read_first_lines, or in read_head from a limited number of bytes taken
// straight from the file. survey condenses them into one set of findings, and each hint tests
// these from the broadest to the finest: no lines, binary bytes, the other kind of log, then the
// header itself. The last resort is to quote the first line with text, which needs the empty case
// ruled out beforehand. added_file_refusal first checks what the path is, so nothing is opened
// that is not a regular file.
constexpr std::array<char, 3> separators = {'\t', ';', ','};

std::string separator_name(char c, Language lang) {
    return c == '\t' ? std::string(tr_in(lang, FK_TR("core", "табуляция")))
                     : "«" + std::string(1, c) + "»";
}

// The separator that splits the line into the most fields (a tab first when equal).
char likely_separator(std::string_view line) {
    char best = '\t';
    std::ptrdiff_t most = 0;
    for (const char c : separators) {
        const auto n = std::count(line.begin(), line.end(), c);
        // Strictly greater, so an equal count cannot displace an earlier separator. "a;b,c;d" has
        // 0 tabs, 2 semicolons and 1 comma and gives the semicolon; a line with none of the three
        // gives the tab.
        if (n > most) {
            most = n;
            best = c;
        }
    }
    return best;
}

// What one line names, split at sep.
struct Named {
    int gas_keywords = 0; // distinct ones of GIRI, GAS, BENZ, MAP
    bool map = false, gas_first = false;
    bool rpm = false, trim = false, injection_time = false;
    int fields = 0;
};

// The caller picks the separator, so one line can be judged under several splits. A field counts
// for a quantity if either its keywords or the column-name table says so.
Named names_on(std::string_view line, char sep) {
    Named n;
    LineFields f;
    split_line(line, sep, f);
    n.fields = f.count();
    // Indexed by the value of GasKeyword, from none = 0 to map = 4. A further enumerator needs a
    // larger array, or the write below goes past its end.
    std::array<bool, 5> seen{};
    for (int i = 0; i < f.count(); ++i) {
        const std::string u = upper_ascii(f[i]);
        const GasKeyword k = gas_keyword(u);
        if (k != GasKeyword::none) {
            seen[static_cast<std::size_t>(k)] = true;
            // Remembered because gas_log_hint has a message of its own for a header column in the
            // first field.
            n.gas_first = n.gas_first || i == 0;
        }
        const std::optional<EcuQuantity> q = ecu_quantity_of(f[i]);
        n.rpm = n.rpm || contains(u, "RPM") || q == EcuQuantity::rpm;
        n.trim = n.trim || trim_keyword(u) || q == EcuQuantity::ltft || q == EcuQuantity::stft;
        n.injection_time = n.injection_time ||
                           (contains(u, "FUEL") && (contains(u, "PW") || contains(u, "POW"))) ||
                           contains(u, "TIME CORR") || q == EcuQuantity::injection_time;
    }
    n.map = seen[static_cast<std::size_t>(GasKeyword::map)];
    // Starts behind the slot of none. Repeated columns count once: two GAS fields and one MAP
    // field give 2, not 3.
    n.gas_keywords = static_cast<int>(std::count(seen.begin() + 1, seen.end(), true));
    return n;
}

// A line that is not text: NUL or other control bytes.
bool looks_binary(std::string_view line) {
    return std::any_of(line.begin(), line.end(), [](char c) {
        // Without the unsigned conversion, bytes from 0x80 up would be negative where char is
        // signed, and Cyrillic text in UTF-8 would pass for control bytes.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 && c != '\t';
    });
}

// Line positions count from 0 and -1 means none found. While empty is true, first_text is still -1
// and must not be used as an index.
struct Survey {
    bool empty = true, binary = false;
    int gas_line = -1; // the first line the detection takes for a gas-controller header
    int ecu_line = -1; // the first line with engine speed and a trim
    bool ecu_injection_time = false;
    bool rpm_only = false;
    int first_text = -1; // the first line that is not empty
};

// Looks at every line that is not empty and does not stop at a find, so the flags cover all of
// them while the positions keep the first match.
Survey survey(const LogFirstLines& f) {
    Survey s;
    LineFields fields;
    for (std::size_t i = 0; i < f.lines.size(); ++i) {
        const std::string& line = f.lines[i];
        if (line.empty()) {
            continue;
        }
        s.empty = false;
        if (s.first_text < 0) {
            s.first_text = static_cast<int>(i);
        }
        s.binary = s.binary || looks_binary(line);
        if (s.gas_line < 0 && gas_header_test(line, fields).ok()) {
            s.gas_line = static_cast<int>(i);
        }
        for (const char sep : separators) {
            const Named n = names_on(line, sep);
            // A line that this separator does not split would be one field holding all the names,
            // and engine speed and trim would seem to stand in two columns. Fewer than 3 fields
            // therefore prove nothing.
            if (n.fields < 3) {
                continue;
            }
            // The first matching split settles both values together, so the injection time flag
            // describes the same line and separator that set ecu_line.
            if (s.ecu_line < 0 && n.rpm && n.trim) {
                s.ecu_line = static_cast<int>(i);
                s.ecu_injection_time = n.injection_time;
            }
            // Stays set once one split of one line shows engine speed without a trim, even if
            // another line has both.
            s.rpm_only = s.rpm_only || (n.rpm && !n.trim);
        }
    }
    return s;
}

// Needs a survey that is not empty, since first_text serves as an index here; the hints return on
// an empty one before they call this.
std::string first_line_text(const LogFirstLines& f, const Survey& s, Language lang) {
    const std::string& line = f.lines[static_cast<std::size_t>(s.first_text)];
    return tr_in(lang, FK_TR("core", "первая строка: «")) + quoted_start(line) + "»";
}

std::string ecu_methods_text(bool injection_time, Language lang) {
    return injection_time
               ? tr_in(
                     lang,
                     FK_TR("core",
                           "его читают метод 4 и метод 5 (вместе с журналом газового контроллера)"))
               : tr_in(lang, FK_TR("core", "его читает метод 5 (вместе с журналом газового "
                                           "контроллера); для метода 4 "
                                           "в нём нет столбца времени впрыска"));
}

} // namespace

// A file that does not open gives no lines, which the hints would report as a file without lines;
// opened tells the two apart.
LogFirstLines read_first_lines(const std::string& path, const ReadSettings& reading, int count) {
    LogFirstLines f;
    LineReader in(reading.limits, reading.standard_input);
    f.opened = in.open(path);
    std::string_view line;
    for (int n = 0; f.opened && n < count && in.next(line); ++n) {
        // Copies the text, because the view may point into a buffer that the next read refills.
        f.lines.emplace_back(line);
    }
    return f;
}

namespace {

// The first lines of a file decoded from its first bytes; whole: they are all of it.
struct Head {
    bool opened = false, whole = false;
    LogFirstLines first;
};

Head read_head(const std::string& path, int count) {
    Head h;
    // The owner closes the file on each way out; for a null pointer it does not call fclose, so a
    // failed open needs no care.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(open_file_utf8(path, "rb"),
                                                               &std::fclose);
    if (!file) {
        return h;
    }
    h.opened = true;
    // Asks for one byte more than is used. A file of exactly log_head_bytes yields no extra byte
    // and counts as whole; one byte longer fills the buffer and counts as cut, and the extra byte
    // is dropped again.
    std::string bytes(log_head_bytes + 1, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    h.whole = bytes.size() <= log_head_bytes;
    if (!h.whole) {
        bytes.resize(log_head_bytes);
    }
    // Decoded before it is split, so the lines are UTF-8 and a long-format log already appears as
    // a table with one column per quantity.
    const std::string text = log_text(std::move(bytes));
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end && static_cast<int>(h.first.lines.size()) < count) {
        const std::string_view line = next_line(p, end, LineLimits{}.max_line);
        // The last line of a cut head may be cut too.
        if (!h.whole && p == end) {
            break;
        }
        h.first.lines.emplace_back(line);
    }
    h.first.opened = true;
    return h;
}

// Each test splits the line anew into the shared fields, so just the verdicts are used here, not
// the columns.
bool is_log_header(std::string_view line) {
    LineFields f;
    return gas_header_test(line, f).ok() || ecu_header_test(line, f).ok() ||
           ecu_header_by_names(line, f).ok();
}

} // namespace

std::string added_file_refusal(const std::string& path, Language lang) {
    std::error_code ec;
    // Built from char8_t so that the path is taken as UTF-8 and not in the narrow encoding of the
    // system.
    const std::filesystem::path fs_path(std::u8string(path.begin(), path.end()));
    // With the error code a failed query does not throw; it comes back as a status that the tests
    // below sort out.
    const std::filesystem::file_status st = std::filesystem::status(fs_path, ec);
    if (std::filesystem::is_directory(st)) {
        return tr_in(lang, FK_TR("core", "это папка, выберите файлы журналов в ней"));
    }
    if (!std::filesystem::exists(st)) {
        return tr_in(lang, FK_TR("core", "файл не найден"));
    }
    // A pipe or a device would keep the window waiting for bytes.
    if (!std::filesystem::is_regular_file(st)) {
        return tr_in(lang, FK_TR("core", "это не обычный файл, выберите файл журнала"));
    }
    // A header stands in the first nine lines; one line more shows whether records follow.
    const Head h = read_head(path, 10);
    if (!h.opened) {
        return tr_in(lang, FK_TR("core", "файл не открывается"));
    }
    const Survey s = survey(h.first);
    if (s.empty) {
        return tr_in(lang, FK_TR("core", "в файле нет строк, выберите журнал с записями"));
    }
    if (s.binary) {
        return tr_in(lang, FK_TR("core", "это не текстовый журнал, выберите журнал поездки"));
    }
    // Searches from the end so that blank lines after the header do not hide it. A survey that is
    // not empty guarantees a match, so the iterator can be dereferenced.
    const auto last = std::find_if(h.first.lines.rbegin(), h.first.lines.rend(),
                                   [](const std::string& l) { return !l.empty(); });
    // Both conditions are needed to know that nothing follows: a cut head or a full set of 10
    // lines may have records after it. A title, a header and a blank line make 3 lines of a whole
    // file, and the header is the last with text, so the file is refused.
    if (h.whole && h.first.lines.size() < 10 && is_log_header(*last)) {
        return tr_in(
            lang, FK_TR("core", "в журнале только строка заголовка, выберите журнал с записями"));
    }
    return {};
}

std::string quoted_start(std::string_view line) {
    constexpr std::size_t most = 60;
    std::size_t chars = 0, i = 0;
    for (; i < line.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so the cut
        // below falls in front of a character's first byte.
        if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) {
            continue;
        }
        // Reached when a 61st character begins. With 61 two-byte letters, i is 120 here and the
        // quote keeps 60 letters; a line of exactly 60 leaves the loop and is returned without the
        // ellipsis.
        if (chars == most) {
            return std::string(line.substr(0, i)) + "…";
        }
        ++chars;
    }
    return std::string(line);
}

std::string gas_log_hint(const LogFirstLines& f, Language lang) {
    const Survey s = survey(f);
    if (s.empty) {
        return tr_in(lang, FK_TR("core", "В файле нет строк."));
    }
    if (s.binary) {
        return tr_in(lang, FK_TR("core", "Это не текстовый журнал."));
    }
    // Asked only when no gas-controller header was found, so a file that holds both kinds of
    // header is still explained as a gas-controller log.
    if (s.ecu_line >= 0 && s.gas_line < 0) {
        return tr_in(lang, FK_TR("core", "Это журнал контроллера двигателя: ")) +
               ecu_methods_text(s.ecu_injection_time, lang) + ".";
    }
    std::string expected = tr_in(
        lang, FK_TR("core", "Ожидалась строка заголовка со столбцами GIRI, BENZ, GAS и MAP через "
                            "табуляцию в первых четырёх строках"));
    // Positions count from 0, so 4 is the fifth line, the first one outside the four in which the
    // header is expected. The message adds 1 for the reader.
    if (s.gas_line >= 4) {
        return expected + tr_in(lang, FK_TR("core", "; заголовок найден в строке ")) +
               std::to_string(s.gas_line + 1) + ".";
    }
    const std::size_t lines = std::min<std::size_t>(f.lines.size(), 4);
    for (std::size_t i = 0; i < lines; ++i) {
        const std::string& line = f.lines[i];
        const Named tabs = names_on(line, '\t');
        // Three of the four keywords under tabs mark the line as the intended header, so what it
        // lacks can be named. GIRI, BENZ and GAS without MAP, for instance, end in the message
        // about MAP.
        if (tabs.gas_keywords >= 3) {
            if (!tabs.map) {
                return expected + tr_in(lang, FK_TR("core", "; в заголовке нет столбца MAP."));
            }
            if (tabs.gas_first) {
                return expected +
                       tr_in(lang,
                             FK_TR("core",
                                   "; столбец заголовка стоит в первом поле, а оно не читается."));
            }
            if (tabs.fields <= 3) {
                return expected + tr_in(lang, FK_TR("core", "; в заголовке меньше четырёх полей."));
            }
        }
        const char sep = likely_separator(line);
        // Two keywords are enough here, as this only has to show that the line is a header split
        // by something else: "T;GIRI;BENZ" has 2 semicolons and no tab, and the semicolon is
        // named.
        if (sep != '\t' && names_on(line, sep).gas_keywords >= 2) {
            return expected + tr_in(lang, FK_TR("core", "; найден разделитель ")) +
                   separator_name(sep, lang) + tr_in(lang, FK_TR("core", ", ожидалась табуляция."));
        }
    }
    const std::string& first = f.lines[static_cast<std::size_t>(s.first_text)];
    const char sep = likely_separator(first);
    return expected + "; " + first_line_text(f, s, lang) +
           (sep != '\t' && std::count(first.begin(), first.end(), sep) > 0
                ? tr_in(lang, FK_TR("core", " (разделитель ")) + separator_name(sep, lang) + ")."
                : ".");
}

std::string ecu_trim_log_hint(const std::string& path, const LogFirstLines& f, Language lang) {
    const Survey s = survey(f);
    if (s.empty) {
        return tr_in(lang, FK_TR("core", "В файле нет строк."));
    }
    if (s.binary) {
        return tr_in(lang, FK_TR("core", "Это не текстовый журнал."));
    }
    // Tested before the engine-computer findings, so a gas-controller header decides the answer
    // even if another line has engine speed and a trim.
    if (s.gas_line >= 0) {
        return tr_in(
            lang,
            FK_TR("core",
                  "Это журнал газового контроллера, а методу 4 нужен журнал контроллера двигателя "
                  "(CSV с оборотами, коррекцией топлива и временем впрыска). Журнал газового "
                  "контроллера читают методы 0–3 и метод 5 (вместе с журналом контроллера "
                  "двигателя)."));
    }
    // Here the right kind of log lacks one column, so the message can name that column and the
    // method that does without it.
    if (s.ecu_line >= 0 && !s.ecu_injection_time) {
        return tr_in(lang, FK_TR("core", "В файле ")) + path +
               tr_in(lang, FK_TR("core", " нет столбца ")) +
               std::string(quantity_genitive(EcuQuantity::injection_time)) +
               tr_in(lang, FK_TR("core", ": метод 4 его требует; для этого журнала подходит метод "
                                         "5 вместе с журналом "
                                         "газового контроллера."));
    }
    return tr_in(
               lang,
               FK_TR("core",
                     "Ожидалась строка заголовка со столбцами оборотов двигателя, кратковременной "
                     "коррекции топлива и времени впрыска (не в первом поле) в первых девяти "
                     "строках; ")) +
           first_line_text(f, s, lang) + ".";
}

// Returns a reason in lower case and without a full stop, unlike the two hints above, because it
// is put inside a longer log line.
std::string unrecognised_log_hint(const LogFirstLines& f, Language lang) {
    const Survey s = survey(f);
    if (s.empty) {
        return tr_in(lang, FK_TR("core", "в файле нет строк"));
    }
    if (s.binary) {
        return tr_in(lang, FK_TR("core", "это не текстовый журнал"));
    }
    if (s.rpm_only) {
        return tr_in(
            lang,
            FK_TR("core",
                  "есть столбец оборотов двигателя, но нет столбца коррекции топлива банка 1"));
    }
    return tr_in(lang, FK_TR("core", "ожидался журнал газового контроллера (GIRI, BENZ, GAS через "
                                     "табуляцию) или журнал "
                                     "контроллера двигателя (обороты и коррекция топлива); ")) +
           first_line_text(f, s, lang);
}

} // namespace fuelkart
