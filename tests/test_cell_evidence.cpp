// SPDX-License-Identifier: GPL-3.0-or-later
// The per-cell sample counts and spreads, and the minimum count: against the literal
// scan for method 0, against the counts' definitions for the others, and unchanged
// tables wherever the minimum is 0 or 1 or the recording is off.
#include "core/text.h"
#include "methods/ecu_trim.h"
#include "methods/methods.h"
#include "methods/sync.h"
#include "oracle/literal_methods.h"
#include "support/grid_cases.h"
#include "support/random_records.h"
#include "support/recording_ui.h"
#include "support/sync_pairs.h"
#include "support/table_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace fuelkart {
namespace {

using test::GridCase;
using test::TestSession;

const test::RandomRecordOptions sparse{.petrol = 300, .gas = 300};

std::vector<std::uint32_t> counts_of(const ResultTable& t, int cols, int rows) {
    std::vector<std::uint32_t> out;
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            out.push_back(static_cast<std::uint32_t>(parse_int(t.cell(c + 1, r + 1))));
        }
    }
    return out;
}

// --- method 0 against the literal scan ----------------------------------------------

class AvgInjTimeMinHits : public ::testing::TestWithParam<std::tuple<GridCase, int, int>> {};

// The literal scan's tables with the minimum applied by hand to its nb and ng.
TEST_P(AvgInjTimeMinHits, EqualsLiteralScanWithItsCounts) {
    const auto& [g, seed, min_hits] = GetParam();
    TestSession real, literal;
    for (Session* s : {&real.s, &literal.s}) {
        test::apply_grid(*s, g);
        ASSERT_FALSE(s->run_failed);
        test::fill_random_records(*s, static_cast<std::uint64_t>(seed), sparse);
    }
    real.s.min_hits = min_hits;
    calc_avg_inj_time(real.s);
    oracle::LiteralCounts counts;
    oracle::literal_avg_inj_time_counted(literal.s, &counts);

    const auto n = static_cast<std::uint32_t>(min_hits);
    const int cols = literal.s.axes.rpm_count, rows = literal.s.axes.injection_count;
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            const auto k = static_cast<std::size_t>(c * rows + r);
            if (counts.nb[k] < n) {
                counts.ng[k] = 0; // the gas pass does not run
                literal.s.petrol.set_cell(c + 1, r + 1, "-");
            }
            if (counts.nb[k] < n || counts.ng[k] < n) {
                literal.s.gas.set_cell(c + 1, r + 1, "-");
                literal.s.correction.set_cell(c + 1, r + 1, "-");
            }
        }
    }
    EXPECT_TRUE(test::same_table(real.s.petrol, literal.s.petrol));
    EXPECT_TRUE(test::same_table(real.s.gas, literal.s.gas));
    EXPECT_TRUE(test::same_table(real.s.correction, literal.s.correction));
    EXPECT_EQ(real.s.log_lines, literal.s.log_lines);
    EXPECT_EQ(real.s.evidence.petrol_n, counts.nb);
    // A cell without a value tells why: the pass it lacks counted nothing, or too little.
    const std::uint32_t least = std::max(n, 1u);
    const auto state_of = [least](std::uint32_t count) {
        return count >= least ? CellState::value
               : count == 0   ? CellState::no_samples
                              : CellState::below_minimum;
    };
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            const auto k = static_cast<std::size_t>(c * rows + r);
            const CellState petrol = state_of(counts.nb[k]);
            const CellState gas = petrol != CellState::value ? petrol : state_of(counts.ng[k]);
            EXPECT_EQ(real.s.petrol.number(c + 1, r + 1).state, petrol) << c << "," << r;
            EXPECT_EQ(real.s.gas.number(c + 1, r + 1).state, gas) << c << "," << r;
            EXPECT_EQ(real.s.correction.number(c + 1, r + 1).state, gas) << c << "," << r;
        }
    }
    // Without the recording the tables are the same.
    TestSession bare;
    test::apply_grid(bare.s, g);
    test::fill_random_records(bare.s, static_cast<std::uint64_t>(seed), sparse);
    bare.s.min_hits = min_hits;
    bare.s.evidence.enabled = false;
    calc_avg_inj_time(bare.s);
    EXPECT_TRUE(test::same_table(bare.s.gas, real.s.gas));
    EXPECT_TRUE(test::same_table(bare.s.correction, real.s.correction));
    EXPECT_EQ(real.s.evidence.gas_n, counts.ng);
    write_count_tables(real.s);
    EXPECT_EQ(counts_of(real.s.petrol_counts, cols, rows), counts.nb);
    EXPECT_EQ(counts_of(real.s.gas_counts, cols, rows), counts.ng);
    // The count tables are headed like the maps.
    for (int c = 0; c <= cols; ++c) {
        EXPECT_EQ(real.s.gas_counts.cell(c, 0), real.s.petrol.cell(c, 0));
    }
    for (int r = 0; r <= rows; ++r) {
        EXPECT_EQ(real.s.petrol_counts.cell(0, r), real.s.petrol.cell(0, r));
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, AvgInjTimeMinHits,
                         ::testing::Combine(::testing::ValuesIn(test::differential_grids),
                                            ::testing::Values(1, 2), ::testing::Values(0, 1, 2, 5)),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param).name) + "Seed" +
                                    std::to_string(std::get<1>(p.param)) + "Min" +
                                    std::to_string(std::get<2>(p.param));
                         });

