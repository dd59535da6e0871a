// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_options.h"

#include "core/line_reader.h"
#include "core/map_output_settings.h"
#include "core/method_facts.h"
#include "core/text.h"
#include "core/trip_record_store.h"
#include "output/apply_map.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>
#include <utility>

namespace fuelkart::cli {

namespace {

// Set-up values the run would take as some other number: a whole number of rev/min, a
// step of at least 1, or a plain decimal number (comma or point).
bool whole_number(std::string_view v) {
    // Nine digits reach 999999999 at most, which fits a 32-bit signed number. An empty text, a
    // sign or a blank is refused.
    return !v.empty() && v.size() <= 9 && v.find_first_not_of("0123456789") == std::string::npos;
}
bool positive_whole_number(std::string_view v) {
    // Refuses "0" and "000" but takes "010": one digit other than 0 is enough for a value of at
    // least 1.
    return whole_number(v) && v.find_first_not_of('0') != std::string_view::npos;
}
// Cuts the text at its first comma or point and asks for digits on both sides. "0,05" gives "0"
// and "05" and passes; "1,2.3" gives "1" and "2.3", and the second separator fails the digit test.
// A sign or an exponent is refused the same way.
bool plain_decimal(std::string_view v) {
    const std::size_t sep = v.find_first_of(",.");
    const std::string_view whole = v.substr(0, sep);
    const std::string_view frac = sep == std::string_view::npos ? "" : v.substr(sep + 1);
    const auto digits = [](std::string_view d) {
        return d.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // Either side may be empty but not both: ",5" and "5," pass, a lone "," does not.
    return !v.empty() && digits(whole) && digits(frac) && whole.size() + frac.size() > 0 &&
           v.size() <= 20;
}

// A test for the text of a value together with the words that tell the user what was expected. The
// test sees the text as typed, before it is turned into a number.
struct ValueCheck {
    bool (*valid)(std::string_view);
    Text expected; // as the usage error names it
};
// These three are named constants because the option table below keeps pointers to them.
constexpr ValueCheck rpm_value{whole_number, FK_TR("cli", "целое число об/мин")};
constexpr ValueCheck rpm_step{positive_whole_number, FK_TR("cli", "целое число от 1")};
constexpr ValueCheck window_value{plain_decimal, FK_TR("cli", "число, например 0,05 или 0.05")};

// The options that only switch something on.
struct FlagOption {
    std::string_view name;
    // A pointer to a member names the field and not an object, so one constant table serves
    // whichever Options is being filled.
    bool Options::*field;
};

// Several spellings may set the same field. A new switch needs only a row here to be parsed, but
// check_compare must list it too if it makes no sense with --compare.
constexpr FlagOption flag_options[] = {
    {"--help", &Options::help},
    {"-h", &Options::help},
    {"--version", &Options::version},
    {"--smooth", &Options::smooth},
    {"--dropped", &Options::dropped},
    {"--diagnostics", &Options::diagnostics},
    {"--log-trims", &Options::log_trims},
    {"--pdf-colour", &Options::pdf_colour},
    {"--pdf-color", &Options::pdf_colour},
};

// An option that takes one text value. The field stays empty until the option is given, which is
// how later checks tell a missing option from one given with its default value.
struct TextOption {
    std::string_view name;
    std::optional<std::string> Options::*field;
    const ValueCheck* check = nullptr; // none: any text, the run judges it
};

// Two spellings of an option share a field, so the later one on the command line wins: "--ob-min
// 500 --rpm-from 800" leaves 800. Each name may stand here only once, since the parser goes
// through the whole table and takes a value at each match.
constexpr TextOption text_options[] = {
    {"--method", &Options::method},
    {"--preset", &Options::preset},
    {"--points", &Options::points},
    {"--ob-min", &Options::rpm_from, &rpm_value},
    {"--ob-max", &Options::rpm_to, &rpm_value},
    {"--ob-step", &Options::rpm_every, &rpm_step},
    {"--dm-vprysk", &Options::injection_minus, &window_value},
    {"--dp-vprysk", &Options::injection_plus, &window_value},
    {"--dm-oboroty", &Options::rpm_minus, &rpm_value},
    {"--dp-oboroty", &Options::rpm_plus, &rpm_value},
    {"--dm-map", &Options::map_minus, &window_value},
    {"--dp-map", &Options::map_plus, &window_value},
    // The same in English; the spellings above are the window's and stay.
    {"--rpm-from", &Options::rpm_from, &rpm_value},
    {"--rpm-to", &Options::rpm_to, &rpm_value},
    {"--rpm-step", &Options::rpm_every, &rpm_step},
    {"--inj-minus", &Options::injection_minus, &window_value},
    {"--inj-plus", &Options::injection_plus, &window_value},
    {"--rpm-minus", &Options::rpm_minus, &rpm_value},
    {"--rpm-plus", &Options::rpm_plus, &rpm_value},
    {"--map-minus", &Options::map_minus, &window_value},
    {"--map-plus", &Options::map_plus, &window_value},
    {"--k", &Options::k},
    {"--b", &Options::b},
    {"--ltft", &Options::ltft},
    {"--stft", &Options::stft},
    {"--sync-trace", &Options::sync_trace},
    {"--export", &Options::export_file},
    {"--pdf", &Options::pdf_file},
    {"--csv", &Options::csv_file},
    {"--report", &Options::report_file},
    {"--png", &Options::png_file},
    {"--apply", &Options::apply_file},
    {"--apply-out", &Options::apply_out},
    {"--cap", &Options::cap},
    {"--lock", &Options::lock},
    {"--limit-from", &Options::limit_from},
    {"--limit", &Options::limit},
};

// The values an option takes by name.
template <typename T> struct Choice {
    std::string_view name;
    T value;
};

// The names are compared whole, so "gaz" and "gaz-n" do not get in each other's way and their
// order does not matter.
constexpr Choice<TableChoice> table_choices[] = {
    {"kor", TableChoice::correction},
    {"benz", TableChoice::petrol},
    {"gaz", TableChoice::gas},
    {"benz-n", TableChoice::petrol_n},
    {"gaz-n", TableChoice::gas_n},
    {"kor-ci", TableChoice::correction_ci},
    // The same in English.
    {"correction", TableChoice::correction},
    {"petrol", TableChoice::petrol},
    {"gas", TableChoice::gas},
    {"petrol-n", TableChoice::petrol_n},
    {"gas-n", TableChoice::gas_n},
    {"correction-ci", TableChoice::correction_ci},
};

constexpr Choice<ColorMode> color_choices[] = {
    {"auto", ColorMode::automatic},
    {"always", ColorMode::always},
    {"never", ColorMode::never},
};

// The names come from the shared list csv_format_names; the rows must follow its order, or a name
// would pick another format.
constexpr Choice<CsvFormat> csv_format_choices[] = {
    {csv_format_names[0], CsvFormat::semicolon},
    {csv_format_names[1], CsvFormat::comma},
    {csv_format_names[2], CsvFormat::excel},
};

// Sets out to the choice named text; false when none is.
template <typename T, std::size_t N>
bool choose(std::string_view text, const Choice<T> (&choices)[N], T& out) {
    // The comparison is exact, capitals included. When nothing matches, out keeps the value it
    // had, so the caller's default is not disturbed.
    for (const Choice<T>& c : choices) {
        if (text == c.name) {
            out = c.value;
            return true;
        }
    }
    return false;
}

// --compare reads two maps and writes the table of their change: the run's options have
// nothing to act on.
std::string check_compare(const Options& o) {
    // A trip log is refused first, by the name of the first file given. The two maps are not among
    // these files, as the parser keeps them in o.compare.
    if (!o.files.empty()) {
        return tr_in(o.lang, FK_TR("cli", "параметр --compare не читает журналы поездок: ")) +
               o.files.front();
    }
    // Each row pairs the name to show with whether the option was given. A field has one name
    // here, so --rpm-from is reported as --ob-min. The table choice has no empty state and is
    // compared with its default, so "--table kor" passes. The last row covers the three filter
    // options at once, and its translated text is why the names are strings. A new option that
    // acts on a run needs a row of its own.
    const std::pair<std::string, bool> run_only[] = {
        {"--method", o.method.has_value()},
        {"--preset", o.preset.has_value()},
        {"--points", o.points.has_value()},
        {"--ob-min", o.rpm_from.has_value()},
        {"--ob-max", o.rpm_to.has_value()},
        {"--ob-step", o.rpm_every.has_value()},
        {"--dm-vprysk", o.injection_minus.has_value()},
        {"--dp-vprysk", o.injection_plus.has_value()},
        {"--dm-oboroty", o.rpm_minus.has_value()},
        {"--dp-oboroty", o.rpm_plus.has_value()},
        {"--dm-map", o.map_minus.has_value()},
        {"--dp-map", o.map_plus.has_value()},
        {"--k", o.k.has_value()},
        {"--b", o.b.has_value()},
        {"--ltft", o.ltft.has_value()},
        {"--stft", o.stft.has_value()},
        {"--sync-trace", o.sync_trace.has_value()},
        {"--export", o.export_file.has_value()},
        {"--pdf", o.pdf_file.has_value()},
        {"--pdf-colour", o.pdf_colour},
        {"--report", o.report_file.has_value()},
        {"--dropped", o.dropped},
        {"--apply", o.apply_file.has_value()},
        {"--apply-out", o.apply_out.has_value()},
        {"--cap", o.cap.has_value()},
        {"--smooth", o.smooth},
        {"--diagnostics", o.diagnostics},
        {"--lock", o.lock.has_value()},
        {"--limit-from", o.limit_from.has_value()},
        {"--limit", o.limit.has_value()},
        {"--table", o.table != TableChoice::correction},
        {"--max-records", o.max_records.has_value()},
        {"--min-hits", o.min_hits.has_value()},
        {"--trim-limit", o.trim_limit.has_value()},
        {"--log-trims", o.log_trims},
        {tr_in(o.lang, FK_TR("cli", "--where, --max-step или --settle")), o.filters.any()},
    };
    // Stops at the first option given in the order of the list, which need not be the order on the
    // command line.
    for (const auto& [name, given] : run_only) {
        if (given) {
            return std::string(tr_in(o.lang, FK_TR("cli", "параметр "))) + name +
                   tr_in(o.lang, FK_TR("cli", " несовместим с --compare"));
        }
    }
    // --csv and --png remain usable with --compare, so the format still needs its file, as it does
    // in a run.
    if (o.csv_format && !o.csv_file) {
        return tr_in(o.lang, FK_TR("cli", "параметр --csv-format требует --csv ФАЙЛ"));
    }
    return {};
}

// --lock and --limit-from/--limit act on the new map of --apply.
std::string check_holds(Request& r) {
    // Refers to the options inside r, while the results go into the other fields of r. The parsed
    // locks and the limit are kept there, so the later steps need not read the texts again.
    const Options& o = r.options;
    if (o.lock) {
        const std::optional<std::vector<LockPoint>> locks = parse_lock_points(*o.lock);
        if (!locks) {
            return tr_in(o.lang, FK_TR("cli", "недопустимое значение --lock: ")) + *o.lock +
                   tr_in(
                       o.lang,
                       FK_TR("cli", " (пары время_впрыска@обороты через ';', например 2,5@1500)"));
        }
        r.locks = *locks;
    }
    // True when exactly one of the pair was given. Past this point --limit and --limit-from are
    // both there or both absent.
    if (o.limit_from.has_value() != o.limit.has_value()) {
        return o.limit ? tr_in(o.lang,
                               FK_TR("cli", "параметр --limit требует --limit-from ИСХОДНАЯ_КАРТА"))
                       : tr_in(o.lang, FK_TR("cli", "параметр --limit-from требует --limit P"));
    }
    if (o.limit) {
        // Read by the same function as --cap, so both percentages follow the same rules. An empty
        // result means the text was not accepted.
        r.limit_percent = parse_cap(*o.limit);
        if (!r.limit_percent) {
            return tr_in(o.lang, FK_TR("cli", "недопустимое значение --limit: ")) + *o.limit +
                   tr_in(o.lang, FK_TR("cli", " (процент от 0 до 100)"));
        }
    }
    // --limit needs no row of its own: the pair was checked above, so wherever it is given
    // --limit-from is given too.
    for (const auto& [name, given] : {std::pair{"--lock", o.lock.has_value()},
                                      std::pair{"--limit-from", o.limit_from.has_value()}}) {
        if (given && !o.apply_file) {
            return std::string(tr_in(o.lang, FK_TR("cli", "параметр "))) + name +
                   tr_in(o.lang, FK_TR("cli", " требует --apply"));
        }
    }
    return {};
}

} // namespace

std::string usage_text() {
    // The help is one English text whatever --lang says. Names, defaults and value lists are
    // written out by hand here, so a change to the tables above or to a default must be repeated
    // in it.
    return "Usage: fuelkart-cli [OPTION]... FILE...\n"
           "  or:  fuelkart-cli --compare MAP_A MAP_B [--csv FILE] [--png FILE]\n"
           "Computes the correction map of a gas injection controller from trip logs,\n"
           "as the START button of the Fuelkart window does, and writes one table to\n"
           "standard output (tab-separated, one line per row). The progress log goes to\n"
           "standard error.\n"
           "\n"
           "Methods 0 to 3 read gas-controller logs, method 4 engine-computer logs: every\n"
           "FILE, in order. Method 5 hands each FILE, in order, to the file type detection,\n"
           "which takes the first gas-controller log and the first engine-computer log.\n"
           "A FILE named - is standard input; after -- every argument is a FILE.\n"
           "\n"
           "  --method N        calculation method, 0-5 (default 0):\n"
           "                      0 mean injection time, 1 mean MAP, 2 approximation,\n"
           "                      3 MAP table, 4 ECU fuel trims, 5 two controllers\n"
           "  --preset N        injection-time preset 1, 2 or 3 (default 2)\n"
           "  --points TEXT     injection-time points, lines split at ';' or newlines\n"
           "                    (uses the preset \"Вручную\")\n"
           "  --ob-min N, --ob-max N, --ob-step N      RPM axis (500, 4500, 500); also\n"
           "                    --rpm-from, --rpm-to, --rpm-step\n"
           "  --dm-vprysk X, --dp-vprysk X             injection-time windows below and\n"
           "                    above a point (0,05); also --inj-minus, --inj-plus\n"
           "  --dm-oboroty N, --dp-oboroty N           RPM windows (100); also --rpm-minus,\n"
           "                    --rpm-plus\n"
           "  --dm-map X, --dp-map X                   MAP windows (0,01); also --map-minus,\n"
           "                    --map-plus\n"
           "  --k X, --b N      two-controller coefficients K and B (1 and 0: search them)\n"
           "  --ltft TEXT, --stft TEXT                 method 5: the long-term and short-term\n"
           "                    trim columns, one of the names the detection offers\n"
           "                    (default: its choice; --ltft \"Отключено\" for none)\n"
           "  --sync-trace FILE method 5: also write the two plotted engine-speed traces\n"
           "                    as CSV (record, engine-computer RPM, gas-controller RPM)\n"
           "  --where 'NAME OP VALUE'                  keep only the data lines of the logs\n"
           "                    whose column NAME holds the condition, OP one of < <= >\n"
           "                    >= = !=, VALUE a number (repeatable: all must hold)\n"
           "  --max-step 'NAME DELTA'                  drop a data line whose column NAME\n"
           "                    differs by more than DELTA from the line before it\n"
           "                    (repeatable)\n"
           "  --settle N        gas-controller logs: drop the first N lines after each\n"
           "                    change of fuel (default 0)\n"
           "  --min-hits N      a cell with fewer than N petrol samples has no value in\n"
           "                    any table, one with fewer than N gas samples none in the\n"
           "                    gas table and the correction map (default 0: off)\n"
           "  --trim-limit P    methods 4 and 5: the engine computer's trim adaptation\n"
           "                    limit, +-P percent (default 15); a cell within 2 points of\n"
           "                    it is named by --log-trims and the report\n"
           "  --log-trims       methods 4 and 5: end the log with the engine computer's\n"
           "                    mean LTFT and STFT on each fuel, their difference and the\n"
           "                    cells near the adaptation limit\n"
           "  --table kor|benz|gaz|benz-n|gaz-n|kor-ci table to write (default kor); benz-n\n"
           "                    and gaz-n: the petrol and gas sample count of each cell;\n"
           "                    kor-ci: the half-width of each correction's 95 %\n"
           "                    interval, percentage points; in English\n"
           "                    correction, petrol, gas, petrol-n, gas-n, correction-ci\n"
           "  --decimal C       decimal separator of the numbers written (default: the\n"
           "                    locale's, as LC_NUMERIC or LANG give it)\n"
           "  --color auto|always|never                paint correction cells (auto: on a\n"
           "                    terminal, unless NO_COLOR is set or TERM is dumb)\n"
           "  --colour-range 100|50|20|10              the correction at which the colours\n"
           "                    of the terminal, --png and --pdf-colour are full (default\n"
           "                    100)\n"
           "  --export FILE     also save the correction map as the window's text export\n"
           "                    (tab-separated, CR LF); an existing FILE is replaced\n"
           "  --pdf FILE        also print the correction map into a PDF file (A4)\n"
           "  --pdf-colour      fill the PDF's value cells in their correction colours;\n"
           "                    needs --pdf\n"
           "  --csv FILE        also save the --table table as CSV\n"
           "  --csv-format semicolon|comma|excel       ';' and decimal comma (default),\n"
           "                    ',' and decimal point, or excel: ';', decimal comma and\n"
           "                    a UTF-8 byte-order mark, for Excel on Windows; needs --csv\n"
           "  --report FILE     also write an account of the run as JSON: the logs, per\n"
           "                    cell the correction, its 95 % interval, the samples and\n"
           "                    the reason of a «-», the checks of --diagnostics and the\n"
           "                    cells to drive next\n"
           "  --diagnostics     after the table, an empty line and the checks that tell a\n"
           "                    map error from a hardware fault (gas temperature, gas\n"
           "                    pressure, reducer temperature, injector opening time, MAP\n"
           "                    reading), one line each: kind, verdict, the sentence for\n"
           "                    the tuner (methods 0 to 3 and 5; docs/diagnostics.md)\n"
           "  --dropped         end the log with what each log gave and, per reason, how\n"
           "                    many of its lines or records were thrown away\n"
           "  --png FILE        also draw the coloured correction map with its legend\n"
           "                    into a PNG image (150 dots per inch)\n"
           "  --apply MAPFILE   the controller's current gas map (TSV or CSV: first row\n"
           "                    the RPM points, first column the injection-time points,\n"
           "                    the same points as the run); needs --apply-out\n"
           "  --apply-out FILE  write the new map: each cell times (1 + correction / 100),\n"
           "                    in MAPFILE's layout, separators and decimals\n"
           "  --cap P           hold each correction within +-P percent (default 10)\n"
           "  --smooth          smooth the correction map before applying it\n"
           "  --lock 'T@R[;T@R...]'                   cells of MAPFILE that keep their value:\n"
           "                    T an injection-time point and R an RPM point as its\n"
           "                    headings write them (decimal comma or point); needs --apply\n"
           "  --limit-from ORIGINAL --limit P          keep every cell of the new map but a\n"
           "                    locked one within +-P percent of the cell of ORIGINAL (the\n"
           "                    map the car left the workshop with; the points of MAPFILE);\n"
           "                    each needs the other and --apply\n"
           "  --compare A B     no run: read the controller maps A and B (as --apply reads\n"
           "                    a map; the same points) and write the change from A to B\n"
           "                    in percent per cell, (B / A - 1) x 100, «-» where either\n"
           "                    has no number or A is 0; --csv and --png take this table\n"
           "  --max-records N|all                      records kept per record set (default\n"
           "                    131072, later ones are dropped; digits may be grouped:\n"
           "                    \"10 000\"); all or все: keep every record\n"
           "  --lang ru|en      language of the log, the messages and the tables' headings\n"
           "                    (default: FUELKART_LANG, else ru); numbers and files are\n"
           "                    the same in both\n"
           "  -h, --help        show this help and exit\n"
           "  --version         show the version and exit\n"
           "  --                end of options: the arguments after it are FILEs\n"
           "\n"
           "Exit status: 0 the run ended, 1 the run failed (no output file is written\n"
           "then), 2 usage error (also an output FILE that names an input, an unreadable or\n"
           "malformed MAPFILE or ORIGINAL, or one whose points differ from the run's or\n"
           "the other map's), 3 standard output or an output file (--export, --pdf,\n"
           "--sync-trace, --csv, --png, --apply-out) could not be written.\n";
}

std::optional<std::uint32_t> typed_record_limit(std::string_view v) {
    // The Russian word is compared as it stands; the other accepted forms are left to
    // parse_record_limit at the end.
    if (v == "все") {
        return no_record_limit;
    }
    // Digits grouped by blanks, as «10 000» is commonly written (also with a no-break or
    // a narrow no-break space).
    std::string text;
    // Goes through the bytes and copies all but the blanks, so "10 000" becomes "10000". The
    // position of a blank is not checked.
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == ' ') {
            continue;
        }
        // A no-break space takes two bytes in UTF-8. The extra step skips the second one, and the
        // loop's own step the first. Near the end substr gives a shorter piece, which simply does
        // not match.
        if (v.substr(i, 2) == "\xC2\xA0") {
            ++i;
            continue;
        }
        // The narrow no-break space has three bytes, hence two extra steps besides the loop's own.
        if (v.substr(i, 3) == "\xE2\x80\xAF") {
            i += 2;
            continue;
        }
        text += v[i];
    }
    // What is left is judged here, so a text made of blanks alone arrives as an empty one.
    return parse_record_limit(text);
}

