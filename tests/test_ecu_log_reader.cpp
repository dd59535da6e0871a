// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "support/random_records.h"
#include "support/recording_ui.h"
#include "support/temp_files.h"

#include <gtest/gtest.h>

namespace fuelkart {
namespace {

using test::TestSession;

// One header and what the trim loader must make of it. Where columns are expected, the test wants
// speed 900, short-term trim 2,5 and pulse width 3,5 from the data line, so a new row must put
// these values under the fields it expects to be chosen; only the long-term trim is free.
struct TrimHeaderCase {
    const char* name;
    const char* text;    // header and one data line
    const char* columns; // "(rpm ltft stft pw)" of the load line; empty: no header found
    float ltft = -1;     // of the data line
};

class EcuTrimHeader : public ::testing::TestWithParam<TrimHeaderCase> {};

TEST_P(EcuTrimHeader, FindsColumnsByKeywords) {
    const TrimHeaderCase& c = GetParam();
    const test::TempDir dir;
    TestSession t;
    test::set_grid(t.s, 17, 0.5, 9, 500);
    const std::string path = dir.write("ecu.csv", c.text);
    t.s.controls.files_list = {path};
    load_ecu_trim_logs(t.s);
    const GasRecords& g = t.s.store.gas_records;
    // Empty columns mark a header that must not be accepted. The set holds no record then, so the
    // return keeps the checks below from reading element 0.
    if (c.columns[0] == '\0') {
        // The two axis lines, the file's line and the line that says why.
        ASSERT_EQ(t.s.log_lines.size(), 4u);
        EXPECT_EQ(t.s.log_lines[2], "Подходящих данных не найдено в файле " + path);
        EXPECT_EQ(g.gas_count, 0u);
        return;
    }
    ASSERT_EQ(t.s.log_lines.size(), 3u); // the two axis lines, then the file's line
    // Columns count from 0. A 0 in the second place stands for "no long-term column": the rows
    // with "(1 0 2 3)" expect a long-term trim of 0.
    EXPECT_EQ(t.s.log_lines.back(), "Загрузка \"" + path + "\" " + c.columns + "...");
    ASSERT_EQ(g.gas_count, 1u);
    EXPECT_EQ(g.rpm[0], 900);
    // The gas record set is reused for trims: gas_inj carries the short-term trim, map the pulse
    // width and petrol_inj the long-term trim.
    EXPECT_FLOAT_EQ(g.gas_inj[0], 2.5f);
    EXPECT_FLOAT_EQ(g.map[0], 3.5f);
    EXPECT_FLOAT_EQ(g.petrol_inj[0], c.ltft);
}

const TrimHeaderCase trim_headers[] = {
    {"semicolons", "Time;Engine RPM;Short term fuel trim;Fuel PW\n0;900;2,5;3,5\n", "(1 0 2 3)", 0},
    {"commas", "Time,Engine RPM,Short term fuel trim,Fuel PW\n0,900,2.5,3.5\n", "(1 0 2 3)", 0},
    {"rpm_in_first_field", "Engine RPM;Short term fuel trim;Fuel PW;Time\n900;2,5;3,5;0\n", ""},
    {"no_short_term", "Time;Engine RPM;Fuel PW;Load\n0;900;3,5;1\n", ""},
    // A long-term name also passes the short-term test (FUEL with TRIM), and the later
    // field wins.
    {"short_then_long",
     "Time;RPM;Short term fuel trim;Long term fuel trim;Fuel PW\n0;900;1;2,5;3,5\n", "(1 3 3 4)",
     2.5f},
    {"long_then_short",
     "Time;RPM;Long term fuel trim;Short term fuel trim;Fuel PW\n0;900;-1;2,5;3,5\n", "(1 2 3 4)"},
    // No line passes the keyword tests: the column names take them.
    {"ltft_stft_by_names", "Time,RPM,LTFT,STFT,Fuel PW\n0,900,-1,2.5,3.5\n", "(1 2 3 4)", -1},
    {"russian_names",
     "Время;Обороты двигателя;Долговременная коррекция - Блок 1;Кратковременная коррекция - Блок "
     "1;Время впрыска (мс)\n0;900;-1;2,5;3,5\n",
     "(1 2 3 4)", -1},
    {"tabs_with_names", "Time\tEngine RPM\tShort term fuel trim\tFuel PW\n0\t900\t2,5\t3,5\n",
     "(1 0 2 3)", 0},
    {"names_in_the_first_field_too",
     "Обороты двигателя;Кратковременная коррекция;Время впрыска\n900;2,5;3,5\n", ""},
    // Semicolons give 4 fields, so the commas inside the names stay.
    {"commas_inside_names",
     "Time;Engine RPM, rev/min;Fuel trim, short;Fuel PW, ms\n0;900;2,5;3,5\n", "(1 0 2 3)", 0},
    {"time_corr_and_lft", "Time;RPM;SHRTFT;LFT;Inj time corr\n0;900;2,5;-1;3,5\n", "(1 3 2 4)"},
    {"two_fields", "Engine RPM;Short fuel trim PW\n900;2,5\n", ""},
    {"header_on_ninth_line", "a\nb\nc\nd\ne\nf\ng\nh\nTime;RPM;SHRTFT;Fuel PW\n0;900;2,5;3,5\n",
     "(1 0 2 3)", 0},
    // The data lines split at the separator of the header line, not of a line before it.
    {"comma_line_before_semicolon_header", "x,y,z\nTime;RPM;SHRTFT;Fuel PW\n0;900;2,5;3,5\n",
     "(1 0 2 3)", 0},
    {"header_on_tenth_line", "a\nb\nc\nd\ne\nf\ng\nh\ni\nTime;RPM;SHRTFT;Fuel PW\n0;900;2,5;3,5\n",
     ""},
};

// The row's name becomes part of the test's name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Headers, EcuTrimHeader, ::testing::ValuesIn(trim_headers),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(EcuTrimReader, ReadsRecordsAndSkipsShortOrLowPulseWidthLines) {
    const test::TempDir dir;
    TestSession t;
    // The grid sets the lower limit of the pulse width: 2 - 0,05 = 1,95. The lines with 1,94 and
    // 1,95 below lie just under it and exactly on it.
    test::set_grid(t.s, 17, 0.5, 9, 500); // first point 2, injection_minus 0,05
    // The unreadable file comes first in the list, so the records below also prove that the loader
    // goes on to the next file.
    const std::string missing = (dir.path() / "missing.csv").string();
    const std::string path =
        dir.write("ecu.csv", "Time;RPM;Fuel PW;Short term fuel trim;Long FT\r\n"
                             "0;850.0;3,0;2,5;1,5\r\n" // all digits: 8500
                             "1;900;1,94;2;1\r\n"      // below 1,95: skipped
                             "2;900;1,95;2;1\r\n"      // on the edge: kept
                             "3;900;2,5;-1\r\n"        // lacks only max_col
                             "4;900;2,5\r\n"           // too short
                             "5;70000;2,5;0;0\r\n");   // low 16 bits
    t.s.controls.files_list = {missing, path};
    load_ecu_trim_logs(t.s);
    ASSERT_GE(t.s.log_lines.size(), 4u);
    EXPECT_EQ(t.s.log_lines[2], "Ошибка доступа к файлу " + missing);
    EXPECT_EQ(t.s.log_lines[3], "Загрузка \"" + path + "\" (1 4 3 2)...");
    const GasRecords& g = t.s.store.gas_records;
    ASSERT_EQ(g.gas_count, 4u);
    // Two of the six data lines are dropped. "850.0" loses its point and becomes 8500, and 70000
    // keeps its low 16 bits: 70000 - 65536 = 4464. The line without a long-term field stays, with
    // 0 for it.
    const std::uint16_t rpm[] = {8500, 900, 900, 4464};
    const float pw[] = {3.0f, 1.95f, 2.5f, 2.5f};
    const float stft[] = {2.5f, 2, -1, 0};
    const float ltft[] = {1.5f, 1, 0, 0};
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(g.rpm[i], rpm[i]) << i;
        EXPECT_FLOAT_EQ(g.map[i], pw[i]) << i;
        EXPECT_FLOAT_EQ(g.gas_inj[i], stft[i]) << i;
        EXPECT_FLOAT_EQ(g.petrol_inj[i], ltft[i]) << i;
    }
    // A file that cannot be opened costs one log line here; it neither fails the run nor shows a
    // box.
    EXPECT_FALSE(t.s.run_failed);
    EXPECT_TRUE(t.ui.boxes.empty());
}

