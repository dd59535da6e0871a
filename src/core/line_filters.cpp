// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_filters.h"

#include "core/line_reader.h"
#include "core/log_headers.h"
#include "core/run_driver.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fuelkart {

namespace {

// Blanks are space and tab only, so a carriage return or other white space stays part of a name or
// value. parse_max_step also uses this set to find where the column name ends.
constexpr std::string_view blanks = " \t";

// The result is a view into the given text and lives no longer than that text does. Text made of
// blanks alone gives an empty view, which is why the callers can test for a missing name with
// empty().
std::string_view trim(std::string_view t) {
    const auto b = t.find_first_not_of(blanks);
    if (b == std::string_view::npos) {
        return {};
    }
    return t.substr(b, t.find_last_not_of(blanks) - b + 1);
}

// The six comparisons as they are written.
constexpr std::array<std::pair<std::string_view, CompareOp>, 6> ops = {{
    {"<=", CompareOp::less_equal},
    {">=", CompareOp::greater_equal},
    {"!=", CompareOp::not_equal},
    {"<", CompareOp::less},
    {">", CompareOp::greater},
    {"=", CompareOp::equal},
}};

// parse_where takes a whole run of these characters as the operator, so "==" or "=<" is refused as
// unknown instead of being read as a shorter operator with a stray character in the value.
constexpr std::string_view op_chars = "<>=!";

// Equality is exact here, without the slack that FileFilter::keep allows for steps. The return
// after the switch is reached only by a value outside the enumeration.
bool holds(double v, CompareOp op, double x) {
    switch (op) {
    case CompareOp::less:
        return v < x;
    case CompareOp::less_equal:
        return v <= x;
    case CompareOp::greater:
        return v > x;
    case CompareOp::greater_equal:
        return v >= x;
    case CompareOp::equal:
        return v == x;
    case CompareOp::not_equal:
        return v != x;
    }
    return false;
}

// A header field as its column is named: surrounding blanks, and the byte-order mark
// that may stand before the first field, removed.
std::string_view column_name(std::string_view field) {
    // The mark is taken off before the blanks, since trim does not know it and would stop at it. A
    // field shorter than three bytes simply does not match.
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (field.substr(0, bom.size()) == bom) {
        field.remove_prefix(bom.size());
    }
    return trim(field);
}

// Header fields and filter names compare by name, ASCII letters in either case.
std::string column_key(std::string_view name) {
    return upper_ascii(column_name(name));
}

// The key must already have gone through column_key, as only the header side is converted here.
// When a header repeats a name, the leftmost column wins.
int find_column(const LineFields& header, const std::string& key) {
    for (int i = 0; i < header.count(); ++i) {
        if (column_key(header[i]) == key) {
            return i;
        }
    }
    return -1;
}

} // namespace

// On failure `out` keeps its old value, so callers have to look at the result before using it.
bool parse_decimal(std::string_view text, double& out) {
    const std::optional<double> v = parse_typed_number(trim(text));
    if (v) {
        out = *v;
    }
    return v.has_value();
}

