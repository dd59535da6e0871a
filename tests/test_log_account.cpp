// SPDX-License-Identifier: GPL-3.0-or-later
// What each log of a run gave and what was dropped: small logs whose every line's fate
// is known, read by both gas-controller readers and the engine-computer ones; and the
// samples each log gave each cell, which add up to the cell's counts for every method.
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "methods/log_counts.h"
#include "methods/run.h"
#include "methods/sync.h"
#include "output/run_report.h"
#include "support/recording_ui.h"
#include "support/temp_files.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace fuelkart {
namespace {

using test::TempDir;
using test::TestSession;

constexpr std::string_view gas_header = "TIME\tGIRI\tGAS\tBENZ\tMAP\tT_RID\n";

// The fates a log's lines met, by the report's keys; the records it gave.
struct Expected {
    std::uint64_t lines;
    std::uint32_t petrol, gas;
    std::map<std::string, std::uint64_t> dropped;
};

std::map<std::string, std::uint64_t> dropped_of(const LogAccount& log,
                                                const LineFilterSet& filters) {
    std::map<std::string, std::uint64_t> out;
    const std::vector<FilterName> names = filter_names(filters);
    for (std::size_t k = 0; k < log.filtered.size(); ++k) {
        if (log.filtered[k] > 0) {
            out[names.at(k).key] = log.filtered[k];
        }
    }
    for (std::size_t r = 0; r < drop_reason_count; ++r) {
        if (log.dropped[r] > 0) {
            out[std::string(drop_reason_key(static_cast<DropReason>(r)))] = log.dropped[r];
        }
    }
    return out;
}

// Every line read is a record or dropped for one reason.
std::uint64_t accounted(const LogAccount& log) {
    std::uint64_t n = log.petrol() + std::uint64_t{log.gas()};
    n = std::accumulate(log.filtered.begin(), log.filtered.end(), n);
    for (std::size_t r = 0; r < drop_reason_count; ++r) {
        n += r == static_cast<std::size_t>(DropReason::outside_cells) ? 0 : log.dropped[r];
    }
    return n;
}

struct GasCase {
    const char* name;
    std::vector<std::string> logs; // data lines after the header
    std::vector<std::pair<FilterKind, std::string>> filters;
    std::uint32_t limit;
    std::vector<Expected> expected;
};

// TIME GIRI GAS BENZ MAP T_RID; a line on petrol has GAS 0.
const std::string petrol_line = "0\t1000\t0\t3,0\t0,40\t50";
const std::string gas_line = "0\t1000\t3,5\t3,0\t0,40\t50";
const std::string cold_gas_line = "0\t1000\t3,5\t3,0\t0,40\t20";

const GasCase gas_cases[] = {
    {"every reason once",
     {petrol_line + "\n" + gas_line + "\n\n0\t1000\n0\t1000\t0\t0\t0,40\t50\n" + gas_line + "\n"},
     {},
     max_records,
     {{6, 1, 2, {{"empty_line", 1}, {"missing_values", 1}, {"fuel_cut_off", 1}}}}},
    {"a limit of two per set, over two logs",
     {petrol_line + "\n" + gas_line + "\n" + petrol_line + "\n",
      petrol_line + "\n" + gas_line + "\n" + gas_line + "\n"},
     {},
     2,
     {{3, 2, 1, {}}, {3, 0, 1, {{"record_limit", 2}}}}},
    {"a condition and a settle count, each counted where it dropped",
     {petrol_line + "\n" + cold_gas_line + "\n" + gas_line + "\n" + gas_line + "\n" + gas_line +
          "\n",
      gas_line + "\n\n" + petrol_line + "\n" + petrol_line + "\n"},
     {{FilterKind::where, "T_RID >= 40"}, {FilterKind::settle, "1"}},
     max_records,
     {{5, 1, 2, {{"filter T_RID >= 40", 1}, {"filter settle 1", 1}}},
      {4, 1, 1, {{"empty_line", 1}, {"filter settle 1", 1}}}}},
    {"a log without its header gives nothing",
     {petrol_line + "\n", "no header here\n1\t2\n"},
     {},
     max_records,
     {{1, 1, 0, {}}, {0, 0, 0, {}}}},
};

TEST(LogAccount, GasLogsCountEveryLineOnce) {
    for (const GasCase& c : gas_cases) {
        // Without filters both readers: in blocks, and one line at a time (a filter that
        // drops nothing).
        for (const bool line_by_line : {false, true}) {
            if (!c.filters.empty() && !line_by_line) {
                continue;
            }
            SCOPED_TRACE(std::string(c.name) + (line_by_line ? ", line by line" : ", in blocks"));
            TempDir dir;
            TestSession t;
            set_startup_defaults(t.s);
            for (std::size_t i = 0; i < c.logs.size(); ++i) {
                const bool headed = c.logs[i].find("no header") == std::string::npos;
                t.s.controls.files_list.push_back(dir.write(
                    "log" + std::to_string(i) + ".txt",
                    "Fuelkart test log\n" + (headed ? std::string(gas_header) : "") + c.logs[i]));
            }
            for (const auto& [kind, text] : c.filters) {
                ASSERT_EQ(add_filter(t.s.filters, kind, text), "");
            }
            if (line_by_line && c.filters.empty()) {
                ASSERT_EQ(add_filter(t.s.filters, FilterKind::where, "GIRI > -1"), "");
            }
            t.s.record_limit = c.limit;
            t.s.count_every_line = true;
            load_gas_logs(t.s);
            ASSERT_EQ(t.s.run_logs.size(), c.expected.size());
            std::uint32_t petrol_at = 0, gas_at = 0;
            for (std::size_t i = 0; i < c.expected.size(); ++i) {
                const LogAccount& log = t.s.run_logs[i];
                const Expected& want = c.expected[i];
                EXPECT_EQ(log.path, t.s.controls.files_list[i]);
                EXPECT_EQ(log.read,
                          i < c.logs.size() && c.logs[i].find("no header") == std::string::npos);
                EXPECT_EQ(log.lines, want.lines) << "log " << i;
                EXPECT_EQ(log.petrol(), want.petrol) << "log " << i;
                EXPECT_EQ(log.gas(), want.gas) << "log " << i;
                EXPECT_EQ(dropped_of(log, t.s.filters), want.dropped) << "log " << i;
                EXPECT_EQ(accounted(log), log.lines) << "log " << i;
                // The logs' records follow each other in each set.
                EXPECT_EQ(log.petrol_first, petrol_at);
                EXPECT_EQ(log.gas_first, gas_at);
                petrol_at = log.petrol_end;
                gas_at = log.gas_end;
            }
            EXPECT_EQ(petrol_at, t.s.store.petrol_records.petrol_count);
            EXPECT_EQ(gas_at, t.s.store.gas_records.gas_count);
        }
    }
}

// A log left out of the list's run is not read, and the others keep their order.
TEST(LogAccount, LeftOutLogsAreNotRead) {
    TempDir dir;
    TestSession t;
    set_startup_defaults(t.s);
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        t.s.controls.files_list.push_back(dir.write(
            name, "x\n" + std::string(gas_header) + petrol_line + "\n" + gas_line + "\n"));
    }
    t.s.controls.files_left_out = {t.s.controls.files_list[1]};
    load_gas_logs(t.s);
    ASSERT_EQ(t.s.run_logs.size(), 2u);
    EXPECT_EQ(t.s.run_logs[0].path, t.s.controls.files_list[0]);
    EXPECT_EQ(t.s.run_logs[1].path, t.s.controls.files_list[2]);
    EXPECT_EQ(t.s.store.petrol_records.petrol_count, 2u);
    for (const std::string& line : t.s.log_lines) {
        EXPECT_EQ(line.find("b.txt"), std::string::npos) << line;
    }
}

