// SPDX-License-Identifier: GPL-3.0-or-later
// Line filters: what they accept as input, and that filtering a log is the same as
// deleting the rejected lines from it before an unfiltered run.
#include "core/line_filters.h"
#include "core/log_readers.h"
#include "methods/ecu_trim.h"
#include "methods/methods.h"
#include "oracle/literal_methods.h"
#include "support/grid_cases.h"
#include "support/random_records.h"
#include "support/recording_ui.h"
#include "support/table_compare.h"
#include "support/temp_files.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace fuelkart {
namespace {

using test::TempDir;
using test::TestSession;

// parse_where returns an empty string when it accepts the text and a message when it refuses, so
// each case compares emptiness of that result with ok. Accepted texts are then checked field by
// field and sent through format_where and back.
TEST(LineFilterParse, WhereAcceptsAndRefuses) {
    struct Case {
        const char* text;
        bool ok;
        // The defaults let a refused case give only its text and false; these fields are read only
        // for cases that are expected to pass.
        const char* column = "";
        CompareOp op = CompareOp::equal;
        double value = 0;
    };
    const Case cases[] = {
        {"T_RID >= 40", true, "T_RID", CompareOp::greater_equal, 40},
        {"  MAP<0,05 ", true, "MAP", CompareOp::less, 0.05},
        {"Engine Coolant Temperature(°C) >= 75", true, "Engine Coolant Temperature(°C)",
         CompareOp::greater_equal, 75},
        {"GIRI != -1.5", true, "GIRI", CompareOp::not_equal, -1.5},
        {"GIRI = 800", true, "GIRI", CompareOp::equal, 800},
        {"GIRI <= .5", true, "GIRI", CompareOp::less_equal, 0.5},
        {"GIRI > +3", true, "GIRI", CompareOp::greater, 3},
        // Past 18 digits taken exactly, not wrapped modulo 2^64.
        {"T_RID < 10000000000000000000000000000000000000000", true, "T_RID", CompareOp::less, 1e40},
        {"GIRI < 0,00000000000000000000000000000000000000001", true, "GIRI", CompareOp::less,
         1e-41},
        {"T_RID => 40", false},  // unknown operator
        {"T_RID == 40", false},  // unknown operator
        {"T_RID <> 40", false},  // unknown operator
        {"T_RID 40", false},     // no operator
        {" >= 40", false},       // empty name
        {"T_RID >= ", false},    // no value
        {"T_RID >= abc", false}, // not a number
        {"T_RID >= 1,2,3", false},
        {"T_RID >= 4 0", false},
        {"T_RID >= 1e3", false},
        {"T_RID >= -", false},
    };
    for (const Case& c : cases) {
        WhereFilter f;
        const std::string e = parse_where(c.text, f);
        EXPECT_EQ(e.empty(), c.ok) << c.text << ": " << e;
        // Fields are compared only when the case should pass and did. A wrong refusal is then
        // reported once, by the check above, and not again through the fields of a filter that was
        // not filled.
        if (c.ok && e.empty()) {
            EXPECT_EQ(f.column, c.column) << c.text;
            EXPECT_EQ(f.op, c.op) << c.text;
            EXPECT_EQ(f.value, c.value) << c.text;
            // What format_where writes must parse again and print the same. "  MAP<0,05 " comes
            // back in the spaced form, so the second text is compared with the first formatted one
            // and not with c.text.
            WhereFilter again;
            EXPECT_EQ(parse_where(format_where(f), again), "") << c.text;
            EXPECT_EQ(format_where(again), format_where(f)) << c.text;
        }
    }
}

// The number of a step filter is what follows the last blank, so "Engine RPM 250" gives the column
// "Engine RPM" and 250. A limit of 0 is accepted, but a minus sign is refused even before a zero,
// and a name or a number alone is refused.
TEST(LineFilterParse, MaxStepAndCount) {
    struct StepCase {
        const char* text;
        bool ok;
        const char* column = "";
        double delta = 0;
    };
    // 18446744073709551616 is 2^64, one more than an unsigned 64-bit integer holds. A reader that
    // gathered digits in such an integer would give 0 here, which is itself a valid limit and
    // would pass unnoticed.
    const StepCase steps[] = {
        {"GIRI 300", true, "GIRI", 300},
        {" MAP   0,05 ", true, "MAP", 0.05},
        {"Engine RPM 250", true, "Engine RPM", 250},
        {"GIRI 0", true, "GIRI", 0},
        {"GIRI 18446744073709551616", true, "GIRI", 18446744073709551616.0},
        {"GIRI -3", false},
        {"GIRI -0", false},
        {"GIRI", false},
        {"300", false},
        {"GIRI x", false},
        {"", false},
    };
    for (const StepCase& c : steps) {
        StepFilter f;
        const std::string e = parse_max_step(c.text, f);
        EXPECT_EQ(e.empty(), c.ok) << c.text << ": " << e;
        if (c.ok && e.empty()) {
            EXPECT_EQ(f.column, c.column) << c.text;
            EXPECT_EQ(f.delta, c.delta) << c.text;
        }
    }
    struct CountCase {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // A count takes blanks around it and a sign, and "-0" is 0, unlike in a step filter.
    // 9999999999 is above the int32 maximum of 2147483647 and is refused, while fourteen
    // characters that amount to 7 are accepted, so the value decides and not the length.
    const CountCase counts[] = {
        {"0", 0},
        {" 12 ", 12},
        {"+3", 3},
        {"-0", 0},
        {"-1", {}},
        {"1,5", {}},
        {"abc", {}},
        {"", {}},
        {"999999999", 999999999},
        {"9999999999", {}},
        {"00000000000007", 7},
    };
    for (const CountCase& c : counts) {
        // No accepted case gives -5, so a parse that reports success without storing its result
        // fails the comparison below. After a refusal the variable is not looked at.
        std::int32_t v = -5;
        const std::string e = parse_count(c.text, v);
        EXPECT_EQ(e.empty(), c.value.has_value()) << c.text << ": " << e;
        if (c.value) {
            EXPECT_EQ(v, *c.value) << c.text;
        }
    }
}

// Both the verb and the noun follow the number. The last digit chooses the form (1, 21 and 1001
// alike; 2, 4 and 22 alike), except that numbers ending in 11, 12 or 14 take the same form as 0
// and 5: 111 and 312 go with 5, not with 1 and 2.
TEST(LineFilterText, RussianPluralOfLines) {
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "отброшено 0 строк"},        {1, "отброшена 1 строка"},    {2, "отброшены 2 строки"},
        {4, "отброшены 4 строки"},       {5, "отброшено 5 строк"},     {11, "отброшено 11 строк"},
        {12, "отброшено 12 строк"},      {14, "отброшено 14 строк"},   {21, "отброшена 21 строка"},
        {22, "отброшены 22 строки"},     {111, "отброшено 111 строк"}, {312, "отброшено 312 строк"},
        {1001, "отброшена 1001 строка"},
    };
    for (const auto& [n, text] : cases) {
        EXPECT_EQ(dropped_lines_text(n), text) << n;
    }
}

