// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ini_settings.h"

#include "core/line_filters.h"
#include "core/line_reader.h"
#include "core/run_driver.h"
#include "core/safe_write.h"
#include "core/session.h"
#include "core/text.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace fuelkart {

namespace {

// Cuts spaces and tabs from both ends and returns a view into the caller's text, so the result
// lives only as long as that text. For "  a b\t" the first kept index is 2 and the last is 4,
// which gives 3 characters, "a b".
std::string_view trim(std::string_view t) {
    const auto b = t.find_first_not_of(" \t");
    // Text that is empty or all blanks has no first character to keep, and the length computed
    // below would be meaningless for it.
    if (b == std::string_view::npos) {
        return {};
    }
    return t.substr(b, t.find_last_not_of(" \t") - b + 1);
}

// std::to_chars without a precision gives the shortest text that reads back as the same double,
// with a point whatever the locale: 15 becomes "15" and 12.5 becomes "12.5". That text is far
// shorter than the buffer, so the result code is not tested.
std::string format_decimal(double v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string format_count(std::int32_t n) {
    return std::to_string(n);
}

// A list key over a vector of parsed items.
template <class Item>
IniKey list_key(std::string name, SessionField<std::vector<Item>> field,
                std::string (*parse)(std::string_view, Item&), std::string (*format)(const Item&)) {
    IniKey k;
    k.name = std::move(name);
    k.repeated = true;
    k.reset = [field](Session& s) { field(s).clear(); };
    k.apply = [field, parse](Session& s, std::string_view v) {
        // The item is parsed into a local first, so a refused line leaves the list as it was.
        Item item;
        if (!parse(v, item).empty()) {
            return false;
        }
        field(s).push_back(std::move(item));
        return true;
    };
    k.values = [field, format](const Session& s) {
        std::vector<std::string> out;
        // The field accessor takes a non-const Session, hence the cast; the session is only read
        // through it. The other values functions that go through field do the same.
        for (const Item& item : field(const_cast<Session&>(s))) {
            out.push_back(format(item));
        }
        return out;
    };
    return k;
}

// "semicolon", "comma" or "excel".
IniKey csv_format_key() {
    IniKey k;
    k.name = "csv_format";
    k.default_text = csv_format_names[0];
    k.reset = [](Session& s) { s.map_output.csv_format = CsvFormat::semicolon; };
    k.apply = [](Session& s, std::string_view v) {
        const std::string t = lower_ascii(v);
        for (const CsvFormat f : csv_formats) {
            if (t == csv_format_names[static_cast<int>(f)]) {
                s.map_output.csv_format = f;
                return true;
            }
        }
        return false;
    };
    k.values = [](const Session& s) {
        return std::vector<std::string>{
            std::string(csv_format_names[static_cast<int>(s.map_output.csv_format)])};
    };
    return k;
}

// A decimal number from 0 to 100.
IniKey percent_key(std::string name, double default_value, SessionField<double> field) {
    IniKey k = decimal_key(std::move(name), default_value, field);
    k.apply = [field](Session& s, std::string_view v) {
        double p = 0;
        // The range test is written as a negated "inside" test so that NaN, which fails every
        // comparison, is refused too. The field is assigned only after the test has passed.
        if (!parse_decimal(v, p) || !(p >= 0 && p <= 100)) {
            return false;
        }
        field(s) = p;
        return true;
    };
    return k;
}

// The trim methods' adaptation limit, ± percent above 0 and up to 100; written only when
// it is not the default 15.
IniKey trim_limit_key() {
    IniKey k = percent_key(
        "trim_limit", 15, [](Session & s) -> auto& { return s.trim_limit; });
    // The capture copies the percent_key function before k.apply is replaced, so the new function
    // wraps the old one instead of calling itself.
    k.apply = [apply = k.apply](Session& s, std::string_view v) {
        // The wrapped function accepts 0 and has already stored it when the stricter test runs, so
        // the former limit must be put back. With a limit of 20, the value "0" is stored, fails
        // the test above 0, and the limit returns to 20.
        const double kept = s.trim_limit;
        if (!apply(s, v) || !(s.trim_limit > 0)) {
            s.trim_limit = kept;
            return false;
        }
        return true;
    };
    // An empty list means no line in the file. Reading such a file still gives 15, because
    // decode_ini resets every key before it reads any line.
    k.values = [written = k.values](const Session& s) {
        return s.trim_limit == 15 ? std::vector<std::string>{} : written(s);
    };
    return k;
}

} // namespace

// A whole number with both bounds included. The text is parsed into a local, so a refused value
// never reaches the field.
IniKey count_key(std::string name, std::int32_t default_value, SessionField<std::int32_t> field,
                 std::int32_t lowest, std::int32_t highest) {
    IniKey k;
    k.name = std::move(name);
    k.default_text = format_count(default_value);
    k.reset = [field, default_value](Session& s) { field(s) = default_value; };
    k.apply = [field, lowest, highest](Session& s, std::string_view v) {
        std::int32_t n = 0;
        if (!parse_count(v, n).empty() || n < lowest || n > highest) {
            return false;
        }
        field(s) = n;
        return true;
    };
    k.values = [field](const Session& s) {
        return std::vector<std::string>{format_count(field(const_cast<Session&>(s)))};
    };
    return k;
}

// Here apply parses straight into the field, with no range test. The caller has to reset the key
// after a refusal, as decode_ini does, and not count on the old value still being there.
IniKey decimal_key(std::string name, double default_value, SessionField<double> field) {
    IniKey k;
    k.name = std::move(name);
    k.default_text = format_decimal(default_value);
    k.reset = [field, default_value](Session& s) { field(s) = default_value; };
    k.apply = [field](Session& s, std::string_view v) { return parse_decimal(v, field(s)); };
    k.values = [field](const Session& s) {
        return std::vector<std::string>{format_decimal(field(const_cast<Session&>(s)))};
    };
    return k;
}

// Reads four spellings for each state, in any letter case, but writes only "true" or "false": a
// line with "Yes" comes back as "true" after a save. Any other word is refused and leaves the
// field alone.
IniKey flag_key(std::string name, bool default_value, SessionField<bool> field) {
    IniKey k;
    k.name = std::move(name);
    k.default_text = default_value ? "true" : "false";
    k.reset = [field, default_value](Session& s) { field(s) = default_value; };
    k.apply = [field](Session& s, std::string_view v) {
        const std::string t = lower_ascii(v);
        for (const char* yes : {"true", "1", "yes", "on"}) {
            if (t == yes) {
                field(s) = true;
                return true;
            }
        }
        for (const char* no : {"false", "0", "no", "off"}) {
            if (t == no) {
                field(s) = false;
                return true;
            }
        }
        return false;
    };
    k.values = [field](const Session& s) {
        return std::vector<std::string>{field(const_cast<Session&>(s)) ? "true" : "false"};
    };
    return k;
}

// Accepts any text. decode_ini trims the value before apply sees it, so blanks at either end do
// not survive a save and a load.
IniKey text_key(std::string name, std::string default_value, SessionField<std::string> field) {
    IniKey k;
    k.name = std::move(name);
    k.default_text = default_value;
    k.reset = [field, default_value](Session& s) { field(s) = default_value; };
    k.apply = [field](Session& s, std::string_view v) {
        field(s) = std::string(v);
        return true;
    };
    k.values = [field](const Session& s) {
        std::string v = field(const_cast<Session&>(s));
        // A line break inside the value would split it into two lines of the file, and the second
        // would be read as a line of its own. Each CR or LF becomes one space, in a copy, so the
        // session keeps its text.
        std::replace_if(
            v.begin(), v.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        return std::vector<std::string>{std::move(v)};
    };
    return k;
}

namespace {

// The records kept per record set: a count, or "all".
IniKey record_limit_key() {
    IniKey k;
    k.name = "max_records";
    k.default_text = format_record_limit(max_records);
    k.reset = [](Session& s) { s.record_limit = max_records; };
    k.apply = [](Session& s, std::string_view v) {
        const std::optional<std::uint32_t> n = parse_record_limit(v);
        // With no parsed limit the current one is assigned back to itself, so a refusal changes
        // nothing.
        s.record_limit = n.value_or(s.record_limit);
        return n.has_value();
    };
    k.values = [](const Session& s) {
        return std::vector<std::string>{format_record_limit(s.record_limit)};
    };
    return k;
}

// The log pane's height in pixels once the user has moved the split above it. Written
// only when set, so a file of a window whose split was never moved stays as it was.
IniKey log_height_key() {
    IniKey k = count_key(
        "log_height", 0, [](Session & s) -> auto& { return s.log_height; }, 0, 100000);
    // A height of 0 stands for a split that was never moved; it is also what reset gives, so
    // leaving the line out loses nothing.
    k.values = [written = k.values](const Session& s) {
        return s.log_height == 0 ? std::vector<std::string>{} : written(s);
    };
    return k;
}

// "MAP<tab>POINTS": the map file first, so a path may hold any character but a tab.
std::string parse_map_locks(std::string_view v, MapLocks& out) {
    const std::size_t tab = v.find('\t');
    if (tab == 0 || tab == std::string_view::npos) {
        return "no tab";
    }
    out.map = std::string(trim(v.substr(0, tab)));
    out.points = std::string(trim(v.substr(tab + 1)));
    return out.points.empty() || out.points.find('@') == std::string::npos ? "no points" : "";
}

std::string format_map_locks(const MapLocks& l) {
    return l.map + '\t' + l.points;
}

// "MAP<tab>PERCENT<tab>ORIGINAL".
std::string parse_map_limit(std::string_view v, MapLimit& out) {
    const std::size_t a = v.find('\t');
    // When there is no first tab, the second search is skipped: a + 1 would wrap round to 0 and
    // search from the start.
    const std::size_t b = a == std::string_view::npos ? a : v.find('\t', a + 1);
    if (a == 0 || b == std::string_view::npos || b + 1 >= v.size()) {
        return "no tabs";
    }
    out.map = std::string(trim(v.substr(0, a)));
    out.original = std::string(trim(v.substr(b + 1)));
    // The percent must lie from 0 to 100, and the original must still have text after trimming.
    // The negated test refuses NaN as well.
    if (!parse_decimal(trim(v.substr(a + 1, b - a - 1)), out.percent) ||
        !(out.percent >= 0 && out.percent <= 100) || out.original.empty()) {
        return "bad";
    }
    return {};
}

// Writes the fields in the order parse_map_limit reads them, with the percent in its shortest
// exact form.
std::string format_map_limit(const MapLimit& l) {
    return l.map + '\t' + format_decimal(l.percent) + '\t' + l.original;
}

// The window's log ends with what each log gave and dropped. Written only when on, so
// that a file saved without it stays as it was.
IniKey log_dropped_key() {
    IniKey k = flag_key(
        "log_dropped", false, [](Session & s) -> auto& { return s.log_dropped; });
    k.values = [written = k.values](const Session& s) {
        return s.log_dropped ? written(s) : std::vector<std::string>{};
    };
    return k;
}

// The window's bounds before it was maximised: "left top width height", a position of
// the frame and the client size in pixels. Written only when the window closed maximised,
// so the file of a window that did not stays as it was.
IniKey normal_window_key() {
    IniKey k;
    k.name = "normal_window";
    k.default_text = "0 0 0 0";
    k.reset = [](Session& s) { s.normal_window = {}; };
    k.apply = [](Session& s, std::string_view v) {
        std::int32_t n[4] = {};
        const char* at = v.data();
        const char* const end = v.data() + v.size();
        // std::from_chars does not skip blanks, so spaces are stepped over first. The first three
        // numbers must be followed by a space; what follows the fourth is checked after the loop.
        // "100 50 800 600" passes, "100,50,800,600" stops at the first comma.
        for (int i = 0; i < 4; ++i) {
            while (at != end && *at == ' ') {
                ++at;
            }
            const auto [next, error] = std::from_chars(at, end, n[i]);
            if (error != std::errc{} || next == at || (i < 3 && (next == end || *next != ' '))) {
                return false;
            }
            at = next;
        }
        // Width and height must be from 1 to 100000; left and top may be negative, down to
        // -100000, for a window left of or above the origin. Any text after the fourth number is
        // refused. The session is changed only once all four have passed.
        constexpr std::int32_t far = 100000;
        const bool sized = n[2] > 0 && n[2] <= far && n[3] > 0 && n[3] <= far;
        if (at != end || !sized || n[0] < -far || n[0] > far || n[1] < -far || n[1] > far) {
            return false;
        }
        s.normal_window = {n[0], n[1], n[2], n[3]};
        return true;
    };
    k.values = [](const Session& s) {
        const Session::NormalWindow& w = s.normal_window;
        // A width of 0 means that no bounds are held. apply refuses that width, so bounds read
        // from a file cannot be taken for the unset state.
        if (w.width == 0) {
            return std::vector<std::string>{};
        }
        return std::vector<std::string>{std::to_string(w.left) + ' ' + std::to_string(w.top) + ' ' +
                                        std::to_string(w.width) + ' ' + std::to_string(w.height)};
    };
    return k;
}

// The language of the window, "ru" or "en". Written only for English, so the file of a
// Russian window stays as it was.
IniKey language_key() {
    IniKey k;
    k.name = "language";
    k.default_text = std::string(language_code(Language::ru));
    k.reset = [](Session& s) { s.language = Language::ru; };
    k.apply = [](Session& s, std::string_view v) {
        const std::optional<Language> lang = language_named(lower_ascii(v));
        s.language = lang.value_or(s.language);
        return lang.has_value();
    };
    k.values = [](const Session& s) {
        return s.language == Language::ru
                   ? std::vector<std::string>{}
                   : std::vector<std::string>{std::string(language_code(s.language))};
    };
    return k;
}

} // namespace

// The table is built on the first call and shared by reading and writing, so a setting added here
// is loaded and saved at once. The accessors are declared "-> auto&" because plain auto would
// return a copy and the writes would be lost. list_key names its item type explicitly, since a
// lambda cannot be matched to a function pointer parameter while the type is being deduced.
const std::vector<IniKey>& ini_keys() {
    // One entry per setting, in the order the file lists them.
    static const std::vector<IniKey> keys = {
        list_key<WhereFilter>(
            "where", [](Session & s) -> auto& { return s.filters.where; },
            [](std::string_view v, WhereFilter& f) { return parse_where(v, f); }, format_where),
        list_key<StepFilter>(
            "max_step", [](Session & s) -> auto& { return s.filters.max_step; },
            [](std::string_view v, StepFilter& f) { return parse_max_step(v, f); },
            format_max_step),
        count_key(
            "settle", 0, [](Session & s) -> auto& { return s.filters.settle; }),
        count_key(
            "min_hits", 0, [](Session & s) -> auto& { return s.min_hits; }),
        count_key(
            "few_hits", 0, [](Session & s) -> auto& { return s.few_hits; }),
        csv_format_key(),
        percent_key(
            "apply_cap", default_cap_percent,
            [](Session & s) -> auto& { return s.map_output.apply.cap_percent; }),
        flag_key(
            "apply_smooth", false, [](Session & s) -> auto& { return s.map_output.apply.smooth; }),
        list_key<MapLocks>(
            "apply_locks", [](Session & s) -> auto& { return s.map_output.locks; }, parse_map_locks,
            format_map_locks),
        list_key<MapLimit>(
            "apply_limit", [](Session & s) -> auto& { return s.map_output.limits; },
            parse_map_limit, format_map_limit),
        record_limit_key(),
        // The map's colour range, a whole percent.
        count_key(
            "map_colour_range", default_colour_scale,
            [](Session & s) -> auto& { return s.map_output.colour_scale; }, 1, 100),
        trim_limit_key(),
        log_height_key(),
        normal_window_key(),
        language_key(),
        log_dropped_key(),
    };
    return keys;
}

// Keeps the path up to and including its last separator, either "/" or "\", and adds the settings
// file name. A path without a separator gives the bare name, which is relative to the current
// directory.
std::string ini_path_beside(const std::string& bcfg_path) {
    const auto slash = bcfg_path.find_last_of("/\\");
    return slash == std::string::npos ? std::string(ini_file_name)
                                      : bcfg_path.substr(0, slash + 1) + std::string(ini_file_name);
}

// Replaces every setting in the table. Resetting first means that a key absent from the text gets
// its default, not the value of the session before, and that list items do not pile up over
// repeated loads. Empty text therefore gives plain defaults.
void decode_ini(Session& s, std::string_view text) {
    const auto& keys = ini_keys();
    for (const IniKey& k : keys) {
        k.reset(s);
    }
    s.ini_other_keys.clear();
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    // Some editors put a UTF-8 byte order mark in front; left in place it would become part of the
    // first line and hide its key name.
    if (text.substr(0, bom.size()) == bom) {
        text.remove_prefix(bom.size());
    }
    const std::string where_prefix =
        std::string(ini_file_name) + s.text(FK_TR("core", ", строка "));
    std::size_t line_no = 0;
    while (!text.empty()) {
        const auto eol = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, eol);
        // The rest still starts with the line break, so the next test can tell CR LF, which counts
        // as one break, from a lone CR or LF. In "a\r\n\r\nb" the last line is number 3.
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol);
        if (text.substr(0, 2) == "\r\n") {
            text.remove_prefix(2);
        } else if (!text.empty()) {
            text.remove_prefix(1);
        }
        // Blank and comment lines are counted too, so the number in a message matches what an
        // editor shows. Neither kind is stored, so a later save does not write them back.
        ++line_no;
        line = trim(line);
        if (line.empty() || line[0] == '#' || line[0] == ';') {
            continue;
        }
        const std::string at = where_prefix + std::to_string(line_no) + ": ";
        // The first '=' separates, so a value may contain more of them.
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) {
            log_line(s, at + s.text(FK_TR("core", "нет знака \"=\", строка пропущена")));
            continue;
        }
        const std::string name = lower_ascii(trim(line.substr(0, eq)));
        const std::string_view value = trim(line.substr(eq + 1));
        const auto key =
            std::find_if(keys.begin(), keys.end(), [&](const IniKey& k) { return k.name == name; });
        if (key == keys.end()) {
            // A key of another version, or a typing error: no effect here, and kept, so
            // that saving loses nothing.
            s.ini_other_keys.emplace_back(line);
            continue;
        }
        // A NUL byte ends the value in every text the value is shown in or passed to.
        if (value.find('\0') == std::string_view::npos && key->apply(s, value)) {
            continue;
        }
        // Only the bad line is dropped for a list. Its reset would also clear the items that
        // earlier lines added.
        if (key->repeated) {
            log_line(s, at + s.text(FK_TR("core", "неверное значение ")) + name + " = \"" +
                            std::string(value) + s.text(FK_TR("core", "\", строка пропущена")));
        } else {
            key->reset(s);
            log_line(s, at + s.text(FK_TR("core", "неверное значение ")) + name + " = \"" +
                            std::string(value) + s.text(FK_TR("core", "\", взято ")) +
                            key->default_text);
        }
    }
}

