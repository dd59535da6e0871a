// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON report of a run: one entry per cell with the map's value or null, the
// intervals and counts of the evidence, escaped texts, and the cells to drive next on
// the edge of the driven area.
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "core/text.h"
#include "methods/run.h"
#include "output/run_report.h"
#include "support/recording_ui.h"
#include "support/table_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace fuelkart {
namespace {

using test::TestSession;

// Runs the example trips through the calculation and holds the report's text and the list of cells
// to drive next against the session's own tables. The JSON is not parsed: the tests search it for
// exact fragments and count them with this function, so a change of spacing or key order in the
// report breaks them. run_examples fills the correction map and the evidence; report_json and
// drive_next then read both from the same session, which is why the run has to come first wherever
// cell values are checked.
std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// The intervals are asked for before the run, since the tests read the evidence that the run
// leaves behind. The closing assertion returns from this helper only; a test that called it goes
// on after a failure.
void run_examples(Session& s, int method) {
    set_startup_defaults(s);
    s.controls.method_choice = method;
    apply_injection_preset(s);
    s.controls.files_list = {FUELKART_EXAMPLES "/trip1.txt", FUELKART_EXAMPLES "/trip2.txt"};
    s.with_intervals = true;
    run_calculation(s);
    ASSERT_FALSE(s.run_failed);
}

TEST(RunReport, OneEntryPerCellWithTheMapsValues) {
    for (const int method : {0, 3}) {
        TestSession t;
        run_examples(t.s, method);
        const std::string before = t.s.correction.cell(3, 3);
        const std::string json = report_json(t.s);
        // Writing the report must leave the map as it was.
        EXPECT_EQ(t.s.correction.cell(3, 3), before);
        const int cols = t.s.axes.rpm_count, rows = t.s.axes.injection_count;
        // Entries of the drive-next list open with the same key as the map's cells, so both are
        // counted together.
        EXPECT_EQ(count_of(json, "{\"rpm\": "),
                  static_cast<std::size_t>(cols * rows) + drive_next(t.s).size());
        std::size_t dashes = 0, intervals = 0;
        for (int c = 0; c < cols; ++c) {
            for (int r = 0; r < rows; ++r) {
                // Column 0 and row 0 of the table hold the headings, hence the + 1; the evidence
                // is indexed from 0 without them.
                const std::string& v = t.s.correction.cell(c + 1, r + 1);
                dashes += v == no_value;
                intervals += std::isfinite(t.s.evidence.ci95[t.s.evidence.at(c, r)]);
                if (v != no_value) {
                    // The value as the map shows it, with a point.
                    std::string number = v;
                    // The map is written with a decimal comma, which JSON does not allow in a
                    // number.
                    std::replace(number.begin(), number.end(), ',', '.');
                    EXPECT_NE(json.find("\"correction\": " + number + ","), std::string::npos) << v;
                }
            }
        }
        EXPECT_EQ(count_of(json, "\"correction\": null"), dashes);
        EXPECT_EQ(count_of(json, "\"ci95\": null"),
                  static_cast<std::size_t>(cols * rows) - intervals);
        // Guards against an empty pass: without any intervals the count of nulls above would still
        // agree.
        EXPECT_GT(intervals, 10u);
        EXPECT_EQ(json.back(), '\n');
        EXPECT_NE(json.find("\"version\": \"" FUELKART_VERSION "\""), std::string::npos);
    }
}

TEST(RunReport, TextsAreEscaped) {
    TestSession t;
    // The logs as the run read them.
    t.s.run_logs.emplace_back("a\"b\\c\td\x01.txt");
    t.s.run_logs.emplace_back("поездка.txt");
    const std::string json = report_json(t.s);
    EXPECT_NE(json.find(R"("path": "a\"b\\c\u0009d\u0001.txt")"), std::string::npos);
    EXPECT_NE(json.find("\"path\": \"поездка.txt\""), std::string::npos);
    EXPECT_NE(json.find("\"method\": {\"index\": null, \"name\": null}"), std::string::npos);
}

TEST(RunReport, DriveNextIsTheEdgeOfTheDrivenArea) {
    TestSession t;
    run_examples(t.s, 0);
    const std::vector<DriveNextCell> next = drive_next(t.s);
    ASSERT_FALSE(next.empty());
    // The bounds come first because a cell outside the table reads as empty text and column 0 as a
    // heading; neither equals no_value, so both would pass for corrected cells.
    const auto valued = [&](int c, int r) {
        return c >= 0 && r >= 0 && c < t.s.axes.rpm_count && r < t.s.axes.injection_count &&
               t.s.correction.cell(c + 1, r + 1) != no_value;
    };
    for (std::size_t i = 0; i < next.size(); ++i) {
        const DriveNextCell& d = next[i];
        EXPECT_FALSE(valued(d.col, d.row));
        int n = 0;
        for (int dc = -1; dc <= 1; ++dc) {
            for (int dr = -1; dr <= 1; ++dr) {
                // The cell itself is left out, so at most eight neighbours count.
                n += (dc || dr) && valued(d.col + dc, d.row + dr);
            }
        }
        EXPECT_EQ(n, d.neighbours);
        EXPECT_GT(n, 0);
        if (i > 0) {
            // Cells with the most corrected neighbours come first; ties are allowed in any order.
            EXPECT_GE(next[i - 1].neighbours, d.neighbours);
        }
    }
}

// Asked for with a width, the list adds the corrected cells known less well than it, and a
// neighbour counts as complete only with an interval within it.
TEST(RunReport, DriveNextWithAWidthAddsCellsKnownTooLittle) {
    TestSession t;
    run_examples(t.s, 0);
    const CellEvidence& e = t.s.evidence;
    const int cols = t.s.axes.rpm_count, rows = t.s.axes.injection_count;
    const auto valued = [&](int c, int r) { return t.s.correction.cell(c + 1, r + 1) != no_value; };
    // A cell without an interval has a ci95 that is not finite, which fails the comparison at
    // every width used here, so it is never complete.
    const auto complete = [&](int c, int r, double wide) {
        return c >= 0 && r >= 0 && c < cols && r < rows && valued(c, r) &&
               e.ci95[e.at(c, r)] <= wide;
    };
    // The last width is there for the cells with no interval at all: even then the list must be
    // longer than the plain one.
    for (const double wide : {1.5, 2.5, 4.0, 1e9}) {
        const std::vector<DriveNextCell> next = drive_next(t.s, wide);
        std::size_t listed_valued = 0, too_wide = 0;
        for (int c = 0; c < cols; ++c) {
            for (int r = 0; r < rows; ++r) {
                too_wide += valued(c, r) && !complete(c, r, wide);
            }
        }
        for (std::size_t i = 0; i < next.size(); ++i) {
            const DriveNextCell& d = next[i];
            EXPECT_FALSE(complete(d.col, d.row, wide));
            EXPECT_EQ(d.valued, valued(d.col, d.row));
            listed_valued += d.valued;
            int n = 0;
            for (int dc = -1; dc <= 1; ++dc) {
                for (int dr = -1; dr <= 1; ++dr) {
                    n += (dc || dr) && complete(d.col + dc, d.row + dr, wide);
                }
            }
            EXPECT_EQ(n, d.neighbours) << wide;
            // A corrected cell known too loosely is listed even with no complete neighbour; an
            // empty cell needs at least one.
            EXPECT_TRUE(n > 0 || d.valued);
            if (i > 0) {
                EXPECT_GE(next[i - 1].neighbours, d.neighbours);
            }
        }
        // Together with the check that no listed cell is complete, equal counts show that no
        // loosely known cell was missed.
        EXPECT_EQ(listed_valued, too_wide) << wide;
        EXPECT_GT(next.size(), drive_next(t.s).size()) << wide;
    }
}

// The checks of the run's logs: one entry per kind for a gas-controller method, with a
// verdict or null where the logs allow none; none for the engine-computer method; the
// checks handed in are the ones written.
TEST(RunReport, DiagnosticsOfTheRunsLogs) {
    TestSession t;
    run_examples(t.s, 1);
    const std::string json = report_json(t.s);
    for (int k = 0; k < diagnostic_kind_count; ++k) {
        EXPECT_EQ(count_of(json, std::string("\"kind\": \"") +
                                     diagnostic_kind_name(static_cast<DiagnosticKind>(k)) + "\""),
                  1u);
    }
    // The examples' reducer stays at one temperature.
    EXPECT_NE(json.find(R"("kind": "reducer_temperature", "tested": false, "detected": false, )"
                        R"("estimate": null, "interval": null, "unit": "%/°C", "p_value": null)"),
              std::string::npos)
        << json.substr(json.find("\"diagnostics\""));
    // Only the start of the estimate is matched, which holds it to a value from 0 up to 1 without
    // fixing its digits.
    EXPECT_NE(json.find(R"("kind": "map_reference", "tested": true, "detected": false, )"
                        R"("estimate": 0.)"),
              std::string::npos);

    // The message is made up and cannot come from the session's logs, so finding it shows that the
    // report took the checks it was given.
    Diagnostics handed;
    handed.applicable = true;
    handed.checks[0].message = "проверка";
    EXPECT_NE(report_json(t.s, &handed).find(R"("message": "проверка")"), std::string::npos);

    TestSession ecu;
    set_startup_defaults(ecu.s);
    ecu.s.controls.method_choice = static_cast<int>(CalcMethod::ecu_trim);
    apply_injection_preset(ecu.s);
    ecu.s.controls.files_list = {FUELKART_EXAMPLES "/drive3_ecu.csv"};
    run_calculation(ecu.s);
    ASSERT_FALSE(ecu.s.run_failed);
    // The key stays in the report with an empty array, so a reader can always expect a list.
    EXPECT_NE(report_json(ecu.s).find("\"diagnostics\": [],"), std::string::npos);
}

} // namespace
} // namespace fuelkart
