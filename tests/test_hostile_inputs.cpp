// SPDX-License-Identifier: GPL-3.0-or-later
// Files people really meet, given to the engine-computer readers, the detection and
// the settings reader: each ends with the reader's own words or a sound result, and
// nothing already loaded is lost.
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "core/settings_file.h"
#include "support/random_records.h"
#include "support/recording_ui.h"
#include "support/temp_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace fuelkart {
namespace {

using test::TempDir;
using test::TestSession;
using namespace std::string_literals;

// The same text as a Windows "Unicode" export: UTF-16LE with its byte order mark.
std::string utf16le(std::string_view text) {
    // Works byte by byte, so the result is true UTF-16 only for ASCII text. Other bytes are simply
    // spread out with zeros between them.
    std::string out = "\xFF\xFE";
    for (const char c : text) {
        out += c;
        out += '\0';
    }
    return out;
}

// Repeatable bytes: the same seed gives the same text. The 32-bit arithmetic wraps, and the top
// byte is taken because the low bits of such a generator vary least.
std::string noise(std::size_t n, std::uint32_t seed) {
    std::string out(n, '\0');
    for (char& c : out) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return out;
}

// The separator also follows the last copy, so text appended to the result starts field `n`: after
// 300 copies the real header begins at field 300. When a line end follows instead, the line closes
// with an empty field.
std::string columns(int n, std::string_view filler, char sep) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += filler;
        out += sep;
    }
    return out;
}

const std::string long_line(20'000'000, 'x'); // tens of MB, no line end

// --- the ECU trim reader, the hostile file listed between two good ones ---

constexpr const char* trim_header = "Time;Engine RPM;Short term fuel trim;Fuel PW";
const std::string trim_good = std::string(trim_header) + "\r\n0;900;2,5;3,5\r\n1;1500;-1,5;4,0\r\n";