bool decimal_separator_allowed(std::string_view v) {
    // The size is counted in bytes, so a character outside ASCII is refused here, as it takes two
    // or more in UTF-8.
    if (v.size() != 1) {
        return false;
    }
    const char c = v[0];
    // Printable ASCII from the blank to the tilde. Digits and signs are excluded because a number
    // written with one as its separator could not be read back: with 5 as separator, 1.2 would
    // read 152.
    return c >= ' ' && c <= '~' && (c < '0' || c > '9') && c != '+' && c != '-';
}

// Gives one line more than there are separators: "2,5;3" gives two, "2,5;" gives "2,5" and an
// empty line, and an empty text gives one empty line. Dropping empty lines is not done here.
std::vector<std::string> split_points(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        if (c == ';' || c == '\n') {
            lines.push_back(std::move(cur));
            // A moved-from string holds an unspecified text, so it is emptied before the next line
            // is collected.
            cur.clear();
        } else if (c != '\r') {
            // A carriage return is left out, so lines ending in CR LF are split like those ending
            // in LF alone.
            cur += c;
        }
    }
    // The last line has no separator after it and is added here.
    lines.push_back(std::move(cur));
    return lines;
}

// Reads the arguments in two passes, first the language alone and then everything else. The first
// mistake ends the parsing with its message in res.error, and the options are then only partly
// filled, so the caller must look at the error first. Only single options are judged here; how
// they fit together is left to check_request.
ParseResult parse_options(int argc, char** argv, Language lang) {
    ParseResult res;
    Options& o = res.options;
    o.lang = lang;
    // The language is settled before other options are read, so that an error message comes out in
    // it even when --lang stands last: "--bogus --lang en" is answered in English.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // After "--" there are only files, so a file named --lang must not change the language.
        if (arg == "--") {
            break;
        }
        std::optional<std::string_view> code;
        // A --lang at the very end has no value and is passed over here; the second pass meets it
        // again and reports the missing value.
        if (arg == "--lang" && i + 1 < argc) {
            code = argv[i + 1];
        } else if (arg.rfind("--lang=", 0) == 0) {
            code = arg.substr(7);
        }
        if (code) {
            const std::optional<Language> named = language_named(*code);
            if (!named) {
                // The message uses the language known so far: the caller's, or that of an earlier
                // --lang.
                res.error = fill(
                    text_in(o.lang, FK_TR("cli", "недопустимое значение --lang: %1 (ru или en)")),
                    {*code});
                return res;
            }
            o.lang = *named;
        }
    }
    bool only_files = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A lone "-" stands for standard input and goes with the files, and so does an empty
        // argument. The test for emptiness must come before arg[0] is looked at.
        if (only_files || arg.empty() || arg[0] != '-' || arg == "-") {
            o.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            only_files = true;
            continue;
        }
        std::optional<std::string> value;
        // Only the first "=" separates name and value, so "--where=RPM>=800" gives the name
        // --where and the value "RPM>=800". Arguments with a single dash are not split.
        if (const auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
        }
        // Gives the text after "=" if there was one, else the next argument, whatever it begins
        // with, so "--k -1" hands over "-1". Taking the next argument moves i forward, so each
        // option must call this once for each value it needs. With nothing left it sets the error,
        // and the caller only has to return.
        const auto take_value = [&]() -> std::optional<std::string> {
            if (value) {
                return value;
            }
            if (i + 1 < argc) {
                return std::string(argv[++i]);
            }
            res.error = tr_in(o.lang, FK_TR("cli", "у параметра ")) + arg +
                        tr_in(o.lang, FK_TR("cli", " нет значения"));
            return std::nullopt;
        };
        if (const auto flag = std::find_if(std::begin(flag_options), std::end(flag_options),
                                           [&](const FlagOption& f) { return arg == f.name; });
            flag != std::end(flag_options)) {
            o.*(flag->field) = true;
            continue;
        }
        if (arg == "--lang") {
            // The value was judged in the first pass. It still has to be taken here, or it would
            // be read as a trip log.
            if (!take_value()) {
                return res;
            }
            continue; // read before the other options
        }
        if (arg == "--compare") {
            const auto a = take_value();
            if (!a) {
                return res;
            }
            // The second map is the argument after the first, also when the first was written with
            // "=". One that begins with "--" is taken for the next option, which means that a map
            // is missing.
            if (i + 1 >= argc || std::string_view(argv[i + 1]).rfind("--", 0) == 0) {
                res.error =
                    tr_in(o.lang, FK_TR("cli", "параметр --compare требует два файла карт"));
                return res;
            }
            // A second --compare replaces the pair of the first.
            o.compare.emplace(*a, argv[++i]);
            continue;
        }
        // The loop cannot leave the outer loop by itself, so a match is remembered here and acted
        // on after it.
        bool known = false;
        for (const TextOption& t : text_options) {
            if (arg == t.name) {
                known = true;
                const auto v = take_value();
                if (!v) {
                    return res;
                }
                // Checked while the option's name is still at hand, so the message shows the
                // spelling the user typed. Options without a check are stored as they are.
                if (t.check != nullptr && !t.check->valid(*v)) {
                    res.error = tr_in(o.lang, FK_TR("cli", "недопустимое значение ")) + arg + ": " +
                                *v + " (" + tr_in(o.lang, t.check->expected) + ")";
                    return res;
                }
                o.*(t.field) = *v;
            }
        }
        if (known) {
            continue;
        }
        if (arg == "--where" || arg == "--max-step" || arg == "--settle") {
            const auto v = take_value();
            if (!v) {
                return res;
            }
            // The three filter options differ only in their kind. add_filter receives the filters
            // collected so far, so repeated options can add to them, and its error text goes
            // behind the option's name.
            const FilterKind kind = arg == "--where"      ? FilterKind::where
                                    : arg == "--max-step" ? FilterKind::max_step
                                                          : FilterKind::settle;
            if (const std::string e = add_filter(o.filters, kind, *v, o.lang); !e.empty()) {
                res.error = tr_in(o.lang, FK_TR("cli", "недопустимое значение ")) + arg + ": " + e;
                return res;
            }
            continue;
        }
        // From here on come options whose value is turned into something other than text. Each
        // takes its value, refuses a bad one with the accepted values in the message, and stores a
        // good one; the last branch catches the names that matched nothing.
        if (arg == "--table") {
            const auto v = take_value();
            if (!v) {
                return res;
            }
            if (!choose(*v, table_choices, o.table)) {
                res.error =
                    tr_in(o.lang, FK_TR("cli", "недопустимое значение --table: ")) + *v +
                    tr_in(o.lang, FK_TR("cli", " (kor, benz, gaz, benz-n, gaz-n или kor-ci)"));
                return res;
            }
        } else if (arg == "--min-hits") {
            const auto v = take_value();
            if (!v) {
                return res;
            }
            // Read into a local first, so o.min_hits is set only by a number that was accepted.
            std::int32_t n = 0;
            if (const std::string e = parse_count(*v, n, o.lang); !e.empty()) {
                res.error = tr_in(o.lang, FK_TR("cli", "недопустимое значение --min-hits: ")) + e;
                return res;
            }
            o.min_hits = n;
        } else if (arg == "--trim-limit") {
            const auto v = take_value();
            if (!v) {
                return res;
            }
            double p = 0;
            // The range is tested for being met and then negated, so a value that is not a number
            // would be refused too. 0 is out and 100 is in.
            if (!parse_decimal(*v, p) || !(p > 0 && p <= 100)) {
                res.error =
                    tr_in(o.lang, FK_TR("cli", "недопустимое значение --trim-limit: ")) + *v +
                    tr_in(o.lang, FK_TR("cli", " (число процентов больше 0 и не больше 100)"));
                return res;
            }
            o.trim_limit = p;
        } else if (arg == "--color" || arg == "--colour") {
            const auto v = take_value();
            if (!v) {
                return res;
            }
            if (!choose(*v, color_choices, o.color)) {
                res.error = tr_in(o.lang, FK_TR("cli", "недопустимое значение --color: ")) + *v +
                            tr_in(o.lang, FK_TR("cli", " (auto, always или never)"));
                return res;
            }
        } else if (arg == "--max-records") {
            const auto v = take_value();
            if (!v) {
                return res;
            }
            // Stored straight away, because an empty result is the sign of a bad value and the
            // parsing then ends at once.
            o.max_records = typed_record_limit(*v);
            if (!o.max_records) {
                res.error = tr_in(o.lang, FK_TR("cli", "недопустимое значение --max-records: ")) +
                            *v + tr_in(o.lang, FK_TR("cli", " (от 1 до 4294967295, all или все)"));
                return res;
            }
        } else if (arg == "--csv-format") {
            const auto v = take_value();
            if (!v) {
                return res;
            }
            // The starting value only gives choose something to write to. o.csv_format is set
            // after a match, so it stays empty without the option, and the check that --csv-format
            // needs --csv depends on that.
            CsvFormat f = CsvFormat::semicolon;
            if (!choose(*v, csv_format_choices, f)) {
                res.error = tr_in(o.lang, FK_TR("cli", "недопустимое значение --csv-format: ")) +
                            *v + tr_in(o.lang, FK_TR("cli", " (semicolon, comma или excel)"));
                return res;
            }
            o.csv_format = f;
        } else if (arg == "--colour-range" || arg == "--color-range") {
            const auto v = take_value();
            if (!v) {
                return res;
            }
            // The text is compared with each choice written as a number, so "50" is found but
            // "050" and "50%" are not.
            const auto range =
                std::find_if(std::begin(colour_scale_choices), std::end(colour_scale_choices),
                             [&v](int r) { return std::to_string(r) == *v; });
            if (range == std::end(colour_scale_choices)) {
                res.error = tr_in(o.lang, FK_TR("cli", "недопустимое значение ")) + arg + ": " +
                            *v + tr_in(o.lang, FK_TR("cli", " (100, 50, 20 или 10)"));
                return res;
            }
            o.colour_range = *range;
        } else if (arg == "--decimal") {
            const auto v = take_value();
            if (!v) {
                return res;
            }
            if (!decimal_separator_allowed(*v)) {
                res.error =
                    tr_in(o.lang, FK_TR("cli", "недопустимое значение --decimal: '")) + *v +
                    tr_in(o.lang, FK_TR("cli", "' (один печатный символ, не цифра и не знак)"));
                return res;
            }
            // The check above let only one byte through, so the first is the whole value.
            o.decimal = (*v)[0];
        } else {
            // For "--name=value" the value has been cut off by now, so the message shows the name
            // alone.
            res.error = tr_in(o.lang, FK_TR("cli", "неизвестный параметр ")) + arg;
            return res;
        }
    }
    return res;
}

