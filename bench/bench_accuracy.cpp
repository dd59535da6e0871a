// SPDX-License-Identifier: GPL-3.0-or-later
// How close each method's correction map comes to the mis-tuning that tools/gen_trip_logs
// builds into its drives: per method and option set, the RMS difference (percentage
// points) between the map and the known error over the cells that have a value, and the
// share of cells that have one. Prints a Markdown table.
//
//   fuelkart_accuracy [EXAMPLES_DIR]
//
// Drives: the example logs (trip1 + trip2 for the gas-controller methods, drive3 for the
// two-controller method), and a long drive generated here (seed 5, 60000 samples).
#include "../tools/drive_model.h"
#include "core/line_filters.h"
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "core/text.h"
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

// The generator's error of the gas map (a fraction) and its petrol time on petrol; the
// known correction of a cell is the error at the load where petrol takes the cell's
// injection time at the cell's speed.
double known_correction(double rpm, double inj_ms) {
    return 100 *
           drive_model::gas_map_error(rpm, drive_model::load_of_injection(rpm, inj_ms), inj_ms);
}

struct Options {
    const char* name;
    std::int32_t min_hits = 0;
    std::vector<std::pair<FilterKind, const char*>> filters;
};

struct Result {
    double rms = 0;
    double share = 0;
    bool ok = false;
};

Result run(int method, const std::vector<std::string>& files, const Options& o) {
    test::TestSession t;
    Session& s = t.s;
    set_startup_defaults(s);
    s.controls.method_choice = method;
    apply_injection_preset(s);
    s.min_hits = o.min_hits;
    for (const auto& [kind, text] : o.filters) {
        if (!add_filter(s.filters, kind, text).empty()) {
            return {};
        }
    }
    for (const std::string& f : files) {
        if (method == 5) {
            detect_log_file(s, f);
        } else {
            s.controls.files_list.push_back(f);
        }
    }
    run_calculation(s);
    if (s.run_failed) {
        return {};
    }
    const AxisSettings& ax = s.axes;
    double squares = 0;
    int with_value = 0;
    for (int c = 0; c < ax.rpm_count; ++c) {
        for (int r = 0; r < ax.injection_count; ++r) {
            const std::string& text = s.correction.cell(c + 1, r + 1);
            if (text.empty() || text == no_value) {
                continue;
            }
            const double d = parse_float(text) -
                             known_correction(ax.rpm_points[static_cast<std::size_t>(c)],
                                              ax.injection_points[static_cast<std::size_t>(r)]);
            squares += d * d;
            ++with_value;
        }
    }
    const int cells = ax.rpm_count * ax.injection_count;
    return {with_value ? std::sqrt(squares / with_value) : 0.0,
            cells ? 100.0 * with_value / cells : 0.0, with_value > 0};
}

std::string cell(const Result& r) {
    if (!r.ok) {
        return "—";
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f (%.0f %%)", r.rms, r.share);
    return buf;
}

} // namespace
} // namespace fuelkart

int main(int argc, char** argv) {
    using namespace fuelkart;
    const std::string examples = argc > 1 ? argv[1] : FUELKART_EXAMPLES;
    test::TempDir dir;
    const std::string long_drive = (dir.path() / "long.txt").string();
    const std::string gen = std::string(FUELKART_GEN_TRIP_LOGS) + " --out '" + long_drive +
                            "' --seed 5 --samples 60000 --petrol-share 0.4";
    if (std::system(gen.c_str()) != 0) {
        std::fprintf(stderr, "gen_trip_logs failed\n");
        return 1;
    }
    const std::vector<std::string> trips = {examples + "/trip1.txt", examples + "/trip2.txt"};
    const std::vector<std::string> drive3 = {examples + "/drive3_gas.txt",
                                             examples + "/drive3_ecu.csv"};
    const std::vector<Options> option_sets = {
        {"defaults", 0, {}},
        {"--min-hits 3", 3, {}},
        {"--min-hits 5", 5, {}},
        {"--settle 20", 0, {{FilterKind::settle, "20"}}},
        {"--max-step 'GIRI 150'", 0, {{FilterKind::max_step, "GIRI 150"}}},
        {"--max-step 'BENZ 0,3'", 0, {{FilterKind::max_step, "BENZ 0,3"}}},
        {"--max-step 'MAP 0,03'", 0, {{FilterKind::max_step, "MAP 0,03"}}},
        {"--max-step 'MAP 0,02'", 0, {{FilterKind::max_step, "MAP 0,02"}}},
        {"--min-hits 3 --max-step 'MAP 0,03'", 3, {{FilterKind::max_step, "MAP 0,03"}}},
        {"--min-hits 5 --max-step 'MAP 0,02' --settle 20",
         5,
         {{FilterKind::max_step, "MAP 0,02"}, {FilterKind::settle, "20"}}},
    };
    std::printf("RMS difference from the known error, percentage points (share of cells with a "
                "value)\n\n");
    std::printf("| options | drive | method 0 | method 1 | method 2 | method 3 | method 5 |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const Options& o : option_sets) {
        for (const auto& [drive, files] :
             {std::pair{"examples", trips}, std::pair{"long drive", std::vector{long_drive}}}) {
            std::printf("| %s | %s |", o.name, drive);
            for (int m = 0; m <= 3; ++m) {
                std::printf(" %s |", cell(run(m, files, o)).c_str());
            }
            const bool examples_drive = std::string(drive) == "examples";
            std::printf(" %s |\n", examples_drive ? cell(run(5, drive3, o)).c_str() : "");
        }
    }
    return 0;
}