// The text is split around the first run of operator characters: in "T_RID >= 40" the run starts
// at 6 and ends at 8, leaving the name "T_RID" and the value "40". A column whose name contains
// one of these characters can therefore not be named in a condition. `out` is written only after
// every check has passed.
std::string parse_where(std::string_view text, WhereFilter& out, Language lang) {
    const auto at = text.find_first_of(op_chars);
    if (at == std::string_view::npos) {
        return tr_in(lang, FK_TR("core", "нет сравнения в '")) + std::string(text) +
               tr_in(lang, FK_TR("core", "' (ИМЯ ОП ЧИСЛО, ОП одно из < <= > >= = !=)"));
    }
    // Nothing follows the operator in text such as "RPM >"; the end is then set to the text's
    // length, so that the substr for the value yields an empty view instead of throwing.
    auto end = text.find_first_not_of(op_chars, at);
    if (end == std::string_view::npos) {
        end = text.size();
    }
    const std::string_view op = text.substr(at, end - at);
    const auto known =
        std::find_if(ops.begin(), ops.end(), [&](const auto& o) { return o.first == op; });
    if (known == ops.end()) {
        return tr_in(lang, FK_TR("core", "неизвестное сравнение '")) + std::string(op) +
               tr_in(lang, FK_TR("core", "' (одно из < <= > >= = !=)"));
    }
    const std::string_view name = trim(text.substr(0, at));
    if (name.empty()) {
        return tr_in(lang, FK_TR("core", "нет имени столбца в '")) + std::string(text) + "'";
    }
    const std::string_view value = trim(text.substr(end));
    double v = 0;
    if (!parse_decimal(value, v)) {
        return tr_in(lang, FK_TR("core", "значение '")) + std::string(value) +
               tr_in(lang, FK_TR("core", "' - не число"));
    }
    // The value is kept both as typed and as a number: format_where writes the typed form back
    // unchanged, while keep() compares with the number.
    out = {std::string(name), known->second, std::string(value), v};
    return {};
}

// The split is at the last blank, not the first, so a column name may itself contain blanks: "Inj
// time 300" gives the name "Inj time" and the step "300".
std::string parse_max_step(std::string_view text, StepFilter& out, Language lang) {
    // Trimming comes first so that the last blank found lies between two words. It also means the
    // step text has at least one character, which the look at delta[0] further down relies on.
    const std::string_view t = trim(text);
    const auto gap = t.find_last_of(blanks);
    if (gap == std::string_view::npos) {
        return tr_in(lang, FK_TR("core", "в '")) + std::string(t) +
               tr_in(lang, FK_TR("core", "' нужны имя столбца и наибольший шаг (ИМЯ ШАГ)"));
    }
    const std::string_view name = trim(t.substr(0, gap));
    const std::string_view delta = t.substr(gap + 1);
    if (name.empty()) {
        return tr_in(lang, FK_TR("core", "нет имени столбца в '")) + std::string(text) + "'";
    }
    double d = 0;
    if (!parse_decimal(delta, d)) {
        return tr_in(lang, FK_TR("core", "шаг '")) + std::string(delta) +
               tr_in(lang, FK_TR("core", "' - не число"));
    }
    // The sign is checked as well as the number because "-0" is not less than zero as a value, yet
    // is still refused as negative.
    if (d < 0 || delta[0] == '-') {
        return tr_in(lang, FK_TR("core", "шаг '")) + std::string(delta) +
               tr_in(lang, FK_TR("core", "' отрицателен"));
    }
    out = {std::string(name), std::string(delta), d};
    return {};
}

// One leading sign is accepted and the rest must be digits, so "+5" reads as 5 while "5.0" and
// "1e3" are refused. `out` changes only on success, which add_filter needs to leave the set as it
// was.
std::string parse_count(std::string_view text, std::int32_t& out, Language lang) {
    const std::string_view t = trim(text);
    std::string_view digits = t;
    const bool minus = !digits.empty() && digits[0] == '-';
    if (minus || (!digits.empty() && digits[0] == '+')) {
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return tr_in(lang, FK_TR("core", "количество '")) + std::string(t) +
               tr_in(lang, FK_TR("core", "' - не целое число"));
    }
    // A minus is an error only when a digit other than zero follows: "-0" counts as 0, and "-5" is
    // reported as negative, not as malformed.
    if (minus && digits.find_first_not_of('0') != std::string_view::npos) {
        return tr_in(lang, FK_TR("core", "количество '")) + std::string(t) +
               tr_in(lang, FK_TR("core", "' отрицательно"));
    }
    // Leading zeros do not count towards the length, so "0000000012" passes as 12. At most nine
    // significant digits are let through, 999999999 at the largest, which fits std::int32_t. The
    // limit is on digits, so 1000000000 is refused although the type could hold it.
    const auto first = digits.find_first_not_of('0');
    if (first != std::string_view::npos && digits.size() - first > 9) {
        return tr_in(lang, FK_TR("core", "количество '")) + std::string(t) +
               tr_in(lang, FK_TR("core", "' слишком велико"));
    }
    out = static_cast<std::int32_t>(parse_int(digits));
    return {};
}