// --- generated gas-controller logs -----------------------------------------------------

struct GenLine {
    // Times and pressure are whole numbers here so that the expected filtering can be worked out
    // by exact integer comparison, without rounding of decimals.
    int rpm;
    int petrol_c, gas_c; // hundredths of a ms; gas 0 on petrol, petrol 0 for a cut-off
    int map_m;           // thousandths of a bar
    int t_rid;
};

// A drive in runs of one fuel, with a warming reducer, speed jumps and fuel cut-offs.
std::vector<GenLine> generate_drive(std::uint64_t seed, int lines) {
    // The drive depends on the seed and the number of lines alone, so a failing case can be
    // repeated. Adding, removing or reordering draws from rng changes each drive generated after
    // that point.
    test::SplitMix rng(seed);
    std::vector<GenLine> out;
    int rpm = 900, t_rid = static_cast<int>(rng.between(10, 35));
    bool gas = rng.between(0, 1) == 1;
    // Zero makes the very first line start a run, which flips the fuel drawn above and draws a
    // length.
    int run_left = 0;
    for (int n = 0; n < lines; ++n) {
        // The counter is tested before it is lowered, so a run lasts one line more than the number
        // drawn: after drawing 1, the next line still passes the test with 1 and the one after it
        // flips the fuel at 0. Short runs matter, because they let the fuel change again while a
        // settling of 7 lines is still counting.
        if (run_left-- <= 0) {
            gas = !gas;
            run_left = static_cast<int>(rng.between(1, 150));
        }
        // An ordinary line moves the speed by at most 120, below the step limits of 250 and 300
        // used in the filter cases. Only the rare transient added below can therefore exceed them.
        rpm += static_cast<int>(rng.between(-120, 120));
        if (rng.between(0, 30) == 0) {
            rpm += static_cast<int>(rng.between(-1500, 1500)); // a transient
        }
        rpm = std::clamp(rpm, 400, 5200);
        // The temperature starts at 35 or less and never falls, so a condition of 40 or more drops
        // an unbroken beginning of the drive and keeps what comes once 40 is reached.
        if (rng.between(0, 20) == 0 && t_rid < 85) {
            ++t_rid;
        }
        const bool cut = rng.between(0, 25) == 0;
        const int petrol = cut ? 0 : static_cast<int>(rng.between(150, 1100));
        // On gas the time is at least 150 - 50 = 100, never 0. A zero gas time with a non-zero
        // petrol time thus surely means petrol, which is what expected_keep relies on to tell the
        // fuels apart.
        const int gas_c = gas && !cut ? petrol + static_cast<int>(rng.between(-50, 150)) : 0;
        out.push_back({rpm, petrol, gas_c, static_cast<int>(rng.between(150, 1050)), t_rid});
    }
    return out;
}

