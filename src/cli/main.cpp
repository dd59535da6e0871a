// SPDX-License-Identifier: GPL-3.0-or-later
// fuelkart-cli: one calculation run, as the START button of the window does it.
#include "cli_map_outputs.h"
#include "cli_options.h"
#include "cli_output.h"
#include "core/control_chars.h"
#include "core/line_reader.h"
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "core/safe_write.h"
#include "core/text.h"
#include "exit_status.h"
#include "methods/diagnostics.h"
#include "methods/ecu_trim.h"
#include "methods/run.h"
#include "output/run_report.h"
#include "output/table_text.h"
#include "output/text_export.h"
#include "qt_outputs_loader.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <ostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
// Runs one calculation from the command line and reports it through the exit status. main copies
// the options over the start-up defaults of a Session, rejects usage errors, hands over the logs,
// runs the calculation, prints the chosen table and then writes the requested files. The file
// writers are collected before the run, so that their paths can be checked against the inputs, but
// are called after it and see its results through references. Messages and the progress log go to
// standard error through say, which leaves standard output to the table, the help text or the
// version.
#define isatty _isatty
// The Windows C runtime names these functions with an underscore; the two macros let main test for
// a terminal with the same expression on both platforms.
#define fileno _fileno
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// after windows.h
#include <shellapi.h>
#else
#include <unistd.h>
#endif

namespace {

using namespace fuelkart;
using cli::ExitStatus;

// Every line to standard error goes through here: outside text (file names, header
// fields) must not reach the terminal's control sequences.
void say(std::string_view line) {
    // The line end is added outside escape_controls, so it is not part of the text being escaped.
    // The flush shows each line while the run is still going on.
    std::cerr << escape_controls(line) << '\n' << std::flush;
}

// The progress log goes to standard error as the log pane would show it; an error
// report needs no box there, its "Ошибка: " line says it all.
class CliUi : public NullUi {
  public:
    // Off until main has finished its checks; lines logged before that are dropped, not kept for
    // later.
    bool echo = false;
    void log_appended(std::string_view line) override {
        if (echo) {
            say(line);
        }
    }
    // The synchronisation chart, kept for --sync-trace.
    void chart_clear() override { series.clear(); }
    // The colour is ignored, so a trace is known by its place alone: write_sync_trace takes the
    // first series as the engine computer and the second as the gas controller.
    void chart_add_series(Rgb, std::vector<ChartPoint> points) override {
        series.push_back(std::move(points));
    }
    std::vector<std::vector<ChartPoint>> series;
};

// Chooses the shown item of a trim list by its text; a usage error names the offered
// items.
std::string choose_item(ChoiceList& list, const std::string& option, const std::string& text,
                        Language lang) {
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        if (list.items[i] == text) {
            list.index = static_cast<int>(i);
            return {};
        }
    }
    std::string offered;
    for (const std::string& item : list.items) {
        offered += (offered.empty() ? "" : ", ") + ('"' + item + '"');
    }
    return tr_in(lang, FK_TR("cli", "недопустимое значение ")) + option + ": \"" + text + "\" (" +
           (offered.empty() ? std::string(tr_in(lang, FK_TR("cli", "выбирать не из чего")))
                            : tr_in(lang, FK_TR("cli", "на выбор: ")) + offered) +
           ")";
}

// Record number, engine-computer RPM (red trace), gas-controller RPM (blue trace).
Outcome write_sync_trace(const std::string& path,
                         const std::vector<std::vector<ChartPoint>>& series) {
    std::string out = "record,ecu_rpm,gas_rpm\n";
    // Stands in for a trace that was not drawn. The references below may bind to it, so it must
    // live as long as they do; with no traces the file holds just the header.
    const std::vector<ChartPoint> none;
    const auto& ecu = !series.empty() ? series[0] : none;
    const auto& gas = series.size() > 1 ? series[1] : none;
    // The traces are paired by index, and the engine-computer trace sets the number of lines. With
    // three points there and two in the other, the third line ends in an empty cell; surplus
    // gas-controller points are not written.
    for (std::size_t i = 0; i < ecu.size(); ++i) {
        out += fixed(ecu[i].x, 0, '.') + ',' + fixed(ecu[i].y, 0, '.') + ',' +
               (i < gas.size() ? fixed(gas[i].y, 0, '.') : std::string()) + '\n';
    }
    return write_file_replacing(path, out);
}

