// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/map_history.h"

#include "core/line_filters.h"
#include "core/line_reader.h"
#include "core/run_driver.h"
#include "core/safe_write.h"
#include "core/session.h"
#include "core/text.h"
#include "output/current_map.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <string_view>

namespace fuelkart {

namespace {

// A gas map is a few kilobytes; a description a few hundred bytes.
constexpr std::size_t max_kept_bytes = 16u << 20;
constexpr std::string_view round_suffix = ".round";
// A minimum width, not a limit: 12 becomes "0012" and 12345 stays as it is.
constexpr int number_digits = 4;

std::string number_text(int n) {
    // The size is compared before subtracting because the difference is unsigned and would wrap to
    // a huge count for a number of five digits or more.
    std::string t = std::to_string(n);
    return std::string(t.size() < number_digits ? number_digits - t.size() : 0, '0') + t;
}

// The number a name of the folder starts with; 0 for a name that does not.
int leading_number(std::string_view name) {
    // from_chars stops at the first character that is not a digit, so "0012-before.txt" gives 12.
    // A number too large for int sets `ec`, and that name counts as having none.
    int n = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    return ec == std::errc() && end != name.data() && n > 0 ? n : 0;
}

// Without a precision, to_chars writes the shortest digits that read back as the same double, with
// '.' in any locale: 12.5 gives "12.5". Fixed notation of a double can run past 300 characters,
// hence the large buffer.
std::string decimal_text(double v) {
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

// The extension of the map's file name with its point, ".txt" when it has none, so
// that the kept maps open as the map does.
std::string map_extension(const std::string& map_path) {
    const std::size_t slash = map_path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? map_path : map_path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // A leading point, as in ".map", marks a hidden name and not an extension. An extension longer
    // than seven characters after its point is taken as part of the name; "gas.v2.csv" gives
    // ".csv".
    if (dot == std::string::npos || dot == 0 || name.size() - dot > 8) {
        return ".txt";
    }
    return name.substr(dot);
}

std::string in_folder(const std::string& folder, const std::string& name) {
    return folder + '/' + name;
}

// One past the highest number any name in the folder starts with, so no name is taken
// twice, also after a round that failed half-way.
int next_number(const std::string& folder) {
    // Looks at all names, not just descriptions: a leftover "0007-before.txt" without "0007.round"
    // still makes the next number 8. An empty folder gives 1.
    int top = 0;
    for (const std::string& name : folder_names(folder)) {
        top = std::max(top, leading_number(name));
    }
    return top + 1;
}

// Writes what parse_round reads back, so a key changed here must change there too. Optional keys
// are left out when they have nothing to say, and the reader then keeps the field's default.
std::string round_text(const HistoryRound& r) {
    std::string t = "# Fuelkart: a round of the gas map (key = value, UTF-8)\n";
    // One line per key: a line end in a path would end the value there.
    const auto add = [&t](std::string_view key, std::string value) {
        std::replace_if(
            value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        t.append(key) += " = " + value + '\n';
    };
    add("kind", r.kind == RoundKind::apply ? "apply" : "undo");
    if (r.kind == RoundKind::undo) {
        add("undoes", std::to_string(r.undoes));
    }
    add("date", r.date);
    add("file_existed", r.file_existed ? "true" : "false");
    add("before", r.before);
    add("after", r.after);
    if (!r.replaced.empty()) {
        add("replaced", r.replaced);
    }
    if (r.kind == RoundKind::apply) {
        add("cap", decimal_text(r.options.cap_percent));
        add("smooth", r.options.smooth ? "true" : "false");
        if (!r.options.locks.empty()) {
            add("locks", r.options.locks);
        }
        // The percent is written only along with the map it is measured from; without that map
        // there is no limit to describe.
        if (!r.options.limit_from.empty()) {
            add("limit_from", r.options.limit_from);
            add("limit", decimal_text(r.options.limit_percent));
        }
        for (const RoundLog& log : r.logs) {
            // Sixteen hex digits and the terminating zero. The 0 that stands in for an absent hash
            // is formatted but not written, since the line below puts "-" there.
            char hash[17];
            std::snprintf(hash, sizeof hash, "%016llx",
                          static_cast<unsigned long long>(log.hash.value_or(0)));
            // The path goes last because it may hold spaces: read_log splits at the first two
            // spaces and takes the rest whole.
            add("log", (log.size ? std::to_string(*log.size) : "-") + ' ' +
                           (log.hash ? std::string(hash) : "-") + ' ' + log.path);
        }
    }
    add("changed", std::to_string(r.stats.changed));
    add("mean_change", fixed(r.stats.mean, 4, '.'));
    add("largest_change", fixed(r.stats.largest, 4, '.'));
    return t;
}

// A name the description may give: a file of the folder itself, nothing above it.
bool plain_name(std::string_view name) {
    // undo_round joins this name to the folder and reads the file, so a separator or ".." would
    // lead out of the folder. The ':' also rules out drive prefixes such as "C:".
    return !name.empty() && name.find_first_of("/\\:") == std::string_view::npos && name != "." &&
           name != "..";
}

bool read_flag(std::string_view v, bool& out) {
    if (v == "true" || v == "false") {
        out = v == "true";
        return true;
    }
    return false;
}

// Splits "size hash path", where "-" leaves the size or hash without a value. For example "120
// 00000000000000ff logs/a b.csv" gives size 120, hash 255 and path "logs/a b.csv".
bool read_log(std::string_view v, RoundLog& log) {
    const std::size_t a = v.find(' ');
    // A missing first space is passed on as npos; searching from npos + 1 would wrap to 0 and
    // start over from the beginning.
    const std::size_t b = a == std::string_view::npos ? a : v.find(' ', a + 1);
    if (b == std::string_view::npos || b + 1 >= v.size()) {
        return false;
    }
    const std::string_view size = v.substr(0, a), hash = v.substr(a + 1, b - a - 1);
    if (size != "-") {
        std::uint64_t n = 0;
        const auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), n);
        // from_chars accepts a leading number and stops, so the end is compared as well to reject
        // text such as "12x".
        if (ec != std::errc() || end != size.data() + size.size()) {
            return false;
        }
        log.size = n;
    }
    if (hash != "-") {
        std::uint64_t h = 0;
        const auto [end, ec] = std::from_chars(hash.data(), hash.data() + hash.size(), h, 16);
        // The length must be exactly 16, as round_text pads it, so a hash cut short is rejected
        // rather than read as a smaller number.
        if (ec != std::errc() || end != hash.data() + hash.size() || hash.size() != 16) {
            return false;
        }
        log.hash = h;
    }
    log.path = std::string(v.substr(b + 1));
    return true;
}

// Reads a description; the error, when there is one, is «строка L, столбец C: cause».
std::string parse_round(std::string_view text, HistoryRound& r, Language lang) {
    std::set<std::string, std::less<>> seen;
    int line_no = 0;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        // Without a line end `eol` is npos and substr takes the rest, so a last line with no '\n'
        // is read too.
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        ++line_no;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Skipped lines have already been counted, which keeps the line numbers in messages equal
        // to those in the file.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::string at = tr_in(lang, FK_TR("output", "строка ")) + std::to_string(line_no) +
                               tr_in(lang, FK_TR("output", ", столбец "));
        // The first " = " ends the key, so a value such as a path may contain " = " itself.
        const std::size_t eq = line.find(" = ");
        if (eq == std::string_view::npos || eq == 0) {
            return at + tr_in(lang, FK_TR("output", "1: нет «ключ = значение»"));
        }
        const std::string_view key = line.substr(0, eq), v = line.substr(eq + 3);
        // Prepared before the value is looked at so that each branch below can return it. The
        // column counts bytes from 1: in "cap = 12.5" `eq` is 3 and the value starts at column 7,
        // which is eq + 4.
        const std::string bad = at + std::to_string(eq + 4) +
                                tr_in(lang, FK_TR("output", ": неверное значение ")) +
                                std::string(key) + " «" + std::string(v) + "»";
        // Only "log" may repeat, one line per log. The check comes before the keys are told apart,
        // so an unknown key given twice is an error as well.
        if (key != "log" && !seen.insert(std::string(key)).second) {
            return at + tr_in(lang, FK_TR("output", "1: второй раз ")) + std::string(key);
        }
        double d = 0;
        std::int32_t n = 0;
        if (key == "kind") {
            if (v != "apply" && v != "undo") {
                return bad;
            }
            r.kind = v == "apply" ? RoundKind::apply : RoundKind::undo;
        } else if (key == "undoes") {
            // Rounds are numbered from 1; 0 is the field's default and means below that the key
            // was absent.
            if (!parse_count(v, n).empty() || n < 1) {
                return bad;
            }
            r.undoes = n;
        } else if (key == "date") {
            r.date = std::string(v);
        } else if (key == "file_existed") {
            if (!read_flag(v, r.file_existed)) {
                return bad;
            }
        } else if (key == "before" || key == "after" || key == "replaced") {
            if (!plain_name(v)) {
                return bad;
            }
            (key == "before" ? r.before : key == "after" ? r.after : r.replaced) = v;
        } else if (key == "cap" || key == "limit") {
            // Written as a negated range so that NaN, which fails both comparisons, is refused
            // too.
            if (!parse_decimal(v, d) || !(d >= 0 && d <= 100)) {
                return bad;
            }
            (key == "cap" ? r.options.cap_percent : r.options.limit_percent) = d;
        } else if (key == "smooth") {
            if (!read_flag(v, r.options.smooth)) {
                return bad;
            }
        } else if (key == "locks") {
            r.options.locks = std::string(v);
        } else if (key == "limit_from") {
            r.options.limit_from = std::string(v);
        } else if (key == "log") {
            RoundLog log;
            if (!read_log(v, log)) {
                return bad;
            }
            r.logs.push_back(std::move(log));
        } else if (key == "changed") {
            if (!parse_count(v, n).empty()) {
                return bad;
            }
            r.stats.changed = n;
        } else if (key == "mean_change" || key == "largest_change") {
            if (!parse_decimal(v, d)) {
                return bad;
            }
            (key == "mean_change" ? r.stats.mean : r.stats.largest) = d;
        }
        // Keys of other versions are read past.
    }
    // Only these keys are required of both kinds. The line reported is one past the last, where
    // the absent key would have been added.
    for (const char* key : {"kind", "date", "before", "after"}) {
        if (seen.count(key) == 0) {
            return tr_in(lang, FK_TR("output", "строка ")) + std::to_string(line_no + 1) +
                   tr_in(lang, FK_TR("output", ", столбец 1: нет строки ")) + key;
        }
    }
    // Without this number round_to_undo could not tell which round was taken back and would offer
    // it again.
    if (r.kind == RoundKind::undo && r.undoes == 0) {
        return tr_in(lang, FK_TR("output", "строка ")) + std::to_string(line_no + 1) +
               tr_in(lang, FK_TR("output", ", столбец 1: нет строки undoes"));
    }
    return {};
}

std::string read_failure(const std::string& path, Language lang) {
    return tr_in(lang, FK_TR("output", "Не удалось прочитать файл ")) + path + ": " +
           unreadable_reason(path, lang);
}

// The whole file into `out`; the error naming it otherwise.
std::string read_kept(const std::string& path, std::string& out, Language lang) {
    switch (read_whole_file(path, out, max_kept_bytes)) {
    case ReadResult::ok:
        return {};
    case ReadResult::too_large:
        return tr_in(lang, FK_TR("output", "Файл ")) + path +
               tr_in(lang, FK_TR("output", " слишком велик для карты"));
    case ReadResult::failed:
        break;
    }
    return read_failure(path, lang);
}

// Writes the round's files and the map, then the description; `replaced` is what the
// map file held, kept when it differs from `before`.
Outcome keep_round(const std::string& map_path, HistoryRound r, const std::string& before,
                   const std::string& after, const std::string& replaced, Language lang) {
    const std::string folder = history_folder(map_path);
    if (Outcome made = make_folder(folder, lang); !made.ok()) {
        return made;
    }
    // Taken after the folder exists and before any file of the round is written, so all its names
    // share one number.
    r.number = next_number(folder);
    const std::string ext = map_extension(map_path);
    const std::string num = number_text(r.number);
    r.before = num + "-before" + ext;
    r.after = num + "-after" + ext;
    // Holds pointers to the caller's texts to avoid copying whole maps; they stay valid for the
    // length of this call.
    std::vector<std::pair<std::string, const std::string*>> files = {{r.before, &before},
                                                                     {r.after, &after}};
    // Happens when the new map was made from one file and saved over another. The overwritten
    // bytes would otherwise be lost, as `before` does not hold them.
    if (r.file_existed && replaced != before) {
        r.replaced = num + "-replaced" + ext;
        files.emplace_back(r.replaced, &replaced);
    }
    for (const auto& [name, bytes] : files) {
        if (Outcome kept = write_file_new(in_folder(folder, name), *bytes, lang); !kept.ok()) {
            return kept;
        }
    }
    if (Outcome written = write_file_replacing(map_path, after, lang); !written.ok()) {
        return written;
    }
    const std::string description = in_folder(folder, num + std::string(round_suffix));
    // By now the map file is already changed, so the message has to say that the map was written
    // and only the history entry is absent.
    if (Outcome kept = write_file_new(description, round_text(r), lang); !kept.ok()) {
        return Outcome::failed(
            tr_in(lang, FK_TR("output", "Карта ")) + map_path +
            tr_in(lang, FK_TR("output", " записана, но раунд не сохранён в истории: ")) +
            kept.reason());
    }
    return Outcome::done();
}

} // namespace

