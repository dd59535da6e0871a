// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs read in blocks on several threads against the same runs read as one block
// on one thread: records, log and tables byte for byte, on generated full logs and on
// a mix of awkward lines, with blocks down to a byte so that every line and every CR LF
// pair is split somewhere.
#include "core/gas_lines.h"
#include "core/line_reader.h"
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "methods/run.h"
#include "support/recording_ui.h"
#include "support/table_compare.h"
#include "support/temp_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace fuelkart {
namespace {

using test::TempDir;
using test::TestSession;

std::string generated_log(const TempDir& dir, const char* seed, const char* samples) {
    const std::string path = (dir.path() / (std::string(seed) + ".txt")).string();
    const std::string cmd = std::string(FUELKART_GEN_TRIP_LOGS) + " --out " + path + " --seed " +
                            seed + " --samples " + samples + " --petrol-share 0.5";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return path;
}

// Lines of every kind a reader must sort out, with all three line ends.
std::string awkward_log() {
    std::string s = "log\nTIME\tGIRI\tGAS\tBENZ\tMAP\r\n";
    const char* const lines[] = {
        "1\t800\t0\t2,5\t0,30",  "2\t900\t3,1\t2,6\t310", "",         "3\t1000\t0\t0\t0,3",
        "4\t1100\t3,4",          "5\t-7\t1\t2\t3\t4\t5",  "\t\t\t\t", "6\t1200\t2,2\t3,3\t0,4x",
        "7\t65537\t0\t1,5\t1,2", "8\t800\t0,0\t2\t0",
    };
    const char* const ends[] = {"\n", "\r\n", "\r"};
    for (int i = 0; i < 120; ++i) {
        s += lines[i % 10];
        s += ends[i % 3];
    }
    return s + "9\t800\t2\t3\t0,3"; // the last line has no end
}

struct Reading {
    std::size_t block;
    unsigned threads;
    std::uint32_t record_limit = max_records;
};

void run(TestSession& t, const std::vector<std::string>& files, CalcMethod m, Reading r) {
    set_startup_defaults(t.s);
    t.s.controls.method_choice = static_cast<int>(m);
    t.s.controls.files_list = files;
    t.s.reading.limits.block = r.block;
    t.s.reading.threads = r.threads;
    t.s.record_limit = r.record_limit;
    run_calculation(t.s);
}

template <typename Records>
void expect_same_column(const Records& a, const Records& b, std::uint32_t n) {
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + n, b.begin()));
}

void expect_same_run(const TestSession& a, const TestSession& b) {
    const auto &ab = a.s.store.petrol_records, &bb = b.s.store.petrol_records;
    const auto &ag = a.s.store.gas_records, &bg = b.s.store.gas_records;
    ASSERT_EQ(ab.petrol_count, bb.petrol_count);
    ASSERT_EQ(ag.gas_count, bg.gas_count);
    expect_same_column(ab.rpm, bb.rpm, ab.petrol_count);
    expect_same_column(ab.petrol_inj, bb.petrol_inj, ab.petrol_count);
    expect_same_column(ab.map, bb.map, ab.petrol_count);
    expect_same_column(ag.rpm, bg.rpm, ag.gas_count);
    expect_same_column(ag.petrol_inj, bg.petrol_inj, ag.gas_count);
    expect_same_column(ag.gas_inj, bg.gas_inj, ag.gas_count);
    expect_same_column(ag.map, bg.map, ag.gas_count);
    EXPECT_EQ(a.s.log_lines, b.s.log_lines);
    EXPECT_TRUE(test::same_table(a.s.correction, b.s.correction));
    EXPECT_TRUE(test::same_table(a.s.petrol, b.s.petrol));
    EXPECT_TRUE(test::same_table(a.s.gas, b.s.gas));
}

// The records as a plain reading gives them: each file line by line through the
// reader, every line split in full, the sets filled in file order up to the limit.
struct PlainRecords {
    std::vector<GasSample> petrol, gas;
};

PlainRecords plain_reading(const std::vector<std::string>& files, std::uint32_t limit) {
    PlainRecords out;
    LineFields f;
    for (const std::string& path : files) {
        LineReader in;
        if (!in.open(path)) {
            continue;
        }
        GasColumns cols;
        std::string_view line;
        for (int n = 0; n < 4 && !cols.complete() && in.next(line); ++n) {
            split_line(line, '\t', f);
            cols = find_gas_columns(f);
        }
        if (!cols.complete()) {
            continue;
        }
        while (in.next(line)) {
            split_line(line, '\t', f);
            if (const std::optional<GasSample> g = gas_sample(f, cols)) {
                auto& set = fuel_of(*g) == Fuel::petrol ? out.petrol : out.gas;
                if (set.size() < limit) {
                    set.push_back(*g);
                }
            }
        }
    }
    return out;
}