// Writes hundredths as a decimal with a comma: 305 becomes "3,05" and 0 becomes "0,00". The value
// must not be negative, since the remainder would then carry its own minus sign into the text.
std::string two_places(int hundredths) {
    const std::string d = std::to_string(hundredths / 100) + ',';
    const int r = hundredths % 100;
    return d + (r < 10 ? "0" : "") + std::to_string(r);
}

// Writes the drive as a tab-separated log, either whole or with only the lines marked in keep,
// which must then have an entry for each line. TIME is the index in the full drive, so a kept line
// has the same bytes in both versions and deletion leaves a gap in the times.
std::string log_text(const std::vector<GenLine>& lines, const std::vector<bool>* keep = nullptr) {
    // Lower-case and padded header names: the filters match them regardless.
    std::string out = "generated drive\r\nTIME\tGIRI\tGAS\tBENZ\tMAP\t t_rid \r\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (keep != nullptr && !(*keep)[i]) {
            continue;
        }
        const GenLine& l = lines[i];
        // The zeros keep three places after the comma: 1005 becomes "1,005" and 1050 becomes
        // "1,050". Without them 1005 would read as 1,5.
        const std::string map = std::to_string(l.map_m / 1000) + ',' +
                                std::string(l.map_m % 1000 < 100 ? "0" : "") +
                                (l.map_m % 1000 < 10 ? "0" : "") + std::to_string(l.map_m % 1000);
        out += std::to_string(i) + '\t' + std::to_string(l.rpm) + '\t' + two_places(l.gas_c) +
               '\t' + two_places(l.petrol_c) + '\t' + map + '\t' + std::to_string(l.t_rid) + "\r\n";
    }
    return out;
}

// What a filter case keeps, worked out on the generated numbers themselves.
struct FilterCase {
    // It becomes part of the test's name in the instantiation below, so it may hold only letters,
    // digits and underscores.
    const char* name;
    // These are the texts a user would give. The report check builds its expected lines from them,
    // so they must already be spelled and spaced as the program prints them.
    std::vector<const char*> where, steps;
    std::int32_t settle;
    std::vector<bool (*)(const GenLine&)> where_ok; // one per --where text
    int rpm_step;                                   // -1: no step filter
};

// Each predicate restates its text in the units of GenLine, so "map < 0,9" is map_m < 900, and
// stands at the same index as that text. The last case joins the three kinds of filter, which is
// where the order in which they act shows in the counts.
const FilterCase filter_cases[] = {
    {"Where", {"T_RID >= 40"}, {}, 0, {[](const GenLine& l) { return l.t_rid >= 40; }}, -1},
    {"WhereTwoWithComma",
     {"map < 0,9", "GIRI <= 4500"},
     {},
     0,
     {[](const GenLine& l) { return l.map_m < 900; },
      [](const GenLine& l) { return l.rpm <= 4500; }},
     -1},
    {"MaxStep", {}, {"GIRI 300"}, 0, {}, 300},
    {"SettleOne", {}, {}, 1, {}, -1},
    {"Settle", {}, {}, 7, {}, -1},
    {"All",
     {"T_RID >= 40"},
     {"GIRI 250"},
     5,
     {[](const GenLine& l) { return l.t_rid >= 40; }},
     250},
};