TEST(EcuTrimReader, EveryCallStartsFromEmptySets) {
    const test::TempDir dir;
    TestSession t;
    test::set_grid(t.s, 17, 0.5, 9, 500);
    // A stale count is planted because the loader must empty the petrol set too, although it fills
    // only the gas one.
    t.s.store.petrol_records.petrol_count = 7;
    t.s.controls.files_list = {
        dir.write("a.csv", "Time;RPM;SHRTFT;Fuel PW\n0;900;1;3\n0;900;1;3\n")};
    load_ecu_trim_logs(t.s);
    // The second call reads the same two lines again: appending would give 4 records, starting
    // afresh gives 2.
    load_ecu_trim_logs(t.s);
    EXPECT_EQ(t.s.store.gas_records.gas_count, 2u);
    EXPECT_EQ(t.s.store.petrol_records.petrol_count, 0u);
}

// --- load_ecu_log: the detected engine-computer log ---

struct EcuLogFixture : ::testing::Test {
    // The folder has to live as long as the session: load_ecu_log opens the file again by the path
    // that detection recorded.
    test::TempDir dir;
    TestSession t;

    // Writes the file, detects it and loads it.
    std::string load(const std::string& text) {
        const std::string path = dir.write("ecu.csv", text);
        // Detection leaves the header's place, the columns and the trim choices in the session,
        // and load_ecu_log works from these. The log is emptied in between, so that tests can
        // compare it with the loader's lines alone.
        detect_log_file(t.s, path);
        t.s.log_lines.clear();
        load_ecu_log(t.s);
        return path;
    }
    // Expects exactly one box, so it fits only a session with a single failure. The box shows the
    // bare message, the log the same text behind a prefix.
    void expect_error(const std::string& message) {
        EXPECT_TRUE(t.s.run_failed);
        ASSERT_EQ(t.ui.boxes.size(), 1u);
        EXPECT_EQ(t.ui.boxes[0].text, message);
        ASSERT_FALSE(t.s.log_lines.empty());
        EXPECT_EQ(t.s.log_lines.back(), "Ошибка: " + message);
    }
};

