// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line options: each sets the text of one set-up control, as a user would type it.
#pragma once

#include "core/language.h"
#include "core/line_filters.h"
#include "output/map_locks.h"
#include "output/table_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fuelkart::cli {

enum class ColorMode { automatic, always, never };
enum class TableChoice { correction, petrol, gas, petrol_n, gas_n, correction_ci };

struct Options {
    std::optional<std::string> method, preset, points;
    std::optional<std::string> rpm_from, rpm_to, rpm_every;
    std::optional<std::string> injection_minus, injection_plus, rpm_minus, rpm_plus, map_minus,
        map_plus;
    std::optional<std::string> k, b, ltft, stft, sync_trace;
    std::optional<char> decimal;
    TableChoice table = TableChoice::correction;
    ColorMode color = ColorMode::automatic;
    bool help = false, version = false;
    // --lang, else FUELKART_LANG, else Russian: the log, the messages and the tables' texts.
    Language lang = Language::ru;
    // Outputs of the correction map besides standard output.
    std::optional<std::string> export_file, pdf_file;
    bool pdf_colour = false;
    // Tables and the new gas map for other programs.
    std::optional<std::string> csv_file, png_file, apply_file, apply_out, cap;
    // Cells of --apply kept as they are ("T@R;..."), and the band around an original map
    // that no new cell leaves.
    std::optional<std::string> lock, limit_from, limit;
    // Two controller maps compared instead of a run.
    std::optional<std::pair<std::string, std::string>> compare;
    // A JSON account of the run: logs, cells with their intervals, where to drive next.
    std::optional<std::string> report_file;
    // End the run's log with what each log gave and what was thrown away, and why.
    bool dropped = false;
    std::optional<CsvFormat> csv_format; // only with csv_file; semicolon when not given
    bool smooth = false;
    // After the table, the checks that tell a map error from a hardware fault.
    bool diagnostics = false;
    // The colour scale of the painted map (terminal, --png, --pdf-colour), in percent.
    std::optional<int> colour_range;
    // Records kept per record set; "all" gives the largest count, i.e. no limit.
    std::optional<std::uint32_t> max_records;
    std::vector<std::string> files;
    LineFilterSet filters; // --where, --max-step, --settle, checked as they are read
    std::optional<std::int32_t> min_hits;
    // Methods 4 and 5: the engine computer's adaptation limit, ± percent, and whether the
    // log ends with what it learnt (its trims on each fuel, the cells near the limit).
    std::optional<double> trim_limit;
    bool log_trims = false;
};

struct ParseResult {
    Options options;
    std::string error; // non-empty: a usage error, one line naming the bad option
};

// `lang`: the language of FUELKART_LANG (Russian without it); a --lang anywhere among the
// options takes its place, also for the usage errors of the options before it.
ParseResult parse_options(int argc, char** argv, Language lang = Language::ru);
std::string usage_text();

// Options that passed the checks a run needs before it starts, with what they decide.
struct Request {
    Options options;
    int method_choice = 0;               // 0 to 5
    std::optional<int> injection_preset; // from --preset: 1, 2 or 3
    bool two_controllers = false;        // the method reads a gas log and an ECU log
    bool standard_input = false;         // a FILE is "-"
    bool compare = false;                // --compare: two maps, no run
    std::vector<LockPoint> locks;        // from --lock
    std::optional<double> limit_percent; // from --limit, with --limit-from
};

struct RequestResult {
    Request request;
    std::string error; // non-empty: a usage error, one line, the first check that failed
};

// Checks the values and combinations of options and that every FILE is a file; the
// method is default_method where --method is not given.
RequestResult check_request(Options options, int default_method);

// A --max-records value as the window's box takes it: a count, digits grouped by
// blanks allowed, or all / все for no limit.
std::optional<std::uint32_t> typed_record_limit(std::string_view v);

// A --decimal value: one printable ASCII character that is not a digit or a sign (a
// tab or a line end would break the table's lines and cells).
bool decimal_separator_allowed(std::string_view v);

// "2,0;;3,5" or text with newlines: the lines of the injection-time list.
std::vector<std::string> split_points(const std::string& text);

} // namespace fuelkart::cli