// A dropped line is counted by the first filter that drops it.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

// keep runs parallel to the lines. The counts are the numbers that the filter lines in the
// program's log must show, with one entry in where for each condition.
struct Expected {
    std::vector<bool> keep;
    std::vector<std::uint64_t> where;
    std::uint64_t step = 0, settle = 0;
};

// A second, plain statement of the filtering rules, used to delete lines by hand and to predict
// the counts. The order is fixed: conditions, then the step, then settling. All state is local, so
// a call per file starts the step and the settling afresh.
Expected expected_keep(const std::vector<GenLine>& lines, const FilterCase& c) {
    Expected e;
    e.where.resize(c.where_ok.size());
    // Both stay empty until a line sets them, so the first line of a file has no step to exceed
    // and the first fuel seen is not a change of fuel.
    std::optional<int> prev_rpm;
    std::optional<bool> last_gas;
    int settle_left = 0;
    for (const GenLine& l : lines) {
        bool keep = true;
        for (std::size_t i = 0; i < c.where_ok.size(); ++i) {
            if (keep && !c.where_ok[i](l)) {
                keep = false;
                ++e.where[i];
            }
        }
        if (c.rpm_step >= 0) {
            if (keep && prev_rpm && std::abs(l.rpm - *prev_rpm) > c.rpm_step) {
                keep = false;
                ++e.step;
            }
            // Updated for dropped lines too. With a limit of 300, speeds 1000, 2000, 2050 lose
            // only the 2000; comparing 2050 with the last kept line would lose it as well, and so
            // on for as long as the speed stayed high.
            prev_rpm = l.rpm; // the previous line as it is in the file
        }
        // Settling sees only lines that the other filters kept and whose petrol time is not zero.
        // A cut-off line passes even in the middle of settling; it neither uses up a line of the
        // count nor changes the remembered fuel.
        if (keep && c.settle > 0 && l.petrol_c != 0) {
            const bool gas = l.gas_c != 0;
            if (last_gas && gas != *last_gas) {
                // The line that shows the new fuel is itself the first one dropped: with a settle
                // of 1 it goes and the next stays. Another change during settling sets the count
                // back to its full length.
                settle_left = c.settle;
            }
            last_gas = gas;
            if (settle_left > 0) {
                --settle_left;
                keep = false;
                ++e.settle;
            }
        }
        e.keep.push_back(keep);
    }
    return e;
}

// The texts go through add_filter, so parsing is part of what the comparison tests. The order of
// the conditions is kept, as the report lists them in that order.
LineFilterSet filter_set(const FilterCase& c) {
    LineFilterSet set;
    for (const char* w : c.where) {
        EXPECT_EQ(add_filter(set, FilterKind::where, w), "");
    }
    for (const char* st : c.steps) {
        EXPECT_EQ(add_filter(set, FilterKind::max_step, st), "");
    }
    set.settle = c.settle;
    return set;
}

// The log without its file-name lines, which differ between the two runs.
std::vector<std::string> without_file_lines(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const std::string& line : log) {
        // rfind with position 0 tests for a prefix. Filter lines are left out as well, because
        // only the run with filters writes them; the test checks those separately.
        if (line.rfind("Загрузка", 0) != 0 && line.rfind("Фильтр", 0) != 0) {
            out.push_back(line);
        }
    }
    return out;
}

// The parameter is a filter case and a seed. Each pair checks the real method with filters on
// against the literal method without filters, run on logs from which the rejected lines are
// already gone.
class FilteredAvgInjTime : public ::testing::TestWithParam<std::tuple<FilterCase, int>> {};