// Judges the options together and works out what the run needs from them. The tests go from the
// cheap ones on the texts to those that ask the file system, and the first failure ends them. The
// request is returned even then, so the caller must look at res.error before using it.
RequestResult check_request(Options options, int default_method) {
    RequestResult res;
    Request& r = res.request;
    r.options = std::move(options);
    // Refers to the options in their new place, as the parameter has been moved from and must not
    // be read again.
    const Options& o = r.options;
    // Stands when --method was not given.
    r.method_choice = default_method;
    if (o.method) {
        std::int64_t m = 0; // digits beyond 64 bits are out of range, not wrapped
        const std::errc read =
            std::from_chars(o.method->data(), o.method->data() + o.method->size(), m).ec;
        // The digit test is needed besides from_chars, which would read "3x" as 3 and accept "-1".
        // An empty text has no digit to object to and is tested separately, and a number too long
        // for 64 bits comes back with an error code.
        if (o.method->find_first_not_of("0123456789") != std::string::npos || o.method->empty() ||
            read != std::errc() || m >= calc_method_count) {
            res.error = tr_in(o.lang, FK_TR("cli", "недопустимое значение --method: ")) +
                        *o.method + tr_in(o.lang, FK_TR("cli", " (от 0 до 5)"));
            return res;
        }
        r.method_choice = static_cast<int>(m);
    }
    if (o.preset) {
        if (*o.preset != "1" && *o.preset != "2" && *o.preset != "3") {
            res.error = tr_in(o.lang, FK_TR("cli", "недопустимое значение --preset: ")) +
                        *o.preset + tr_in(o.lang, FK_TR("cli", " (1, 2 или 3)"));
            return res;
        }
        // The text is known to be one of three single digits, so subtracting '0' gives the number:
        // "2" gives 2.
        r.injection_preset = (*o.preset)[0] - '0';
    }
    // A comparison has no run, so the request ends here, before trip logs are asked for. The flag
    // is set even when check_compare found an error.
    if (o.compare) {
        res.error = check_compare(o);
        r.compare = true;
        return res;
    }
    // Comes after the comparison has left and before the files are looked at. It also fills the
    // locks and the limit of the request.
    if (const std::string e = check_holds(r); !e.empty()) {
        res.error = e;
        return res;
    }
    if (o.files.empty()) {
        res.error = tr_in(o.lang, FK_TR("cli", "не задан ни один журнал поездки"));
        return res;
    }
    // The method's input decides and not its number. A method without facts counts as one that
    // does not read a pair of logs.
    const MethodFacts* facts = find_method_facts(r.method_choice);
    r.two_controllers = facts != nullptr && facts->input == MethodInput::log_pair;
    // Goes through the addresses of the three fields, so that one test serves them all and the
    // address tells which name to show. The trim columns and the trace exist only where two logs
    // are paired.
    for (const auto* opt : {&o.ltft, &o.stft, &o.sync_trace}) {
        if (*opt && !r.two_controllers) {
            const char* name = opt == &o.ltft   ? "--ltft"
                               : opt == &o.stft ? "--stft"
                                                : "--sync-trace";
            res.error = std::string(tr_in(o.lang, FK_TR("cli", "параметр "))) + name +
                        tr_in(o.lang, FK_TR("cli", " требует --method 5"));
            return res;
        }
    }
    if (o.pdf_colour && !o.pdf_file) {
        res.error = tr_in(o.lang, FK_TR("cli", "параметр --pdf-colour требует --pdf ФАЙЛ"));
        return res;
    }
    // Every file is looked up before the run, so a mistyped name in the last place is found before
    // the first log is read. A "-" is not looked up but noted as standard input.
    for (const std::string& f : o.files) {
        if (f == "-") {
            r.standard_input = true;
        } else if (!file_exists(f)) {
            res.error = tr_in(o.lang, FK_TR("cli", "нет такого файла: ")) + f;
            return res;
        } else if (is_folder(f)) {
            // Asked after the test for existence, so a missing path and a folder get different
            // messages.
            res.error = tr_in(o.lang, FK_TR("cli", "это папка, а не журнал поездки: ")) + f;
            return res;
        }
    }
    return res;
}

} // namespace fuelkart::cli
