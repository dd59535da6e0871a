// SPDX-License-Identifier: GPL-3.0-or-later
// One drive written the ways diagnostic software and spreadsheets write engine-computer
// logs gives the same maps, byte for byte, as the log as it stands.
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "core/text.h"
#include "methods/run.h"
#include "support/random_records.h"
#include "support/recording_ui.h"
#include "support/table_compare.h"
#include "support/temp_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

namespace fuelkart {
namespace {

using test::TestSession;

// Rewrites one example drive in many encodings and layouts, runs each copy through the calculation
// and requires its tables to equal those of a baseline run. Forms holds the engine-computer log as
// separate fields, so that separators, decimal marks and column names can be varied without
// parsing it again; utf16 and windows1251 then turn finished UTF-8 text into bytes. The copies go
// to a temporary directory, and each run has a TestSession of its own, so nothing carries over
// from one form to the next. Baselines are checked for failure before the comparisons, because two
// failed runs could also agree.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Drops one carriage return, so "a\r\n" and "a\n" both give "a" and the writers below can
        // add whichever line end a form needs.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        out.push_back(line);
    }
    return out;
}

// Starts with one empty field, so an empty line gives one field, "a,,b" gives three and "a," ends
// with an empty one. Empty readings thus keep their column positions. Quotes have no special
// meaning here.
std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> out(1);
    for (const char c : line) {
        if (c == sep) {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

// Undoes split when given the same separator. Fields are not quoted, so none of them may contain
// the separator.
std::string joined(const std::vector<std::string>& fields, char sep) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        out += (i > 0 ? std::string(1, sep) : std::string()) + fields[i];
    }
    return out;
}

// Decodes well-formed UTF-8 only: the length of a sequence is taken from its lead byte, and the
// bytes after it are read without checking that they exist or are continuation bytes.
std::vector<std::uint32_t> code_points(std::string_view utf8) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For D0 9E, 0xD0 & 0x1F is 0x10; the loop shifts that to 0x400 and adds
        // 0x1E, giving U+041E.
        std::uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        out.push_back(cp);
        i += n;
    }
    return out;
}