// Two files per run: the step and the settling start again in each.
TEST_P(FilteredAvgInjTime, EqualsLiteralMethodOnLogsWithTheLinesDeleted) {
    const auto& [c, seed] = GetParam();
    TempDir dir;
    TestSession real, literal;
    std::vector<std::string> real_files, literal_files;
    std::vector<std::uint64_t> where(c.where.size());
    std::uint64_t step = 0, settle = 0;
    for (int file = 0; file < 2; ++file) {
        // Seeds 1 to 3 give generator seeds 10, 11, 20, 21, 30 and 31, so no two files of the
        // suite share a drive seed.
        const auto lines = generate_drive(static_cast<std::uint64_t>(seed * 10 + file), 2500);
        const Expected e = expected_keep(lines, c);
        for (std::size_t i = 0; i < where.size(); ++i) {
            where[i] += e.where[i];
        }
        step += e.step;
        settle += e.settle;
        const std::string n = std::to_string(file);
        real_files.push_back(dir.write("real" + n + ".txt", log_text(lines)));
        literal_files.push_back(dir.write("cut" + n + ".txt", log_text(lines, &e.keep)));
    }
    // A filter that dropped nothing would make the comparison hold without testing it, so each one
    // in the case must have dropped at least one line over the two files.
    for (std::size_t i = 0; i < where.size(); ++i) {
        ASSERT_GT(where[i], 0u) << c.where[i];
    }
    ASSERT_TRUE(c.steps.empty() || step > 0);
    ASSERT_TRUE(c.settle == 0 || settle > 0);
    for (Session* s : {&real.s, &literal.s}) {
        test::apply_grid(*s, test::differential_grids[1]);
        ASSERT_FALSE(s->run_failed);
    }
    // Only the real session gets filters, and before loading, since load_gas_logs is the step that
    // drops lines. The literal session gets its effect from the cut files alone.
    real.s.filters = filter_set(c);
    real.s.controls.files_list = real_files;
    literal.s.controls.files_list = literal_files;
    load_gas_logs(real.s);
    load_gas_logs(literal.s);
    ASSERT_FALSE(real.s.run_failed);
    ASSERT_FALSE(literal.s.run_failed);
    calc_avg_inj_time(real.s);
    oracle::literal_avg_inj_time(literal.s);
    EXPECT_TRUE(test::same_table(real.s.petrol, literal.s.petrol));
    EXPECT_TRUE(test::same_table(real.s.gas, literal.s.gas));
    EXPECT_TRUE(test::same_table(real.s.correction, literal.s.correction));
    EXPECT_EQ(without_file_lines(real.s.log_lines), without_file_lines(literal.s.log_lines));

    // The report has one line per filter with the total of both files, not one per file, in the
    // order conditions, step, settling. Comparing the whole list also catches a missing, repeated
    // or misplaced line.
    std::vector<std::string> filter_lines;
    for (const std::string& line : real.s.log_lines) {
        if (line.rfind("Фильтр", 0) == 0) {
            filter_lines.push_back(line);
        }
    }
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < c.where.size(); ++i) {
        expected.push_back(std::string("Фильтр ") + c.where[i] + ": " +
                           dropped_lines_text(where[i]));
    }
    // "GIRI 300" is split at its last blank and reported as "GIRI <= 300". The one step total
    // serves here because no case has more than one step filter.
    for (const char* st : c.steps) {
        std::string text = st;
        const auto gap = text.rfind(' ');
        expected.push_back("Фильтр шаг " + text.substr(0, gap) + " <= " + text.substr(gap + 1) +
                           ": " + dropped_lines_text(step));
    }
    if (c.settle > 0) {
        expected.push_back("Фильтр " + std::to_string(c.settle) + ' ' +
                           std::string(lines_word(static_cast<std::uint64_t>(c.settle))) +
                           " после смены топлива: " + dropped_lines_text(settle));
    }
    EXPECT_EQ(filter_lines, expected);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FilteredAvgInjTime,
                         ::testing::Combine(::testing::ValuesIn(filter_cases),
                                            ::testing::Values(1, 2, 3)),
                         [](const auto& p) {
                             // Gives names such as Where_1, so a failure shows the case and the
                             // seed and can be picked out with a test filter.
                             return std::string(std::get<0>(p.param).name) + "_" +
                                    std::to_string(std::get<1>(p.param));
                         });

// --- edge cases of the binding, on small inline logs ----------------------------------

std::vector<std::string> load_with(TestSession& t, TempDir& dir, const std::string& text,
                                   const LineFilterSet& set) {
    // Replaces the session's filters and writes the log under a fixed name, so two calls with one
    // directory use the same path and their log lines can be compared whole.
    t.s.filters = set;
    t.s.controls.files_list = {dir.write("a.txt", text)};
    load_gas_logs(t.s);
    return t.s.log_lines;
}

LineFilterSet where_set(const char* text) {
    LineFilterSet set;
    EXPECT_EQ(add_filter(set, FilterKind::where, text), "");
    return set;
}

