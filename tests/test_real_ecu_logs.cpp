// SPDX-License-Identifier: GPL-3.0-or-later
// Engine-computer logs written by real diagnostic software (see SOURCES.md of the
// shared data folder); skipped where the folder is absent.
#include "core/line_reader.h"
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "core/text.h"
#include "methods/methods.h"
#include "methods/run.h"
#include "methods/sync.h"
#include "support/recording_ui.h"
#include "support/sync_pairs.h"
#include "support/temp_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

namespace fuelkart {
namespace {

using test::TestSession;

// Runs log detection, the engine-computer methods and record loading over logs from the shared
// data folder, skipping a test whose file is absent. The table-driven test checks what detection
// puts into a session, then starts a run in a second session that must end in an error. The last
// test goes the other way: it loads one engine log, builds a matching gas log from its speeds and
// expects the run to recover the rate and offset used to build it.
std::string ecu_data(const char* name) {
    return std::string(FUELKART_SHARED_DATA) + "/ecu/" + name;
}

struct RealLog {
    const char* file;
    std::int32_t rpm_col; // -1: not an engine-computer log for the detection
    std::size_t ltft_items, stft_items;
    const char* ltft_shown;
    const char* stft_shown;
    std::int32_t header_line; // of a detected log
    std::uint32_t records;    // what the two-controller reader loads of a detected log
    const char* refusal;      // of the detection, for a log it does not take
    const char* trim_refusal; // the line after method 4's «no header» line
    const char* gas_refusal;  // the line after the «no header» line of methods 0 to 3
};
// A failing case names its log, not the bytes of the parameter.
void PrintTo(const RealLog& r, std::ostream* os) {
    *os << r.file;
}

class RealEcuLog : public ::testing::TestWithParam<RealLog> {};

// The line after the first that starts with `line`, or "".
std::string line_after(const std::vector<std::string>& log, const std::string& line) {
    const auto at = std::find(log.begin(), log.end(), line);
    return at != log.end() && at + 1 != log.end() ? *(at + 1) : std::string();
}

TEST_P(RealEcuLog, WhatEachReaderMakesOfIt) {
    const RealLog& r = GetParam();
    const std::string path = ecu_data(r.file);
    if (!std::filesystem::exists(path)) {
        GTEST_SKIP() << "no " << path;
    }
    TestSession t;
    set_startup_defaults(t.s);
    t.s.log_lines.clear();
    log_detect_refusal(t.s, detect_log_file(t.s, path), path);
    EXPECT_FALSE(t.s.detected.gas_detected());
    EXPECT_EQ(t.s.detected.ecu_rpm_col, r.rpm_col);
    EXPECT_EQ(t.s.controls.ltft_list.items.size(), r.ltft_items);
    EXPECT_EQ(t.s.controls.stft_list.items.size(), r.stft_items);
    EXPECT_EQ(t.s.controls.ltft_list.shown(), r.ltft_shown);
    EXPECT_EQ(t.s.controls.stft_list.shown(), r.stft_shown);
    if (t.s.detected.ecu_detected()) {
        EXPECT_EQ(t.s.detected.ecu_header_line, r.header_line);
        load_ecu_log(t.s);
        EXPECT_FALSE(t.s.run_failed) << t.s.log_lines.back();
        EXPECT_EQ(t.s.ecu.ecu_count, r.records);
    } else {
        ASSERT_EQ(t.s.log_lines.size(), 2u);
        EXPECT_NE(t.s.log_lines[0].find(r.refusal), std::string::npos) << t.s.log_lines[0];
    }

    // None of them has an injection pulse-width column: method 4 finds no header, and
    // says what the file lacks or what it is.
    TestSession m;
    set_startup_defaults(m.s);
    apply_injection_preset(m.s);
    m.s.controls.method_choice = static_cast<int>(CalcMethod::ecu_trim);
    m.s.controls.files_list = {path};
    run_calculation(m.s);
    const std::string trim_refusal =
        line_after(m.s.log_lines, "Подходящих данных не найдено в файле " + path);
    EXPECT_NE(trim_refusal.find(r.trim_refusal), std::string::npos) << trim_refusal;
    EXPECT_EQ(m.s.log_lines.back(), "Ошибка: Недостаточно данных!");

    TestSession g;
    set_startup_defaults(g.s);
    apply_injection_preset(g.s);
    g.s.controls.files_list = {path};
    run_calculation(g.s);
    const std::string gas_refusal = line_after(g.s.log_lines, "Не найдено данных в файле " + path);
    EXPECT_NE(gas_refusal.find(r.gas_refusal), std::string::npos) << gas_refusal;
}

constexpr const char* no_injection_time =
    "нет столбца времени впрыска: метод 4 его требует; для этого журнала подходит метод 5 "
    "вместе с журналом газового контроллера.";
constexpr const char* ecu_log = "Это журнал контроллера двигателя: его читает метод 5";
constexpr const char* trim_expected = "Ожидалась строка заголовка со столбцами оборотов двигателя";
constexpr const char* gas_expected =
    "Ожидалась строка заголовка со столбцами GIRI, BENZ, GAS и MAP";
constexpr const char* rpm_without_trim =
    "есть столбец оборотов двигателя, но нет столбца коррекции топлива банка 1";

const RealLog real_logs[] = {
    {"torque_tracklog.csv", 69, 3, 10, "Fuel Trim Bank 1 Long Term(%)",
     "Fuel Trim Bank 1 Short Term(%)", 0, 399, "", no_injection_time, ecu_log},
    {"torque_tracklog_bom.txt", 15, 1, 4, "Отключено", "Fuel trim bank 1 sensor 1(%)", 0, 2832, "",
     no_injection_time, ecu_log},
    {"carobd_drive1.csv", 1, 2, 1, "LONG_TERM_FUEL_TRIM_BANK_1 ()",
     "SHORT_TERM_FUEL_TRIM_BANK_1 ()", 0, 2709, "", no_injection_time, ecu_log},
    {"carobd_idle1.csv", 1, 2, 1, "LONG_TERM_FUEL_TRIM_BANK_1 ()", "SHORT_TERM_FUEL_TRIM_BANK_1 ()",
     0, 1213, "", no_injection_time, ecu_log},
    // The long format, by the names of its quantities, in Russian.
    {"carscanner_ru_long.csv", 1, 1, 1, "Отключено", "Кратковременная коррекция - Блок 1", 0, 360,
     "", no_injection_time, ecu_log},
    {"romraider.csv", -1, 1, 0, "Отключено", "", 0, 0, rpm_without_trim, trim_expected,
     "(разделитель «;»)"},
    {"haltech_nsp.csv", -1, 1, 0, "Отключено", "", 0, 0, "ожидался журнал газового контроллера",
     trim_expected, gas_expected},
    // Read as UTF-16: its engine speed is found, but it has no fuel trim of bank 1.
    {"bluedriver_utf16.csv", -1, 1, 0, "Отключено", "", 0, 0, rpm_without_trim, trim_expected,
     gas_expected},
    {"speeduino_binary.mlg", -1, 1, 0, "Отключено", "", 0, 0, "это не текстовый журнал",
     "Это не текстовый журнал.", "Это не текстовый журнал."},
    {"vcds_latin1.csv", -1, 1, 0, "Отключено", "", 0, 0, rpm_without_trim, trim_expected,
     gas_expected},
};
INSTANTIATE_TEST_SUITE_P(SharedData, RealEcuLog, ::testing::ValuesIn(real_logs),
                         [](const auto& tc) {
                             // The test framework accepts only letters, digits and underscores in
                             // these names, so "romraider.csv" becomes "romraider_csv". A file
                             // name with a hyphen or a space would need replacing here too.
                             std::string n = tc.param.file;
                             std::replace(n.begin(), n.end(), '.', '_');
                             return n;
                         });

// Method 5 on a real engine-computer log and a gas-controller log resampled from its
// speed trace at a known rate and offset.
TEST(RealEcuLog, TwoControllerRunFindsTheResampling) {
    const std::string path = ecu_data("carobd_drive1.csv");
    if (!std::filesystem::exists(path)) {
        GTEST_SKIP() << "no " << path;
    }
    TestSession t;
    set_startup_defaults(t.s);
    apply_injection_preset(t.s);
    detect_log_file(t.s, path);
    t.s.controls.method_choice = static_cast<int>(CalcMethod::two_controllers);
    load_ecu_log(t.s);
    ASSERT_FALSE(t.s.run_failed);
    ASSERT_EQ(t.s.ecu.ecu_count, 2709u);
    std::vector<double> rpm(t.s.ecu.rpm.begin(), t.s.ecu.rpm.begin() + 2709);

    TestSession gas;
    const float k0 = to_f32(5500.0 / 2709);
    const float k = sync_candidate_k(k0, 2);
    test::resample_gas_from_ecu(gas.s, rpm, k, -23, 5500);
    const test::TempDir dir;
    detect_log_file(t.s, dir.write("gas.txt", test::gas_log_text(gas.s)));
    run_calculation(t.s);
    const auto& log = t.s.log_lines;
    EXPECT_NE(std::find(log.begin(), log.end(), "Загрузка: " + path + " (6 7 1)..."), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Записей контроллера двигателя: 2709"), log.end());
    EXPECT_EQ(t.s.controls.sync_k_text, t.s.fixed(k, 2));
    EXPECT_EQ(t.s.controls.sync_b_text, "-23");
    EXPECT_FALSE(t.s.run_failed) << log.back();
}

} // namespace
} // namespace fuelkart