namespace {

// Parsing goes into a local filter that is appended only when the reason is empty, so a bad text
// leaves the list untouched.
template <class Filter>
std::string append_parsed(std::vector<Filter>& list, std::string_view text,
                          std::string (*parse)(std::string_view, Filter&, Language),
                          Language lang) {
    Filter f;
    std::string e = parse(text, f, lang);
    if (e.empty()) {
        list.push_back(std::move(f));
    }
    return e;
}

} // namespace

// Conditions and step limits are appended, repeats included, while a settle count replaces the one
// before it. The settle case leaves the switch and ends in parse_count, which writes straight into
// the set but only on success.
std::string add_filter(LineFilterSet& set, FilterKind kind, std::string_view text, Language lang) {
    switch (kind) {
    case FilterKind::where:
        return append_parsed(set.where, text, parse_where, lang);
    case FilterKind::max_step:
        return append_parsed(set.max_step, text, parse_max_step, lang);
    case FilterKind::settle:
        break;
    }
    return parse_count(text, set.settle, lang);
}

std::string_view op_text(CompareOp op) {
    for (const auto& [text, o] : ops) {
        if (o == op) {
            return text;
        }
    }
    return "=";
}

// The typed value text is used, not the number, so no digits are lost or added when the text is
// read back by parse_where.
std::string format_where(const WhereFilter& f) {
    return f.column + ' ' + std::string(op_text(f.op)) + ' ' + f.value_text;
}

std::string format_max_step(const StepFilter& f) {
    return f.column + ' ' + f.delta_text;
}

namespace {

// Russian numerals take the nominative singular after 1 (but not 11), the genitive
// singular after 2 to 4 (but not 12 to 14), the genitive plural otherwise.
int plural_form(std::uint64_t n) {
    // Both remainders are needed: 21 ends in 1 and gives form 0, but 11 gives 2; 22 gives 1, but
    // 112 has the last two digits 12 and gives 2.
    const std::uint64_t last = n % 10, last2 = n % 100;
    if (last == 1 && last2 != 11) {
        return 0;
    }
    if (last >= 2 && last <= 4 && (last2 < 12 || last2 > 14)) {
        return 1;
    }
    return 2;
}

} // namespace

// English has two forms: one, and any other count.
std::size_t count_form(std::uint64_t n, Language lang) {
    // English uses the indexes 0 and 2 and skips 1, so the same arrays of three Russian forms
    // serve both languages.
    return lang == Language::en ? (n == 1 ? 0 : 2) : static_cast<std::size_t>(plural_form(n));
}

std::string_view lines_word(std::uint64_t n, Language lang) {
    constexpr std::array<Text, 3> words = {FK_TR("core", "строка"), FK_TR("core", "строки"),
                                           FK_TR("core", "строк")};
    return text_in(lang, words[count_form(n, lang)]);
}

// Verb and noun are picked by the same count_form index, which keeps them in agreement. The verbs
// carry their own trailing blank; the one after the number is added here.
std::string dropped_lines_text(std::uint64_t n, Language lang) {
    constexpr std::array<Text, 3> verbs = {FK_TR("core", "отброшена "), FK_TR("core", "отброшены "),
                                           FK_TR("core", "отброшено ")};
    return std::string(text_in(lang, verbs[count_form(n, lang)])) + std::to_string(n) + ' ' +
           std::string(lines_word(n, lang));
}