// --- every method: what each count is, and the minimum's analogue --------------------

struct MethodCase {
    const char* name;
    std::function<void(Session&, std::uint64_t)> fill;
    std::function<void(Session&)> run;
    // The expected petrol and gas counts, straight from their definitions.
    std::function<void(const Session&, std::vector<std::uint32_t>&, std::vector<std::uint32_t>&)>
        counts;
    std::uint32_t method_min = 1; // the method's own least count
};

// A record in the cell's injection-time and RPM windows, as the methods compare them.
bool in_inj_window(const AxisSettings& ax, int r, float x) {
    const double t = ax.injection_points[static_cast<std::size_t>(r)];
    return t - ax.injection_minus <= x && x <= t + ax.injection_plus;
}
bool in_rpm_window(const AxisSettings& ax, int c, std::int64_t rpm) {
    const std::int64_t p = ax.rpm_points[static_cast<std::size_t>(c)];
    return p - ax.rpm_minus <= rpm && rpm <= p + ax.rpm_plus;
}
// And in the MAP window about m, as methods 0 and 3 compare the gas records.
bool in_map_window(const AxisSettings& ax, double m, float map) {
    return m - ax.map_minus - 0.001 <= map && map <= m + ax.map_plus + 0.001;
}
// A record in cell (c, r): by injection time and speed, or by MAP and speed.
bool in_cell(const AxisSettings& ax, int c, int r, float inj, std::int64_t rpm) {
    return in_inj_window(ax, r, inj) && in_rpm_window(ax, c, rpm);
}
bool in_map_cell(const AxisSettings& ax, int c, double m, float map, std::int64_t rpm) {
    return in_map_window(ax, m, map) && in_rpm_window(ax, c, rpm);
}

template <typename In>
std::vector<std::uint32_t> per_cell(const Session& s, std::uint32_t n, In in) {
    const AxisSettings& ax = s.axes;
    std::vector<std::uint32_t> out;
    for (int c = 0; c < ax.rpm_count; ++c) {
        for (int r = 0; r < ax.injection_count; ++r) {
            std::uint32_t count = 0;
            for (std::uint32_t i = 0; i < n; ++i) {
                count += in(c, r, i) ? 1 : 0;
            }
            out.push_back(count);
        }
    }
    return out;
}

// Petrol records in the cell's injection-time and RPM windows (methods 0, 1, 3).
std::vector<std::uint32_t> petrol_in_windows(const Session& s) {
    const PetrolRecords& b = s.store.petrol_records;
    return per_cell(s, b.petrol_count, [&](int c, int r, std::uint32_t i) {
        return in_cell(s.axes, c, r, b.petrol_inj[i], b.rpm[i]);
    });
}

