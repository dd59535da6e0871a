// SPDX-License-Identifier: GPL-3.0-or-later
// fuelkart-cli: one calculation run, as the START button of the window does it.
#include "cli_options.h"
#include "cli_output.h"
#include "core/line_reader.h"
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "core/safe_write.h"
#include "core/text.h"
#include "output/text_export.h"
#ifdef FUELKART_HAVE_PDF
#include "qtprint/qt_print.h"
#endif

#include <clocale>
#include <cstdio>
#include <iostream>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace {

using namespace fuelkart;

// The progress log goes to standard error as the log pane would show it; an error
// report needs no box there, its "Ошибка: " line says it all.
class CliUi : public NullUi {
  public:
    bool echo = false;
    void log_appended(std::string_view line) override {
        if (echo) {
            std::cerr << line << '\n' << std::flush;
        }
    }
    // The synchronisation chart, kept for --sync-trace.
    void chart_clear() override { series.clear(); }
    void chart_add_series(Rgb, std::vector<ChartPoint> points) override {
        series.push_back(std::move(points));
    }
    std::vector<std::vector<ChartPoint>> series;
};

// Chooses the shown item of a trim list by its text; a usage error names the offered
// items.
std::string choose_item(ChoiceList& list, const std::string& option, const std::string& text) {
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
    return "invalid value for " + option + ": \"" + text +
           "\" (offered: " + (offered.empty() ? std::string("none") : offered) + ")";
}

// Record number, engine-computer RPM (red trace), gas-controller RPM (blue trace).
std::string write_sync_trace(const std::string& path,
                             const std::vector<std::vector<ChartPoint>>& series) {
    std::string out = "record,ecu_rpm,gas_rpm\n";
    const std::vector<ChartPoint> none;
    const auto& ecu = !series.empty() ? series[0] : none;
    const auto& gas = series.size() > 1 ? series[1] : none;
    for (std::size_t i = 0; i < ecu.size(); ++i) {
        out += fixed(ecu[i].x, 0, '.') + ',' + fixed(ecu[i].y, 0, '.') + ',' +
               (i < gas.size() ? fixed(gas[i].y, 0, '.') : std::string()) + '\n';
    }
    return write_file_replacing(path, out);
}

// The outputs besides standard output; 3 when one of them could not be written.
int write_output_files(Session& s, const cli::Options& o) {
    int status = 0;
    if (o.export_file) {
        const ExportResult res = export_text_file(s, *o.export_file);
        if (res.status != ExportStatus::written) {
            std::cerr << "fuelkart-cli: " << res.error << '\n';
            status = 3;
        }
    }
    if (o.pdf_file) {
#ifdef FUELKART_HAVE_PDF
        const PrintResult res = print_map_to_pdf(s, o.pdf_colour, *o.pdf_file);
        if (res.status != PrintStatus::printed) {
            std::cerr << "fuelkart-cli: "
                      << (res.status == PrintStatus::no_data ? std::string(print_no_data)
                                                             : res.error)
                      << '\n';
            status = 3;
        }
#else
        std::cerr << "fuelkart-cli: this build has no PDF output\n";
        status = 3;
#endif
    }
    return status;
}

int usage_error(const std::string& message) {
    std::cerr << "fuelkart-cli: " << message
              << "\nTry 'fuelkart-cli --help' for more information.\n";
    return 2;
}

