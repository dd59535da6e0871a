// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "support/recording_ui.h"
#include "support/temp_files.h"

#include <gtest/gtest.h>

namespace fuelkart {
namespace {

using test::TestSession;
using Items = std::vector<std::string>;

// Writes small log files into a temporary directory, runs detect_log_file on them and checks what
// it leaves in the session: header line and columns, file labels, trim lists and log lines.
// DetectLogFile gives each header text a fresh session, so its cases are independent.
// DetectSequence passes several files to one session, where the result depends on what was taken
// before, until clear_trip_files resets it. Both empty log_lines after set_startup_defaults, so
// the log checks see only what detection adds.
enum class Kind { none, gas, ecu };

// One header text and what detection should make of it. Only the fields of the given kind are
// compared: a gas case ignores the lists, an ECU case ignores second and third, and a none case
// needs just the text. Lines and columns count from 0.
struct DetectCase {
    const char* name;
    const char* text;
    Kind kind;
    std::int32_t line = 0;
    std::int32_t first = -1, second = -1, third = -1; // rpm gas petrol, or rpm
    // Only the names found in the header; the test puts the disabled item in front. ltft_index
    // counts that item too, so 1 means the first name found and 0 means disabled.
    Items ltft{};
    int ltft_index = 0;
    Items stft{};
    // This list has no disabled item, so 0 is already the first name found and -1 goes with an
    // empty list.
    int stft_index = -1;
};

class DetectLogFile : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DetectLogFile, RecognisesTheHeader) {
    const DetectCase& c = GetParam();
    const test::TempDir dir;
    TestSession t;
    set_startup_defaults(t.s);
    t.s.log_lines.clear();
    const std::string path = dir.write("log", c.text);
    detect_log_file(t.s, path);
    const DetectedLogs& d = t.s.detected;
    const SetupControls& ctl = t.s.controls;
    switch (c.kind) {
    // A file that is not recognised must leave no trace: no log lines, and both labels still at
    // their placeholder texts.
    case Kind::none:
        EXPECT_FALSE(d.gas_detected());
        EXPECT_FALSE(d.ecu_detected());
        EXPECT_TRUE(t.s.log_lines.empty());
        EXPECT_EQ(ctl.gas_file, no_gas_file_text);
        EXPECT_EQ(ctl.ecu_file, no_ecu_file_text);
        break;
    case Kind::gas:
        EXPECT_FALSE(d.ecu_detected());
        EXPECT_EQ(d.gas_header_line, c.line);
        EXPECT_EQ(d.gas_rpm_col, c.first);
        EXPECT_EQ(d.gas_inj_col, c.second);
        EXPECT_EQ(d.gas_petrol_col, c.third);
        EXPECT_EQ(ctl.gas_file, path);
        EXPECT_EQ(t.s.log_lines, (Items{"Определён файл данных газового контроллера:", path}));
        break;
    case Kind::ecu:
        EXPECT_FALSE(d.gas_detected());
        EXPECT_EQ(d.ecu_header_line, c.line);
        EXPECT_EQ(d.ecu_rpm_col, c.first);
        EXPECT_EQ(ctl.ecu_file, path);
        EXPECT_EQ(t.s.log_lines, (Items{"Определён файл данных контроллера двигателя:", path}));
        Items ltft{std::string(ltft_disabled_item)};
        ltft.insert(ltft.end(), c.ltft.begin(), c.ltft.end());
        EXPECT_EQ(ctl.ltft_list.items, ltft);
        EXPECT_EQ(ctl.ltft_list.index, c.ltft_index);
        EXPECT_EQ(ctl.stft_list.items, c.stft);
        EXPECT_EQ(ctl.stft_list.index, c.stft_index);
        break;
    }
}

// Traced example: "passes_both_tests" is split at tabs, so "RPM,LTFT,x" is field 0 and GIRI, GAS
// and BENZ are 1, 2 and 3. The search reaches the ninth line, index 8, but not the tenth.
// "RPM,LFT,x" has 9 bytes and is passed over in spite of its names.
const DetectCase detect_cases[] = {
    {"gas", "TIME\tGIRI\tGAS\tBENZ\tMAP\n0\t900\t3\t2\t0,3\n", Kind::gas, 0, 1, 2, 3},
    // The reader of methods 0 to 3 would not find GIRI in the first field; this does.
    {"gas_first_field", "x\nGIRI\tINJ.\tINJ.BNZ\n900\t3\t2\n", Kind::gas, 1, 0, 1, 2},
    {"gas_lower_case", "time\tgiri\tinj,\tbenz\n", Kind::gas, 0, 1, 2, 3},
    {"gas_needs_exact_names", "TIME\tGIRI\tGAS \tBENZ\n", Kind::none},
    {"ltft_and_stft",
     "Time,RPM,STFT,LTFT\n0,900,1,2\n",
     Kind::ecu,
     0,
     1,
     -1,
     -1,
     {"LTFT"},
     1,
     {"STFT"},
     0},
    // STFT alone meets none of the keyword tests, but it is a name of the short-term trim.
    {"stft_alone_by_its_name",
     "Time,RPM,STFT\n0,900,1\n",
     Kind::ecu,
     0,
     1,
     -1,
     -1,
     {},
     0,
     {"STFT"},
     0},
    {"no_trim", "Time,RPM,O2 sensor trim\n0,900,1\n", Kind::none},
    {"russian_names",
     "Время;Обороты двигателя;Долговременная коррекция - Блок 1 (%);Кратковременная коррекция "
     "- Блок 1 (%)\n",
     Kind::ecu,
     0,
     1,
     -1,
     -1,
     {"Долговременная коррекция - Блок 1 (%)"},
     1,
     {"Кратковременная коррекция - Блок 1 (%)"},
     0},
    {"tabs_with_names",
     "Time\tEngine RPM\tShort term fuel trim (%)\n",
     Kind::ecu,
     0,
     1,
     -1,
     -1,
     {},
     0,
     {"Short term fuel trim (%)"},
     0},
    // The names are looked at only when no line passes the keyword test.
    {"keywords_before_names",
     "Обороты двигателя;Кратковременная коррекция\nTime,RPM,LTFT\n",
     Kind::ecu,
     1,
     1,
     -1,
     -1,
     {"LTFT"},
     1,
     {},
     -1},
    {"lft_and_delta_are_short_term",
     "Time,RPM,LFT,Fuel trim delta\n",
     Kind::ecu,
     0,
     1,
     -1,
     -1,
     {},
     0,
     {"LFT", "Fuel trim delta"},
     0},
    {"all_long_term",
     "Time,RPM,LTFT,Long fuel trim\n",
     Kind::ecu,
     0,
     1,
     -1,
     -1,
     {"LTFT", "Long fuel trim"},
     1,
     {},
     -1},
    {"semicolons", "Time;Engine rpm;LONGFT1\n", Kind::ecu, 0, 1, -1, -1, {"LONGFT1"}, 1, {}, -1},
    {"rpm_in_first_field", "RPM,Time,SHRTFT\n", Kind::ecu, 0, 0, -1, -1, {}, 0, {"SHRTFT"}, 0},
    // Offered when the name has FT, even if it is the engine speed.
    {"speed_named_like_a_trim",
     "Time,RPM FT,LTFT\n",
     Kind::ecu,
     0,
     1,
     -1,
     -1,
     {"LTFT"},
     1,
     {"RPM FT"},
     0},
    {"header_on_ninth_line",
     "1\n2\n3\n4\n5\n6\n7\n8\nTime,RPM,STFT,LTFT\n",
     Kind::ecu,
     8,
     1,
     -1,
     -1,
     {"LTFT"},
     1,
     {"STFT"},
     0},
    {"header_on_tenth_line", "1\n2\n3\n4\n5\n6\n7\n8\n9\nTime,RPM,STFT,LTFT\n", Kind::none},
    {"header_shorter_than_10_bytes", "RPM,LFT,x\n900,1,2\n", Kind::none},
    // The gas test comes first.
    {"passes_both_tests", "RPM,LTFT,x\tGIRI\tGAS\tBENZ\n", Kind::gas, 0, 1, 2, 3},
    {"cr_line_ends",
     "preamble\rTime,RPM,STFT,LTFT\r0,900,1,2\r",
     Kind::ecu,
     1,
     1,
     -1,
     -1,
     {"LTFT"},
     1,
     {"STFT"},
     0},
    {"empty", "", Kind::none},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Headers, DetectLogFile, ::testing::ValuesIn(detect_cases),
                         [](const auto& tc) { return std::string(tc.param.name); });

// dir has to stay declared before the file members: members are initialised in declaration order,
// and their initialisers already write into it.
struct DetectSequence : ::testing::Test {
    test::TempDir dir;
    TestSession t;
    std::string gas = dir.write("gas.txt", "TIME\tGIRI\tGAS\tBENZ\n");
    // The second file of each kind has its speed column at 0, the first at 1, so the stored column
    // tells which file was kept.
    std::string gas2 = dir.write("gas2.txt", "GIRI\tTIME\tGAS\tBENZ\n");
    std::string ecu = dir.write("ecu.csv", "Time,RPM,STFT,LTFT\n");
    std::string ecu2 = dir.write("ecu2.csv", "RPM,Time,SHRTFT\n");