const MethodCase method_cases[] = {
    {"AvgMap", [](Session& s, std::uint64_t seed) { test::fill_random_records(s, seed, sparse); },
     calc_avg_map,
     [](const Session& s, auto& nb, auto& ng) {
         const GasRecords& g = s.store.gas_records;
         nb = petrol_in_windows(s);
         ng = per_cell(s, g.gas_count, [&](int c, int r, std::uint32_t i) {
             return in_cell(s.axes, c, r, g.petrol_inj[i], g.rpm[i]);
         });
     }},
    // Every cell of a column rests on all the column's fit points.
    {"Approximation",
     [](Session& s, std::uint64_t seed) { test::fill_random_records(s, seed, sparse); },
     [](Session& s) { calc_approximation(s); },
     [](const Session& s, auto& nb, auto& ng) {
         const double threshold = to_f32(static_cast<double>(s.axes.injection_points[0]) -
                                         static_cast<double>(s.axes.injection_minus));
         const PetrolRecords& b = s.store.petrol_records;
         const GasRecords& g = s.store.gas_records;
         nb = per_cell(s, b.petrol_count, [&](int c, int, std::uint32_t i) {
             return b.petrol_inj[i] >= threshold && in_rpm_window(s.axes, c, b.rpm[i]);
         });
         ng = per_cell(s, g.gas_count, [&](int c, int, std::uint32_t i) {
             return g.petrol_inj[i] >= threshold && in_rpm_window(s.axes, c, g.rpm[i]);
         });
     }},
    // Gas records at the MAP the petrol table shows for the cell.
    {"MapTable", [](Session& s, std::uint64_t seed) { test::fill_random_records(s, seed, sparse); },
     calc_map_table,
     [](const Session& s, auto& nb, auto& ng) {
         const GasRecords& g = s.store.gas_records;
         nb = petrol_in_windows(s);
         ng = per_cell(s, g.gas_count, [&](int c, int r, std::uint32_t i) {
             const double m = parse_float(s.petrol.cell(c + 1, r + 1));
             return m != 0 && in_map_cell(s.axes, c, m, g.map[i], g.rpm[i]);
         });
     }},
    // No petrol pass: the trim samples are the gas counts.
    {"EcuTrim", [](Session& s, std::uint64_t seed) { test::fill_trim_samples(s, seed, 600); },
     build_ecu_trim_map,
     [](const Session& s, auto& nb, auto& ng) {
         const GasRecords& g = s.store.gas_records;
         nb = per_cell(s, 0, [](int, int, std::uint32_t) { return false; });
         ng = per_cell(s, g.gas_count, [&](int c, int r, std::uint32_t i) {
             return in_cell(s.axes, c, r, g.map[i], g.rpm[i]);
         });
     }},
    {"TwoControllers",
     [](Session& s, std::uint64_t seed) {
         test::fill_sync_pair(s, seed, {600, 1300, 2.2f, 12, 300});
         s.sync.sync_k = 2.2f;
         s.sync.sync_b = 12;
     },
     build_two_controller_map,
     [](const Session& s, auto& nb, auto& ng) {
         const GasRecords& g = s.store.gas_records;
         const EcuRecords& e = s.ecu;
         nb = per_cell(s, 0, [](int, int, std::uint32_t) { return false; });
         ng = per_cell(s, e.ecu_count, [&](int c, int r, std::uint32_t i) {
             const float inj = g.petrol_inj[match_index(i, 2.2f, 12, g.gas_count)];
             return in_cell(s.axes, c, r, inj, e.rpm[i]);
         });
     },
     2},
};

void PrintTo(const MethodCase& m, std::ostream* os) {
    *os << m.name;
}

class EvidenceOfMethod : public ::testing::TestWithParam<std::tuple<MethodCase, GridCase>> {};