char locale_decimal_separator() {
    std::setlocale(LC_NUMERIC, "");
    const std::lconv* lc = std::localeconv();
    const char sep = lc != nullptr && lc->decimal_point != nullptr && lc->decimal_point[0] != '\0'
                         ? lc->decimal_point[0]
                         : '.';
    std::setlocale(LC_NUMERIC, "C");
    return sep;
}

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const cli::ParseResult parsed = cli::parse_options(argc, argv);
    if (!parsed.error.empty()) {
        return usage_error(parsed.error);
    }
    const cli::Options& o = parsed.options;
    if (o.help) {
        std::cout << cli::usage_text();
        return 0;
    }
    if (o.version) {
        std::cout << program_banner << '\n';
        return 0;
    }

    CliUi ui;
    Session s(ui);
    s.decimal_separator = o.decimal ? *o.decimal : locale_decimal_separator();
    set_startup_defaults(s);
    SetupControls& c = s.controls;
    s.filters = o.filters;

    if (o.method) {
        const std::int64_t m = parse_int(*o.method);
        if (o.method->find_first_not_of("0123456789") != std::string::npos || o.method->empty() ||
            m >= calc_method_count) {
            return usage_error("invalid value for --method: " + *o.method + " (0 to 5)");
        }
        c.alg_select = static_cast<int>(m);
    }
    if (o.preset) {
        if (*o.preset != "1" && *o.preset != "2" && *o.preset != "3") {
            return usage_error("invalid value for --preset: " + *o.preset + " (1, 2 or 3)");
        }
        c.s_vprysk = (*o.preset)[0] - '0';
    }
    if (o.points) {
        c.s_vprysk = static_cast<int>(VpryskPreset::manual);
        c.l_vprysk = cli::split_points(*o.points);
    }
    apply_vprysk_preset(s);
    const std::pair<const std::optional<std::string>*, std::string*> texts[] = {
        {&o.ob_min, &c.ob_min},         {&o.ob_max, &c.ob_max},
        {&o.ob_step, &c.ob_step},       {&o.dm_vprysk, &c.dm_vprysk},
        {&o.dp_vprysk, &c.dp_vprysk},   {&o.dm_oboroty, &c.dm_oboroty},
        {&o.dp_oboroty, &c.dp_oboroty}, {&o.dm_map, &c.dm_map},
        {&o.dp_map, &c.dp_map},         {&o.k, &c.ds_k_text},
        {&o.b, &c.ds_b_text},
    };
    for (const auto& [opt, text] : texts) {
        if (*opt) {
            *text = **opt;
        }
    }
    if (o.files.empty()) {
        return usage_error("no trip log FILE given");
    }
    const bool two_controllers = c.alg_select == static_cast<int>(CalcMethod::two_controllers);
    for (const auto* opt : {&o.ltft, &o.stft, &o.sync_trace}) {
        if (*opt && !two_controllers) {
            const char* name = opt == &o.ltft   ? "--ltft"
                               : opt == &o.stft ? "--stft"
                                                : "--sync-trace";
            return usage_error(std::string("option ") + name + " needs --method 5");
        }
    }
    for (const std::string& f : o.files) {
        if (!file_exists(f)) {
            return usage_error("no such file: " + f);
        }
    }
    ui.echo = true;
    for (const std::string& f : o.files) {
        if (two_controllers) {
            detect_log_file(s, f);
        } else {
            c.files_list.push_back(f);
        }
    }
    if (o.ltft) {
        if (const std::string e = choose_item(c.ltft_list, "--ltft", *o.ltft); !e.empty()) {
            return usage_error(e);
        }
    }
    if (o.stft) {
        if (const std::string e = choose_item(c.stft_list, "--stft", *o.stft); !e.empty()) {
            return usage_error(e);
        }
    }

    run_calculation(s);

    const ResultTable& table = o.table == cli::TableChoice::benz  ? s.g_benz
                               : o.table == cli::TableChoice::gaz ? s.g_gaz
                                                                  : s.g_kor;
    const bool colour = o.color == cli::ColorMode::always ||
                        (o.color == cli::ColorMode::automatic && isatty(fileno(stdout)));
    cli::write_table(std::cout, table, colour && o.table == cli::TableChoice::kor);
    std::cout.flush();
    if (o.sync_trace) {
        if (const std::string err = write_sync_trace(*o.sync_trace, ui.series); !err.empty()) {
            std::cerr << "fuelkart-cli: " << err << '\n';
            return 1;
        }
    }
    const int output_status = write_output_files(s, o);
    return s.run_failed ? 1 : output_status;
}