// The byte order mark comes first and is written directly as bytes; the text after it goes through
// unit, which puts the two bytes of a code unit in the chosen order. U+041E becomes 1E 04 in
// little-endian and 04 1E in big-endian.
std::string utf16(std::string_view utf8, bool little_endian) {
    std::string out = little_endian ? "\xFF\xFE" : "\xFE\xFF";
    const auto unit = [&out, little_endian](std::uint32_t u) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += little_endian ? lo : hi;
        out += little_endian ? hi : lo;
    };
    for (const std::uint32_t cp : code_points(utf8)) {
        // Code points above U+FFFF do not fit one unit and need a surrogate pair. For U+1F600 the
        // remainder is 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten, 0x200, give
        // DE00.
        if (cp >= 0x10000) {
            unit(0xD800 + ((cp - 0x10000) >> 10));
            unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return out;
}

// Cyrillic А to я and ASCII only, as the Russian names below need.
std::string windows1251(std::string_view utf8) {
    std::string out;
    for (const std::uint32_t cp : code_points(utf8)) {
        // The 64 letters from U+0410 to U+044F lie in the same order at 0xC0 to 0xFF, so one
        // offset serves them all. Anything else is cut to its low byte, which is right for ASCII
        // but not for ё (U+0451), for example.
        out += static_cast<char>(cp >= 0x410 && cp <= 0x44F ? cp - 0x410 + 0xC0 : cp);
    }
    return out;
}

// The order must be that of the example's columns, since written swaps the whole header for this
// list and long_format picks a name by field index. A data row may therefore have no more fields
// than there are names. The names contain neither ',' nor ';', so they can be joined unquoted with
// either.
const char* const russian_names[] = {"Время (с)", "Обороты двигателя",
                                     "Долговременная коррекция (топлива) - Блок 1 (%)",
                                     "Кратковременная коррекция - Блок 1", "Время впрыска (мс)"};

// The example log (a preamble line, the header, data with decimal points and ',').
struct Forms {
    std::string preamble;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;

    // A decimal comma must not be combined with ',' as the separator: "12.5" would become "12,5"
    // and read as two fields. The same line end follows the preamble, the header and each row.
    std::string written(char sep, bool decimal_comma, bool russian, const char* end) const {
        std::vector<std::string> names = header;
        if (russian) {
            names.assign(std::begin(russian_names), std::end(russian_names));
        }
        std::string out = preamble + end + joined(names, sep) + end;
        // Each row is copied because the replacement below edits it in place, while the stored
        // rows must stay unchanged for the next form.
        for (std::vector<std::string> r : rows) {
            for (std::string& v : r) {
                std::replace(v.begin(), v.end(), '.', decimal_comma ? ',' : '.');
            }
            out += joined(r, sep) + end;
        }
        return out;
    }
    // One reading per row, every reading of a record at its time, as a Russian OBD app
    // writes them.
    std::string long_format() const {
        std::string out = "\"SECONDS\";\"PID\";\"VALUE\";\"UNITS\"\n";
        for (const std::vector<std::string>& r : rows) {
            // Field 0 is the time and is repeated on every line, so a row of five fields becomes
            // four lines with the same time. An empty field still gets its line, with an empty
            // value.
            for (std::size_t k = 1; k < r.size(); ++k) {
                out += '"' + r[0] + "\";\"" + russian_names[k] + "\";\"" + r[k] + "\";\"\"\n";
            }
        }
        return out;
    }
};

Forms example_forms() {
    const std::vector<std::string> lines =
        lines_of(test::read_file_bytes(std::string(FUELKART_EXAMPLES) + "/drive3_ecu.csv"));
    Forms f;
    // Access through at() throws if the example has fewer than two lines, instead of building
    // forms from nothing.
    f.preamble = lines.at(0);
    f.header = split(lines.at(1), ',');
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (!lines[i].empty()) {
            f.rows.push_back(split(lines[i], ','));
        }
    }
    return f;
}

struct Maps {
    ResultTable correction, petrol, gas;
    std::string failure; // the last log line of a failed run
};

// Gathers the results by value, as the session ends with the calling function. An empty failure
// stands for a run that did not fail; a failed run must have logged at least one line, since
// back() reads the last one.
Maps maps_of(TestSession& t) {
    return {t.s.correction, t.s.petrol, t.s.gas, t.s.run_failed ? t.s.log_lines.back() : ""};
}

Maps ecu_trim_maps(const std::string& path) {
    TestSession t;
    // Defaults and preset come before the test's own settings, so that they cannot overwrite the
    // method and the file chosen below.
    set_startup_defaults(t.s);
    apply_injection_preset(t.s);
    t.s.controls.method_choice = static_cast<int>(CalcMethod::ecu_trim);
    t.s.controls.files_list = {path};
    run_calculation(t.s);
    return maps_of(t);
}

Maps two_controller_maps(const std::string& path,
                         const std::string& gas = std::string(FUELKART_EXAMPLES) +
                                                  "/drive3_gas.txt") {
    TestSession t;
    set_startup_defaults(t.s);
    apply_injection_preset(t.s);
    t.s.controls.method_choice = static_cast<int>(CalcMethod::two_controllers);
    // The coefficients the search finds for this drive: typed, the run skips the search.
    t.s.controls.sync_k_text = "2,2";
    t.s.controls.sync_b_text = "12";
    // Both logs are handed over through detect_log_file instead of files_list, so these runs also
    // need each form to be recognised for what it is.
    detect_log_file(t.s, gas);
    detect_log_file(t.s, path);
    run_calculation(t.s);
    return maps_of(t);
}

