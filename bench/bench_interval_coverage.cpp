// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the 95 % intervals of the correction map hold the mis-tuning that
// tools/gen_trip_logs builds into its drives (and its engine computer trims out, for
// methods 4 and 5): per method and drive, the share of the
// cells with an interval whose interval holds the known error (it should lie between
// 90 % and 98 %), the median half-width and the number of cells. Prints a Markdown
// table.
//
//   fuelkart_interval_coverage [EXAMPLES_DIR] [--quick]
//
// Drives: the example logs (trip1 + trip2), short generated drives and full-size ones
// (two logs of 140 000 samples), with the generator's error shapes and manoeuvres.
#include "../tools/drive_model.h"
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "core/text.h"
#include "methods/cell_interval.h"
#include "methods/run.h"
#include "support/recording_ui.h"
#include "support/temp_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuelkart {
namespace {

// A kind of drive: one or more runs over logs of the same error shape, whose cells are
// counted together.
struct Drive {
    std::string name;
    std::vector<std::vector<std::string>> runs;
    int shape = 0; // the generator's error shape
    // Per run the engine computer's logs of the same drive, whose first method 5 reads
    // with the first gas-controller log; and those of drives all on gas, which method 4
    // reads (its logs carry no fuel, and its number takes them to be on gas).
    std::vector<std::vector<std::string>> ecu, ecu_on_gas;
};

struct Coverage {
    int cells = 0, held = 0;
    double median = 0;
    bool ok = false;
};

void measure(int method, const std::vector<std::string>& files, int shape, Coverage& out,
             std::vector<double>& widths) {
    test::TestSession t;
    Session& s = t.s;
    set_startup_defaults(s);
    s.controls.method_choice = method;
    apply_injection_preset(s);
    if (method == 5) {
        for (const std::string& f : files) {
            detect_log_file(s, f);
        }
    } else {
        s.controls.files_list = files;
    }
    run_calculation(s);
    if (s.run_failed) {
        return;
    }
    const CellIntervals ci = correction_intervals(s, static_cast<CalcMethod>(method));
    const AxisSettings& ax = s.axes;
    for (int c = 0; c < ax.rpm_count; ++c) {
        for (int r = 0; r < ax.injection_count; ++r) {
            const double h = ci.at_cell(c, r);
            if (!std::isfinite(h)) {
                continue;
            }
            const double rpm = ax.rpm_points[static_cast<std::size_t>(c)];
            const double inj = ax.injection_points[static_cast<std::size_t>(r)];
            const double known =
                100 * drive_model::gas_map_error(shape, rpm,
                                                 drive_model::load_of_injection(rpm, inj), inj);
            const double correction = parse_float(s.correction.cell(c + 1, r + 1));
            ++out.cells;
            out.held += std::fabs(correction - known) <= h;
            widths.push_back(h);
            if (std::getenv("FUELKART_COVERAGE_CELLS") != nullptr) {
                std::printf("m%d c%d r%d kor %.2f known %.2f local %.2f se %.3f h %.2f %s\n",
                            method, c, r, correction, known, ci.local[ci.at(c, r)],
                            ci.se[ci.at(c, r)], h,
                            std::fabs(correction - known) <= h ? "" : "MISS");
            }
        }
    }
}

Coverage measure(int method, const Drive& d) {
    Coverage out;
    std::vector<double> widths;
    for (std::size_t run = 0; run < d.runs.size(); ++run) {
        if (method < 4) {
            measure(method, d.runs[run], d.shape, out, widths);
        } else if (method == 4) {
            if (run < d.ecu_on_gas.size()) {
                measure(method, d.ecu_on_gas[run], d.shape, out, widths);
            }
        } else if (run < d.ecu.size()) {
            measure(method, {d.runs[run][0], d.ecu[run][0]}, d.shape, out, widths);
        }
    }
    if (!widths.empty()) {
        std::sort(widths.begin(), widths.end());
        const std::size_t m = widths.size() / 2;
        out.median = widths.size() % 2 ? widths[m] : (widths[m - 1] + widths[m]) / 2;
        out.ok = true;
    }
    return out;
}

std::string cell(const Coverage& c) {
    if (!c.ok) {
        return "—";
    }
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.1f %% ± %.2f (%d)", 100.0 * c.held / c.cells, c.median,
                  c.cells);
    return buf;
}