std::vector<std::string> log_columns(const std::vector<std::string>& paths) {
    // Two lists run in parallel: `keys` holds the form used for comparing, `names` the spelling of
    // the first log that had the column. "Rpm" in a later file is thus not added after "RPM".
    std::vector<std::string> names, keys;
    LineFields f;
    for (const std::string& path : paths) {
        LineReader in;
        if (!in.open(path)) {
            continue;
        }
        std::string_view line;
        for (int n = 0; n < 9 && in.next(line); ++n) {
            // The tests also split the line into `f`. The second runs only if the first refuses
            // the line, so `f` holds the fields of the test that accepted it.
            if (!gas_header_test(line, f).ok() && !ecu_header_either(line, f).ok()) {
                continue;
            }
            for (int i = 0; i < f.count(); ++i) {
                std::string key = column_key(f[i]);
                if (key.empty() || std::find(keys.begin(), keys.end(), key) != keys.end()) {
                    continue;
                }
                keys.push_back(std::move(key));
                names.emplace_back(column_name(f[i]));
            }
            // Only the first header line of a file is used; the search goes on with the next file.
            break;
        }
    }
    return names;
}

// The set is held by reference and the counters take their sizes from it here, so it must outlive
// the run and must not gain or lose filters meanwhile.
FilterRun::FilterRun(const LineFilterSet& set)
    : set_(set), active_(set.any()), where_dropped_(set.where.size()),
      step_dropped_(set.max_step.size()), where_found_(set.where.size()),
      step_found_(set.max_step.size()) {}

void FilterRun::report(Session& s, bool with_settle) const {
    if (!active_) {
        return;
    }
    // A filter whose column no log names would drop nothing and look like it worked.
    for (std::size_t i = 0; i < set_.where.size() + set_.max_step.size(); ++i) {
        // One index walks both lists, conditions first: with two conditions and one step limit, i
        // = 2 is max_step[0].
        const bool where = i < set_.where.size();
        const std::size_t k = where ? i : i - set_.where.size();
        if (!(where ? where_found_[k] : step_found_[k])) {
            report_error(s, s.text(FK_TR("core", "Столбец \"")) +
                                (where ? set_.where[k].column : set_.max_step[k].column) +
                                s.text(FK_TR("core", "\" фильтра не найден ни в одном журнале.")));
            // Only the first missing column is reported, and the counts below are then not logged
            // at all.
            return;
        }
    }
    for (std::size_t i = 0; i < set_.where.size(); ++i) {
        log_line(s, s.text(FK_TR("core", "Фильтр ")) + format_where(set_.where[i]) + ": " +
                        dropped_lines_text(where_dropped_[i], s.language));
    }
    for (std::size_t i = 0; i < set_.max_step.size(); ++i) {
        const StepFilter& f = set_.max_step[i];
        log_line(s, s.text(FK_TR("core", "Фильтр шаг ")) + f.column + " <= " + f.delta_text + ": " +
                        dropped_lines_text(step_dropped_[i], s.language));
    }
    if (set_.settle > 0) {
        // Engine-computer logs do not tell the fuel: said, so that the count is not
        // taken to have been applied.
        log_line(
            s, s.text(FK_TR("core", "Фильтр ")) + std::to_string(set_.settle) + ' ' +
                   std::string(lines_word(static_cast<std::uint64_t>(set_.settle), s.language)) +
                   s.text(FK_TR("core", " после смены топлива: ")) +
                   (with_settle
                        ? dropped_lines_text(settle_dropped_, s.language)
                        : std::string(s.text(FK_TR("core", "не применяется к журналам контроллера "
                                                           "двигателя")))));
    }
}

// Positions follow the set: with two conditions, one step limit and a settle count, the last is at
// index 3. Without a settle count that entry is absent, not zero.
std::vector<std::uint64_t> FilterRun::dropped() const {
    std::vector<std::uint64_t> out = where_dropped_;
    out.insert(out.end(), step_dropped_.begin(), step_dropped_.end());
    if (set_.settle > 0) {
        out.push_back(settle_dropped_);
    }
    return out;
}

