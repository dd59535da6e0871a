// SPDX-License-Identifier: GPL-3.0-or-later
// Logs under names in Cyrillic letters, written and read through the program's own file
// functions. Paths travel as UTF-8; on Windows they must reach the wide-character calls
// intact, or the file is created under a garbled name and never found again.
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "core/safe_write.h"
#include "support/random_records.h"
#include "support/recording_ui.h"
#include "support/temp_files.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fuelkart {
namespace {

namespace fs = std::filesystem;

std::string utf8(const fs::path& p) {
    const std::u8string s = p.u8string();
    return {s.begin(), s.end()};
}

const char* const gas_log = "TIME\tGIRI\tGAS\tBENZ\tMAP\r\n"
                            "1\t800\t0\t2,5\t0,30\r\n"
                            "2\t900\t0\t3,0\t0,35\r\n"
                            "3\t1000\t3,1\t2,6\t0,31\r\n"
                            "4\t1100\t3,4\t2,9\t0,36\r\n";
const char* const ecu_log = "Time;Engine RPM;Short term fuel trim;Fuel PW\n0;900;2,5;3,5\n";

struct NameCase {
    const char* folder; // UTF-8, made inside a scratch folder
    const char* gas;
    const char* ecu;
};

const NameCase name_cases[] = {
    {"Логи ГБО", "поездка 1.txt", "ЭБУ ёлка.csv"},
    {"ascii", "Пробег_май.log", "д.csv"},
    {"Ёжик/вложенная папка", "trip.txt", "ecu.csv"},
};

TEST(CyrillicFileNames, WrittenAndReadUnderTheSameName) {
    for (const NameCase& c : name_cases) {
        SCOPED_TRACE(c.gas);
        const test::TempDir dir;
        const fs::path folder =
            dir.path() / fs::path(std::u8string_view(reinterpret_cast<const char8_t*>(c.folder)));
        fs::create_directories(folder);
        const auto name = [&](const char* n) {
            return utf8(folder / fs::path(std::u8string_view(reinterpret_cast<const char8_t*>(n))));
        };
        const std::string gas = name(c.gas);
        const std::string ecu = name(c.ecu);

        // Written twice: the second write replaces the first through the temporary file.
        ASSERT_TRUE(write_file_replacing(gas, "old").ok());
        ASSERT_TRUE(write_file_replacing(gas, gas_log).ok());
        ASSERT_TRUE(write_file_replacing(ecu, ecu_log).ok());
        std::string bytes;
        ASSERT_EQ(read_whole_file(gas, bytes, 1 << 20), ReadResult::ok);
        EXPECT_EQ(bytes, gas_log);

        // The system sees exactly the two names, nothing garbled and no temporary left.
        std::vector<std::string> listed;
        for (const auto& e : fs::directory_iterator(folder)) {
            listed.push_back(utf8(e.path().filename()));
        }
        std::sort(listed.begin(), listed.end());
        std::vector<std::string> expected{c.gas, c.ecu};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(listed, expected);

        test::TestSession t;
        t.s.controls.files_list = {gas};
        load_gas_logs(t.s);
        ASSERT_FALSE(t.s.run_failed);
        EXPECT_EQ(t.s.store.petrol_records.petrol_count, 2u);
        EXPECT_EQ(t.s.store.gas_records.gas_count, 2u);

        test::TestSession d;
        set_startup_defaults(d.s);
        detect_log_file(d.s, gas);
        detect_log_file(d.s, ecu);
        EXPECT_EQ(d.s.controls.gas_file, gas);
        EXPECT_EQ(d.s.controls.ecu_file, ecu);

        test::TestSession e;
        test::set_grid(e.s, 17, 0.5, 9, 500);
        e.s.controls.files_list = {ecu};
        load_ecu_trim_logs(e.s);
        EXPECT_EQ(e.s.store.gas_records.gas_count, 1u);
    }
}

} // namespace
} // namespace fuelkart