std::string history_folder(const std::string& map_path) {
    return map_path + std::string(history_suffix);
}

RoundLog describe_log(const std::string& path) {
    RoundLog log{path, std::nullopt, std::nullopt};
    std::FILE* f = open_file_utf8(path, "rb");
    // A log that cannot be opened is still listed by its path, with no size and no hash, so it
    // does not stop the round from being saved.
    if (f == nullptr) {
        return log;
    }
    std::uint64_t hash = 0xcbf29ce484222325ull, size = 0;
    char buf[1 << 16];
    bool good = true;
    for (;;) {
        const std::size_t n = std::fread(buf, 1, sizeof buf, f);
        for (std::size_t i = 0; i < n; ++i) {
            // The cast matters: a signed char above 0x7F would be sign-extended and alter the
            // upper bits of the hash. The product is meant to wrap modulo 2^64.
            hash = (hash ^ static_cast<unsigned char>(buf[i])) * 0x100000001b3ull;
        }
        size += n;
        // A short read means either the end of the file or an error, and ferror tells them apart.
        // A file of exactly 65536 bytes takes a second read that returns 0.
        if (n < sizeof buf) {
            good = std::ferror(f) == 0;
            break;
        }
    }
    std::fclose(f);
    // After a read error the size and hash cover only part of the file, so neither is kept.
    if (good) {
        log.size = size;
        log.hash = hash;
    }
    return log;
}