// A condition on a column that is in no log stops the run with one message box naming that column;
// the filter is not silently ignored. The step filter names GIRI, which the log has, so it adds no
// complaint of its own.
TEST(LineFilterBinding, ColumnNoLogNamesFailsTheRun) {
    TempDir dir;
    TestSession t;
    const std::string text =
        "TIME\tGIRI\tGAS\tBENZ\tMAP\n1\t800\t0\t2,5\t0,30\n"
        "2\t900\t0\t3,0\t0,35\n3\t1000\t3,1\t2,6\t0,31\n4\t1100\t3,4\t2,9\t0,36\n";
    LineFilterSet set = where_set("T_RID >= 40");
    set.max_step.push_back({"GIRI", "100", 100});
    load_with(t, dir, text, set);
    EXPECT_TRUE(t.s.run_failed);
    ASSERT_EQ(t.ui.boxes.size(), 1u);
    EXPECT_EQ(t.ui.boxes[0].text, "Столбец \"T_RID\" фильтра не найден ни в одном журнале.");
}

TEST(LineFilterBinding, ShortAndEmptyLines) {
    // A line too short for the column fails --where and is invisible to --max-step; an
    // empty line is no data line at all.
    TempDir dir;
    TestSession t;
    const std::string text = "TIME\tGIRI\tGAS\tBENZ\tMAP\tT\n"
                             "1\t800\t0\t2,5\t0,30\t50\n"
                             "\n"
                             "2\t900\t0\t3,0\t0,35\n" // no T: dropped
                             "3\t1000\t3,1\t2,6\t0,31\t50\n"
                             "4\t1100\t3,4\t2,9\t0,36\t50\n"
                             "5\t1150\t0\t2,9\t0,36\t50\n";
    LineFilterSet set = where_set("T > 0");
    set.max_step.push_back({"T", "0", 0});
    load_with(t, dir, text, set);
    EXPECT_FALSE(t.s.run_failed);
    EXPECT_EQ(t.s.store.petrol_records.petrol_count, 2u);
    EXPECT_EQ(t.s.store.gas_records.gas_count, 2u);
    EXPECT_EQ(t.s.log_lines[1], "Фильтр T > 0: отброшена 1 строка");
    EXPECT_EQ(t.s.log_lines[2], "Фильтр шаг T <= 0: отброшено 0 строк");
}

TEST(LineFilterBinding, NamesMatchWithoutMarkBlanksOrCase) {
    // A byte-order mark before the first field, blanks around a field, other capitals.
    TempDir dir;
    TestSession t;
    const std::string text = "\xEF\xBB\xBFTemp\tGIRI\tGAS\tBENZ\tMAP\t Load (%) \n"
                             "50\t800\t0\t2,5\t0,30\t10\n"
                             "20\t900\t0\t3,0\t0,35\t10\n"
                             "50\t1000\t3,1\t2,6\t0,31\t90\n"
                             "50\t1100\t3,4\t2,9\t0,36\t10\n"
                             "50\t1150\t0\t2,9\t0,36\t10\n"
                             "50\t1200\t3,5\t3,0\t0,37\t10\n";
    // The mark before Temp must not become part of the name, or this condition would find no
    // column. It drops the line with 20 and the next condition the one with 90. The report then
    // shows the names as the filter spelled them, without the outer blank.
    LineFilterSet set = where_set(" TEMP >= 40");
    ASSERT_EQ(add_filter(set, FilterKind::where, "load (%) < 50"), "");
    load_with(t, dir, text, set);
    EXPECT_FALSE(t.s.run_failed);
    EXPECT_EQ(t.s.log_lines[1], "Фильтр TEMP >= 40: отброшена 1 строка");
    EXPECT_EQ(t.s.log_lines[2], "Фильтр load (%) < 50: отброшена 1 строка");
    // The column list shows names as the log spells them, with the mark and outer blanks removed,
    // and keeps their order. The second path was never written; it adds no column and does not
    // spoil the list.
    EXPECT_EQ(log_columns({t.s.controls.files_list[0], dir.path().string() + "/none.txt"}),
              (std::vector<std::string>{"Temp", "GIRI", "GAS", "BENZ", "MAP", "Load (%)"}));
}