// Engine-computer logs of method 4: a pulse width below the lowest window, too few
// fields, the limit; and the pair of method 5, whose gas log keeps both fuels.
TEST(LogAccount, EngineComputerLogsCountEveryLineOnce) {
    TempDir dir;
    TestSession t;
    set_startup_defaults(t.s);
    apply_injection_preset(t.s); // the lowest window starts at 1,95 ms
    build_axes(t.s, true);
    const std::string header = "Time,Engine RPM,Long term fuel trim (%),Short term fuel trim (%),"
                               "Fuel PW (ms)\n";
    t.s.controls.files_list = {
        dir.write("ecu1.csv", "x\n" + header + "0,1000,1,2,3.0\n0,1000,1,2,1.0\n\n0,1000\n"),
        dir.write("ecu2.csv", "x\n" + header + "0,1000,1,2,3.0\n0,1000,1,2,3.0\n")};
    t.s.record_limit = 2;
    load_ecu_trim_logs(t.s);
    ASSERT_EQ(t.s.run_logs.size(), 2u);
    const Expected want[] = {
        {4, 0, 1, {{"below_windows", 1}, {"empty_line", 1}, {"missing_values", 1}}},
        {2, 0, 1, {{"record_limit", 1}}},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        const LogAccount& log = t.s.run_logs[i];
        EXPECT_EQ(log.lines, want[i].lines) << i;
        EXPECT_EQ(log.gas(), want[i].gas) << i;
        EXPECT_EQ(dropped_of(log, t.s.filters), want[i].dropped) << i;
        EXPECT_EQ(accounted(log), log.lines) << i;
    }
}

// The sample counts of a method's cells, and of each log.
struct CountSums {
    std::vector<std::uint32_t> petrol, gas;
};

CountSums by_log_sums(const CellEvidence& e) {
    const std::size_t cells = e.petrol_n.size();
    CountSums out{std::vector<std::uint32_t>(cells), std::vector<std::uint32_t>(cells)};
    for (std::size_t log = 0; log < e.log_count; ++log) {
        for (std::size_t k = 0; k < cells; ++k) {
            if (e.has_petrol) {
                out.petrol[k] += e.log_petrol_n[log * cells + k];
            }
            out.gas[k] += e.log_gas_n[log * cells + k];
        }
    }
    return out;
}