// MAP in kPa-like units divided as the loader does after reading.
PlainRecords plain_normalised(PlainRecords p) {
    for (GasSample& g : p.gas) {
        g.map = g.map > 3 ? to_f32(static_cast<double>(g.map) / 1000) : g.map;
    }
    for (GasSample& g : p.petrol) {
        g.map = g.map > 1 ? to_f32(static_cast<double>(g.map) / 1000) : g.map;
    }
    return p;
}

template <typename T> bool same_bits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void expect_plain_records(const TestSession& t, const PlainRecords& plain) {
    const PetrolRecords& petrol = t.s.store.petrol_records;
    const GasRecords& gas = t.s.store.gas_records;
    ASSERT_EQ(petrol.petrol_count, plain.petrol.size());
    ASSERT_EQ(gas.gas_count, plain.gas.size());
    for (std::uint32_t i = 0; i < petrol.petrol_count; ++i) {
        const GasSample& g = plain.petrol[i];
        ASSERT_TRUE(same_bits(petrol.petrol_inj[i], g.petrol_inj) &&
                    same_bits(petrol.map[i], g.map) && petrol.rpm[i] == g.rpm)
            << "petrol record " << i;
    }
    for (std::uint32_t i = 0; i < gas.gas_count; ++i) {
        const GasSample& g = plain.gas[i];
        ASSERT_TRUE(same_bits(gas.petrol_inj[i], g.petrol_inj) &&
                    same_bits(gas.gas_inj[i], g.gas_inj) && same_bits(gas.map[i], g.map) &&
                    gas.rpm[i] == g.rpm)
            << "gas record " << i;
    }
}

// Files read in pieces on several threads, one after the other through the same
// threads, against the plain reading: the same records before MAP normalisation, also
// when a limit fills both sets in a later file and the rest is not read.
TEST(ReadingDifferential, PiecesAndFilesReadAsAPlainReading) {
    TempDir dir;
    const std::string a = generated_log(dir, "11", "30000"), b = generated_log(dir, "12", "20000");
    const std::string long_log = generated_log(dir, "13", "600000");
    const std::string awkward = dir.write("awkward.txt", awkward_log());
    const std::string no_header = dir.write("none.txt", "a\tb\nc\td\n1\t2\t3\t4\t5\n");
    const std::string missing = (dir.path() / "missing.txt").string();
    const struct {
        const char* name;
        std::vector<std::string> files;
        std::uint32_t limit;
    } cases[] = {
        {"two logs", {a, b}, max_records},
        {"both sets full in the second log", {a, b}, 20000},
        {"full in the first log", {a, awkward, b}, 5000},
        {"logs between files without a header or unreadable",
         {no_header, a, missing, awkward, dir.write("empty.txt", ""), b, a},
         no_record_limit},
        // Each set grows past its first room, and again, while its next part is made
        // resident ahead of the stored records.
        {"sets that outgrow their first room", {a, long_log, b}, no_record_limit},
    };
    for (const auto& c : cases) {
        const PlainRecords plain = plain_reading(c.files, c.limit);
        for (const Reading r :
             {Reading{65536, 8}, Reading{4096, 3}, Reading{333, 8}, Reading{65536, 1}}) {
            SCOPED_TRACE(std::string(c.name) + ", block " + std::to_string(r.block) + ", threads " +
                         std::to_string(r.threads));
            TestSession t;
            t.s.controls.files_list = c.files;
            t.s.reading.limits.block = r.block;
            t.s.reading.threads = r.threads;
            t.s.record_limit = c.limit;
            load_gas_logs(t.s);
            TestSession again;
            again.s.controls.files_list = c.files;
            again.s.record_limit = c.limit;
            again.s.reading.limits.block = std::size_t{1} << 30;
            again.s.reading.threads = 1;
            load_gas_logs(again.s);
            EXPECT_EQ(t.s.log_lines, again.s.log_lines);
            expect_plain_records(t, plain_normalised(plain));
        }
    }
}