TEST_P(EvidenceOfMethod, CountsFollowTheirDefinition) {
    const auto& [m, g] = GetParam();
    TestSession t;
    test::apply_grid(t.s, g);
    m.fill(t.s, 7);
    m.run(t.s);
    std::vector<std::uint32_t> nb, ng;
    m.counts(t.s, nb, ng);
    EXPECT_TRUE(t.s.evidence.recorded);
    EXPECT_EQ(t.s.evidence.petrol_n, nb);
    EXPECT_EQ(t.s.evidence.gas_n, ng);
    const int cols = t.s.axes.rpm_count, rows = t.s.axes.injection_count;
    write_count_tables(t.s);
    EXPECT_EQ(counts_of(t.s.petrol_counts, cols, rows), nb);
    EXPECT_EQ(counts_of(t.s.gas_counts, cols, rows), ng);
}

// A minimum of 0 or 1, and a run that records nothing, give the tables of a plain run.
TEST_P(EvidenceOfMethod, NeutralSettingsChangeNoTable) {
    const auto& [m, g] = GetParam();
    TestSession plain;
    test::apply_grid(plain.s, g);
    m.fill(plain.s, 3);
    m.run(plain.s);
    const auto check = [&](std::int32_t min_hits, bool record) {
        TestSession t;
        test::apply_grid(t.s, g);
        m.fill(t.s, 3);
        t.s.min_hits = min_hits;
        t.s.evidence.enabled = record;
        m.run(t.s);
        EXPECT_TRUE(test::same_table(t.s.petrol, plain.s.petrol));
        EXPECT_TRUE(test::same_table(t.s.gas, plain.s.gas));
        EXPECT_TRUE(test::same_table(t.s.correction, plain.s.correction));
        EXPECT_EQ(t.s.log_lines, plain.s.log_lines);
        EXPECT_EQ(t.ui.events, plain.ui.events);
        EXPECT_EQ(t.s.evidence.recorded, record);
    };
    check(0, true);
    check(1, true);
    check(0, false);
}

// Below the minimum a cell is «-» (the gas table may stay empty where the method
// leaves it so); at or above it, the value of the plain run. Method 3's correction
// also needs the petrol time at the cell's MAP, a count of its own, so there a
// counted-enough cell may still turn «-».
TEST_P(EvidenceOfMethod, MinimumBlanksCellsBelowIt) {
    const auto& [m, g] = GetParam();
    TestSession plain, t;
    for (TestSession* x : {&plain, &t}) {
        test::apply_grid(x->s, g);
        m.fill(x->s, 5);
    }
    // A minimum at the median of the counts found, so that about half the cells fall
    // below it.
    m.run(plain.s);
    std::vector<std::uint32_t> found;
    for (const std::uint32_t x : plain.s.evidence.gas_n) {
        if (x > 0) {
            found.push_back(x);
        }
    }
    ASSERT_FALSE(found.empty());
    std::nth_element(found.begin(), found.begin() + found.size() / 2, found.end());
    const std::uint32_t n = std::max(found[found.size() / 2], m.method_min + 1);
    t.s.min_hits = static_cast<std::int32_t>(n);
    m.run(t.s);
    const CellEvidence& e = t.s.evidence;
    const bool map_table = std::string(m.name) == "MapTable";
    int blanked = 0;
    for (int c = 0; c < e.cols; ++c) {
        for (int r = 0; r < e.rows; ++r) {
            const std::size_t k = e.at(c, r);
            const bool petrol_ok = !e.has_petrol || e.petrol_n[k] >= n;
            const bool gas_ok =
                e.gas_n[k] >= std::max(n, m.method_min) && (petrol_ok || !e.gas_needs_petrol);
            const auto cell = [&](const ResultTable& tab) { return tab.cell(c + 1, r + 1); };
            EXPECT_EQ(cell(t.s.petrol), petrol_ok ? cell(plain.s.petrol) : "-") << c << "," << r;
            if (gas_ok && (!map_table || cell(t.s.gas) != "-")) {
                EXPECT_EQ(cell(t.s.gas), cell(plain.s.gas)) << c << "," << r;
            } else if (!gas_ok) {
                EXPECT_TRUE(cell(t.s.gas) == "-" || cell(t.s.gas).empty()) << c << "," << r;
            }
            const bool correction_ok = petrol_ok && gas_ok;
            if (!correction_ok) {
                EXPECT_EQ(cell(t.s.correction), "-") << c << "," << r;
                blanked += cell(plain.s.correction) != "-" ? 1 : 0;
            } else if (!map_table || cell(t.s.correction) != "-") {
                EXPECT_EQ(cell(t.s.correction), cell(plain.s.correction)) << c << "," << r;
            }
        }
    }
    EXPECT_GT(blanked, 0) << "the fixture should have cells with a few samples";
}