// Builds the file text from the table's keys in order, then the unknown lines kept by decode_ini.
// text stops at the size limit, while all_bytes goes on counting what the whole would take, so
// callers can tell how large the settings really are.
IniText encode_ini_within_limit(const Session& s) {
    IniText out{"# Fuelkart: settings beside fuelkart.bcfg (key = value, UTF-8)\n", 0, 0};
    out.all_bytes = out.text.size();
    const auto add = [&out](std::string_view line) {
        out.all_bytes += line.size() + 1;
        // The added 1 is the line's newline: with 10 bytes of room, a line of 9 characters fits
        // and one of 10 does not. Comparing with the room left is sound because text never grows
        // past the limit, so the unsigned subtraction cannot wrap.
        if (out.left_out > 0 || line.size() + 1 > max_ini_file_bytes - out.text.size()) {
            ++out.left_out; // and every line after it, so the file keeps its order
            return;
        }
        out.text.append(line) += '\n';
    };
    for (const IniKey& k : ini_keys()) {
        // A key may give no values, which writes no line, or several, which write one line each
        // under the same name.
        for (const std::string& v : k.values(s)) {
            add(k.name + " = " + v);
        }
    }
    for (const std::string& line : s.ini_other_keys) {
        add(line);
    }
    return out;
}