// The reading threads' buffers are sized for blocks of ordinary lines: a block of far
// more (very short) lines, and lines running far past the end of their piece, take room
// of their own and read as the plain reading does. One session reads them again and
// again, its buffers kept or grown from run to run.
TEST(ReadingDifferential, LinesThatOutgrowTheReadingBuffers) {
    TempDir dir;
    std::string body = "TIME\tGIRI\tGAS\tBENZ\tMAP\n";
    const std::string long_time(20000, '7');
    for (int i = 0; i < 40000; ++i) {
        body += i % 5000 == 4999 ? long_time : "1";
        body += i % 3 == 0 ? "\t9\t0\t2\t1\n" : "\t8\t3\t2\t1\n";
    }
    const std::vector<std::string> files = {dir.write("short.txt", body)};
    const PlainRecords plain = plain_normalised(plain_reading(files, no_record_limit));
    TestSession t;
    t.s.controls.files_list = files;
    for (const Reading r : {Reading{4096, 3}, Reading{65536, 8}, Reading{65536, 1}}) {
        SCOPED_TRACE("block " + std::to_string(r.block) + ", threads " + std::to_string(r.threads));
        t.s.reading.limits.block = r.block;
        t.s.reading.threads = r.threads;
        t.s.record_limit = no_record_limit;
        load_gas_logs(t.s);
        expect_plain_records(t, plain);
    }
}

TEST(ReadingDifferential, BlocksAndThreadsGiveTheSameRun) {
    TempDir dir;
    const std::vector<std::string> generated = {generated_log(dir, "11", "30000"),
                                                generated_log(dir, "12", "20000")};
    const std::vector<std::string> awkward = {dir.write("awkward.txt", awkward_log()),
                                              dir.write("empty.txt", "")};
    const struct {
        const char* name;
        std::vector<std::string> files;
        CalcMethod method;
        std::vector<Reading> readings;
    } cases[] = {
        {"generated, method 0",
         generated,
         CalcMethod::avg_inj_time,
         {{4096, 3}, {65536, 8}, {100, 2}}},
        {"generated, method 3, cut at the record limit",
         generated,
         CalcMethod::map_table,
         {{4096, 3, 7000}, {777, 4, 7000}}},
        {"awkward lines", awkward, CalcMethod::avg_inj_time, {{1, 3}, {2, 2}, {3, 5}, {17, 4}}},
        {"awkward lines, limit", awkward, CalcMethod::avg_map, {{1, 3, 5}, {5, 2, 5}}},
    };
    for (const auto& c : cases) {
        for (const Reading& r : c.readings) {
            SCOPED_TRACE(std::string(c.name) + ", block " + std::to_string(r.block) + ", threads " +
                         std::to_string(r.threads));
            TestSession one, blocks;
            run(one, c.files, c.method, {std::size_t{1} << 30, 1, r.record_limit});
            run(blocks, c.files, c.method, r);
            expect_same_run(one, blocks);
        }
    }
}

// Without a limit every record of a log longer than the default limit is kept; with a
// limit the first ones, and the log says the set is full.
TEST(ReadingDifferential, RecordLimit) {
    TempDir dir;
    std::string body = "TIME\tGIRI\tGAS\tBENZ\tMAP\n";
    for (std::uint32_t i = 0; i < max_records + 1000; ++i) {
        body += "1\t" + std::to_string(i % 6000) + "\t3\t2,5\t0,3\n";
    }
    body += "1\t800\t0\t2,5\t0,3\n1\t900\t0\t2,5\t0,3\n";
    const std::string path = dir.write("long.txt", body);
    const struct {
        std::uint32_t limit;
        std::uint32_t gas;
        const char* gas_line;
    } cases[] = {
        {max_records, max_records, "Записей движения на газе: 131072 (!максимум!)"},
        {no_record_limit, max_records + 1000, "Записей движения на газе: 132072"},
        {10, 10, "Записей движения на газе: 10 (!максимум!)"},
    };
    for (const auto& c : cases) {
        TestSession t;
        t.s.record_limit = c.limit;
        t.s.controls.files_list = {path};
        load_gas_logs(t.s);
        const auto& g = t.s.store.gas_records;
        ASSERT_EQ(g.gas_count, c.gas) << c.limit;
        EXPECT_EQ(g.rpm[c.gas - 1], (c.gas - 1) % 6000) << c.limit;
        EXPECT_EQ(t.s.log_lines[1], "Записей движения на бензине: 2") << c.limit;
        EXPECT_EQ(t.s.log_lines[2], c.gas_line) << c.limit;
    }
}

} // namespace
} // namespace fuelkart