INSTANTIATE_TEST_SUITE_P(Grids, EvidenceOfMethod,
                         ::testing::Combine(::testing::ValuesIn(method_cases),
                                            ::testing::Values(test::differential_grids[0],
                                                              test::differential_grids[1],
                                                              test::differential_grids[3])),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param).name) + "_" +
                                    std::get<1>(p.param).name;
                         });

// Method 3's correction compares the gas records at the cell's petrol MAP with the petrol
// records there: that second petrol count is recorded too, and only by method 3.
TEST(CellEvidence, MapTableCountsPetrolRecordsAtTheCellsMap) {
    for (const GridCase& g : {test::differential_grids[0], test::differential_grids[1]}) {
        TestSession t;
        test::apply_grid(t.s, g);
        test::fill_random_records(t.s, 9, sparse);
        calc_map_table(t.s);
        const AxisSettings& ax = t.s.axes;
        const PetrolRecords& b = t.s.store.petrol_records;
        const CellEvidence& e = t.s.evidence;
        ASSERT_EQ(e.petrol_map_n.size(), e.petrol_n.size());
        std::uint32_t total = 0;
        for (int c = 0; c < ax.rpm_count; ++c) {
            for (int r = 0; r < ax.injection_count; ++r) {
                const double m = parse_float(t.s.petrol.cell(c + 1, r + 1));
                std::uint32_t n = 0;
                for (std::uint32_t i = 0; m != 0 && i < b.petrol_count; ++i) {
                    n += in_map_cell(ax, c, m, b.map[i], b.rpm[i]) ? 1 : 0;
                }
                EXPECT_EQ(e.petrol_map_n[e.at(c, r)], n) << g.name << " " << c << "," << r;
                total += n;
            }
        }
        EXPECT_GT(total, 0u);
        test::apply_grid(t.s, g); // as a run sets up its grid
        calc_avg_inj_time(t.s);   // the next method's run has no such count
        EXPECT_TRUE(t.s.evidence.petrol_map_n.empty());
    }
}

// --- spread -------------------------------------------------------------------------

// The spread is the sample standard deviation of what the cell averages: MAP on petrol
// and the petrol time commanded on gas for method 0.
TEST(CellEvidence, SpreadIsTheSampleDeviationOfTheAveragedValues) {
    TestSession t;
    test::apply_grid(t.s, test::differential_grids[0]);
    test::fill_random_records(t.s, 11);
    calc_avg_inj_time(t.s);
    const AxisSettings& ax = t.s.axes;
    const PetrolRecords& b = t.s.store.petrol_records;
    int checked = 0;
    for (int c = 0; c < ax.rpm_count; ++c) {
        for (int r = 0; r < ax.injection_count; ++r) {
            std::vector<double> v;
            for (std::uint32_t i = 0; i < b.petrol_count; ++i) {
                if (in_cell(ax, c, r, b.petrol_inj[i], b.rpm[i])) {
                    v.push_back(b.map[i]);
                }
            }
            const double sd = t.s.evidence.petrol_sd[t.s.evidence.at(c, r)];
            if (v.size() < 2) {
                EXPECT_TRUE(std::isnan(sd));
                continue;
            }
            double mean = 0;
            for (double x : v) {
                mean += x / static_cast<double>(v.size());
            }
            double sq = 0;
            for (double x : v) {
                sq += (x - mean) * (x - mean);
            }
            EXPECT_NEAR(sd, std::sqrt(sq / static_cast<double>(v.size() - 1)), 1e-9);
            ++checked;
        }
    }
    EXPECT_GT(checked, 10);
}