TEST(HostileFiles, EcuTrimReaderKeepsTheGoodFiles) {
    // `samples` is what the bad file alone adds. The line cut at "4," still counts because all
    // four of its fields have begun. The nul case needs the s suffix to keep the text after the
    // zero byte, and its literal is split so that the next digits stay out of the escape.
    const struct {
        const char* name;
        std::string bytes;
        bool header_found;
        std::uint32_t samples;
    } cases[] = {
        {"empty", "", false, 0},
        {"one very long line", long_line, false, 0},
        {"very long data line", std::string(trim_header) + "\n0;900;2,5;3,5;" + long_line, true, 1},
        {"nul bytes",
         trim_header + "\n0;9\0"
                       "00;2,5;3,5\n"s,
         true, 1},
        {"all nul bytes", std::string(4096, '\0'), false, 0},
        {"utf-16 with bom, read as its text", utf16le(trim_good), true, 2},
        {"cut in a line", trim_good + "2;2500;1,5;4,", true, 3},
        {"cr-only line ends", std::string(trim_header) + "\r0;900;2,5;3,5\r1;1500;-1,5;4,0\r", true,
         2},
        {"columns beyond field 256", columns(300, "T", ';') + trim_header + "\n0;900;2,5;3,5\n",
         false, 0},
        {"300 columns of data",
         std::string(trim_header) + ";" + columns(296, "X", ';') + "\n0;900;2,5;3,5;" +
             columns(296, "1", ';') + "\n",
         true, 1},
        {"70 digits",
         std::string(trim_header) + "\n0;" + std::string(70, '9') + ";2," + std::string(70, '5') +
             ";3," + std::string(70, '5') + "\n",
         true, 1},
        {"random bytes", noise(70'000, 7), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        TestSession t;
        test::set_grid(t.s, 17, 0.5, 9, 500);
        const std::string good = dir.write("good.csv", trim_good);
        const std::string bad = dir.write("bad.csv", c.bytes);
        // The good file before the bad one shows that loaded samples survive, and the one after it
        // that reading goes on.
        t.s.controls.files_list = {good, bad, good};
        // The checks below use positions in the log, so it has to start empty.
        t.s.log_lines.clear();
        load_ecu_trim_logs(t.s);
        // A refused file's line is followed by the line that says why.
        ASSERT_EQ(t.s.log_lines.size(), c.header_found ? 3u : 4u);
        // Index 0 belongs to the first good file, which puts the bad file's line at 1. The
        // comparison works both ways: the refusal must be there for a bad header and absent for a
        // good one.
        EXPECT_EQ(t.s.log_lines[1] == "Подходящих данных не найдено в файле " + bad,
                  !c.header_found);
        const GasRecords& g = t.s.store.gas_records;
        // Two good files with two samples each make the 4.
        ASSERT_EQ(g.gas_count, 4 + c.samples);
        // The second good file's samples come last, whole, after whatever the bad one gave.
        EXPECT_EQ(g.rpm[g.gas_count - 2], 900);
        // This reader keeps the fuel trim in `gas_inj` and Fuel PW in `map`, so the last record
        // holds -1,5 and 4,0 from the good file's second line.
        EXPECT_FLOAT_EQ(g.gas_inj[g.gas_count - 1], -1.5f);
        EXPECT_FLOAT_EQ(g.map[g.gas_count - 1], 4.0f);
        // Numbers of 70 digits must not turn into infinity or NaN, and the good files' values are
        // checked along with them.
        for (std::uint32_t i = 0; i < g.gas_count; ++i) {
            EXPECT_TRUE(std::isfinite(g.map[i]) && std::isfinite(g.gas_inj[i]));
        }
    }
}

// --- the detection, then the reader of the two-controller method ---

constexpr const char* ecu_header = "Time,RPM,STFT,LTFT";
// Here the comma separates fields and the point marks decimals, the reverse of the trim log's
// commas within numbers.
const std::string ecu_good = std::string(ecu_header) + "\r\n0,850,2.5,-1\r\n1,900,-3,0.5\r\n";

TEST(HostileFiles, DetectionAndEcuLogReader) {
    // The line cut at "2,9" has no trim fields and adds no record, so the count stays at the two
    // good lines.
    const struct {
        const char* name;
        std::string bytes;
        bool detected;
        std::uint32_t records; // when detected
    } cases[] = {
        {"empty", "", false, 0},
        {"one very long line", long_line, false, 0},
        {"very long data line", std::string(ecu_header) + "\n0,850,2.5,-1," + long_line, true, 1},
        {"nul bytes",
         ecu_header + "\n0,8\0"
                      "50,2.5,-1\n"s,
         true, 1},
        {"all nul bytes", std::string(4096, '\0'), false, 0},
        {"utf-16 with bom, read as its text", utf16le(ecu_good), true, 2},
        {"cut in a line", ecu_good + "2,9", true, 2},
        {"cr-only line ends", std::string(ecu_header) + "\r0,850,2.5,-1\r1,900,-3,0.5\r", true, 2},
        {"columns beyond field 256", columns(300, "Time", ',') + ecu_header + "\n0,850,2.5,-1\n",
         false, 0},
        {"300 columns of data",
         std::string(ecu_header) + "," + columns(296, "X", ',') + "\n0,850,2.5,-1," +
             columns(296, "1", ',') + "\n",
         true, 1},
        {"70 digits",
         std::string(ecu_header) + "\n0," + std::string(70, '9') + ",2." + std::string(70, '5') +
             "," + std::string(70, '7') + "\n",
         true, 1},
        {"random bytes", noise(70'000, 11), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        TestSession t;
        const std::string path = dir.write("ecu.csv", c.bytes);
        // The detection has to run first: it fills in the file name and the trim columns that
        // `load_ecu_log` then works from.
        detect_log_file(t.s, path);
        EXPECT_EQ(t.s.detected.ecu_detected(), c.detected);
        EXPECT_FALSE(t.s.detected.gas_detected());
        // A file that is not recognised leaves no trace: nothing is logged and the file field
        // keeps its placeholder text.
        if (!c.detected) {
            EXPECT_TRUE(t.s.log_lines.empty());
            EXPECT_EQ(t.s.controls.ecu_file, no_ecu_file_text);
            // Without a detected file there is nothing for the reader to load, so the rest of the
            // checks do not apply.
            continue;
        }
        EXPECT_EQ(t.s.controls.stft_list.shown(), "STFT");
        EXPECT_EQ(t.s.controls.ltft_list.shown(), "LTFT");
        t.s.log_lines.clear();
        load_ecu_log(t.s);
        EXPECT_FALSE(t.s.run_failed);
        // The positions are listed as LTFT, STFT, RPM, which is 3 2 1 for the header
        // Time,RPM,STFT,LTFT.
        EXPECT_EQ(t.s.log_lines.at(0), "Загрузка: " + path + " (3 2 1)...");
        ASSERT_EQ(t.s.ecu.ecu_count, c.records);
        for (std::uint32_t i = 0; i < c.records; ++i) {
            EXPECT_TRUE(std::isfinite(t.s.ecu.stft[i]) && std::isfinite(t.s.ecu.ltft[i]));
        }
    }
}

// A file that the detection accepted and that then got damaged is refused with the
// reader's words, and the records of an earlier load are not read as if they were new.
TEST(HostileFiles, EcuLogDamagedAfterDetection) {
    // An empty file or a bare header gives the reading error, while unknown or moved columns give
    // the header error. In the last case the column names are all still there, but RPM and STFT
    // have changed places since the detection, and that is enough to refuse the file.
    const struct {
        const char* name;
        std::string bytes;
        const char* words;
    } cases[] = {
        {"emptied", "", "Ошибка чтения файла данных контроллера двигателя."},
        {"cut after the header", ecu_header, "Ошибка чтения файла данных контроллера двигателя."},
        {"overwritten with random bytes", noise(5000, 3),
         "Ошибка чтения заголовка файла данных контроллера двигателя."},
        {"saved again as utf-16 with the columns moved",
         utf16le("Time,STFT,RPM,LTFT\r\n0,2.5,850,-1\r\n"),
         "Ошибка чтения заголовка файла данных контроллера двигателя."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        TestSession t;
        const std::string path = dir.write("ecu.csv", ecu_good);
        detect_log_file(t.s, path);
        load_ecu_log(t.s);
        // Two records must be in place first, otherwise the zero at the end would prove nothing.
        ASSERT_EQ(t.s.ecu.ecu_count, 2u);
        // Same name, new content, and no second detection: the session still holds the columns
        // found in the good file.
        dir.write("ecu.csv", c.bytes);
        t.s.log_lines.clear();
        load_ecu_log(t.s);
        EXPECT_TRUE(t.s.run_failed);
        EXPECT_EQ(t.s.log_lines.back(), std::string("Ошибка: ") + c.words);
        // The old records are gone by count, so later steps cannot take them for the damaged
        // file's data.
        EXPECT_EQ(t.s.ecu.ecu_count, 0u);
    }
    // Saved again as UTF-16 and nothing else changed, it is the same log.
    TempDir dir;
    TestSession t;
    const std::string path = dir.write("ecu.csv", ecu_good);
    detect_log_file(t.s, path);
    // The detection saw the single-byte text and the load meets UTF-16. The columns still match,
    // so the load goes through.
    dir.write("ecu.csv", utf16le(ecu_good));
    load_ecu_log(t.s);
    EXPECT_FALSE(t.s.run_failed);
    ASSERT_EQ(t.s.ecu.ecu_count, 2u);
    EXPECT_EQ(t.s.ecu.rpm[1], 900);
}

// --- the settings reader ---

constexpr std::int32_t screen_w = 1920, screen_h = 1080;
// The window before the load. A damaged file must leave its width of 1000 and its normal, not
// maximised, state as they are.
constexpr WindowGeometry start_window{10, 20, 1000, 700, false};

std::string golden_manual7() {
    return test::read_file_bytes(std::string(FUELKART_TEST_DATA) + "/settings_manual7.bcfg");
}

TEST(HostileFiles, SettingsFileKeepsWhatWasRead) {
    const std::string golden = golden_manual7();
    // Stops here if the golden file is absent or too short, because the cuts below use positions
    // found in it and its size minus 40.
    ASSERT_GT(golden.size(), 100u);
    // Up to and with the file list of the golden file: the RPM numbers 500 / 4500 / 500
    // and the two trip files.
    const std::size_t files_end = golden.find("b.txt") + 5;
    // The first name runs from "C:" to the end of "1.txt". `substr` takes a length, so the start
    // is subtracted from the end position, and 5 is the length of "1.txt".
    const std::vector<std::string> golden_files = {
        golden.substr(golden.find("C:"), golden.find("1.txt") + 5 - golden.find("C:")), "b.txt"};
    // `files` tells how far the reading got: keep.txt if it stopped before the file list, the
    // golden names if it stopped after it.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> files; // the list after the load
    } cases[] = {
        {"empty", "", {"keep.txt"}},
        {"random bytes", noise(4096, 5), {"keep.txt"}},
        {"all nul bytes", std::string(4096, '\0'), {"keep.txt"}},
        {"utf-16 with bom", utf16le(golden.substr(0, 64)), {"keep.txt"}},
        // Every count reads as -1: no files, and the column count ends the reading.
        {"one very long line", std::string(settings_magic) + std::string(30'000'000, '\xFF'), {}},
        {"good fields, then random bytes",
         golden.substr(0, files_end) + "\xFF\xFF\xFF\x7F" + noise(4096, 9), golden_files},
        {"good fields, then nul bytes", golden.substr(0, files_end) + std::string(4096, '\0'),
         golden_files},
        {"cut in the cells", golden.substr(0, golden.size() - 40), golden_files},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        TestSession t;
        set_startup_defaults(t.s);
        // A marker that shows whether the load replaced the list. It is set after the startup
        // defaults so that they cannot overwrite it.
        t.s.controls.files_list = {"keep.txt"};
        t.s.log_lines.clear();
        const std::string path = dir.write("fuelkart.bcfg", c.bytes);
        SessionSettingsApplier apply(t.s, start_window, screen_w, screen_h);
        // All these files are reported as damaged, even those whose first fields were read and
        // kept.
        EXPECT_EQ(load_settings(t.s, apply, path), SettingsLoad::damaged);
        ASSERT_EQ(t.s.log_lines.size(), 1u);
        EXPECT_EQ(t.s.log_lines[0], settings_error_line);
        EXPECT_EQ(apply.window.width, start_window.width);
        EXPECT_FALSE(apply.window.maximized);
        // Holds for wild counts too: whatever the bytes claim, the table stays within 257 by 257.
        EXPECT_LE(t.s.correction.col_count(), 257);
        EXPECT_LE(t.s.correction.row_count(), 257);
        EXPECT_EQ(t.s.controls.files_list, c.files);
        // The RPM limits stand before the file list in the settings, so wherever the list was
        // restored they must have been as well.
        if (c.files == golden_files) {
            EXPECT_EQ(t.s.controls.rpm_to, "4500");
        }
        // Whatever was restored still builds axes or says why not.
        t.s.log_lines.clear();
        build_axes(t.s, true);
        if (!t.s.run_failed) {
            // The table has one column and one row more than the axes have points. This must hold
            // after a partial load, when the table and the axis settings may come from different
            // sources.
            EXPECT_EQ(t.s.correction.col_count(), t.s.axes.rpm_count + 1);
            EXPECT_EQ(t.s.correction.row_count(), t.s.axes.injection_count + 1);
        } else {
            EXPECT_TRUE(t.s.log_lines.back().starts_with("Ошибка: "));
        }
    }
}

} // namespace
} // namespace fuelkart
