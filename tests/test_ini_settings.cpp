// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ini_settings.h"
#include "core/session.h"
#include "support/ini_bytes.h"
#include "support/recording_ui.h"
#include "support/temp_files.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace fuelkart {
namespace {

using test::TempDir;
using test::TestSession;

// Appends to whatever filters the session already holds, so it needs a session without filters:
// one just built, or one that load_ini has emptied. The commas are decimal commas, so "75,5" is
// read as 75.5 and "0,05" as 0.05.
void set_filters(Session& s) {
    s.filters.where.emplace_back();
    EXPECT_EQ(parse_where("T_RID >= 40", s.filters.where.back()), "");
    s.filters.where.emplace_back();
    EXPECT_EQ(parse_where("Engine Coolant Temperature(°C) > 75,5", s.filters.where.back()), "");
    s.filters.max_step.emplace_back();
    EXPECT_EQ(parse_max_step("MAP 0,05", s.filters.max_step.back()), "");
    s.filters.settle = 12;
}

// Turns the conditions back into text so that two sessions can be compared by printable strings.
// format_where normalises the spacing, so a condition read as "GIRI<3000" comes out as "GIRI <
// 3000".
std::vector<std::string> where_texts(const Session& s) {
    std::vector<std::string> out;
    for (const WhereFilter& f : s.filters.where) {
        out.push_back(format_where(f));
    }
    return out;
}

TEST(IniSettings, DefaultsAndFiltersWriteTheseBytes) {
    TestSession t;
    EXPECT_EQ(encode_ini(t.s), test::ini_bytes("settle = 0\n"));
    set_filters(t.s);
    // The decimal commas come back as they were typed, "75,5" and "0,05", so a filter's own text
    // survives the writing. The two conditions keep the order in which they were added.
    EXPECT_EQ(encode_ini(t.s), test::ini_bytes("where = T_RID >= 40\n"
                                               "where = Engine Coolant Temperature(°C) > 75,5\n"
                                               "max_step = MAP 0,05\n"
                                               "settle = 12\n"));
}

TEST(IniSettings, RecordLimit) {
    const struct {
        const char* text;
        std::uint32_t limit;
        const char* written;
        bool logged;
    } cases[] = {
        {"max_records = all", no_record_limit, "all", false},
        {"max_records = 500000", 500000, "500000", false},
        {"max_records = 4294967295", no_record_limit, "all", false},
        {"max_records = 0", max_records, "131072", true},
        {"max_records = 4294967296", max_records, "131072", true},
        {"max_records = -5", max_records, "131072", true},
        {"max_records = все", max_records, "131072", true},
    };
    for (const auto& c : cases) {
        TestSession t;
        decode_ini(t.s, c.text);
        EXPECT_EQ(t.s.record_limit, c.limit) << c.text;
        EXPECT_NE(encode_ini(t.s).find(std::string("max_records = ") + c.written + "\n"),
                  std::string::npos)
            << c.text;
        EXPECT_EQ(t.s.log_lines.size(), c.logged ? 1u : 0u) << c.text;
    }
}

TEST(IniSettings, RoundTripThroughTheFile) {
    TempDir dir;
    const std::string path = (dir.path() / "fuelkart.ini").string();
    TestSession a, b;
    set_filters(a.s);
    ASSERT_TRUE(save_ini(a.s, path).ok());
    b.s.filters.settle = 3; // replaced by what the file holds
    EXPECT_EQ(load_ini(b.s, path), IniLoad::loaded);
    EXPECT_EQ(where_texts(b.s), where_texts(a.s));
    ASSERT_EQ(b.s.filters.max_step.size(), 1u);
    EXPECT_EQ(b.s.filters.max_step[0].delta, 0.05);
    EXPECT_EQ(b.s.filters.settle, 12);
    EXPECT_EQ(encode_ini(b.s), encode_ini(a.s));
    EXPECT_TRUE(b.s.log_lines.empty());
}

TEST(IniSettings, ReadsWhatAUserMightWrite) {
    // A byte-order mark, CR LF, comments, blanks around keys, capitals, unknown keys.
    TestSession t;
    decode_ini(t.s, "\xEF\xBB\xBF# comment\r\n; another\r\n\r\n  SETTLE=4 \r\n"
                    "colour_scale = wide\r\nwhere=GIRI<3000\rmax_step =GIRI 250\n");
    EXPECT_EQ(t.s.filters.settle, 4);
    EXPECT_EQ(where_texts(t.s), std::vector<std::string>{"GIRI < 3000"});
    ASSERT_EQ(t.s.filters.max_step.size(), 1u);
    EXPECT_EQ(t.s.filters.max_step[0].column, "GIRI");
    EXPECT_TRUE(t.s.log_lines.empty());
    // The unknown key is written back as it stood, after the known ones, and read again
    // to the same.
    const std::string written = encode_ini(t.s);
    EXPECT_TRUE(written.ends_with("\ncolour_scale = wide\n")) << written;
    decode_ini(t.s, written);
    EXPECT_EQ(encode_ini(t.s), written);
}

TEST(IniSettings, BadValuesAreLoggedAndTakeTheirDefaults) {
    struct Case {
        const char* text;
        const char* log;
    };
    const Case cases[] = {
        {"settle = -2", "fuelkart.ini, строка 1: неверное значение settle = \"-2\", взято 0"},
        {"settle = много", "fuelkart.ini, строка 1: неверное значение settle = \"много\", взято 0"},
        {"settle =", "fuelkart.ini, строка 1: неверное значение settle = \"\", взято 0"},
        {"where = T_RID => 40",
         "fuelkart.ini, строка 1: неверное значение where = \"T_RID => 40\", строка пропущена"},
        {"max_step = GIRI -1",
         "fuelkart.ini, строка 1: неверное значение max_step = \"GIRI -1\", строка пропущена"},
        {"settle 5", "fuelkart.ini, строка 1: нет знака \"=\", строка пропущена"},
    };
    for (const Case& c : cases) {
        TestSession t;
        t.s.filters.settle = 9;
        decode_ini(t.s, c.text);
        EXPECT_EQ(t.s.filters.settle, 0) << c.text;
        EXPECT_TRUE(t.s.filters.where.empty() && t.s.filters.max_step.empty()) << c.text;
        EXPECT_EQ(t.s.log_lines, std::vector<std::string>{c.log}) << c.text;
    }
    // A NUL byte in a value is refused, not kept as part of a column name or a number.
    {
        TestSession t;
        decode_ini(t.s, std::string("where = GIRI\0 > 5\nsettle = 2\0\nwhere = A > 1\n", 44));
        EXPECT_EQ(where_texts(t.s), std::vector<std::string>{"A > 1"});
        EXPECT_EQ(t.s.filters.settle, 0);
        ASSERT_EQ(t.s.log_lines.size(), 2u);
        EXPECT_EQ(t.s.log_lines[0], std::string("fuelkart.ini, строка 1: неверное значение where = "
                                                "\"GIRI\0 > 5\", строка пропущена",
                                                116));
    }
    // A bad line does not take the good ones around it.
    TestSession t;
    decode_ini(t.s, "where = A > 1\nwhere = B >> 2\nwhere = C < 3\n");
    EXPECT_EQ(where_texts(t.s), (std::vector<std::string>{"A > 1", "C < 3"}));
}

TEST(IniSettings, MapOutputSettingsReadBackAndRefuseBadValues) {
    TestSession t;
    decode_ini(t.s, "csv_format = Comma\napply_cap = 7,5\napply_smooth = on\n");
    EXPECT_EQ(t.s.map_output.csv_format, CsvFormat::comma);
    EXPECT_EQ(t.s.map_output.apply.cap_percent, 7.5);
    EXPECT_TRUE(t.s.map_output.apply.smooth);
    EXPECT_TRUE(t.s.log_lines.empty());
    const std::string text = encode_ini(t.s);
    EXPECT_NE(text.find("csv_format = comma\napply_cap = 7.5\napply_smooth = true\n"),
              std::string::npos);

    decode_ini(t.s, "csv_format = excel\n");
    EXPECT_EQ(t.s.map_output.csv_format, CsvFormat::excel);
    EXPECT_NE(encode_ini(t.s).find("csv_format = excel\n"), std::string::npos);

    decode_ini(t.s, "csv_format = tab\napply_cap = 150\napply_cap = -1\n");
    EXPECT_EQ(t.s.map_output.csv_format, CsvFormat::semicolon);
    EXPECT_EQ(t.s.map_output.apply.cap_percent, default_cap_percent);
    EXPECT_FALSE(t.s.map_output.apply.smooth);
    EXPECT_EQ(t.s.log_lines.size(), 3u);

    // 2^64, which wrapped to 0 when read digit by digit, is far above 100.
    t.s.log_lines.clear();
    decode_ini(t.s, "apply_cap = 18446744073709551616\n");
    EXPECT_EQ(t.s.map_output.apply.cap_percent, default_cap_percent);
    EXPECT_EQ(t.s.log_lines.size(), 1u);
}

// The apply view's locks and limits, one line per map file; a path keeps its blanks,
// '=' and ';', and a bad line is skipped without taking the others.
TEST(IniSettings, LocksAndLimitsPerMapFileReadBack) {
    TestSession t;
    decode_ini(t.s, "apply_locks = /cars/a b=c;d.txt\t2@500;2.5@1000\n"
                    "apply_locks = /cars/bad.txt\n"
                    "apply_limit = /cars/a b=c;d.txt\t7,5\t/cars/original map.txt\n"
                    "apply_limit = /cars/x.txt\t150\t/o.txt\n"
                    "apply_limit = /cars/y.txt\t5\t\n");
    ASSERT_EQ(t.s.map_output.locks.size(), 1u);
    EXPECT_EQ(t.s.map_output.locks[0].map, "/cars/a b=c;d.txt");
    EXPECT_EQ(t.s.map_output.locks[0].points, "2@500;2.5@1000");
    ASSERT_EQ(t.s.map_output.limits.size(), 1u);
    EXPECT_EQ(t.s.map_output.limits[0].original, "/cars/original map.txt");
    EXPECT_EQ(t.s.map_output.limits[0].percent, 7.5);
    EXPECT_EQ(t.s.log_lines.size(), 3u);
    const std::string text = encode_ini(t.s);
    EXPECT_NE(text.find("apply_locks = /cars/a b=c;d.txt\t2@500;2.5@1000\n"
                        "apply_limit = /cars/a b=c;d.txt\t7.5\t/cars/original map.txt\n"),
              std::string::npos);
    // None kept: no line, as before there were any.
    decode_ini(t.s, "");
    EXPECT_EQ(encode_ini(t.s).find("apply_l"), std::string::npos);
}

TEST(IniSettings, ColourRangeReadBackAndBoundsRefused) {
    TestSession t;
    decode_ini(t.s, "map_colour_range = 20\n");
    EXPECT_EQ(t.s.map_output.colour_scale, 20);
    EXPECT_NE(encode_ini(t.s).find("map_colour_range = 20\n"), std::string::npos);
    EXPECT_TRUE(t.s.log_lines.empty());
    for (const char* bad : {"0", "101", "-5", "wide", "12,5"}) {
        decode_ini(t.s, std::string("map_colour_range = ") + bad + "\n");
        EXPECT_EQ(t.s.map_output.colour_scale, default_colour_scale) << bad;
        EXPECT_EQ(t.s.log_lines.size(), 1u) << bad;
        t.s.log_lines.clear();
    }
}

// The window's account of each log at the end of a run: written only when on, so that
// the file of a window that never asked for it stays as it was.
TEST(IniSettings, LogDroppedWrittenOnlyWhenOn) {
    TestSession t;
    decode_ini(t.s, "");
    EXPECT_FALSE(t.s.log_dropped);
    EXPECT_EQ(encode_ini(t.s).find("log_dropped"), std::string::npos);
    decode_ini(t.s, "log_dropped = on\n");
    EXPECT_TRUE(t.s.log_dropped);
    EXPECT_NE(encode_ini(t.s).find("\nlog_dropped = true\n"), std::string::npos);
    decode_ini(t.s, "log_dropped = sometimes\n");
    EXPECT_FALSE(t.s.log_dropped);
    EXPECT_EQ(t.s.log_lines.size(), 1u);
}

// The trim methods' adaptation limit: above 0 and up to 100 percent, written only when it
// is not the default 15.
TEST(IniSettings, TrimLimitReadBackAndBoundsRefused) {
    TestSession t;
    decode_ini(t.s, "trim_limit = 12,5\n");
    EXPECT_EQ(t.s.trim_limit, 12.5);
    EXPECT_NE(encode_ini(t.s).find("trim_limit = 12.5\n"), std::string::npos);
    EXPECT_TRUE(t.s.log_lines.empty());
    decode_ini(t.s, "trim_limit = 15\n");
    EXPECT_EQ(encode_ini(t.s).find("trim_limit"), std::string::npos);
    for (const char* bad : {"0", "101", "-5", "wide"}) {
        decode_ini(t.s, std::string("trim_limit = ") + bad + "\n");
        EXPECT_EQ(t.s.trim_limit, 15) << bad;
        EXPECT_EQ(t.s.log_lines.size(), 1u) << bad;
        t.s.log_lines.clear();
    }
}

// The window's bounds before it was maximised: four whole numbers, the position possibly
// negative (a frame left of a second screen), the size positive; written only when known.
TEST(IniSettings, NormalWindowReadBackAndBadValuesRefused) {
    const struct {
        const char* value;
        Session::NormalWindow read; // width 0: refused and logged
    } cases[] = {
        {"300 120 760 520", {300, 120, 760, 520}},
        {"-1200  -8 1024 700", {-1200, -8, 1024, 700}},
        {"300 120 760", {}},
        {"300 120 760 520 4", {}},
        {"300,120,760,520", {}},
        {"300 120 0 520", {}},
        {"300 120 760 -520", {}},
        {"300 120 760 999999", {}},
        {"x 120 760 520", {}},
    };
    for (const auto& c : cases) {
        TestSession t;
        t.s.normal_window = {1, 2, 3, 4};
        decode_ini(t.s, std::string("normal_window = ") + c.value + "\n");
        EXPECT_EQ(t.s.normal_window, c.read) << c.value;
        EXPECT_EQ(t.s.log_lines.size(), c.read.width == 0 ? 1u : 0u) << c.value;
        const std::string text = encode_ini(t.s);
        if (c.read.width == 0) {
            EXPECT_EQ(text.find("normal_window"), std::string::npos) << text;
        } else {
            TestSession back;
            decode_ini(back.s, text);
            EXPECT_EQ(back.s.normal_window, c.read) << text;
        }
    }
}

// A file just under the read limit, nearly all of it keys of another version: saved with
// the header and this version's keys it would go past the limit and be refused at every
// start after. What is written stays within the limit and reads back; the lines left out
// are the last ones, and the save says so.
TEST(IniSettings, SavedFileAlwaysReadsBack) {
    TempDir dir;
    std::string other;
    int lines = 0;
    for (; other.size() + 40 < max_ini_file_bytes; ++lines) {
        other += "other_key_" + std::to_string(lines) + " = " + std::string(20, 'v') + "\n";
    }
    const std::string path = dir.write("fuelkart.ini", other);
    TestSession t;
    ASSERT_EQ(load_ini(t.s, path), IniLoad::loaded);
    ASSERT_EQ(t.s.ini_other_keys.size(), static_cast<std::size_t>(lines));
    t.s.filters.settle = 3;
    t.s.filters.where.push_back({"T_RID", CompareOp::greater, "40", 40});

    const Outcome saved = save_ini(t.s, path);
    ASSERT_TRUE(saved.is_failed());
    EXPECT_NE(saved.reason().find("записан без последних строк"), std::string::npos)
        << saved.reason();
    const std::string written = test::read_file_bytes(path);
    EXPECT_LE(written.size(), max_ini_file_bytes);
    EXPECT_EQ(written, encode_ini(t.s));

    TestSession again;
    ASSERT_EQ(load_ini(again.s, path), IniLoad::loaded);
    EXPECT_EQ(again.s.filters.settle, 3);
    EXPECT_EQ(where_texts(again.s), std::vector<std::string>{"T_RID > 40"});
    ASSERT_LT(again.s.ini_other_keys.size(), t.s.ini_other_keys.size());
    EXPECT_TRUE(std::equal(again.s.ini_other_keys.begin(), again.s.ini_other_keys.end(),
                           t.s.ini_other_keys.begin()));
    // Within the limit nothing is left out and nothing is said.
    again.s.ini_other_keys.resize(10);
    EXPECT_TRUE(save_ini(again.s, path).ok());
}

TEST(IniSettings, MissingUnreadableAndFailedWrites) {
    TempDir dir;
    TestSession t;
    set_filters(t.s);
    EXPECT_EQ(load_ini(t.s, (dir.path() / "none.ini").string()), IniLoad::missing);
    EXPECT_FALSE(t.s.filters.any());
    EXPECT_TRUE(t.s.log_lines.empty());

    // A folder in place of the file: nothing to read, nothing written over it.
    const std::string folder = (dir.path() / "fuelkart.ini").string();
    std::filesystem::create_directory(folder);
    set_filters(t.s);
    EXPECT_EQ(load_ini(t.s, folder), IniLoad::unreadable);
    EXPECT_FALSE(t.s.filters.any());
    EXPECT_EQ(t.s.log_lines.size(), 1u);
    EXPECT_TRUE(save_ini(t.s, folder).is_failed());
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    // The new file is written whole and renamed into place: a second name of the old
    // file still shows the old bytes, and no temporary file is left behind.
    const std::string path = dir.write("fuelkart.ini.old", "settle = 7\n");
    const std::string other = (dir.path() / "link").string();
    std::filesystem::create_hard_link(path, other);
    ASSERT_TRUE(save_ini(t.s, path).ok());
    EXPECT_EQ(test::read_file_bytes(path), encode_ini(t.s));
    EXPECT_EQ(test::read_file_bytes(other), "settle = 7\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              3);
}

TEST(IniSettings, LivesBesideTheBinaryFile) {
    EXPECT_EQ(ini_path_beside("fuelkart.bcfg"), "fuelkart.ini");
    // The dot in ".config" must not be taken for the start of the extension: just the ending of
    // the last path component is replaced.
    EXPECT_EQ(ini_path_beside("/home/u/.config/fuelkart.bcfg"), "/home/u/.config/fuelkart.ini");
    EXPECT_EQ(ini_path_beside("C:\\Fuelkart\\fuelkart.bcfg"), "C:\\Fuelkart\\fuelkart.ini");
}

} // namespace
} // namespace fuelkart