// A tie goes to the even neighbour: 850,5 gives 850 and 851,5 gives 852. The point is a decimal
// mark here, so "850.0" is 850, where load_ecu_trim_logs reads 8500. 70000,4 rounds to 70000 and
// wraps to 4464.
TEST_F(EcuLogFixture, RoundsEngineSpeedHalfToEvenAndLogsColumns) {
    const std::string path = load("Time,RPM,STFT,LTFT\n0,850.5,1.5,2\n1,851.5,-1,2\n2,850.0,0,2\n"
                                  "3,70000.4,0,0\n");
    ASSERT_FALSE(t.s.run_failed);
    // The columns are logged as long-term, short-term, speed, which is not the order of
    // load_ecu_trim_logs.
    EXPECT_EQ(t.s.log_lines, std::vector<std::string>{"Загрузка: " + path + " (3 2 1)..."});
    const EcuRecords& e = t.s.ecu;
    ASSERT_EQ(e.ecu_count, 4u);
    EXPECT_EQ(e.rpm[0], 850);
    EXPECT_EQ(e.rpm[1], 852);
    EXPECT_EQ(e.rpm[2], 850);
    EXPECT_EQ(e.rpm[3], 4464);
    EXPECT_FLOAT_EQ(e.stft[0], 1.5f);
    EXPECT_FLOAT_EQ(e.ltft[1], 2.0f);
}

TEST_F(EcuLogFixture, DisabledLongTermLoadsZeroAndLogsMinusOne) {
    const std::string header = "Time,RPM,STFT,LTFT\n";
    // Done by hand instead of with load(), because the choice must change after detection has
    // filled the list and before the file is loaded.
    const std::string path = dir.write("ecu.csv", header + "0,900,1,7\n1,900,2,7\n");
    detect_log_file(t.s, path);
    t.s.controls.ltft_list.index = 0; // "Отключено"
    t.s.log_lines.clear();
    load_ecu_log(t.s);
    EXPECT_EQ(t.s.log_lines, std::vector<std::string>{"Загрузка: " + path + " (-1 2 1)..."});
    ASSERT_EQ(t.s.ecu.ecu_count, 2u);
    EXPECT_EQ(t.s.ecu.ltft[0], 0.0f);
    EXPECT_EQ(t.s.ecu.ltft[1], 0.0f);
    EXPECT_EQ(t.s.sync.sync_ltft_col, -1);
}

TEST_F(EcuLogFixture, RightmostEqualFieldWinsAndShortLinesAreSkipped) {
    // STFT stands in fields 2 and 4 and the right one is taken, so the first line gives 3 and not
    // 1. The line with two fields is dropped.
    load("Time,RPM,STFT,LTFT,STFT\n0,900,1,2,3\n1,900,1,2\n2,900\n");
    EXPECT_EQ(t.s.sync.sync_stft_col, 4);
    EXPECT_EQ(t.s.sync.sync_ltft_col, 3);
    // max_col 4: a line of 4 fields is still taken, its STFT reads as 0.
    ASSERT_EQ(t.s.ecu.ecu_count, 2u);
    EXPECT_FLOAT_EQ(t.s.ecu.stft[0], 3.0f);
    EXPECT_FLOAT_EQ(t.s.ecu.stft[1], 0.0f);
}

TEST_F(EcuLogFixture, EmptyShortTermChoiceMatchesAnEmptyHeaderField) {
    // No field names a short-term trim, but field 3 is empty and gets matched: the record takes 7,
    // not the 9 under x. The header in NoShortTermColumnOffered has no empty field, and there the
    // load fails.
    load("Time,RPM,LTFT,,x\n0,900,1,7,9\n");
    ASSERT_FALSE(t.s.run_failed);
    EXPECT_EQ(t.s.sync.sync_stft_col, 3);
    ASSERT_EQ(t.s.ecu.ecu_count, 1u);
    EXPECT_FLOAT_EQ(t.s.ecu.stft[0], 7.0f);
}