// One output file besides standard output: the option that names it and its writer.
struct OutputFile {
    // A view is enough here because output_files fills it from string literals.
    std::string_view option;
    // Used for the conflict check before the run and for messages after it; the writers take their
    // path from the options.
    std::string path;
    // Must not be called before the calculation has succeeded, since it replaces or creates the
    // file from the session's results.
    std::function<Outcome()> write;
};

std::vector<OutputFile> output_files(Session& s, const cli::Options& o, const CliUi& ui,
                                     cli::MapOutputs& maps, cli::QtOutputsModule& qt,
                                     const std::optional<Diagnostics>& checks) {
    std::vector<OutputFile> out;
    if (o.sync_trace) {
        out.push_back({"--sync-trace", *o.sync_trace,
                       [&ui, &o] { return write_sync_trace(*o.sync_trace, ui.series); }});
    }
    if (o.export_file) {
        out.push_back(
            {"--export", *o.export_file, [&s, &o] { return export_text_file(s, *o.export_file); }});
    }
    if (o.pdf_file) {
        out.push_back({"--pdf", *o.pdf_file, [&s, &o, &qt] {
#ifdef FUELKART_HAVE_PDF
                           if (const Outcome loaded = qt.load(); !loaded.ok()) {
                               return Outcome::failed(s.text(FK_TR("cli", "Файл ")) + *o.pdf_file +
                                                      s.text(FK_TR("cli", " не записан: ")) +
                                                      loaded.reason());
                           }
                           return qt.table().print_map_to_pdf(s, o.pdf_colour, *o.pdf_file);
#else
                           (void)qt;
                           return Outcome::failed(s.text(FK_TR("cli", "Файл ")) + *o.pdf_file +
                                                  s.text(FK_TR("cli", " не записан: в этой сборке нет вывода PDF")));
#endif
                       }});
    }
    if (o.report_file) {
        out.push_back({"--report", *o.report_file, [&s, &o, &checks] {
                           return save_report(s, *o.report_file, checks ? &*checks : nullptr);
                       }});
    }
    if (o.csv_file) {
        out.push_back({"--csv", *o.csv_file, [&s, &o] { return cli::write_csv(s, o); }});
    }
    if (o.png_file) {
        out.push_back({"--png", *o.png_file, [&s, &o, &qt] { return cli::write_png(s, o, qt); }});
    }
    if (o.apply_out) {
        out.push_back({"--apply-out", *o.apply_out,
                       [&s, &o, &maps] { return cli::write_new_map(s, o, maps); }});
    }
    return out;
}

// --diagnostics: an empty line after the table, then a line per check: its kind, the
// verdict and the sentence for the tuner, tab-separated.
void write_diagnostics(std::ostream& out, const Diagnostics& checks, Language lang) {
    out << "\n";
    if (!checks.applicable) {
        out << tr_in(lang,
                     FK_TR("cli", "Диагностика: метод не читает журналы газового контроллера.\n"));
        return;
    }
    for (const Diagnostic& d : checks.checks) {
        out << diagnostic_kind_name(d.kind) << '\t'
            << (!d.tested    ? tr_in(lang, FK_TR("cli", "нет вывода"))
                : d.detected ? tr_in(lang, FK_TR("cli", "неисправность"))
                             : tr_in(lang, FK_TR("cli", "в порядке")))
            << '\t' << d.message << "\n";
    }
}

// Each output is attempted and each failure named.
ExitStatus write_outputs(const std::vector<OutputFile>& outputs, Language lang) {
    ExitStatus status = ExitStatus::ok;
    for (const OutputFile& f : outputs) {
        if (const Outcome res = f.write(); !res.ok()) {
            say("fuelkart-cli: " + (res.is_failed()
                                        ? res.reason()
                                        : tr_in(lang, FK_TR("cli", "Файл ")) + f.path +
                                              tr_in(lang, FK_TR("cli", " не записан"))));
            status = ExitStatus::output_not_written;
        }
    }
    return status;
}