std::vector<RoundLog> session_logs(const Session& s) {
    std::vector<RoundLog> logs;
    for (const std::string& path : s.controls.files_list) {
        logs.push_back(describe_log(path));
    }
    // The field can hold a fixed text in place of a path when no file is chosen; that text must
    // not be described as a log.
    if (s.controls.gas_file != no_gas_file_text && !s.controls.gas_file.empty()) {
        logs.push_back(describe_log(s.controls.gas_file));
    }
    if (s.controls.ecu_file != no_ecu_file_text && !s.controls.ecu_file.empty()) {
        logs.push_back(describe_log(s.controls.ecu_file));
    }
    return logs;
}

// Compares cell by cell; cells 4 to 5 and 10 to 9 change by 25 and -10, which gives 2 changed,
// mean 7.5 and largest 25.
std::optional<RoundStats> round_stats(const std::string& before, const std::string& after) {
    const MapParseResult a = parse_current_map(before), b = parse_current_map(after);
    // Only whether there is a difference matters here, so the sides are left unnamed and the
    // message is dropped.
    if (!a.error.empty() || !b.error.empty() ||
        !map_points_difference(a.map, b.map, {"", "", ""}).empty()) {
        return std::nullopt;
    }
    RoundStats st;
    double sum = 0;
    for (int r = 0; r < a.map.rows(); ++r) {
        for (int c = 0; c < a.map.cols(); ++c) {
            const MapField& x = a.map.cell(c, r);
            const MapField& y = b.map.cell(c, r);
            // Compares the digits as written, not the values: "1.0" to "1.00" counts as changed,
            // with a change of 0, while quotes or spaces around the number make no difference. A
            // cell that was 0 is left out because its percent change is undefined.
            if (!x.value || !y.value || *x.value == 0 ||
                std::string_view(x.raw).substr(x.num_pos, x.num_size) ==
                    std::string_view(y.raw).substr(y.num_pos, y.num_size)) {
                continue;
            }
            const double change = (*y.value / *x.value - 1) * 100;
            ++st.changed;
            sum += change;
            // Compares by size but stores the sign, so -12 wins over 10. On a tie the earlier cell
            // stays.
            if (std::abs(change) > std::abs(st.largest)) {
                st.largest = change;
            }
        }
    }
    // The mean is signed, so 10 and -10 cancel to 0. The check avoids dividing by zero when no
    // cell changed.
    st.mean = st.changed > 0 ? sum / st.changed : 0;
    return st;
}

