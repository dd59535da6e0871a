// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/gas_lines.h"
#include "core/line_filters.h"
#include "core/line_reader.h"
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "support/recording_ui.h"
#include "support/temp_files.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace fuelkart {
namespace {

using test::TempDir;
using test::TestSession;

// Writes small logs into scratch folders, loads them into a fresh session and checks the stored
// samples, the log lines and the error boxes. Most texts are this header plus hand-written or
// generated data lines, and `load` puts the paths in the session's file list before running the
// reader. Petrol and gas samples land in two separate sets of the session's store, so assertions
// index each set on its own. The GasLines tests at the end use no files: they send random text
// through the single-line, split-line and block readers and require equal results, with no
// expected values written down.
const char* const header = "TIME\tGIRI\tGAS\tBENZ\tMAP\r\n";

// Two petrol and two gas samples, MAP in bar.
std::string four_samples(const char* eol = "\r\n") {
    // A gas field of 0 makes a petrol sample and a non-zero one a gas sample. Many tests rely on
    // getting exactly two of each from here, and fewer would not do: one petrol line beside two
    // gas lines already fails the load with "Недостаточно данных!".
    return std::string("1\t800\t0\t2,5\t0,30") + eol + "2\t900\t0\t3,0\t0,35" + eol +
           "3\t1000\t3,1\t2,6\t0,31" + eol + "4\t1100\t3,4\t2,9\t0,36" + eol;
}

// Replaces the session's file list, then reads all of it in one go. The outcome is left to the
// caller to check, since several tests expect the load to fail.
void load(TestSession& t, const std::vector<std::string>& files) {
    t.s.controls.files_list = files;
    load_gas_logs(t.s);
}

TEST(GasLogReader, LoadsAndSplitsByFuel) {
    TempDir dir;
    TestSession t;
    // The extra first line moves the header to the second line, so the load also has to search for
    // it.
    const auto path =
        dir.write("a.txt", std::string("log of a drive\r\n") + header + four_samples());
    load(t, {path});
    ASSERT_FALSE(t.s.run_failed);
    const auto& b = t.s.store.petrol_records;
    const auto& g = t.s.store.gas_records;
    // These stop the test on a wrong count, because the checks below index records 0 and 1 of both
    // sets.
    ASSERT_EQ(b.petrol_count, 2u);
    ASSERT_EQ(g.gas_count, 2u);
    EXPECT_EQ(b.rpm[1], 900);
    EXPECT_FLOAT_EQ(b.petrol_inj[1], 3.0f);
    EXPECT_FLOAT_EQ(b.map[0], 0.30f);
    // Gas records are numbered apart from petrol ones: index 0 here is the file's third sample and
    // index 1 its fourth, whose petrol time is 2,9.
    EXPECT_FLOAT_EQ(g.gas_inj[0], 3.1f);
    EXPECT_FLOAT_EQ(g.petrol_inj[1], 2.9f);
    // The numbers in brackets are field positions counted from 0, in the order GIRI, GAS, BENZ,
    // MAP, with TIME at 0. Comparing the whole list also shows that nothing else was logged.
    EXPECT_EQ(t.s.log_lines, (std::vector<std::string>{"Загрузка \"" + path + "\" (1 2 3 4)...",
                                                       "Записей движения на бензине: 2",
                                                       "Записей движения на газе: 2"}));
}

TEST(GasLogReader, LineEnds) {
    for (const char* eol : {"\n", "\r", "\r\n"}) {
        TempDir dir;
        TestSession t;
        std::string h = header;
        // Swaps the header's own two-character line end for the one under test, so this relies on
        // `header` ending in \r\n.
        h.replace(h.size() - 2, 2, eol);
        load(t, {dir.write("a.txt", h + four_samples(eol))});
        // The message shows the code of the first line-end character: 10 for \n, and 13 for both
        // \r and \r\n.
        EXPECT_EQ(t.s.store.petrol_records.petrol_count, 2u) << int(eol[0]);
        EXPECT_EQ(t.s.store.gas_records.gas_count, 2u) << int(eol[0]);
    }
}

// One header to look for and what the search should report. `positions` matters only when `found`
// is true.
struct HeaderCase {
    std::string before; // lines before the header
    std::string header_line;
    bool found;
    std::string positions;
};

TEST(GasLogReader, HeaderSearch) {
    // In the row with both INJ. and GAS the fields are GIRI 1, INJ. 2, INJ,BNZ 3, GAS 4 and MAP 5.
    // The expected (1 4 3 5) shows GAS at 4 replacing INJ. at 2 as the gas column.
    const HeaderCase cases[] = {
        {"a\r\nb\r\nc\r\n", header, true, "(1 2 3 4)"},         // fourth line
        {"a\r\nb\r\nc\r\nd\r\n", header, false, ""},            // fifth line
        {"", "t\tgiri\tGas\tbenz\tMap\r\n", true, "(1 2 3 4)"}, // any case
        {"", "t\t GIRI\tGAS\tBENZ\tMAP\r\n", false, ""},        // a blank is not ignored
        {"", "GIRI\tGAS\tBENZ\tMAP\r\n", false, ""},            // a column in the first field
        {"", "t\tGIRI\tINJ.\tINJ,BNZ\tGAS\tMAP\r\n", true, "(1 4 3 5)"}, // the later field wins
        {"", "t\tGIRI\tGAS\tBENZ\r\n", false, ""},                       // no MAP
    };
    for (const HeaderCase& c : cases) {
        TempDir dir;
        TestSession t;
        // The data line has six fields so that the widest header, with MAP at position 5, still
        // finds a value there.
        const auto path =
            dir.write("h.txt", c.before + c.header_line + "1\t800\t0\t2,5\t0,3\t0,3\r\n");
        load(t, {path});
        if (c.found) {
            // The first log line is the one to look at: a single sample is too few, so the load
            // goes on to log its counts and an error.
            EXPECT_EQ(t.s.log_lines.front(), "Загрузка \"" + path + "\" " + c.positions + "...")
                << c.header_line;
        } else {
            EXPECT_EQ(t.s.log_lines.front(), "Не найдено данных в файле " + path) << c.header_line;
        }
    }
}

TEST(GasLogReader, UnreadableFilesAreLoggedAndSkipped) {
    TempDir dir;
    TestSession t;
    const auto good = dir.write("good.txt", header + four_samples());
    const auto empty = dir.write("empty.txt", "");
    // This path is never written, so opening it has to fail.
    const auto missing = (dir.path() / "missing.txt").string();
    // The good file stands last, so its samples arrive only if the reader carries on after three
    // failures. The third entry is the folder itself, given as if it were a file.
    load(t, {missing, empty, dir.path().string(), good});
    EXPECT_EQ(t.s.log_lines[0], "Ошибка доступа к файлу " + missing);
    EXPECT_EQ(t.s.log_lines[1], "Не найдено данных в файле " + empty);
    // The empty file takes two log lines, the refusal and the reason, which puts the folder's
    // message at index 3.
    EXPECT_EQ(t.s.log_lines[2], "В файле нет строк.");
    EXPECT_EQ(t.s.log_lines[3], "Ошибка доступа к файлу " + dir.path().string());
    EXPECT_EQ(t.s.store.petrol_records.petrol_count, 2u);
    EXPECT_FALSE(t.s.run_failed);
}

TEST(GasLogReader, SkipsOrClassifiesEachDataLine) {
    TempDir dir;
    TestSession t;
    const std::string body = std::string(header) +
                             "1\t800\t0\t\t0,3\r\n"       // no petrol time: skipped
                             "1\t800\t0\tabc\t0,3\r\n"    // not a number: skipped
                             "1\t800\t\t2,5\t0,3\r\n"     // no gas time: a petrol sample
                             "1\t800\tx\t2,5\t0,3\r\n"    // gas time not a number: petrol
                             "1\t800\t0\t2,5\r\n"         // lacks only the MAP field: taken
                             "1\t800\t0\r\n"              // too few fields: skipped
                             "1\t70000\t3\t2,5\t0,3\r\n"; // rpm keeps its low 16 bits
    load(t, {dir.write("d.txt", body)});
    // The petrol samples are the third, fourth and fifth data lines. The fifth has no MAP field
    // and is stored with 0, which is what index 2 shows.
    EXPECT_EQ(t.s.store.petrol_records.petrol_count, 3u);
    EXPECT_FLOAT_EQ(t.s.store.petrol_records.map[2], 0.0f);
    ASSERT_EQ(t.s.store.gas_records.gas_count, 1u);
    // 70000 does not fit in 16 bits: 70000 - 65536 leaves 4464.
    EXPECT_EQ(t.s.store.gas_records.rpm[0], 70000 - 65536);
}

TEST(GasLogReader, TooFewSamplesOrNoMapIsAnError) {
    // Data lines to put after the header, and the texts of the error boxes in the order they
    // should appear.
    struct Case {
        std::string body;
        std::vector<std::string> errors;
    };
    // In the last case one of the two petrol lines has MAP 0, and that is enough to refuse petrol.
    // Both gas lines have 0,3, so gas raises no box. The case before it leaves MAP empty
    // everywhere and gets one box per fuel.
    const Case cases[] = {
        {"", {"Недостаточно данных!"}},
        {"1\t800\t0\t2,5\t0,3\r\n1\t800\t3\t2,5\t0,3\r\n1\t800\t3\t2,5\t0,3\r\n",
         {"Недостаточно данных!"}},
        {"1\t800\t0\t2,5\t\r\n1\t800\t0\t2,5\t\r\n1\t800\t3\t2,5\t\r\n1\t800\t3\t2,5\t\r\n",
         {"Нет данных MAP для бензина!", "Нет данных MAP для газа!"}},
        {"1\t800\t0\t2,5\t0,3\r\n1\t800\t0\t2,5\t0\r\n1\t800\t3\t2,5\t0,3\r\n1\t800\t3\t2,5\t0,"
         "3\r\n",
         {"Нет данных MAP для бензина!"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        TestSession t;
        load(t, {dir.write("c.txt", header + c.body)});
        EXPECT_TRUE(t.s.run_failed);
        // The count is settled first, so the loop below cannot index past the boxes that were
        // shown.
        ASSERT_EQ(t.ui.boxes.size(), c.errors.size());
        for (std::size_t i = 0; i < c.errors.size(); ++i) {
            EXPECT_EQ(t.ui.boxes[i].text, c.errors[i]);
        }
    }
    // With no files at all the two counts are still logged before the error, and the error reaches
    // the log with its "Ошибка: " prefix.
    TestSession none;
    load(none, {});
    EXPECT_EQ(none.s.log_lines, (std::vector<std::string>{"Записей движения на бензине: 0",
                                                          "Записей движения на газе: 0",
                                                          "Ошибка: Недостаточно данных!"}));
}

// Read in blocks and, with a filter that keeps every line, line by line: the same
// values divided, and the same count of them.
TEST(GasLogReader, MapNormalisation) {
    TempDir dir;
    // The two fuels have different thresholds: 2,5 is divided by 1000 for petrol, giving 0.0025,
    // but kept for gas. Also divided are 980 to 0.98 and 450 to 0.45, while 0,9 stays. That makes
    // the three of five points named in the last log line.
    const std::string body = std::string(header) + "1\t800\t0\t2,5\t980\r\n"
                                                   "1\t800\t0\t2,5\t2,5\r\n"
                                                   "1\t800\t0\t2,5\t0,9\r\n"
                                                   "1\t800\t3\t2,5\t2,5\r\n"
                                                   "1\t800\t3\t2,5\t450\r\n";
    const std::string path = dir.write("m.txt", body);
    for (const bool filtered : {false, true}) {
        SCOPED_TRACE(filtered);
        TestSession t;
        if (filtered) {
            // All five lines have GIRI 800, so the condition drops none of them and both passes
            // can share the expected values.
            ASSERT_EQ(add_filter(t.s.filters, FilterKind::where, "GIRI >= 0"), "");
        }
        load(t, {path});
        ASSERT_FALSE(t.s.run_failed);
        const auto& b = t.s.store.petrol_records;
        const auto& g = t.s.store.gas_records;
        EXPECT_FLOAT_EQ(b.map[0], 0.98f);
        EXPECT_FLOAT_EQ(b.map[1], 0.0025f);
        EXPECT_FLOAT_EQ(b.map[2], 0.9f);
        EXPECT_FLOAT_EQ(g.map[0], 2.5f);
        EXPECT_FLOAT_EQ(g.map[1], 0.45f);
        EXPECT_EQ(t.s.log_lines.back(), "Данные MAP нормализованы для 3 из 5 точек.");
    }
}

// MAP values of every size and precision, either side of both thresholds: stored in
// blocks they are divided bit for bit as one record at a time (a filter that keeps
// every line reads that way), and counted alike.
TEST(GasLogReader, MapNormalisedInBlocksAsLineByLine) {
    TempDir dir;
    // A fixed seed gives the same number sequence on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string body = header;
    for (int i = 0; i < 3000; ++i) {
        // Four shapes of value: 0 to 5, 0 to 999, a whole 32-bit number, and 0 to 3 with up to
        // eight decimals. Together they fall on both sides of the thresholds and need more digits
        // than a float can hold.
        const std::uint32_t kind = random() % 4;
        std::string map =
            kind == 0   ? std::to_string(random() % 6)
            : kind == 1 ? std::to_string(random() % 1000)
            : kind == 2 ? std::to_string(random())
                        : std::to_string(random() % 4) + "," + std::to_string(random() % 100000000);
        // About one value in ten becomes negative, to compare both ways of reading below zero as
        // well.
        if (random() % 10 == 0) {
            map = "-" + map;
        }
        // Even rows are petrol and odd rows gas, 1500 of each, because each fuel has its own
        // threshold.
        body += (i % 2 == 0 ? "1\t800\t0\t2,5\t" : "1\t800\t3\t2,5\t") + map + "\r\n";
    }
    const std::string path = dir.write("m.txt", body);
    TestSession blocks, lines;
    ASSERT_EQ(add_filter(lines.s.filters, FilterKind::where, "GIRI >= 0"), "");
    load(blocks, {path});
    load(lines, {path});
    // Compares bytes and not numbers, so a difference in the last bit, or between 0 and -0,
    // counts. Only the first `n` records are compared.
    const auto same = [](const RecordColumn<float>& a, const RecordColumn<float>& b,
                         std::uint32_t n) {
        return std::memcmp(a.data(), b.data(), n * sizeof(float)) == 0;
    };
    // The counts must agree before the columns are compared, since one session's count sets the
    // length read from both.
    ASSERT_EQ(blocks.s.store.petrol_records.petrol_count,
              lines.s.store.petrol_records.petrol_count);
    ASSERT_EQ(blocks.s.store.gas_records.gas_count, lines.s.store.gas_records.gas_count);
    EXPECT_TRUE(same(blocks.s.store.petrol_records.map, lines.s.store.petrol_records.map,
                     blocks.s.store.petrol_records.petrol_count));
    EXPECT_TRUE(same(blocks.s.store.gas_records.map, lines.s.store.gas_records.map,
                     blocks.s.store.gas_records.gas_count));
    EXPECT_EQ(blocks.s.log_lines.back(), lines.s.log_lines.back());
}

TEST(GasLogReader, FullSetsKeepTheFirstRecords) {
    TempDir dir;
    TestSession t;
    std::string body = header;
    // The longest line built here has 17 characters, such as rpm 5999 with its fields, so 24 per
    // line leaves room and the string need not grow while it is filled.
    body.reserve(body.size() + (max_records + 10) * 24);
    // Five petrol lines more than the set can hold. The rpm comes from the line's number, which
    // lets a stored record show which line it came from, and the wrap at 6000 keeps it within 16
    // bits.
    for (std::uint32_t i = 0; i < max_records + 5; ++i) {
        body += "1\t" + std::to_string(i % 6000) + "\t0\t2,5\t0,3\n";
    }
    // The gas lines come after petrol has overflowed, so they show that one full set does not end
    // the reading for the other.
    body += "1\t800\t3\t2,5\t0,3\n1\t800\t3\t2,5\t0,3\n";
    load(t, {dir.write("big.txt", body)});
    EXPECT_EQ(t.s.store.petrol_records.petrol_count, max_records);
    // Record 131071 has rpm 131071 % 6000 = 5071. Had one of the five surplus lines taken its
    // place, the value would be 5072 to 5076.
    EXPECT_EQ(t.s.store.petrol_records.rpm[max_records - 1], (max_records - 1) % 6000);
    EXPECT_EQ(t.s.store.gas_records.gas_count, 2u);
    EXPECT_EQ(t.s.log_lines[1], "Записей движения на бензине: 131072 (!максимум!)");
    EXPECT_EQ(t.s.log_lines[2], "Записей движения на газе: 2");
}

} // namespace
} // namespace fuelkart

namespace fuelkart {
namespace {

// Files people really meet: each load ends with the reader's own words or a sound
// result, and never crashes or hangs.
TEST(GasLogReader, HostileFiles) {
    std::string binary;
    // 7919 is odd, so the products run through all 256 byte values in every 256 bytes, with tabs,
    // line ends and zeros among them.
    for (int i = 0; i < 70000; ++i) {
        binary += static_cast<char>((i * 7919) % 256);
    }
    std::string wide_header = "TIME";
    // With TIME at field 0 and the fillers at 1 to 3000, GIRI comes at field 3001.
    for (int i = 0; i < 3000; ++i) {
        wide_header += "\tX";
    }
    // A zero after each byte is correct UTF-16LE only because the header and the samples are plain
    // ASCII.
    std::string utf16 = "\xFF\xFE";
    for (char c : std::string(header) + four_samples()) {
        utf16 += c;
        utf16 += '\0';
    }
    std::string many_fields = std::string(header) + four_samples();
    // This last line has no line end. Its first fields are all 9, and a gas time of 9 makes it a
    // gas sample, hence three gas samples in that case.
    for (int i = 0; i < 5000; ++i) {
        many_fields += "9\t";
    }
    // What the file holds and what should come out of it. The nul case gives its length, 18,
    // because a plain C string would stop at the zero byte, and its literal is split after \0 so
    // that the following 5 is not taken into the escape. The line cut at "3," ends before the
    // petrol time and adds no sample.
    const struct {
        const char* name;
        std::string bytes;
        bool header_found;
        std::uint32_t petrol, gas;
    } cases[] = {
        {"empty", "", false, 0, 0},
        {"binary", binary, false, 0, 0},
        {"utf-16 with a byte order mark, read as its text", utf16, true, 2, 2},
        {"one line without end", std::string(header, std::strlen(header) - 2), true, 0, 0},
        {"very long line", std::string(header) + std::string(20'000'000, '7'), true, 0, 0},
        {"header beyond field 256", wide_header + "\tGIRI\tGAS\tBENZ\tMAP\r\n" + four_samples(),
         false, 0, 0},
        {"thousands of fields", many_fields, true, 2, 3},
        {"nul bytes",
         std::string(header) +
             std::string("1\t800\t0\t2,\0"
                         "5\t0,3\r\n",
                         18) +
             four_samples(),
         true, 3, 2},
        {"cut in a line", std::string(header) + four_samples() + "5\t1200\t3,", true, 2, 2},
        {"70 digits",
         std::string(header) + "1\t" + std::string(70, '9') + "\t0\t2," + std::string(70, '5') +
             "\t0,3\r\n" + four_samples(),
         true, 3, 2},
    };
    for (const auto& c : cases) {
        TempDir dir;
        TestSession t;
        const auto path = dir.write("f.txt", c.bytes);
        t.s.controls.files_list = {path};
        load_gas_logs(t.s);
        // Compares two truths, so it fails both when a good header is refused and when a bad one
        // is accepted.
        EXPECT_EQ(t.s.log_lines.front() == "Не найдено данных в файле " + path, !c.header_found)
            << c.name;
        EXPECT_EQ(t.s.store.petrol_records.petrol_count, c.petrol) << c.name;
        EXPECT_EQ(t.s.store.gas_records.gas_count, c.gas) << c.name;
    }
}

// Random data lines of every shape a field can take: plain numbers, signs, both
// separators, long digit runs, other bytes; short and long lines, all three line ends.
std::string random_lines(std::uint64_t seed, int lines, int max_fields) {
    std::uint64_t state = seed;
    const auto next = [&] {
        // The multiplication wraps at 64 bits, as unsigned arithmetic allows. The low bits of such
        // a generator repeat after short periods, so only the upper 31 are used.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state >> 33;
    };
    const auto digits = [&](std::uint64_t n) {
        std::string s;
        for (std::uint64_t i = 0; i < n; ++i) {
            s += static_cast<char>('0' + next() % 10);
        }
        return s;
    };
    const char odd[] = "0123456789,.- x\x80\xff+e";
    std::string out;
    for (int l = 0; l < lines; ++l) {
        // Between 0 and `max_fields` fields, so some lines are empty and others end before a
        // wanted column.
        const auto fields = static_cast<int>(next() % static_cast<std::uint64_t>(max_fields + 1));
        for (int f = 0; f < fields; ++f) {
            if (f > 0) {
                out += '\t';
            }
            // Half of the fields take the default shape and an eighth each of the four others, so
            // enough lines still give samples.
            switch (next() % 8) {
            case 0:
                break; // empty
            case 1:
                for (std::uint64_t i = next() % 12; i > 0; --i) {
                    // The -1 leaves out the literal's closing zero byte.
                    out += odd[next() % (sizeof odd - 1)];
                }
                break;
            case 2:
                out += (next() % 2 ? "-" : "") + digits(next() % 20);
                break;
            case 3:
                // Up to 17 digits on either side, and either side may be empty, so ",5", "5." and
                // a lone separator all occur.
                out += digits(next() % 18) + (next() % 2 ? "," : ".") + digits(next() % 18);
                break;
            default: // the common shape
                out += digits(1 + next() % 4) + (next() % 4 ? "," : "") + digits(next() % 4);
                break;
            }
        }
        const auto end = next() % 10;
        out += end < 6 ? "\n" : end < 8 ? "\r\n" : end < 9 ? "\r" : "";
        // A line drawn without an end still gets \n unless it is the last one, otherwise it would
        // run into the next. Only the whole text can end without a line end.
        if (end == 9 && l + 1 < lines) {
            out += '\n';
        }
    }
    return out;
}

const GasColumns layouts[] = {
    {1, 2, 3, 4},  // the usual one
    {4, 1, 3, 2},  // another order
    {7, 2, 5, 11}, // further right, often past a 64-byte start of the line
    {1, 2, 3, 40}, // a column always past it
};

// A line read straight and the same line split into fields give the same sample, bit
// for bit.
TEST(GasLines, ReadStraightAsFromTheSplitLine) {
    for (const GasColumns& cols : layouts) {
        // Up to three fields beyond the last wanted column, so lines both end before that column
        // and go on past it.
        const std::string text = random_lines(cols.last(), 20000, cols.last() + 3);
        LineFields f;
        // `next_line` moves `p` past the line it returns, which is what ends this loop. The bound
        // is far above the longest line that can be built, so none is cut here.
        for (const char* p = text.data(); p < text.data() + text.size();) {
            const std::string_view line = next_line(p, text.data() + text.size(), 1u << 20);
            // Positions count from 0, so a last column of 4 needs five fields.
            split_line(line, '\t', f, cols.last() + 1);
            const std::optional<GasSample> a = read_gas_line(line, cols), b = gas_sample(f, cols);
            ASSERT_EQ(a.has_value(), b.has_value()) << line;
            if (a) {
                ASSERT_EQ(std::memcmp(&*a, &*b, sizeof *a), 0) << line;
            }
        }
    }
}

// A block read at once gives the samples its lines give one by one, with every line
// bound, and whatever the block's last line ends with.
TEST(GasLines, BlockReadsAsItsLines) {
    for (const GasColumns& cols : layouts) {
        // The first bound leaves all lines whole, while 64 and 10 are shorter than many of them
        // and make both readers deal with the excess.
        for (const std::size_t max_line :
             {std::size_t{1} << 20, std::size_t{64}, std::size_t{10}}) {
            const std::string text = random_lines(max_line + cols.last(), 5000, cols.last() + 3);
            // The whole text, the text without its last byte, which can split a final \r\n, and
            // half of it, which usually stops inside a line.
            for (const std::size_t cut : {text.size(), text.size() - 1, text.size() / 2}) {
                const char* const begin = text.data();
                const char* const end = begin + cut;
                GasSamples whole, lines;
                read_gas_lines(begin, end, cols, max_line, whole);
                // And each line counted by what it gave.
                GasLineCounts fates;
                for (const char* p = begin; p < end;) {
                    GasSample g;
                    // Counted before the line is read, so the total includes lines that give a
                    // sample. Those have no counter of their own.
                    ++fates.lines;
                    switch (read_gas_line(next_line(p, end, max_line), cols, g)) {
                    case GasLineFate::sample:
                        lines.add(g);
                        break;
                    case GasLineFate::empty:
                        ++fates.empty;
                        break;
                    case GasLineFate::missing_values:
                        ++fates.missing_values;
                        break;
                    case GasLineFate::fuel_cut_off:
                        ++fates.fuel_cut_off;
                        break;
                    }
                }
                // `lines` holds the samples gathered one by one, while `whole.lines` holds the
                // block reader's counts of lines by fate.
                EXPECT_TRUE(same_samples(whole, lines))
                    << "columns up to " << cols.last() << " max_line " << max_line << " cut "
                    << cut;
                EXPECT_TRUE(whole.lines == fates)
                    << "columns up to " << cols.last() << " max_line " << max_line << " cut " << cut
                    << ": lines " << whole.lines.lines << " / " << fates.lines << ", empty "
                    << whole.lines.empty << " / " << fates.empty << ", missing "
                    << whole.lines.missing_values << " / " << fates.missing_values << ", cut off "
                    << whole.lines.fuel_cut_off << " / " << fates.fuel_cut_off;
                // Two empty results would also be equal, so this asks for a fair number of
                // samples. Short bounds and the layout reaching column 40 are left out, as few of
                // their lines may be complete.
                if (max_line > 1000 && cols.last() < 40) {
                    EXPECT_GT(lines.petrol.count + lines.gas.count, 100u);
                }
            }
        }
    }
}

} // namespace
} // namespace fuelkart