// An output onto an input (also through a link or another path) would destroy the log
// the run reads; two outputs onto one file would leave only the last.
std::string output_conflict(const std::vector<OutputFile>& outputs, const cli::Options& o) {
    const Language lang = o.lang;
    std::vector<std::string> inputs = o.files;
    if (o.apply_file) {
        inputs.push_back(*o.apply_file); // the controller's current map
    }
    if (o.limit_from) {
        inputs.push_back(*o.limit_from);
    }
    if (o.compare) {
        inputs.push_back(o.compare->first);
        inputs.push_back(o.compare->second);
    }
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (const std::string& input : inputs) {
            if (same_file(outputs[i].path, input)) {
                return tr_in(lang, FK_TR("cli", "файл ")) + std::string(outputs[i].option) + " " +
                       outputs[i].path + tr_in(lang, FK_TR("cli", " - это входной файл ")) + input;
            }
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (outputs[i].path == outputs[j].path || same_file(outputs[i].path, outputs[j].path)) {
                return std::string(outputs[j].option) + tr_in(lang, FK_TR("cli", " и ")) +
                       std::string(outputs[i].option) +
                       tr_in(lang, FK_TR("cli", " указывают один файл ")) + outputs[i].path;
            }
        }
    }
    return {};
}

int usage_error(Language lang, const std::string& message) {
    say("fuelkart-cli: " + message);
    say(text_in(lang, FK_TR("cli", "Подробнее: fuelkart-cli --help")));
    return code(ExitStatus::usage);
}

// Flushes standard output and tells a failed write (a full disk, /dev/full, a closed
// pipe) instead of ending as if the table had been written.
int finish_stdout(ExitStatus status, Language lang) {
    errno = 0;
    std::cout.flush();
    if (!std::cout) {
        const int err = errno;
        say(tr_in(lang, FK_TR("cli", "fuelkart-cli: Не удалось записать стандартный вывод: ")) +
            system_reason(err != 0 ? err : EIO, lang));
        return code(ExitStatus::output_not_written);
    }
    return code(status);
}

// --color auto paints on a terminal, unless the user asked for no colour
// (https://no-color.org) or the terminal cannot show it.
bool colour_terminal() {
    const char* no_color = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    return isatty(fileno(stdout)) && (no_color == nullptr || no_color[0] == '\0') &&
           (term == nullptr || std::string_view(term) != "dumb");
}

// What "-" names: all of standard input, read once, as bytes.
std::shared_ptr<const std::string> read_standard_input() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    std::string bytes;
    char buf[1 << 16];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0) {
        bytes.append(buf, n);
    }
    return std::make_shared<const std::string>(std::move(bytes));
}

char locale_decimal_separator() {
    std::setlocale(LC_NUMERIC, "");
    const std::lconv* lc = std::localeconv();
    // The character is copied before the next setlocale call, which may overwrite the lconv data.
    // If the user's locale cannot be set, the "C" locale stays in force and gives '.'.
    const char sep = lc != nullptr && lc->decimal_point != nullptr && lc->decimal_point[0] != '\0'
                         ? lc->decimal_point[0]
                         : '.';
    // Puts the numeric locale back, so that C library number functions go on using '.' whatever
    // the user's settings are.
    std::setlocale(LC_NUMERIC, "C");
    return sep;
}

#ifdef _WIN32
// The arguments in UTF-8, the encoding of every path in the program. The narrow argv of
// a Windows program is in the ANSI code page, where most Cyrillic names become '?'.
std::vector<std::string> utf8_arguments() {
    int n = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &n);
    std::vector<std::string> out;
    for (int i = 0; wide != nullptr && i < n; ++i) {
        const int len = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        // With -1 as the input length len includes the terminator: "a.csv" gives 6 and is trimmed
        // to 5 below. The minimum of 1 keeps that trim from going below zero when the conversion
        // fails and len is 0.
        std::string arg(static_cast<std::size_t>(len > 1 ? len : 1), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), len, nullptr, nullptr);
        arg.resize(arg.size() - 1); // the terminating NUL
        out.push_back(std::move(arg));
    }
    // CommandLineToArgvW returns a single block that the caller has to release with LocalFree.
    LocalFree(wide);
    return out;
}
#endif