TEST(LogForms, EveryFormOfADriveGivesTheSameMaps) {
    const Forms f = example_forms();
    // Makes sure the example was really split into rows; otherwise the forms would agree merely
    // because they hold almost no data.
    ASSERT_GT(f.rows.size(), 1000u);
    const std::string plain = f.written(',', false, false, "\n");
    const struct {
        const char* name;
        std::string bytes;
    } forms[] = {
        {"utf8_bom.csv", "\xEF\xBB\xBF" + plain},
        {"utf16le.csv", utf16(f.written(',', false, false, "\r\n"), true)},
        {"utf16be.csv", utf16(plain, false)},
        {"semicolon_decimal_comma.csv", f.written(';', true, false, "\r\n")},
        {"tabs.csv", f.written('\t', false, false, "\n")},
        {"russian_utf8.csv", f.written(';', true, true, "\n")},
        {"russian_1251.csv", windows1251(f.written(';', true, true, "\r\n"))},
        {"russian_utf16le.csv", utf16(f.written(',', false, true, "\n"), true)},
        {"long_format.csv", f.long_format()},
        {"long_format_utf16le.csv", utf16(f.long_format(), true)},
    };
    const test::TempDir dir;
    // The baseline is written from the same Forms object as the variants, so a difference in the
    // maps can come only from the form and not from the step that split the example.
    const std::string original = dir.write("plain.csv", plain);
    const Maps trim = ecu_trim_maps(original);
    const Maps pair = two_controller_maps(original);
    ASSERT_EQ(trim.failure, "");
    ASSERT_EQ(pair.failure, "");
    // Each form runs through both methods. The checks are EXPECT, so one bad form does not hide
    // the results of the others, and the trace names the form in a failure message.
    for (const auto& window : forms) {
        SCOPED_TRACE(window.name);
        const std::string path = dir.write(window.name, window.bytes);
        const Maps t = ecu_trim_maps(path);
        EXPECT_EQ(t.failure, "");
        EXPECT_TRUE(test::same_table(t.correction, trim.correction));
        EXPECT_TRUE(test::same_table(t.petrol, trim.petrol));
        EXPECT_TRUE(test::same_table(t.gas, trim.gas));
        const Maps p = two_controller_maps(path);
        EXPECT_EQ(p.failure, "");
        EXPECT_TRUE(test::same_table(p.correction, pair.correction));
        EXPECT_TRUE(test::same_table(p.petrol, pair.petrol));
        EXPECT_TRUE(test::same_table(p.gas, pair.gas));
    }
}

// Methods 0 to 3 read in blocks of `block` bytes on four threads.
Maps gas_maps(const std::string& path, std::size_t block) {
    TestSession t;
    set_startup_defaults(t.s);
    apply_injection_preset(t.s);
    // Set after the defaults for the same reason as in the helpers above. No method is chosen
    // here, so the startup choice stays in force.
    t.s.reading.limits.block = block;
    t.s.reading.threads = 4;
    t.s.controls.files_list = {path};
    run_calculation(t.s);
    return maps_of(t);
}

TEST(LogForms, EveryEncodingOfAGasLogGivesTheSameMaps) {
    const std::string gas = std::string(FUELKART_EXAMPLES) + "/drive3_gas.txt";
    const std::string text = test::read_file_bytes(gas);
    std::vector<std::string> lines = lines_of(text);
    ASSERT_GT(lines.size(), 1000u);
    // Puts Cyrillic into the log. With ASCII alone, the Windows-1251 copy would have the same
    // bytes as the UTF-8 one and test nothing. The replaced line must not be the column header, or
    // the log could no longer be read.
    lines[0] = "Журнал газового контроллера, поездка 3";
    std::string crlf;
    for (const std::string& l : lines) {
        crlf += l + "\r\n";
    }
    const struct {
        const char* name;
        std::string bytes;
    } forms[] = {
        {"utf8_bom.txt", "\xEF\xBB\xBF" + text}, {"russian_utf8.txt", crlf},
        {"utf16le.txt", utf16(crlf, true)},      {"utf16be.txt", utf16(text, false)},
        {"russian_1251.txt", windows1251(crlf)},
    };
    const test::TempDir dir;
    const Maps plain = gas_maps(gas, 1 << 16);
    const Maps pair = two_controller_maps(std::string(FUELKART_EXAMPLES) + "/drive3_ecu.csv");
    ASSERT_EQ(plain.failure, "");
    ASSERT_EQ(pair.failure, "");
    for (const auto& window : forms) {
        SCOPED_TRACE(window.name);
        const std::string path = dir.write(window.name, window.bytes);
        // 997 is odd, so multiples of it do not line up with the two-byte units of UTF-16, and it
        // is small enough for the log to need more than one block. 1 << 16 is the size used for
        // the baseline.
        for (const std::size_t block : {std::size_t{997}, std::size_t{1} << 16}) {
            const Maps m = gas_maps(path, block);
            EXPECT_EQ(m.failure, "");
            EXPECT_TRUE(test::same_table(m.correction, plain.correction));
            EXPECT_TRUE(test::same_table(m.petrol, plain.petrol));
            EXPECT_TRUE(test::same_table(m.gas, plain.gas));
        }
        // Here the engine-computer log stays fixed and only the form of the gas log changes, the
        // reverse of the test above.
        const Maps p =
            two_controller_maps(std::string(FUELKART_EXAMPLES) + "/drive3_ecu.csv", path);
        EXPECT_EQ(p.failure, "");
        EXPECT_TRUE(test::same_table(p.correction, pair.correction));
    }
}