    void SetUp() override {
        set_startup_defaults(t.s);
        t.s.log_lines.clear();
    }
};

TEST_F(DetectSequence, BothKindsInEitherOrder) {
    for (const bool gas_first : {true, false}) {
        // A new session for each order, because the fixture's one would still hold the first pair
        // on the second pass.
        TestSession u;
        set_startup_defaults(u.s);
        u.s.log_lines.clear();
        detect_log_file(u.s, gas_first ? gas : ecu);
        detect_log_file(u.s, gas_first ? ecu : gas);
        EXPECT_TRUE(u.s.detected.gas_detected());
        EXPECT_TRUE(u.s.detected.ecu_detected());
        const Items gas_lines{"Определён файл данных газового контроллера:", gas};
        const Items ecu_lines{"Определён файл данных контроллера двигателя:", ecu};
        // Two log lines per file, in the order the files were given, not in a fixed gas-then-ECU
        // order.
        Items expected = gas_first ? gas_lines : ecu_lines;
        const Items& second = gas_first ? ecu_lines : gas_lines;
        expected.insert(expected.end(), second.begin(), second.end());
        EXPECT_EQ(u.s.log_lines, expected);
        // A lower limit only: each file taken must report at least one change, but more are
        // allowed.
        EXPECT_GE(u.ui.control_changes, 2);
    }
}

// gas2 arrives while only a gas file is held, ecu2 when the pair is complete; neither may replace
// columns or labels. Four log lines mean two files taken, with nothing logged for the other two.
TEST_F(DetectSequence, FirstFileOfAKindStays) {
    detect_log_file(t.s, gas);
    detect_log_file(t.s, gas2);
    detect_log_file(t.s, ecu);
    t.s.controls.stft_list.index = -1; // the user's choice must survive a later file
    detect_log_file(t.s, ecu2);
    EXPECT_EQ(t.s.controls.gas_file, gas);
    EXPECT_EQ(t.s.detected.gas_rpm_col, 1);
    EXPECT_EQ(t.s.controls.ecu_file, ecu);
    EXPECT_EQ(t.s.detected.ecu_rpm_col, 1);
    EXPECT_EQ(t.s.controls.stft_list.index, -1);
    EXPECT_EQ(t.s.log_lines.size(), 4u);
}

TEST_F(DetectSequence, NothingMoreOnceBothAreDetected) {
    detect_log_file(t.s, ecu);
    detect_log_file(t.s, gas);
    // Counted after the pair is complete, so the two calls below must add no change. The missing
    // path shows that even a file that cannot be read adds no log line at this point.
    const int changes = t.ui.control_changes;
    detect_log_file(t.s, ecu2);
    detect_log_file(t.s, (dir.path() / "missing").string());
    EXPECT_EQ(t.s.log_lines.size(), 4u);
    EXPECT_EQ(t.ui.control_changes, changes);
}

TEST_F(DetectSequence, ClearButtonResetsBothKinds) {
    detect_log_file(t.s, ecu);
    detect_log_file(t.s, gas);
    clear_trip_files(t.s);
    EXPECT_FALSE(t.s.detected.gas_detected());
    EXPECT_FALSE(t.s.detected.ecu_detected());
    // Before the clearing, ecu2 would have been refused because the pair was complete. Being taken
    // now shows that detection starts afresh, with the trim list rebuilt from the new header.
    detect_log_file(t.s, ecu2);
    EXPECT_EQ(t.s.controls.ecu_file, ecu2);
    EXPECT_EQ(t.s.controls.stft_list.items, Items{"SHRTFT"});
}

TEST_F(DetectSequence, ClearButtonEmptiesTheTrimLists) {
    detect_log_file(t.s, ecu);
    // Confirms that the list was filled first; otherwise the checks after clearing could pass
    // without anything having been removed.
    ASSERT_EQ(t.s.controls.ltft_list.items, (Items{"Отключено", "LTFT"}));
    clear_trip_files(t.s);
    EXPECT_EQ(t.s.controls.ltft_list.items, Items{"Отключено"});
    EXPECT_EQ(t.s.controls.ltft_list.index, 0);
    EXPECT_TRUE(t.s.controls.stft_list.items.empty());
    EXPECT_EQ(t.s.controls.stft_list.index, -1);
}

// Every file the detection does not take comes back with its reason, and nothing of
// what was detected before changes.
TEST_F(DetectSequence, SaysWhyAFileIsNotTaken) {
    const std::string other = dir.write("notes.txt", "just some text of a trip\nmore text\n");
    const std::string missing = (dir.path() / "missing").string();
    struct Step {
        std::string path;
        DetectResult want;
    };
    // The order matters, as all steps share one session. The missing file is unreadable at first
    // but pair_complete at the end, when both kinds are held. gas2 gets gas_already because no ECU
    // file has been taken yet, while ecu2 comes after both and gets pair_complete.
    const Step steps[] = {
        {other, DetectResult::not_recognised},  {missing, DetectResult::unreadable},
        {gas, DetectResult::gas_taken},         {gas2, DetectResult::gas_already},
        {ecu, DetectResult::ecu_taken},         {ecu2, DetectResult::pair_complete},
        {missing, DetectResult::pair_complete},
    };
    for (const Step& step : steps) {
        const DetectResult got = detect_log_file(t.s, step.path);
        EXPECT_EQ(got, step.want) << step.path;
        const bool taken = got == DetectResult::gas_taken || got == DetectResult::ecu_taken;
        // The refusal text must be empty for the two taken results and non-empty for every other
        // result in the steps.
        EXPECT_EQ(detect_refusal(got).empty(), taken) << step.path;
    }
    EXPECT_EQ(t.s.controls.gas_file, gas);
    EXPECT_EQ(t.s.controls.ecu_file, ecu);
    // The message for a complete pair has to name the «Очистить» button, so renaming the button
    // means changing this text as well.
    EXPECT_NE(detect_refusal(DetectResult::pair_complete).find("«Очистить»"), std::string::npos);
}

} // namespace
} // namespace fuelkart
