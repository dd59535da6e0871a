// SPDX-License-Identifier: GPL-3.0-or-later
// The 95 % intervals of the corrections: on drives whose mixture error is known they hold
// it, they narrow as the samples grow, and asking for them changes no table or log line.
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "core/text.h"
#include "methods/cell_interval.h"
#include "methods/ecu_trim.h"
#include "methods/methods.h"
#include "methods/run.h"
#include "support/grid_cases.h"
#include "support/random_records.h"
#include "support/recording_ui.h"
#include "support/table_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace fuelkart {
namespace {

using test::TestSession;

TEST(CellInterval, StudentQuantiles) {
    const struct {
        double df, t;
    } cases[] = {{1, 12.706}, {2, 4.303},  {5, 2.571},   {10, 2.228},
                 {20, 2.086}, {30, 2.042}, {120, 1.980}, {1e6, 1.960}};
    for (const auto& c : cases) {
        EXPECT_NEAR(t_quantile_95(c.df), c.t, 0.002) << "df " << c.df;
    }
    EXPECT_TRUE(std::isnan(t_quantile_95(0.5)));
}

// A steady engine whose petrol time is a straight line of MAP and RPM, sampled in
// random order with 1 % noise; on gas the engine computer commands `error` more.
void fill_line_drive(Session& s, std::uint64_t seed, std::uint32_t petrol, std::uint32_t gas,
                     double error) {
    test::SplitMix rng(seed);
    const auto uniform = [&] { return static_cast<double>(rng.next() >> 11) * 0x1.0p-53; };
    const auto noise = [&] { return (uniform() + uniform() + uniform() - 1.5) * 2; }; // sd 1
    const auto sample = [&](auto& set, std::uint32_t i, double factor) {
        const double rpm = 700 + 4000 * uniform();
        const double map = 0.2 + 0.8 * uniform();
        const double inj = (0.5 + 10 * (map - 0.15) * (0.9 + rpm / 40000)) * factor;
        set.rpm[i] = static_cast<std::uint16_t>(std::lround(rpm));
        set.map[i] = static_cast<float>(std::round(map * 1000) / 1000);
        set.petrol_inj[i] = static_cast<float>(std::round(inj * (1 + 0.01 * noise()) * 100) / 100);
    };
    PetrolRecords& p = s.store.petrol_records;
    GasRecords& g = s.store.gas_records;
    p.petrol_count = 0;
    g.gas_count = 0;
    for (std::uint32_t i = 0; i < petrol; ++i) {
        sample(p, p.add(), 1.0);
    }
    for (std::uint32_t i = 0; i < gas; ++i) {
        const std::uint32_t k = g.add();
        sample(g, k, 1 + error);
        g.gas_inj[k] = g.petrol_inj[k] * 1.2f;
    }
}

struct Coverage {
    int cells = 0, held = 0;
    double median = 0;
};

// How many of a run's finite intervals hold `truth` (the correction the logs were made
// with, percent), and their median width.
Coverage coverage_of(const Session& s, const CellIntervals& ci, double truth) {
    Coverage out;
    std::vector<double> widths;
    for (int c = 0; c < ci.cols; ++c) {
        for (int r = 0; r < ci.rows; ++r) {
            const std::string& text = s.correction.cell(c + 1, r + 1);
            const double h = ci.at_cell(c, r);
            if (text.empty() || text == no_value) {
                EXPECT_TRUE(std::isnan(h)) << "an interval without a correction";
                continue;
            }
            if (!std::isfinite(h)) {
                continue;
            }
            ++out.cells;
            out.held += std::fabs(parse_float(text) - truth) <= h;
            widths.push_back(h);
        }
    }
    if (!widths.empty()) {
        std::nth_element(widths.begin(),
                         widths.begin() + static_cast<std::ptrdiff_t>(widths.size() / 2),
                         widths.end());
        out.median = widths[widths.size() / 2];
    }
    return out;
}

Coverage run_line_drive(CalcMethod m, std::uint64_t seed, std::uint32_t n, double error) {
    TestSession t;
    test::apply_grid(t.s, test::differential_grids[0]);
    fill_line_drive(t.s, seed, n, n, error);
    method_function(m)(t.s);
    return coverage_of(t.s, correction_intervals(t.s, m), 100 * error);
}

class LineDrive : public ::testing::TestWithParam<CalcMethod> {};

// Method 1 compares pressures, not petrol times: its number is not the error, and the
// interval has to reach from it to the error all the same.
TEST_P(LineDrive, HoldsTheKnownErrorAndNarrowsWithMoreSamples) {
    const CalcMethod m = GetParam();
    for (const double error : {0.06, -0.04}) {
        Coverage few, many;
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            const Coverage a = run_line_drive(m, seed, 20000, error);
            const Coverage b = run_line_drive(m, seed, 80000, error);
            few.cells += a.cells;
            few.held += a.held;
            few.median += a.median / 3;
            many.cells += b.cells;
            many.held += b.held;
            many.median += b.median / 3;
        }
        ASSERT_GT(few.cells, 150) << "error " << error;
        EXPECT_GE(few.held, 0.9 * few.cells) << "error " << error;
        EXPECT_GE(many.held, 0.9 * many.cells) << "error " << error;
        // Four times the samples: about half the width where noise makes it.
        EXPECT_LT(many.median, 0.75 * few.median) << "error " << error;
        EXPECT_LT(few.median, 3.0) << "error " << error;
    }
}

