// SPDX-License-Identifier: GPL-3.0-or-later
// Filters that keep data lines of the logs out of a run, as if those lines were not in
// the file: a condition on a column (`NAME OP VALUE`), a largest step of a column from
// one data line to the next (`NAME DELTA`), and a number of classified lines dropped
// after each change of fuel in a gas-controller log. All are off by default.
#pragma once

#include "core/language.h"
#include "core/text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuelkart {

struct Session;

enum class CompareOp : std::uint8_t { less, less_equal, greater, greater_equal, equal, not_equal };

struct WhereFilter {
    std::string column; // as given, surrounding blanks removed
    CompareOp op = CompareOp::equal;
    std::string value_text; // as given, for the log line and the settings file
    double value = 0;
};

struct StepFilter {
    std::string column;
    std::string delta_text;
    double delta = 0; // >= 0, in the column's own unit
};

struct LineFilterSet {
    std::vector<WhereFilter> where; // all must hold
    std::vector<StepFilter> max_step;
    std::int32_t settle = 0; // lines dropped after a change of fuel; 0 = off

    bool any() const { return !where.empty() || !max_step.empty() || settle > 0; }
};

// Parsers of the three kinds as a user writes them; each returns the empty text on
// success, else a one-line reason (in English, for the command line's usage errors).
std::string parse_where(std::string_view text, WhereFilter& out, Language lang = Language::ru);
std::string parse_max_step(std::string_view text, StepFilter& out, Language lang = Language::ru);
// A whole number >= 0 (the settle count, and any other count a setting holds).
std::string parse_count(std::string_view text, std::int32_t& out, Language lang = Language::ru);
// A decimal number, blanks around it allowed, as parse_typed_number reads it: the value
// a log's field of the same text reads as, or exactly when it is longer than those are.
bool parse_decimal(std::string_view text, double& out);

enum class FilterKind : std::uint8_t { where, max_step, settle };
// Adds one filter to the set as a user writes it (for settle: sets the count), the way
// the command line, the benchmarks and the tests build a set; the reason when the text
// is bad, and then the set is unchanged.
std::string add_filter(LineFilterSet& set, FilterKind kind, std::string_view text,
                       Language lang = Language::ru);

// The texts the parsers accept back: "T_RID >= 40", "GIRI 300".
std::string format_where(const WhereFilter& f);
std::string format_max_step(const StepFilter& f);
std::string_view op_text(CompareOp op);

// "строка", "строки" or "строк", as the count n needs it.
std::string_view lines_word(std::uint64_t n, Language lang = Language::ru);
// "отброшено 312 строк", "отброшена 21 строка", "отброшены 3 строки".
std::string dropped_lines_text(std::uint64_t n, Language lang = Language::ru);

// The column names a filter may use in these logs: the fields of each file's header
// line (the first of its first 9 lines that a gas-controller or engine-computer header
// test accepts), blanks removed, each name once, in file and column order. Files that
// cannot be read or have no header add nothing.
std::vector<std::string> log_columns(const std::vector<std::string>& paths);

enum class Fuel : std::uint8_t { petrol, gas };

// One run's use of a filter set over all its logs: which filters found their column in
// some log, and how many data lines each dropped.
class FilterRun {
  public:
    explicit FilterRun(const LineFilterSet& set);

    bool active() const { return active_; }
    const LineFilterSet& set() const { return set_; }

    // After reading: the error (through report_error) for the first filter whose
    // column no log of the run names; else one log line per active filter.
    // `with_settle`: the run read gas-controller logs, where the settle count applies;
    // without them the settle line says that it did not.
    void report(Session& s, bool with_settle) const;
    // The lines each filter dropped so far: the conditions, the step limits, then the
    // settle count when it is set.
    std::vector<std::uint64_t> dropped() const;

  private:
    friend class FileFilter;
    const LineFilterSet& set_;
    bool active_;
    std::vector<std::uint64_t> where_dropped_, step_dropped_;
    std::vector<bool> where_found_, step_found_;
    std::uint64_t settle_dropped_ = 0;
};

// The filters of a run bound to one file's header line. Call keep() on every data line
// in file order, before the reader classifies or skips it; for gas-controller logs call
// keep_classified() on every line that keep() passed and the reader classified.
class FileFilter {
  public:
    // `header` is the split header line of the file.
    FileFilter(FilterRun& run, const LineFields& header);

    bool active() const { return run_.active_; }
    // The fields a data line must be split into for keep() to see every bound column.
    int fields_needed() const { return fields_needed_; }
    // A line too short for a condition's column fails it; a step rule passes over a
    // line without its column. An empty line is kept: it holds no data. A dropped line
    // is counted by the first filter that drops it.
    bool keep(const LineFields& f);
    bool keep_classified(Fuel fuel);

  private:
    struct Bound {
        int col; // -1: this file has no such column
        double prev;
        bool has_prev;
    };
    FilterRun& run_;
    std::vector<int> where_col_;
    std::vector<Bound> step_;
    int fields_needed_ = 0;
    std::int32_t settle_left_ = 0;
    bool has_fuel_ = false;
    Fuel last_fuel_ = Fuel::petrol;
};

} // namespace fuelkart