// Columns are looked up once per file, since logs may order them differently. For an inactive run
// the lists stay empty, and keep() then passes every line.
FileFilter::FileFilter(FilterRun& run, const LineFields& header) : run_(run) {
    if (!run.active_) {
        return;
    }
    const LineFilterSet& set = run.set_;
    for (std::size_t i = 0; i < set.where.size(); ++i) {
        const int col = find_column(header, column_key(set.where[i].column));
        // The column is stored even when it is -1, so that where_col_[i] keeps matching
        // set.where[i] and its counter. step_ is filled in the same way.
        where_col_.push_back(col);
        if (col >= 0) {
            run.where_found_[i] = true;
            // Columns count from zero, so a filter on column 7 needs eight fields.
            fields_needed_ = std::max(fields_needed_, col + 1);
        }
    }
    for (std::size_t i = 0; i < set.max_step.size(); ++i) {
        const int col = find_column(header, column_key(set.max_step[i].column));
        step_.push_back({col, 0, false});
        if (col >= 0) {
            run.step_found_[i] = true;
            fields_needed_ = std::max(fields_needed_, col + 1);
        }
    }
}

bool FileFilter::keep(const LineFields& f) {
    if (f.count() == 0) {
        return true; // an empty line holds no data; the reader skips it
    }
    const LineFilterSet& set = run_.set_;
    bool kept = true;
    for (std::size_t i = 0; i < where_col_.size(); ++i) {
        const int col = where_col_[i];
        // A condition on a column this file lacks drops nothing here; FilterRun::report complains
        // only if no other log had it either.
        if (col < 0) {
            continue;
        }
        // A line too short for the column cannot show that the condition holds.
        if (kept && (col >= f.count() ||
                     !holds(parse_float(f[col]), set.where[i].op, set.where[i].value))) {
            // `kept` turns false with the first count, so a line is counted once and the counters
            // add up to the lines dropped.
            ++run_.where_dropped_[i];
            kept = false;
        }
    }
    // Every step filter sees every data line, dropped or not: the step is measured
    // against the previous line as it stands in the file.
    for (std::size_t i = 0; i < step_.size(); ++i) {
        Bound& b = step_[i];
        // A line without the column leaves `prev` alone, so the next step is measured from the
        // last line that had a value.
        if (b.col < 0 || b.col >= f.count()) {
            continue;
        }
        const double v = parse_float(f[b.col]);
        // Decimal steps such as 0,35 - 0,30 come out a few units in the last place off
        // in binary; a step equal to DELTA as written is kept.
        const double slack = 1e-9 * std::max({1.0, std::fabs(v), std::fabs(b.prev)});
        // With a limit of 300 and the values 1000, 1301, 1310, the second line is a jump of 301
        // and is dropped; the third is measured from 1301, a step of 9, and is kept. The first
        // value has nothing before it and is never a jump.
        const bool jump = b.has_prev && std::fabs(v - b.prev) - set.max_step[i].delta > slack;
        // The previous value is replaced only after the comparison, and also when the line is
        // dropped; otherwise one lasting change of level would drop every line after it.
        b.prev = v;
        b.has_prev = true;
        if (kept && jump) {
            ++run_.step_dropped_[i];
            kept = false;
        }
    }
    return kept;
}

// The line that shows the new fuel is itself the first one dropped: with a count of 3, that line
// and the next two go and the fourth passes. The state belongs to one file, while the dropped
// count is added up over the run.
bool FileFilter::keep_classified(Fuel fuel) {
    const std::int32_t settle = run_.set_.settle;
    if (settle <= 0) {
        return true;
    }
    // The first classified line of a file has no fuel before it to differ from, so a log does not
    // begin with a settling stretch.
    if (has_fuel_ && fuel != last_fuel_) {
        settle_left_ = settle; // a change inside a settling stretch starts it again
    }
    has_fuel_ = true;
    last_fuel_ = fuel;
    if (settle_left_ > 0) {
        --settle_left_;
        ++run_.settle_dropped_;
        return false;
    }
    return true;
}

} // namespace fuelkart