INSTANTIATE_TEST_SUITE_P(GasMethods, LineDrive,
                         ::testing::Values(CalcMethod::avg_inj_time, CalcMethod::avg_map,
                                           CalcMethod::approximation, CalcMethod::map_table),
                         [](const auto& param_info) {
                             return "Method" + std::to_string(static_cast<int>(param_info.param));
                         });

// The engine computer's samples of a drive on gas: speed and pulse width at random, the
// total trim `trim` points (split between a slow long-term and a noisy short-term part)
// in stretches of 50 samples that share a deviation of 0,5 points.
Coverage run_trim_drive(std::uint64_t seed, std::uint32_t n, double trim) {
    TestSession t;
    test::apply_grid(t.s, test::differential_grids[0]);
    test::SplitMix rng(seed);
    const auto uniform = [&] { return static_cast<double>(rng.next() >> 11) * 0x1.0p-53; };
    const auto noise = [&] { return (uniform() + uniform() + uniform() - 1.5) * 2; };
    GasRecords& g = t.s.store.gas_records;
    g.gas_count = 0;
    double shared = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        if (i % 50 == 0) {
            shared = 0.5 * noise();
        }
        const std::uint32_t k = g.add();
        g.rpm[k] = static_cast<std::uint16_t>(700 + std::lround(4000 * uniform()));
        g.map[k] = static_cast<float>(std::round((1 + 12 * uniform()) * 100) / 100);
        const double ltft = std::round((0.7 * trim + shared) * 100) / 100;
        g.petrol_inj[k] = static_cast<float>(ltft);
        g.gas_inj[k] = static_cast<float>(std::round((trim - ltft + 2 * noise()) * 100) / 100);
    }
    build_ecu_trim_map(t.s);
    return coverage_of(t.s, correction_intervals(t.s, CalcMethod::ecu_trim), trim);
}

// Method 4's interval rests on the spread of the trims per cell and on how they cluster.
TEST(CellInterval, TrimMethodHoldsTheTrimAndNarrowsWithMoreSamples) {
    for (const double trim : {4.0, -6.5}) {
        const Coverage few = run_trim_drive(7, 20000, trim);
        const Coverage many = run_trim_drive(7, 80000, trim);
        ASSERT_GT(few.cells, 100) << "trim " << trim;
        EXPECT_GE(few.held, 0.9 * few.cells) << "trim " << trim;
        EXPECT_GE(many.held, 0.9 * many.cells) << "trim " << trim;
        EXPECT_LT(many.median, 0.75 * few.median) << "trim " << trim;
        EXPECT_LT(few.median, 3.0) << "trim " << trim;
    }
}

// The option computes the intervals beside the run and leaves every table and log line
// as the run without it writes them.
TEST(CellInterval, AskingChangesNoTable) {
    for (int method = 0; method <= 3; ++method) {
        TestSession plain, asked;
        for (Session* s : {&plain.s, &asked.s}) {
            set_startup_defaults(*s);
            s->controls.method_choice = method;
            apply_injection_preset(*s);
            s->controls.files_list = {FUELKART_EXAMPLES "/trip1.txt",
                                      FUELKART_EXAMPLES "/trip2.txt"};
            s->clock = [] { return std::chrono::system_clock::time_point{}; };
        }
        asked.s.with_intervals = true;
        run_calculation(plain.s);
        run_calculation(asked.s);
        EXPECT_TRUE(test::same_table(plain.s.correction, asked.s.correction));
        EXPECT_TRUE(test::same_table(plain.s.petrol, asked.s.petrol));
        EXPECT_TRUE(test::same_table(plain.s.gas, asked.s.gas));
        EXPECT_EQ(plain.s.log_lines, asked.s.log_lines);
        EXPECT_TRUE(plain.s.evidence.ci95.empty());

        const std::vector<double>& ci = asked.s.evidence.ci95;
        ASSERT_EQ(ci.size(), asked.s.evidence.petrol_n.size());
        write_interval_table(asked.s);
        int with_interval = 0;
        for (int c = 0; c < asked.s.evidence.cols; ++c) {
            for (int r = 0; r < asked.s.evidence.rows; ++r) {
                const double h = ci[asked.s.evidence.at(c, r)];
                const std::string& shown = asked.s.correction_ci.cell(c + 1, r + 1);
                if (std::isfinite(h)) {
                    ++with_interval;
                    EXPECT_GT(h, 0);
                    EXPECT_NE(asked.s.correction.cell(c + 1, r + 1), no_value);
                    EXPECT_EQ(shown, fixed(h, 2, ','));
                } else {
                    EXPECT_EQ(shown, no_value);
                }
            }
        }
        EXPECT_GT(with_interval, 15) << "method " << method;
        // The tooltip says it.
        EXPECT_EQ(interval_text(1.25, ','), "±1,2 % (95 %)");
    }
}

} // namespace
} // namespace fuelkart