TEST_F(EcuLogFixture, CommasWinOverSemicolonsWhenTheyGiveThreeFields) {
    // Split at commas the header gives "Time;Engine RPM", " rev/min;Fuel trim" and " short;x". The
    // data line gives "1;900", " 5;2" and " 3;4", and the semicolons vanish when numbers are read:
    // speed 1900, short-term trim 52.
    load("Time;Engine RPM, rev/min;Fuel trim, short;x\n1;900, 5;2, 3;4\n");
    // The streamed text is evaluated only when the assertion fails, so boxes[0] is not touched on
    // a good run.
    ASSERT_FALSE(t.s.run_failed) << t.ui.boxes[0].text;
    EXPECT_EQ(t.s.detected.ecu_rpm_col, 0);
    EXPECT_EQ(t.s.controls.stft_list.items, std::vector<std::string>{" rev/min;Fuel trim"});
    ASSERT_EQ(t.s.ecu.ecu_count, 1u);
    EXPECT_EQ(t.s.ecu.rpm[0], 1900); // "1;900" read whole
    EXPECT_FLOAT_EQ(t.s.ecu.stft[0], 52.0f);
}

TEST_F(EcuLogFixture, KeepsTheFirst131072Records) {
    std::string text = "Time,RPM,STFT,LTFT\n";
    // Two lines more than the set can hold: loading has to stop at the limit without failing on
    // the surplus.
    for (std::uint32_t i = 0; i < max_records + 2; ++i) {
        text += "0,900,1,2\n";
    }
    load(text);
    EXPECT_EQ(t.s.ecu.ecu_count, max_records);
}

TEST_F(EcuLogFixture, FileThatCannotBeOpened) {
    // Sets by hand what detection would leave behind, as a file that does not exist cannot be
    // detected.
    t.s.detected.ecu_rpm_col = 1;
    t.s.controls.ecu_file = (dir.path() / "none.csv").string();
    load_ecu_log(t.s);
    expect_error("Ошибка доступа к файлу данных контроллера двигателя.");
}

TEST_F(EcuLogFixture, HeaderAsLastLine) {
    load("Time,RPM,STFT,LTFT\n");
    expect_error("Ошибка чтения файла данных контроллера двигателя.");
}

TEST_F(EcuLogFixture, NoShortTermColumnOffered) {
    // Both trim names are long-term ones. Detection does not offer them as short-term, though the
    // keyword test of load_ecu_trim_logs lets such a name through.
    load("Time,RPM,LTFT,Long fuel trim\n0,900,1,2\n");
    EXPECT_TRUE(t.s.controls.stft_list.items.empty());
    expect_error("Ошибка данных STFT контроллера двигателя.");
}

// A file changed after its detection: the line at the recorded number is checked
// again instead of being trusted.
struct ChangedCase {
    const char* name;
    const char* changed;
    const char* message;
};
// The fixture is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class EcuLogChanged : public EcuLogFixture, public ::testing::WithParamInterface<ChangedCase> {};

TEST_P(EcuLogChanged, IsRefused) {
    const std::string path = load("preamble line\nTime,RPM,STFT,LTFT\n0,900,1,2\n");
    ASSERT_FALSE(t.s.run_failed);
    // Overwrites the same path without a new detection, so the session still expects the header on
    // the second line with the speed in field 1.
    dir.write("ecu.csv", GetParam().changed);
    t.s.log_lines.clear();
    load_ecu_log(t.s);
    expect_error(GetParam().message);
    // The first load stored one record; a refused reload must not leave it behind.
    EXPECT_EQ(t.s.ecu.ecu_count, 0u);
}

const ChangedCase changed_cases[] = {
    {"now_shorter", "Time,RPM,STFT,LTFT\n", "Ошибка чтения файла данных контроллера двигателя."},
    {"two_fields", "preamble\nTime;RPM\n0;900\n",
     "Ошибка чтения заголовка файла данных контроллера двигателя."},
    {"rpm_moved", "preamble line\nRPM,Time,STFT,LTFT\n900,0,1,2\n",
     "Ошибка чтения заголовка файла данных контроллера двигателя."},
    {"preamble_removed", "Time,RPM,STFT,LTFT\n0,900,1,2\n1,900,1,2\n",
     "Ошибка чтения заголовка файла данных контроллера двигателя."},
};
INSTANTIATE_TEST_SUITE_P(AfterDetection, EcuLogChanged, ::testing::ValuesIn(changed_cases),
                         [](const auto& tc) { return std::string(tc.param.name); });

} // namespace
} // namespace fuelkart