Outcome save_round(const std::string& map_path, const NewRound& round, Language lang) {
    HistoryRound r;
    r.kind = RoundKind::apply;
    r.date = format_utc_date_time(round.when);
    r.options = round.options;
    r.logs = round.logs;
    // Statistics are measured from the map the round started from, not from what the file held.
    // When the two texts cannot be compared, the round is saved with zeros.
    r.stats = round_stats(round.before, round.after).value_or(RoundStats{});
    std::string old;
    r.file_existed = file_exists(map_path);
    if (r.file_existed) {
        // Stops before anything is written: an existing file that cannot be read could not be
        // kept, and overwriting it would lose its contents.
        if (std::string e = read_kept(map_path, old, lang); !e.empty()) {
            return Outcome::failed(std::move(e));
        }
    }
    return keep_round(map_path, std::move(r), round.before, round.after, old, lang);
}

std::vector<HistoryRound> read_history(const std::string& map_path, Language lang) {
    const std::string folder = history_folder(map_path);
    std::vector<HistoryRound> rounds;
    const std::vector<std::string> names = folder_names(folder);
    for (const std::string& name : names) {
        // The length test also passes over a file named just ".round" and keeps the subtraction
        // below from wrapping.
        if (name.size() <= round_suffix.size() ||
            name.compare(name.size() - round_suffix.size(), round_suffix.size(), round_suffix) !=
                0) {
            continue;
        }
        HistoryRound r;
        r.number = leading_number(name);
        if (r.number == 0) {
            continue;
        }
        const std::string path = in_folder(folder, name);
        std::string text;
        if (std::string e = read_kept(path, text, lang); !e.empty()) {
            r.error = std::move(e);
        } else if (std::string e2 = parse_round(text, r, lang); !e2.empty()) {
            r.error = path + ", " + e2;
        } else {
            // A description that reads well is still marked damaged when a file it names is gone,
            // since undoing needs those files. binary_search relies on folder_names giving the
            // names in sorted order.
            for (const std::string* kept : {&r.before, &r.after, &r.replaced}) {
                if (!kept->empty() && !std::binary_search(names.begin(), names.end(), *kept)) {
                    r.error = path + tr_in(lang, FK_TR("output", ": нет файла ")) + *kept;
                    break;
                }
            }
        }
        // Damaged rounds are added too, because round_to_undo must see them to stop there.
        rounds.push_back(std::move(r));
    }
    // Sorted by number because name order breaks past four digits: "10000.round" comes before
    // "9999.round" as text.
    std::stable_sort(
        rounds.begin(), rounds.end(),
        [](const HistoryRound& a, const HistoryRound& b) { return a.number < b.number; });
    return rounds;
}