// The sample deviation of values, from their mean.
double deviation(const std::vector<double>& v) {
    double mean = 0;
    for (double x : v) {
        mean += x / static_cast<double>(v.size());
    }
    double sq = 0;
    for (double x : v) {
        sq += (x - mean) * (x - mean);
    }
    return std::sqrt(sq / static_cast<double>(v.size() - 1));
}

// Per cell, the values a pass averages, from the pass's definition.
using CellValues = std::function<std::vector<double>(const Session&, int c, int r)>;

struct SpreadCase {
    const char* name;
    std::function<void(Session&)> fill_and_run;
    CellValues values; // of the gas pass
    double tolerance;
};

template <typename In, typename Value>
std::vector<double> values_where(std::uint32_t n, In in, Value value) {
    std::vector<double> v;
    for (std::uint32_t i = 0; i < n; ++i) {
        if (in(i)) {
            v.push_back(value(i));
        }
    }
    return v;
}

const SpreadCase spread_cases[] = {
    // Method 0's gas pass: the petrol time commanded on gas, at the MAP of the cell's
    // petrol mean rounded to two decimals.
    {"AvgInjTimeGas",
     [](Session& s) {
         test::fill_random_records(s, 3);
         calc_avg_inj_time(s);
     },
     [](const Session& s, int c, int r) {
         const PetrolRecords& b = s.store.petrol_records;
         const GasRecords& g = s.store.gas_records;
         const std::vector<double> petrol = values_where(
             b.petrol_count,
             [&](std::uint32_t i) { return in_cell(s.axes, c, r, b.petrol_inj[i], b.rpm[i]); },
             [&](std::uint32_t i) { return static_cast<double>(b.map[i]); });
         if (petrol.empty()) {
             return std::vector<double>{};
         }
         double sum = 0;
         for (double x : petrol) {
             sum += x;
         }
         const double m = std::nearbyint(sum / static_cast<double>(petrol.size()) * 100) / 100;
         return values_where(
             g.gas_count,
             [&](std::uint32_t i) {
                 return g.petrol_inj[i] > 0 && in_map_cell(s.axes, c, m, g.map[i], g.rpm[i]);
             },
             [&](std::uint32_t i) { return static_cast<double>(g.petrol_inj[i]); });
     },
     1e-9},
    {"AvgMapGas",
     [](Session& s) {
         test::fill_random_records(s, 4);
         calc_avg_map(s);
     },
     [](const Session& s, int c, int r) {
         const GasRecords& g = s.store.gas_records;
         return values_where(
             g.gas_count,
             [&](std::uint32_t i) { return in_cell(s.axes, c, r, g.petrol_inj[i], g.rpm[i]); },
             [&](std::uint32_t i) { return static_cast<double>(g.map[i]); });
     },
     1e-9},
    {"MapTableGas",
     [](Session& s) {
         test::fill_random_records(s, 5);
         calc_map_table(s);
     },
     [](const Session& s, int c, int r) {
         const GasRecords& g = s.store.gas_records;
         const double m = parse_float(s.petrol.cell(c + 1, r + 1));
         return values_where(
             g.gas_count,
             [&](std::uint32_t i) {
                 return m != 0 && in_map_cell(s.axes, c, m, g.map[i], g.rpm[i]);
             },
             [&](std::uint32_t i) { return static_cast<double>(g.petrol_inj[i]); });
     },
     1e-9},
    // The trim method's sums are 32-bit floats, and the spread is taken about the mean
    // they give: good to a few parts in a thousand with these large trims.
    {"EcuTrim",
     [](Session& s) {
         test::fill_trim_samples(s, 6, 4000);
         build_ecu_trim_map(s);
     },
     [](const Session& s, int c, int r) {
         const GasRecords& g = s.store.gas_records;
         return values_where(
             g.gas_count,
             [&](std::uint32_t i) { return in_cell(s.axes, c, r, g.map[i], g.rpm[i]); },
             [&](std::uint32_t i) { return total_trim(g.petrol_inj[i], g.gas_inj[i]); });
     },
     5e-3},
    {"TwoControllers",
     [](Session& s) {
         test::fill_sync_pair(s, 7, {.rpm_noise = 300});
         s.sync.sync_k = 2.2f;
         s.sync.sync_b = 12;
         build_two_controller_map(s);
     },
     [](const Session& s, int c, int r) {
         const GasRecords& g = s.store.gas_records;
         const EcuRecords& e = s.ecu;
         return values_where(
             e.ecu_count,
             [&](std::uint32_t i) {
                 const float inj = g.petrol_inj[match_index(i, 2.2f, 12, g.gas_count)];
                 return in_cell(s.axes, c, r, inj, e.rpm[i]);
             },
             [&](std::uint32_t i) { return total_trim(e.ltft[i], e.stft[i]); });
     },
     1e-9},
};