// The small logs of tests/data/logs: the example's lines saved as other programs save
// them read as the same records as the plain UTF-8 copy.
TEST(LogForms, SavedCopiesReadAsTheirOriginal) {
    // Loads the records without running a calculation and compares the stored values themselves,
    // with exact float equality. They are copied into tuples because the session that owns them
    // ends with the lambda.
    const auto records = [](const std::string& name) {
        TestSession t;
        test::set_grid(t.s, 17, 0.5, 9, 500);
        t.s.controls.files_list = {std::string(FUELKART_TEST_DATA) + "/logs/" + name};
        load_ecu_trim_logs(t.s);
        const GasRecords& g = t.s.store.gas_records;
        std::vector<std::tuple<std::uint16_t, float, float, float>> out;
        for (std::uint32_t i = 0; i < g.gas_count; ++i) {
            out.emplace_back(g.rpm[i], g.map[i], g.petrol_inj[i], g.gas_inj[i]);
        }
        return out;
    };
    const auto original = records("ecu_utf8.csv");
    // Fixes the number of records first, since two empty lists would also compare equal.
    ASSERT_EQ(original.size(), 24u);
    for (const char* name :
         {"ecu_utf16le.csv", "ecu_utf16be.csv", "ecu_1251_ru.csv", "ecu_long.csv"}) {
        EXPECT_EQ(records(name), original) << name;
    }

    // Loading a gas log splits its records between the petrol and the gas store. Comparing the
    // pair of counts checks that split as well as the total.
    const auto gas_counts = [](const std::string& name) {
        TestSession t;
        test::set_grid(t.s, 17, 0.5, 9, 500);
        t.s.controls.files_list = {std::string(FUELKART_TEST_DATA) + "/logs/" + name};
        load_gas_logs(t.s);
        return std::make_pair(t.s.store.petrol_records.petrol_count,
                              t.s.store.gas_records.gas_count);
    };
    const auto gas = gas_counts("gas_utf16le.txt");
    EXPECT_EQ(gas.first + gas.second, 24u);
    EXPECT_EQ(gas_counts("gas_1251.txt"), gas);
    // A gas log separated by semicolons is refused, although semicolons are accepted in an
    // engine-computer log. The refusal logs two lines in a fixed order: first the file without
    // data, then the header that was expected and the separator found.
    TestSession t;
    const std::string semicolons = std::string(FUELKART_TEST_DATA) + "/logs/gas_semicolon.txt";
    t.s.controls.files_list = {semicolons};
    load_gas_logs(t.s);
    EXPECT_EQ(t.s.log_lines.at(0), "Не найдено данных в файле " + semicolons);
    EXPECT_EQ(t.s.log_lines.at(1), "Ожидалась строка заголовка со столбцами GIRI, BENZ, GAS и MAP "
                                   "через табуляцию в первых четырёх строках; найден разделитель "
                                   "«;», ожидалась табуляция.");
}

} // namespace
} // namespace fuelkart