// Walks from the newest round back. An undo has a higher number than the round it took back, so it
// is met first. With apply 1, apply 2 and undo 3 of round 2, 3 marks 2, 2 is passed over and 1 is
// returned. Undo rounds are not returned themselves.
std::optional<HistoryRound> round_to_undo(const std::vector<HistoryRound>& rounds, std::string& why,
                                          Language lang) {
    std::set<int> undone;
    for (auto it = rounds.rbegin(); it != rounds.rend(); ++it) {
        // A damaged entry ends the search because it may be an undo whose target is unknown; going
        // past it could pick a round that was already taken back.
        if (!it->error.empty()) {
            why = tr_in(lang, FK_TR("output", "Запись истории ")) + number_text(it->number) +
                  tr_in(lang, FK_TR("output", " повреждена (")) + it->error +
                  tr_in(lang, FK_TR("output", "): отменить раунд нельзя"));
            return std::nullopt;
        }
        if (it->kind == RoundKind::undo) {
            undone.insert(it->undoes);
        } else if (undone.count(it->number) == 0) {
            return *it;
        }
    }
    why = tr_in(lang, FK_TR("output", "В истории нет раунда, который можно отменить"));
    return std::nullopt;
}

Outcome undo_round(const std::string& map_path, std::chrono::system_clock::time_point when,
                   Language lang) {
    std::string why;
    const std::optional<HistoryRound> last = round_to_undo(read_history(map_path, lang), why, lang);
    if (!last) {
        return Outcome::failed(why);
    }
    const std::string folder = history_folder(map_path);
    std::string restore, after, now;
    // `replaced` is set only when the file held something other than `before`, and then it is what
    // the round overwrote.
    const std::string& restore_name = last->replaced.empty() ? last->before : last->replaced;
    // Both files are read before anything is written: one is the text to put back, the other is
    // what the map file should still hold.
    for (const auto& [name, bytes] :
         {std::pair{&restore_name, &restore}, std::pair{&last->after, &after}}) {
        if (std::string e = read_kept(in_folder(folder, *name), *bytes, lang); !e.empty()) {
            return Outcome::failed(std::move(e));
        }
    }
    HistoryRound r;
    r.kind = RoundKind::undo;
    r.undoes = last->number;
    r.date = format_utc_date_time(when);
    r.file_existed = file_exists(map_path);
    if (r.file_existed) {
        if (std::string e = read_kept(map_path, now, lang); !e.empty()) {
            return Outcome::failed(std::move(e));
        }
        // The comparison is byte for byte, so even changed line ends refuse the undo; going on
        // would discard an edit made since the round. If the map file is gone there is nothing to
        // compare, and the undo writes it anew.
        if (now != after) {
            return Outcome::failed(
                tr_in(lang, FK_TR("output", "Файл ")) + map_path +
                tr_in(lang, FK_TR("output", " изменён после раунда ")) + number_text(last->number) +
                tr_in(lang, FK_TR("output", ": отмена не сделана, файл оставлен как есть")));
        }
    }
    r.stats = round_stats(now, restore).value_or(RoundStats{});
    // `now` is passed both as the starting map and as the file's contents, so an undo keeps no
    // separate "-replaced" copy.
    return keep_round(map_path, std::move(r), now, restore, now, lang);
}

} // namespace fuelkart