void PrintTo(const SpreadCase& m, std::ostream* os) {
    *os << m.name;
}

class SpreadOfPass : public ::testing::TestWithParam<SpreadCase> {};

// Every pass kind: by injection time and speed, at a MAP window per cell, in 32-bit sums.
TEST_P(SpreadOfPass, IsTheSampleDeviationOfTheAveragedValues) {
    const SpreadCase& sc = GetParam();
    TestSession t;
    test::apply_grid(t.s, test::differential_grids[0]);
    sc.fill_and_run(t.s);
    const CellEvidence& e = t.s.evidence;
    int checked = 0;
    for (int c = 0; c < t.s.axes.rpm_count; ++c) {
        for (int r = 0; r < t.s.axes.injection_count; ++r) {
            const std::vector<double> v = sc.values(t.s, c, r);
            const double sd = e.gas_sd[e.at(c, r)];
            if (v.size() < 2) {
                EXPECT_TRUE(std::isnan(sd)) << c << "," << r;
                continue;
            }
            const double want = deviation(v);
            EXPECT_NEAR(sd, want, sc.tolerance * std::max(1.0, want)) << c << "," << r;
            ++checked;
        }
    }
    EXPECT_GT(checked, 10);
}

INSTANTIATE_TEST_SUITE_P(Passes, SpreadOfPass, ::testing::ValuesIn(spread_cases),
                         [](const auto& p) { return std::string(p.param.name); });

// Equal values in one cell of a long pass whose other values are large and scattered:
// the cell's spread still shows as 0,000, not as what the other cells' squares round off.
TEST(CellEvidence, EqualValuesInALongPassHaveNoSpread) {
    TestSession t;
    test::apply_grid(t.s, test::differential_grids[0]);
    test::fill_random_records(
        t.s, 21, {.petrol = 131072, .gas = 10, .map_min = 20, .map_max = 250, .map_step = 0.1f});
    PetrolRecords& b = t.s.store.petrol_records;
    // The last cell: running sums over the grid reach it last.
    const int c0 = t.s.axes.rpm_count - 1, r0 = t.s.axes.injection_count - 1;
    int same = 0;
    for (std::uint32_t i = 0; i < b.petrol_count; ++i) {
        if (in_cell(t.s.axes, c0, r0, b.petrol_inj[i], b.rpm[i])) {
            b.map[i] = 123.4f;
            ++same;
        }
    }
    ASSERT_GT(same, 2);
    calc_avg_map(t.s);
    EXPECT_LT(t.s.evidence.petrol_sd[t.s.evidence.at(c0, r0)], 5e-4)
        << t.s.evidence.petrol_sd[t.s.evidence.at(c0, r0)];
}