// The set-up controls as the options fill them in, over the startup defaults.
void configure_session(Session& s, const cli::Request& r) {
    const cli::Options& o = r.options;
    if (o.max_records) {
        s.record_limit = *o.max_records;
    }
    SetupControls& c = s.controls;
    s.filters = o.filters;
    if (o.min_hits) {
        s.min_hits = *o.min_hits;
    }
    if (o.trim_limit) {
        s.trim_limit = *o.trim_limit;
    }
    c.method_choice = r.method_choice;
    if (r.injection_preset) {
        c.injection_preset = *r.injection_preset;
    }
    if (o.points) {
        c.injection_preset = static_cast<int>(InjectionPreset::manual);
        c.injection_lines = cli::split_points(*o.points);
    }
    apply_injection_preset(s);
    const std::pair<const std::optional<std::string>*, std::string*> texts[] = {
        {&o.rpm_from, &c.rpm_from},
        {&o.rpm_to, &c.rpm_to},
        {&o.rpm_every, &c.rpm_every},
        {&o.injection_minus, &c.injection_minus},
        {&o.injection_plus, &c.injection_plus},
        {&o.rpm_minus, &c.rpm_minus},
        {&o.rpm_plus, &c.rpm_plus},
        {&o.map_minus, &c.map_minus},
        {&o.map_plus, &c.map_plus},
        {&o.k, &c.sync_k_text},
        {&o.b, &c.sync_b_text},
    };
    for (const auto& [opt, text] : texts) {
        if (*opt) {
            *text = **opt;
        }
    }
    if (r.standard_input) {
        s.reading.standard_input = read_standard_input();
    }
    if (o.colour_range) {
        s.map_output.colour_scale = *o.colour_range;
    }
}

// --compare: the change from the first map to the second as a table, on standard output
// and in --csv and --png; no log is read.
int run_compare(Session& s, CliUi& ui, const cli::Request& r) {
    const cli::Options& o = r.options;
    cli::QtOutputsModule qt;
    ResultTable table;
    std::vector<OutputFile> outputs;
    if (o.csv_file) {
        outputs.push_back({"--csv", *o.csv_file, [&s, &o, &table] {
                               return save_table_csv(s, table,
                                                     o.csv_format.value_or(CsvFormat::semicolon),
                                                     *o.csv_file);
                           }});
    }
    if (o.png_file) {
        outputs.push_back({"--png", *o.png_file, [&s, &o, &table, &qt] {
                               return cli::write_table_png(s, table, *o.png_file, qt);
                           }});
    }
    if (const std::string e = output_conflict(outputs, o); !e.empty()) {
        return usage_error(s.language, e);
    }
    const cli::CompareFiles compared =
        cli::compare_map_files(o.compare->first, o.compare->second, s.language);
    if (!compared.error.empty()) {
        say("fuelkart-cli: " + compared.error);
        return code(ExitStatus::usage);
    }
    ui.echo = true;
    table = cli::comparison_table(compared.comparison, s.decimal_separator);
    const bool colour = o.color == cli::ColorMode::always ||
                        (o.color == cli::ColorMode::automatic && colour_terminal());
    cli::write_table(std::cout, table, colour, s.language, s.map_output.colour_scale);
    const int table_status = finish_stdout(ExitStatus::ok, s.language);
    const ExitStatus files_status = write_outputs(outputs, s.language);
    return table_status != 0 ? table_status : code(files_status);
}

