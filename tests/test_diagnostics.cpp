// SPDX-License-Identifier: GPL-3.0-or-later
// The checks that tell a map error from a hardware fault, on drives generated with a
// known fault (or none): each fault is found with about its size, nothing else is raised
// beside it, a clean drive raises none, and a log without the sensor columns gets no
// verdict on them.
#include "core/run_driver.h"
#include "methods/diagnostics.h"
#include "support/recording_ui.h"
#include "support/temp_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace fuelkart {
namespace {

using test::TempDir;
using test::TestSession;

struct Drive {
    std::optional<DiagnosticKind> fault; // none: a clean drive
    int seed, manoeuvres, shape;
};

std::string drive_name(const Drive& d) {
    return std::string(d.fault ? diagnostic_kind_name(*d.fault) : "clean") + ", seed " +
           std::to_string(d.seed) + ", manoeuvres " + std::to_string(d.manoeuvres) +
           ", error shape " + std::to_string(d.shape);
}

// A generated drive of 30 000 samples (50 minutes, 40 % on petrol) with sensors that
// wander over it.
std::string generate(const TempDir& dir, const Drive& d, const char* extra = "") {
    const std::string path = (dir.path() / "drive.txt").string();
    const std::string cmd =
        std::string(FUELKART_GEN_TRIP_LOGS) + " --out " + path + " --samples 30000 --seed " +
        std::to_string(d.seed) + " --manoeuvres " + std::to_string(d.manoeuvres) +
        " --error-shape " + std::to_string(d.shape) + " --sensors varied" +
        (d.fault ? std::string(" --fault ") + diagnostic_kind_name(*d.fault) : "") + extra;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return path;
}

Diagnostics diagnose_files(const std::vector<std::string>& files, CalcMethod m) {
    TestSession t;
    set_startup_defaults(t.s);
    t.s.controls.files_list = files;
    Diagnostics g = diagnose(t.s, static_cast<int>(m));
    EXPECT_FALSE(t.s.run_failed);
    return g;
}

std::string verdicts(const Diagnostics& g) {
    std::string out;
    for (const Diagnostic& d : g.checks) {
        out += std::string(diagnostic_kind_name(d.kind)) + (d.detected ? ": FOUND " : ": ") +
               d.message + "\n";
    }
    return out;
}

struct FaultCase {
    Drive drive;
    double truth;     // the generator's fault in the check's unit
    double tolerance; // how far the estimate may be off it
};

// The generator's faults: 0,4 %/°C of gas temperature, 50 % per bar of pressure lost,
// 0,3 %/°C of reducer temperature, 0,2 ms, MAP read 0,04 bar high. The pressure and
// the offset share the course of a map error along the load and the petrol time, so
// their estimates carry part of the map's error.
const FaultCase fault_cases[] = {
    {{DiagnosticKind::gas_temperature, 1, 0, 0}, 0.4, 0.06},
    {{DiagnosticKind::gas_temperature, 2, 1, 1}, 0.4, 0.06},
    {{DiagnosticKind::gas_temperature, 3, 2, 2}, 0.4, 0.06},
    {{DiagnosticKind::reducer_temperature, 2, 0, 1}, 0.3, 0.05},
    {{DiagnosticKind::reducer_temperature, 1, 1, 2}, 0.3, 0.05},
    {{DiagnosticKind::reducer_temperature, 3, 2, 0}, 0.3, 0.05},
    {{DiagnosticKind::gas_pressure, 1, 0, 2}, 50, 35},
    {{DiagnosticKind::gas_pressure, 2, 1, 0}, 50, 35},
    {{DiagnosticKind::gas_pressure, 3, 2, 1}, 50, 35},
    // An offset needs the wide range of petrol times of a mixed drive.
    {{DiagnosticKind::injector_offset, 1, 0, 0}, 0.2, 0.1},
    {{DiagnosticKind::injector_offset, 2, 0, 1}, 0.2, 0.1},
    {{DiagnosticKind::injector_offset, 3, 0, 2}, 0.2, 0.25},
    // The MAP check needs idle on both fuels: not a motorway drive.
    {{DiagnosticKind::map_reference, 1, 0, 1}, 0.04, 0.01},
    {{DiagnosticKind::map_reference, 2, 1, 2}, 0.04, 0.01},
};

TEST(Diagnostics, EachFaultIsFoundAloneWithItsSize) {
    for (const FaultCase& c : fault_cases) {
        SCOPED_TRACE(drive_name(c.drive));
        TempDir dir;
        const Diagnostics g = diagnose_files({generate(dir, c.drive)}, CalcMethod::avg_inj_time);
        ASSERT_TRUE(g.applicable);
        for (const Diagnostic& d : g.checks) {
            const bool faulty = d.kind == *c.drive.fault;
            EXPECT_EQ(d.detected, faulty) << diagnostic_kind_name(d.kind) << "\n" << verdicts(g);
            if (faulty) {
                EXPECT_TRUE(d.tested);
                EXPECT_NEAR(d.estimate, c.truth, c.tolerance);
                EXPECT_LT(d.low, d.estimate);
                EXPECT_GT(d.high, d.estimate);
                EXPECT_LT(d.p_value, 0.001);
            }
        }
    }
}

TEST(Diagnostics, CleanDrivesRaiseNone) {
    for (int shape = 0; shape < 3; ++shape) {
        for (int manoeuvres = 0; manoeuvres < 3; ++manoeuvres) {
            for (int seed = 1; seed <= 2; ++seed) {
                const Drive drive{std::nullopt, seed + 10 * shape, manoeuvres, shape};
                SCOPED_TRACE(drive_name(drive));
                TempDir dir;
                const Diagnostics g =
                    diagnose_files({generate(dir, drive)}, CalcMethod::approximation);
                for (const Diagnostic& d : g.checks) {
                    EXPECT_FALSE(d.detected) << verdicts(g);
                }
                // The temperatures wander and the pressure is logged: those get a verdict.
                for (const DiagnosticKind k :
                     {DiagnosticKind::gas_temperature, DiagnosticKind::reducer_temperature,
                      DiagnosticKind::gas_pressure}) {
                    EXPECT_TRUE(g.of(k).tested) << verdicts(g);
                }
            }
        }
    }
}

// The examples: a warm-up on petrol, then gas at a steady temperature.
TEST(Diagnostics, ExamplesRaiseNoneAndSayWhatDidNotVary) {
    const Diagnostics g = diagnose_files({std::string(FUELKART_EXAMPLES) + "/trip1.txt",
                                          std::string(FUELKART_EXAMPLES) + "/trip2.txt"},
                                         CalcMethod::avg_inj_time);
    for (const Diagnostic& d : g.checks) {
        EXPECT_FALSE(d.detected) << verdicts(g);
        EXPECT_FALSE(d.message.empty());
    }
    const Diagnostic& reducer = g.of(DiagnosticKind::reducer_temperature);
    EXPECT_FALSE(reducer.tested);
    EXPECT_NE(reducer.message.find("почти не менялась"), std::string::npos) << reducer.message;
}

// In English every sentence and axis title is translated and numbers take a point; the
// verdicts stay the same.
TEST(Diagnostics, EnglishVerdictsHaveNoRussianLeft) {
    const auto cyrillic = [](const std::string& t) {
        return t.find("\xD0") != std::string::npos || t.find("\xD1") != std::string::npos;
    };
    const Drive drives[] = {{DiagnosticKind::gas_temperature, 1, 0, 0},
                            {DiagnosticKind::gas_pressure, 2, 0, 1},
                            {DiagnosticKind::injector_offset, 1, 0, 0},
                            {DiagnosticKind::map_reference, 1, 0, 1},
                            {std::nullopt, 1, 2, 0}};
    for (const Drive& drive : drives) {
        SCOPED_TRACE(drive_name(drive));
        TempDir dir;
        TestSession t;
        set_startup_defaults(t.s);
        t.s.controls.files_list = {generate(dir, drive)};
        const DiagnosticSamples samples =
            read_diagnostic_samples(t.s, static_cast<int>(CalcMethod::avg_inj_time));
        const Diagnostics ru = diagnose(samples), en = diagnose(samples, Language::en);
        for (std::size_t k = 0; k < ru.checks.size(); ++k) {
            const Diagnostic& d = en.checks[k];
            EXPECT_FALSE(cyrillic(d.message)) << d.message;
            EXPECT_FALSE(cyrillic(d.axis)) << d.axis;
            EXPECT_EQ(d.detected, ru.checks[k].detected);
        }
        if (drive.fault == DiagnosticKind::gas_temperature) {
            const Diagnostic& d = en.of(DiagnosticKind::gas_temperature);
            EXPECT_NE(d.message.find("leans by 0.4"), std::string::npos) << d.message;
            EXPECT_NE(ru.of(DiagnosticKind::gas_temperature).message.find("беднеет на 0,4"),
                      std::string::npos);
        }
    }
}

// The same drive with its sensor columns cut off: no verdict on them, said so, and the
// checks that need none still run.
TEST(Diagnostics, LogWithoutSensorColumnsGetsNoVerdictOnThem) {
    TempDir dir;
    const std::string full = generate(dir, {DiagnosticKind::gas_temperature, 1, 0, 0});
    std::string bytes = test::read_file_bytes(full), cut;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find('\n', at);
        std::string line = bytes.substr(at, end - at);
        // TIME GIRI GAS BENZ MAP T_RID T_GAS PRESS: keep the first five fields.
        std::size_t tab = 0;
        for (int i = 0; i < 5 && tab != std::string::npos; ++i) {
            tab = line.find('\t', tab + (i ? 1 : 0));
        }
        if (tab != std::string::npos) {
            line = line.substr(0, tab) + "\r";
        }
        cut += line + "\n";
        at = end == std::string::npos ? bytes.size() : end + 1;
    }
    const std::string path = dir.write("cut.txt", cut);
    const Diagnostics g = diagnose_files({path}, CalcMethod::map_table);
    const std::pair<DiagnosticKind, const char*> missing[] = {
        {DiagnosticKind::gas_temperature, "T_GAS"},
        {DiagnosticKind::reducer_temperature, "T_RID"},
        {DiagnosticKind::gas_pressure, "PRESS"},
    };
    for (const auto& [kind, column] : missing) {
        const Diagnostic& d = g.of(kind);
        EXPECT_FALSE(d.tested);
        EXPECT_FALSE(d.detected);
        EXPECT_TRUE(std::isnan(d.estimate));
        EXPECT_NE(d.message.find(std::string("нет столбца ") + column), std::string::npos)
            << d.message;
    }
    EXPECT_TRUE(g.of(DiagnosticKind::injector_offset).tested) << verdicts(g);
    EXPECT_TRUE(g.of(DiagnosticKind::map_reference).tested) << verdicts(g);
}

TEST(Diagnostics, EngineComputerMethodsHaveNone) {
    TempDir dir;
    const std::string path = generate(dir, {std::nullopt, 1, 0, 0});
    EXPECT_FALSE(diagnose_files({path}, CalcMethod::ecu_trim).applicable);
    EXPECT_TRUE(diagnose_files({path}, CalcMethod::avg_map).applicable);
}

// Real logs of other programs chosen as trip logs: nothing to compare, every check says
// so, nothing breaks.
TEST(Diagnostics, RealEngineComputerLogsGiveNoVerdict) {
    const std::filesystem::path folder = std::filesystem::path(FUELKART_SHARED_DATA) / "ecu";
    if (!std::filesystem::is_directory(folder)) {
        GTEST_SKIP() << "no " << folder;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().string());
        const Diagnostics g = diagnose_files({entry.path().string()}, CalcMethod::avg_inj_time);
        EXPECT_EQ(g.gas_samples, 0u);
        for (const Diagnostic& d : g.checks) {
            EXPECT_FALSE(d.tested);
            EXPECT_FALSE(d.message.empty());
        }
    }
}

} // namespace
} // namespace fuelkart