// The reason a «-» cell gives, for each kind of missing evidence.
TEST(CellEvidence, DashReasonNamesWhatIsMissing) {
    CellEvidence e;
    e.reset(1, 4);
    e.recorded = true;
    e.min_count = 3;
    e.petrol_n = {0, 2, 5, 5};
    e.gas_n = {0, 0, 0, 1};
    struct Case {
        MapTable table;
        int row;
        const char* reason;
    };
    const Case cases[] = {
        {MapTable::petrol, 0, "нет бензиновых записей в окнах ячейки"},
        {MapTable::gas, 0, "нет бензиновых записей в окнах ячейки"},
        {MapTable::petrol, 1, "бензиновых записей 2, меньше минимума 3"},
        {MapTable::correction, 1, "бензиновых записей 2, меньше минимума 3"},
        {MapTable::petrol, 2, ""},
        {MapTable::gas, 2, "нет газовых записей при соответствующем давлении"},
        {MapTable::correction, 3, "газовых записей 1, меньше минимума 3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dash_reason(e, c.table, 0, c.row), c.reason) << c.row;
    }
    EXPECT_EQ(cells_below_minimum(e), 2); // rows 1 and 3: samples, but too few
    e.has_petrol = false;                 // trim methods
    e.gas_needs_petrol = false;
    EXPECT_EQ(dash_reason(e, MapTable::correction, 0, 0), "нет записей в окнах ячейки");
    EXPECT_EQ(dash_reason(e, MapTable::correction, 0, 3), "записей 1, меньше минимума 3");
    EXPECT_EQ(cells_below_minimum(e), 1);
    e.recorded = false;
    EXPECT_EQ(dash_reason(e, MapTable::correction, 0, 0), "");
}

// Method 3's petrol count at the cell's MAP: in the tooltip, in the reason of a «-»
// that the gas side does not explain, and in the count the correction rests on.
TEST(CellEvidence, PetrolCountAtTheCellsMapIsShownAndCounted) {
    CellEvidence e;
    e.reset(1, 4);
    e.recorded = true;
    e.min_count = 3;
    e.petrol_n = {9, 9, 9, 2};
    e.gas_n = {8, 8, 8, 8};
    EXPECT_EQ(cell_tooltip(e, MapTable::correction, 0, 0, "1,00", ',').find("при MAP"),
              std::string::npos); // the other methods have no such count
    e.petrol_map_n = {0, 2, 7, 7};
    const struct {
        MapTable table;
        int row;
        const char* reason;
        std::uint32_t count;
    } cases[] = {
        {MapTable::correction, 0, "нет бензиновых записей при MAP ячейки", 0},
        {MapTable::gas, 0, "нет бензиновых записей при MAP ячейки", 8},
        {MapTable::petrol, 0, "", 9},
        {MapTable::correction, 1, "бензиновых записей при MAP ячейки 2, меньше минимума 3", 2},
        {MapTable::correction, 2, "", 7},
        {MapTable::correction, 3, "бензиновых записей 2, меньше минимума 3", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dash_reason(e, c.table, 0, c.row), c.reason) << c.row;
        EXPECT_EQ(cell_count(e, c.table, 0, c.row), c.count) << c.row;
    }
    EXPECT_EQ(cell_tooltip(e, MapTable::correction, 0, 1, "-", ','),
              "Значение: -\n"
              "Бензиновых записей: 9, разброс: —\n"
              "Бензиновых записей при MAP ячейки: 2\n"
              "Газовых записей: 8, разброс: —\n"
              "Почему «-»: бензиновых записей при MAP ячейки 2, меньше минимума 3");
    // The log's count of cells below the minimum: the petrol-short row 3, and row 1.
    EXPECT_EQ(cells_below_minimum(e), 2);
    e.reset(1, 4);
    EXPECT_TRUE(e.petrol_map_n.empty()); // the next run's method sets it again, or not
}

} // namespace
} // namespace fuelkart