// The run of a checked request: the outputs' own checks, the logs, the run, the table on
// standard output and the output files.
int run_request(Session& s, CliUi& ui, const cli::Request& r) {
    const cli::Options& o = r.options;
    SetupControls& c = s.controls;
    cli::MapOutputs maps;
    cli::QtOutputsModule qt;
    std::optional<Diagnostics> checks; // once the run is done, when asked for
    const std::vector<OutputFile> outputs = output_files(s, o, ui, maps, qt, checks);
    if (const std::string e = output_conflict(outputs, o); !e.empty()) {
        return usage_error(s.language, e);
    }
    if (const cli::PrepareResult p = cli::prepare_map_outputs(r, maps); !p.error.empty()) {
        if (p.usage) {
            return usage_error(s.language, p.error);
        }
        say("fuelkart-cli: " + p.error);
        return code(ExitStatus::usage);
    }
    ui.echo = true;
    for (const std::string& f : o.files) {
        if (r.two_controllers) {
            log_detect_refusal(s, detect_log_file(s, f), f);
        } else {
            c.files_list.push_back(f);
        }
    }
    if (o.ltft) {
        if (const std::string e = choose_item(c.ltft_list, "--ltft", *o.ltft, s.language);
            !e.empty()) {
            return usage_error(s.language, e);
        }
    }
    if (o.stft) {
        if (const std::string e = choose_item(c.stft_list, "--stft", *o.stft, s.language);
            !e.empty()) {
            return usage_error(s.language, e);
        }
    }

    s.with_intervals = o.table == cli::TableChoice::correction_ci || o.report_file.has_value();
    s.evidence_tables = s.with_intervals || o.table == cli::TableChoice::petrol_n ||
                        o.table == cli::TableChoice::gas_n;
    // Every dropped line counted, even past full record sets.
    s.log_dropped = o.dropped;
    s.count_every_line = o.dropped || o.report_file.has_value();
    run_calculation(s);

    if (o.table == cli::TableChoice::petrol_n || o.table == cli::TableChoice::gas_n) {
        write_count_tables(s);
    }
    if (s.with_intervals) {
        write_interval_table(s);
    }
    if (o.log_trims && !s.run_failed) {
        for (const std::string& line : ecu_learning_lines(s, ecu_learning(s))) {
            log_line(s, line);
        }
    }
    if (s.run_failed) {
        // The earlier outputs stay as they were: a failed run has nothing to put there.
        if (!outputs.empty()) {
            std::string names;
            for (const OutputFile& f : outputs) {
                names += (names.empty() ? "" : ", ") + f.path;
            }
            say(s.text(FK_TR("cli", "fuelkart-cli: расчёт не выполнен, файлы не записаны: ")) +
                names);
        }
        return code(ExitStatus::run_failed);
    }
    const ResultTable& table = cli::chosen_table(s, o.table);
    const bool colour = o.color == cli::ColorMode::always ||
                        (o.color == cli::ColorMode::automatic && colour_terminal());
    cli::write_table(std::cout, table, colour && o.table == cli::TableChoice::correction,
                     s.language, s.map_output.colour_scale);
    if (o.diagnostics || o.report_file) {
        checks = diagnose(s, r.method_choice);
    }
    if (o.diagnostics) {
        write_diagnostics(std::cout, *checks, s.language);
    }
    const int table_status = finish_stdout(ExitStatus::ok, s.language);
    ExitStatus files_status = write_outputs(outputs, s.language);
    if (maps.points_differ) {
        files_status = ExitStatus::usage; // the current map does not fit the run
    }
    return table_status != 0 ? table_status : code(files_status);
}

} // namespace

static int cli_main(int argc, char** argv) {
#ifdef _WIN32
    std::vector<std::string> args = utf8_arguments();
    std::vector<char*> arg_pointers;
    for (std::string& a : args) {
        arg_pointers.push_back(a.data());
    }
    arg_pointers.push_back(nullptr);
    if (!args.empty()) {
        argc = static_cast<int>(args.size());
        argv = arg_pointers.data();
    }
#endif
    std::ios::sync_with_stdio(false);
    Language lang = Language::ru;
    if (const char* env = std::getenv("FUELKART_LANG"); env != nullptr && *env != '\0') {
        const std::optional<Language> named = language_named(env);
        if (!named) {
            return usage_error(
                lang,
                fill(text_in(lang,
                             FK_TR("cli", "недопустимое значение FUELKART_LANG: %1 (ru или en)")),
                     {env}));
        }
        lang = *named;
    }
    const cli::ParseResult parsed = cli::parse_options(argc, argv, lang);
    if (!parsed.error.empty()) {
        return usage_error(parsed.options.lang, parsed.error);
    }
    const cli::Options& o = parsed.options;
    if (o.help) {
        std::cout << cli::usage_text();
        return finish_stdout(ExitStatus::ok, o.lang);
    }
    if (o.version) {
        std::cout << program_banner(o.lang) << '\n';
        return finish_stdout(ExitStatus::ok, o.lang);
    }

    CliUi ui;
    Session s(ui);
    s.language = o.lang;
    s.decimal_separator = o.decimal ? *o.decimal : locale_decimal_separator();
    set_startup_defaults(s);
    const cli::RequestResult checked = cli::check_request(o, s.controls.method_choice);
    if (!checked.error.empty()) {
        return usage_error(s.language, checked.error);
    }
    if (checked.request.compare) {
        if (o.colour_range) {
            s.map_output.colour_scale = *o.colour_range;
        }
        return run_compare(s, ui, checked.request);
    }
    configure_session(s, checked.request);
    return run_request(s, ui, checked.request);
}

// Memory that a run could not get ends the run with its error; what runs out before or
// after it ends the program the same way.
int main(int argc, char** argv) {
    try {
        return cli_main(argc, argv);
    } catch (const std::bad_alloc&) {
        say("fuelkart-cli: Недостаточно памяти"); // before or after the language is known
        return code(ExitStatus::run_failed);
    }
}