void run_method(Session& s, int method, const std::vector<std::string>& files) {
    set_startup_defaults(s);
    s.controls.method_choice = method;
    apply_injection_preset(s);
    if (method == static_cast<int>(CalcMethod::two_controllers)) {
        for (const std::string& f : files) {
            detect_log_file(s, f);
        }
    } else {
        s.controls.files_list = files;
    }
    run_calculation(s);
}

const std::string trip1 = FUELKART_EXAMPLES "/trip1.txt";
const std::string trip2 = FUELKART_EXAMPLES "/trip2.txt";
const std::string drive3_gas = FUELKART_EXAMPLES "/drive3_gas.txt";
const std::string drive3_ecu = FUELKART_EXAMPLES "/drive3_ecu.csv";

TEST(LogCounts, AddUpToTheCellsCountsForEveryMethod) {
    const std::pair<int, std::vector<std::string>> runs[] = {
        {0, {trip1, trip2}}, {1, {trip1, trip2}},           {2, {trip1, trip2}},
        {3, {trip1, trip2}}, {4, {drive3_ecu, drive3_ecu}}, {5, {drive3_gas, drive3_ecu}},
    };
    for (const auto& [method, files] : runs) {
        SCOPED_TRACE("method " + std::to_string(method));
        TestSession t;
        t.s.min_hits = 3; // method 0's gas windows stand only where the petrol count is met
        run_method(t.s, method, files);
        ASSERT_FALSE(t.s.run_failed);
        ensure_log_counts(t.s);
        const CellEvidence& e = t.s.evidence;
        ASSERT_EQ(e.log_count, files.size());
        const CountSums sums = by_log_sums(e);
        if (e.has_petrol) {
            EXPECT_EQ(sums.petrol, e.petrol_n);
        }
        EXPECT_EQ(sums.gas, e.gas_n);
        EXPECT_GT(std::accumulate(e.gas_n.begin(), e.gas_n.end(), std::uint64_t{0}), 0u);
        // Each log gave some cell a sample, and kept some records outside every cell.
        for (std::size_t log = method == 5 ? 1 : 0; log < files.size(); ++log) {
            const LogAccount& a = t.s.run_logs[log];
            EXPECT_TRUE(a.cells_counted);
            EXPECT_LT(a[DropReason::outside_cells], a.petrol() + std::uint64_t{a.gas()}) << log;
        }
    }
}

// Where a method's windows do not depend on the records, a log's counts are the counts
// of a run on that log alone, and its records outside every cell those that gave none.
TEST(LogCounts, EachLogGivesWhatItGivesAlone) {
    for (const int method : {1, 2}) {
        TestSession both, alone;
        run_method(both.s, method, {trip1, trip2});
        run_method(alone.s, method, {trip2});
        ASSERT_FALSE(both.s.run_failed);
        ASSERT_FALSE(alone.s.run_failed);
        ensure_log_counts(both.s);
        const CellEvidence& e = both.s.evidence;
        const std::size_t cells = e.petrol_n.size();
        const std::vector<std::uint32_t> petrol(e.log_petrol_n.begin() + std::ptrdiff_t(cells),
                                                e.log_petrol_n.end());
        const std::vector<std::uint32_t> gas(e.log_gas_n.begin() + std::ptrdiff_t(cells),
                                             e.log_gas_n.end());
        EXPECT_EQ(petrol, alone.s.evidence.petrol_n) << method;
        EXPECT_EQ(gas, alone.s.evidence.gas_n) << method;
    }
}

TEST(LogCounts, ReportListsEachLogOfACell) {
    TestSession t;
    run_method(t.s, 1, {trip1, trip2});
    ASSERT_FALSE(t.s.run_failed);
    ensure_log_counts(t.s);
    const std::string json = report_json(t.s);
    // A cell the second log alone gave samples to, and one both gave.
    const CellEvidence& e = t.s.evidence;
    const std::size_t cells = e.petrol_n.size();
    bool found_both = false;
    for (std::size_t k = 0; k < cells && !found_both; ++k) {
        const std::uint32_t p0 = e.log_petrol_n[k], p1 = e.log_petrol_n[cells + k];
        const std::uint32_t g0 = e.log_gas_n[k], g1 = e.log_gas_n[cells + k];
        if (p0 && p1 && g0 && g1) {
            found_both = true;
            const std::string entry =
                "\"logs\": [{\"log\": 0, \"petrol_n\": " + std::to_string(p0) +
                ", \"gas_n\": " + std::to_string(g0) +
                "}, {\"log\": 1, \"petrol_n\": " + std::to_string(p1) +
                ", \"gas_n\": " + std::to_string(g1) + "}]";
            EXPECT_NE(json.find(entry), std::string::npos) << entry;
        }
    }
    EXPECT_TRUE(found_both);
    EXPECT_NE(json.find("\"path\": \"" + trip2 + "\", \"read\": true, \"lines\": "),
              std::string::npos);
    EXPECT_NE(json.find("\"outside_cells\": "), std::string::npos);
}

} // namespace
} // namespace fuelkart