bool generate(const std::string& out, const std::string& ecu, int seed, long samples, int shape,
              int style, double petrol_share = 0.4) {
    const std::string cmd = std::string(FUELKART_GEN_TRIP_LOGS) + " --out '" + out + "' --seed " +
                            std::to_string(seed) + " --samples " + std::to_string(samples) +
                            " --error-shape " + std::to_string(shape) + " --manoeuvres " +
                            std::to_string(style) + " --ecu-out '" + ecu + "' --petrol-share " +
                            std::to_string(petrol_share);
    return std::system(cmd.c_str()) == 0;
}

} // namespace
} // namespace fuelkart

int main(int argc, char** argv) {
    using namespace fuelkart;
    std::string examples = FUELKART_EXAMPLES;
    bool quick = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--quick") {
            quick = true;
        } else {
            examples = a;
        }
    }
    test::TempDir dir;
    std::vector<Drive> drives = {{"examples (trip1 + trip2)",
                                  {{examples + "/trip1.txt", examples + "/trip2.txt"}},
                                  0,
                                  {},
                                  {}},
                                 {"example drive3",
                                  {{examples + "/drive3_gas.txt"}},
                                  0,
                                  {{examples + "/drive3_ecu.csv"}},
                                  {}}};
    // Each run two logs of `samples` samples with seeds from `seed` on.
    int file = 0;
    const auto add = [&](const std::string& name, int runs, long samples, int shape, int style,
                         int seed) {
        Drive d{name, {}, shape, {}, {}};
        for (int run = 0; run < runs; ++run) {
            std::vector<std::string> files, ecu, on_gas;
            for (int part = 0; part < 2; ++part) {
                const std::string f = (dir.path() / (std::to_string(file++) + ".txt")).string();
                const std::string stem = f.substr(0, f.size() - 4);
                const int sd = seed + 2 * run + part;
                if (!generate(f, stem + "_ecu.csv", sd, samples, shape, style) ||
                    !generate(stem + "_g.txt", stem + "_g_ecu.csv", sd, samples, shape, style, 0)) {
                    std::fprintf(stderr, "gen_trip_logs failed\n");
                    std::exit(1);
                }
                files.push_back(f);
                ecu.push_back(stem + "_ecu.csv");
                on_gas.push_back(stem + "_g_ecu.csv");
            }
            d.runs.push_back(files);
            d.ecu.push_back(ecu);
            d.ecu_on_gas.push_back(on_gas);
        }
        drives.push_back(d);
    };
    const int short_runs = quick ? 2 : 8;
    add("short (2 × 12 000), shape 0, mixed", short_runs, 12000, 0, 0, 21);
    add("short, shape 1, town", short_runs, 12000, 1, 1, 41);
    add("short, shape 2, motorway", short_runs, 12000, 2, 2, 61);
    if (!quick) {
        add("full (2 × 140 000), shape 0, mixed", 2, 140000, 0, 0, 81);
        add("full, shape 1, town", 2, 140000, 1, 1, 91);
        add("full, shape 2, motorway", 2, 140000, 2, 2, 101);
    }
    std::printf("Share of cells whose 95 %% interval holds the known error ± median half-width, "
                "percentage points (cells with an interval)\n\n");
    std::printf("| drive | method 0 | method 1 | method 2 | method 3 | method 4 | method 5 |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const Drive& d : drives) {
        std::printf("| %s |", d.name.c_str());
        for (int m = 0; m <= 5; ++m) {
            std::printf(" %s |", cell(measure(m, d)).c_str());
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}
