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

std::string ecu_data(const char* name) {
    return std::string(FUELKART_SHARED_DATA) + "/ecu/" + name;
}

struct RealLog {
    const char* file;
    std::int32_t rpm_col; // -1: not an engine-computer log for the detection
    std::size_t ltft_items, stft_items;
    const char* ltft_shown;
    const char* stft_shown;
};
// A failing case names its log, not the bytes of the parameter.
void PrintTo(const RealLog& r, std::ostream* os) {
    *os << r.file;
}

class RealEcuLog : public ::testing::TestWithParam<RealLog> {};

TEST_P(RealEcuLog, DetectionAndTrimReader) {
    const RealLog& r = GetParam();
    const std::string path = ecu_data(r.file);
    if (!std::filesystem::exists(path)) {
        GTEST_SKIP() << "no " << path;
    }
    TestSession t;
    set_startup_defaults(t.s);
    detect_log_file(t.s, path);
    EXPECT_FALSE(t.s.detected.gas_detected());
    EXPECT_EQ(t.s.detected.ecu_rpm_col, r.rpm_col);
    EXPECT_EQ(t.s.detected.ecu_header_line, 0);
    EXPECT_EQ(t.s.controls.ltft_list.items.size(), r.ltft_items);
    EXPECT_EQ(t.s.controls.stft_list.items.size(), r.stft_items);
    EXPECT_EQ(t.s.controls.ltft_list.shown(), r.ltft_shown);
    EXPECT_EQ(t.s.controls.stft_list.shown(), r.stft_shown);

    // None of them has an injection pulse-width column: method 4 finds no header.
    TestSession m;
    set_startup_defaults(m.s);
    apply_injection_preset(m.s);
    m.s.controls.method_choice = static_cast<int>(CalcMethod::ecu_trim);
    m.s.controls.files_list = {path};
    run_calculation(m.s);
    EXPECT_NE(std::find(m.s.log_lines.begin(), m.s.log_lines.end(),
                        "Подходящих данных не найдено в файле " + path),
              m.s.log_lines.end());
    EXPECT_EQ(m.s.log_lines.back(), "Ошибка: Недостаточно данных!");
}

const RealLog real_logs[] = {
    {"torque_tracklog.csv", 69, 3, 10, "Fuel Trim Bank 1 Long Term(%)",
     "Fuel Trim Bank 1 Short Term(%)"},
    {"torque_tracklog_bom.txt", 15, 1, 4, "Отключено", "Fuel trim bank 1 sensor 1(%)"},
    {"carobd_drive1.csv", 1, 2, 1, "LONG_TERM_FUEL_TRIM_BANK_1 ()",
     "SHORT_TERM_FUEL_TRIM_BANK_1 ()"},
    {"carobd_idle1.csv", 1, 2, 1, "LONG_TERM_FUEL_TRIM_BANK_1 ()",
     "SHORT_TERM_FUEL_TRIM_BANK_1 ()"},
    {"romraider.csv", -1, 1, 0, "Отключено", ""},
    {"haltech_nsp.csv", -1, 1, 0, "Отключено", ""},
    {"bluedriver_utf16.csv", -1, 1, 0, "Отключено", ""},
    {"speeduino_binary.mlg", -1, 1, 0, "Отключено", ""},
    {"carscanner_ru_long.csv", -1, 1, 0, "Отключено", ""},
    {"vcds_latin1.csv", -1, 1, 0, "Отключено", ""},
};
INSTANTIATE_TEST_SUITE_P(SharedData, RealEcuLog, ::testing::ValuesIn(real_logs),
                         [](const auto& tc) {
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