TEST(LineFilterBinding, DisabledFiltersLeaveTheLogAsItWas) {
    TempDir dir;
    TestSession plain, off;
    const std::string text =
        "TIME\tGIRI\tGAS\tBENZ\tMAP\n1\t800\t0\t2,5\t0,30\n"
        "2\t900\t0\t3,0\t0,35\n3\t1000\t3,1\t2,6\t0,31\n4\t1100\t3,4\t2,9\t0,36\n";
    load_with(plain, dir, text, {});
    LineFilterSet zero;
    zero.settle = 0;
    load_with(off, dir, text, zero);
    // Both runs wrote the same path, so even the loading lines must agree, and a filter line from
    // a settle of 0 would show up as a difference.
    EXPECT_EQ(plain.s.log_lines, off.s.log_lines);
}

// --- engine-computer logs: method 4 on the example drive -----------------------------

std::vector<std::string> file_lines(const std::string& bytes) {
    // Splits at line feeds and drops them, leaving any carriage return on the line. A last line
    // without a line feed is still returned, and a final line feed adds no empty line: "a\nb" and
    // "a\nb\n" both give two lines.
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto eol = bytes.find('\n', at);
        out.push_back(bytes.substr(at, eol == std::string::npos ? std::string::npos : eol - at));
        at = eol == std::string::npos ? bytes.size() : eol + 1;
    }
    return out;
}

TEST(FilteredEcuTrim, EqualsTheRunOnTheLogWithTheLinesDeleted) {
    const std::string bytes =
        test::read_file_bytes(std::string(FUELKART_EXAMPLES) + "/drive3_ecu.csv");
    const auto lines = file_lines(bytes);
    ASSERT_GT(lines.size(), 100u);
    // Engine RPM at or above 1500 and a pulse width step of at most 0.3 ms.
    std::string cut = lines[0] + '\n' + lines[1] + '\n';
    std::optional<double> prev_pw;
    std::uint64_t dropped = 0;
    // The first two lines are copied above unconditionally, so data starts at index 2.
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        // The speed is the second field and the pulse width the last, which the first and last
        // commas find without splitting the line. atoi stops at the comma after the speed.
        const auto c1 = l.find(','), c4 = l.rfind(',');
        const int rpm = std::atoi(l.substr(c1 + 1).c_str());
        const double pw = std::atof(l.substr(c4 + 1).c_str());
        // Widths have two decimals: a step of exactly 0.3 is kept.
        const bool jump = prev_pw && std::fabs(pw - *prev_pw) > 0.3 + 1e-6;
        // Set before the decision, so a line dropped for its speed or its step is still the one
        // the next width is compared with.
        prev_pw = pw;
        if (rpm >= 1500 && !jump) {
            cut += l + '\n';
        } else {
            ++dropped;
        }
    }
    ASSERT_GT(dropped, 0u);
    TempDir dir;
    TestSession real, literal;
    for (Session* s : {&real.s, &literal.s}) {
        test::apply_grid(*s, test::differential_grids[0]);
    }
    real.s.filters = where_set("Engine RPM >= 1500");
    real.s.filters.max_step.push_back({"fuel pw (ms)", "0.3", 0.3});
    real.s.controls.files_list = {dir.write("real.csv", bytes)};
    literal.s.controls.files_list = {dir.write("cut.csv", cut)};
    calc_ecu_trim(real.s);
    calc_ecu_trim(literal.s);
    ASSERT_FALSE(real.s.run_failed);
    // Equal tables could come about from different lines, so the number of records taken in is
    // compared as well.
    EXPECT_EQ(real.s.store.gas_records.gas_count, literal.s.store.gas_records.gas_count);
    EXPECT_TRUE(test::same_table(real.s.correction, literal.s.correction));
}