std::string encode_ini(const Session& s) {
    return encode_ini_within_limit(s).text;
}

// Tells whether the settings could be saved with other filters. They are swapped into the session
// just long enough to measure it, then the former ones are moved back.
bool ini_room_for_filters(Session& s, const LineFilterSet& filters) {
    const std::size_t now = encode_ini_within_limit(s).all_bytes;
    LineFilterSet kept = std::exchange(s.filters, filters);
    const std::size_t with = encode_ini_within_limit(s).all_bytes;
    s.filters = std::move(kept);
    // A session already over the limit may still change its filters as long as it does not grow;
    // otherwise the user could not shorten an overlong list step by step. all_bytes is compared
    // because the text itself is cut at the limit.
    return with <= max_ini_file_bytes || with <= now;
}

// Whatever the result, the session ends up fully set: a missing or unreadable file gives the
// defaults and clears the kept unknown lines, so nothing from an earlier file remains. Only the
// unreadable case is logged here.
IniLoad load_ini(Session& s, const std::string& path) {
    if (!file_exists(path)) {
        decode_ini(s, {});
        return IniLoad::missing;
    }
    std::string bytes;
    // The limit is the one encode_ini_within_limit keeps to, so the size of a file written by
    // save_ini is within what is read here.
    if (read_whole_file(path, bytes, max_ini_file_bytes) != ReadResult::ok) {
        decode_ini(s, {});
        log_line(s, s.text(FK_TR("core", "Не удалось прочитать файл настроек ")) + path);
        return IniLoad::unreadable;
    }
    decode_ini(s, bytes);
    return IniLoad::loaded;
}

// A failed write is returned as it is. When the write succeeded but lines were left out, the
// outcome is also a failure, although the shortened file is already in place, so that the caller
// can report the loss.
Outcome save_ini(const Session& s, const std::string& path) {
    const IniText ini = encode_ini_within_limit(s);
    Outcome written = write_file_replacing(path, ini.text, s.language);
    if (!written.ok() || ini.left_out == 0) {
        return written;
    }
    return Outcome::failed(
        s.text(FK_TR("core", "Файл настроек ")) + path +
        s.text(FK_TR("core", " записан без последних строк (")) + std::to_string(ini.left_out) +
        s.text(FK_TR("core", "): с ними он был бы больше 1 МиБ и не читался бы")));
}

} // namespace fuelkart