// Method 5: the settling in its gas log (judged by its own petrol and gas times) and a
// condition on the engine-computer log, against both logs with those lines deleted.
TEST(FilteredTwoControllers, EqualsTheRunOnLogsWithTheLinesDeleted) {
    const auto gas =
        file_lines(test::read_file_bytes(std::string(FUELKART_EXAMPLES) + "/drive3_gas.txt"));
    const auto ecu =
        file_lines(test::read_file_bytes(std::string(FUELKART_EXAMPLES) + "/drive3_ecu.csv"));
    const std::int32_t settle = 4;
    std::string gas_cut = gas[0] + '\n' + gas[1] + '\n';
    std::optional<bool> last_gas;
    int left = 0, gas_dropped = 0;
    for (std::size_t i = 2; i < gas.size(); ++i) {
        // TIME, GIRI, GAS, BENZ, ...: a zero reads "0,00".
        std::vector<std::string> f;
        std::size_t at = 0;
        // Collects the fields that end in a tab; what follows the last tab is not stored. The size
        // check below guards f[2] and f[3], and a line too short for them is kept and leaves the
        // settling as it was.
        for (std::size_t tab; (tab = gas[i].find('\t', at)) != std::string::npos; at = tab + 1) {
            f.push_back(gas[i].substr(at, tab - at));
        }
        bool keep = true;
        if (f.size() >= 4 && f[3] != "0,00") {
            const bool on_gas = f[2] != "0,00";
            if (last_gas && on_gas != *last_gas) {
                left = settle;
            }
            last_gas = on_gas;
            if (left > 0) {
                --left;
                keep = false;
            }
        }
        gas_dropped += keep ? 0 : 1;
        if (keep) {
            gas_cut += gas[i] + '\n';
        }
    }
    std::string ecu_cut = ecu[0] + '\n' + ecu[1] + '\n';
    int ecu_dropped = 0;
    for (std::size_t i = 2; i < ecu.size(); ++i) {
        const int rpm = std::atoi(ecu[i].substr(ecu[i].find(',') + 1).c_str());
        // Only the speed condition cuts this log, and only settling cuts the gas log. The test
        // thus also requires that a condition leaves alone a log without its column, and that
        // settling does not touch the engine-computer log.
        ecu_dropped += rpm >= 600 ? 0 : 1;
        if (rpm >= 600) {
            ecu_cut += ecu[i] + '\n';
        }
    }
    ASSERT_GT(gas_dropped, 0);
    ASSERT_GT(ecu_dropped, 0);

    TempDir dir;
    TestSession real, literal;
    real.s.filters = where_set("ENGINE RPM >= 600");
    real.s.filters.settle = settle;
    // The real session gets both files whole and the literal one the cut texts with no filters.
    // All the other steps are shared in the loop, so the filters are the only difference between
    // the runs.
    const std::pair<Session*, std::pair<std::string, std::string>> runs[] = {
        {&real.s,
         {test::read_file_bytes(std::string(FUELKART_EXAMPLES) + "/drive3_gas.txt"),
          test::read_file_bytes(std::string(FUELKART_EXAMPLES) + "/drive3_ecu.csv")}},
        {&literal.s, {gas_cut, ecu_cut}},
    };
    for (const auto& [s, texts] : runs) {
        test::apply_grid(*s, test::differential_grids[0]);
        const std::string tag = s == &real.s ? "real" : "cut";
        detect_log_file(*s, dir.write(tag + "_gas.txt", texts.first));
        detect_log_file(*s, dir.write(tag + "_ecu.csv", texts.second));
        calc_two_controllers(*s);
        ASSERT_FALSE(s->run_failed) << tag;
    }
    EXPECT_EQ(real.s.store.gas_records.gas_count, literal.s.store.gas_records.gas_count);
    EXPECT_EQ(real.s.ecu.ecu_count, literal.s.ecu.ecu_count);
    // The two texts are read after the run and must match exactly, so a filter that changed how
    // the two logs are fitted together would show here even if the tables agreed.
    EXPECT_EQ(real.s.controls.sync_k_text, literal.s.controls.sync_k_text);
    EXPECT_EQ(real.s.controls.sync_b_text, literal.s.controls.sync_b_text);
    EXPECT_TRUE(test::same_table(real.s.correction, literal.s.correction));
    // The detection names each file on a line of its own.
    const auto log_of = [&](const Session& s) {
        std::vector<std::string> out = without_file_lines(s.log_lines);
        std::erase_if(out, [&](const std::string& l) {
            return l.find(dir.path().string()) != std::string::npos;
        });
        return out;
    };
    EXPECT_EQ(log_of(real.s), log_of(literal.s));
    // The 4 in this text is the value of settle above, with the word form that goes with it, so
    // the two have to be changed together. The count covers only lines dropped from the gas log.
    EXPECT_NE(std::find(real.s.log_lines.begin(), real.s.log_lines.end(),
                        "Фильтр 4 строки после смены топлива: " +
                            dropped_lines_text(static_cast<std::uint64_t>(gas_dropped))),
              real.s.log_lines.end());
}

} // namespace
} // namespace fuelkart
