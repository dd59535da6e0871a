// SPDX-License-Identifier: GPL-3.0-or-later
// The rounds of a gas map: kept beside it, listed with their statistics, undone byte
// for byte, never overwritten, and a damaged entry named rather than trusted.
#include "core/safe_write.h"
#include "output/map_history.h"
#include "output/map_locks.h"
#include "support/temp_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace fuelkart {
namespace {

using test::read_file_bytes;
using test::TempDir;
namespace fs = std::filesystem;

// Three maps of one grid, in layouts the bytes of which must come back as they are.
const std::string map_a = "\xEF\xBB\xBFx;500;1000\r\n2,0;10,00;20,00\r\n2,5;-;40,00\r\n";
const std::string map_b = "\xEF\xBB\xBFx;500;1000\r\n2,0;11,00;20,00\r\n2,5;-;36,00\r\n";
const std::string map_c = "\xEF\xBB\xBFx;500;1000\r\n2,0;11,00;21,00\r\n2,5;-;36,00\r\n";

const auto when = std::chrono::system_clock::time_point{} + std::chrono::seconds(1798797600);

NewRound round_of(const std::string& before, const std::string& after) {
    NewRound r;
    r.before = before;
    r.after = after;
    r.when = when;
    r.options.cap_percent = 7.5;
    return r;
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> folder_bytes(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const std::string& name : folder_names(folder)) {
        out[name] = read_file_bytes(folder + "/" + name);
    }
    return out;
}

TEST(MapHistory, RoundsReadBackWithOptionsLogsAndStatistics) {
    TempDir dir;
    const std::string map = dir.write("газ.csv", map_a);
    const std::string log = dir.write("trip.txt", "abc");
    NewRound first = round_of(map_a, map_b);
    first.options = {12.5, true, "2@500;2.5@1000", "/cars/original map.csv", 4};
    // A line end in a path (Linux allows one) must not end the line of the description.
    first.logs = {describe_log(log), describe_log(dir.path().string() + "/missing\n.txt")};
    ASSERT_TRUE(save_round(map, first).ok());
    EXPECT_EQ(read_file_bytes(map), map_b);
    ASSERT_TRUE(save_round(map, round_of(map_b, map_c)).ok());

    const std::vector<HistoryRound> rounds = read_history(map);
    ASSERT_EQ(rounds.size(), 2u);
    const HistoryRound& r = rounds[0];
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.number, 1);
    EXPECT_EQ(r.kind, RoundKind::apply);
    EXPECT_EQ(r.date, "2027-01-01 10:00:00 UTC");
    EXPECT_TRUE(r.file_existed);
    EXPECT_EQ(r.before, "0001-before.csv");
    EXPECT_EQ(r.after, "0001-after.csv");
    EXPECT_EQ(r.replaced, ""); // the file held the map the round started from
    EXPECT_EQ(r.options.cap_percent, 12.5);
    EXPECT_TRUE(r.options.smooth);
    EXPECT_EQ(r.options.locks, "2@500;2.5@1000");
    EXPECT_EQ(r.options.limit_from, "/cars/original map.csv");
    EXPECT_EQ(r.options.limit_percent, 4);
    ASSERT_EQ(r.logs.size(), 2u);
    EXPECT_EQ(r.logs[0].path, log);
    EXPECT_EQ(r.logs[0].size, 3u);
    EXPECT_EQ(r.logs[0].hash, 0xe71fa2190541574bull); // FNV-1a 64 of "abc"
    EXPECT_EQ(r.logs[1].path, dir.path().string() + "/missing .txt");
    EXPECT_FALSE(r.logs[1].size.has_value());
    EXPECT_FALSE(r.logs[1].hash.has_value());
    // 10 -> 11 (+10 %) and 40 -> 36 (-10 %); the «-» and the same 20,00 do not count.
    EXPECT_EQ(r.stats.changed, 2);
    EXPECT_NEAR(r.stats.mean, 0, 1e-9);
    EXPECT_NEAR(std::abs(r.stats.largest), 10, 1e-9);
    EXPECT_EQ(rounds[1].number, 2);
    EXPECT_EQ(rounds[1].stats.changed, 1);
    EXPECT_NEAR(rounds[1].stats.mean, 5, 1e-9);
    EXPECT_NEAR(rounds[1].stats.largest, 5, 1e-9);
    EXPECT_EQ(read_file_bytes(history_folder(map) + "/0001-before.csv"), map_a);
    EXPECT_EQ(read_file_bytes(history_folder(map) + "/0002-after.csv"), map_c);
}

// Undo puts back what the file held before each round, newest first, and keeps the
// undo as a round; earlier files of the history stay as they were.
TEST(MapHistory, UndoRestoresTheBytesRoundByRoundAndOverwritesNothing) {
    TempDir dir;
    const std::string map = dir.write("map.txt", map_a);
    const std::string folder = history_folder(map);
    ASSERT_TRUE(save_round(map, round_of(map_a, map_b)).ok());
    ASSERT_TRUE(save_round(map, round_of(map_b, map_c)).ok());
    for (const std::string* expected : {&map_b, &map_a}) {
        const std::map<std::string, std::string> kept = folder_bytes(folder);
        ASSERT_TRUE(undo_round(map, when).ok());
        EXPECT_EQ(read_file_bytes(map), *expected);
        const std::map<std::string, std::string> now = folder_bytes(folder);
        for (const auto& [name, bytes] : kept) {
            ASSERT_TRUE(now.count(name)) << name;
            EXPECT_EQ(now.at(name), bytes) << name;
        }
        EXPECT_GT(now.size(), kept.size());
    }
    const Outcome none = undo_round(map, when);
    EXPECT_EQ(none.reason(), "В истории нет раунда, который можно отменить");
    EXPECT_EQ(read_file_bytes(map), map_a);

    const std::vector<HistoryRound> rounds = read_history(map);
    ASSERT_EQ(rounds.size(), 4u);
    EXPECT_EQ(rounds[2].kind, RoundKind::undo);
    EXPECT_EQ(rounds[2].undoes, 2);
    EXPECT_EQ(rounds[2].stats.changed, 1);
    EXPECT_NEAR(rounds[2].stats.largest, -100.0 / 21, 1e-4); // kept with 4 decimals
    EXPECT_EQ(rounds[3].undoes, 1);
    // A new round after the undos is the one undone next.
    ASSERT_TRUE(save_round(map, round_of(map_a, map_c)).ok());
    ASSERT_TRUE(undo_round(map, when).ok());
    EXPECT_EQ(read_file_bytes(map), map_a);
}

// What undo restores when the round wrote a file other than the one it read.
TEST(MapHistory, UndoRestoresWhatTheFileHeldBeforeTheRound) {
    const struct {
        const char* what;
        std::optional<std::string> file; // the new map's file before the round
        const std::string& restored;
    } cases[] = {
        {"the map the round read", map_a, map_a},
        {"another map", map_c, map_c},
        {"no file: the map the round started from", std::nullopt, map_a},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string map = (dir.path() / "new.txt").string();
        if (c.file) {
            dir.write("new.txt", *c.file);
        }
        ASSERT_TRUE(save_round(map, round_of(map_a, map_b)).ok());
        EXPECT_EQ(read_history(map).at(0).file_existed, c.file.has_value());
        ASSERT_TRUE(undo_round(map, when).ok());
        EXPECT_EQ(read_file_bytes(map), c.restored);
    }
}

TEST(MapHistory, UndoRefusesAMapChangedSinceTheRound) {
    TempDir dir;
    const std::string map = dir.write("map.txt", map_a);
    ASSERT_TRUE(save_round(map, round_of(map_a, map_b)).ok());
    dir.write("map.txt", map_c); // edited in the controller's program
    const Outcome res = undo_round(map, when);
    EXPECT_EQ(res.reason(), "Файл " + map +
                                " изменён после раунда 0001: отмена не сделана, файл оставлен "
                                "как есть");
    EXPECT_EQ(read_file_bytes(map), map_c);
    EXPECT_EQ(read_history(map).size(), 1u);
}

// A number taken by any file of the folder, also one a failed round left, is not
// taken again; the files a round keeps are read-only and refuse to be replaced.
TEST(MapHistory, NewRoundsTakeFreshNamesAndKeptFilesRefuseReplacing) {
    TempDir dir;
    const std::string map = dir.write("map.txt", map_a);
    const std::string folder = history_folder(map);
    ASSERT_TRUE(make_folder(folder).ok());
    ASSERT_TRUE(write_file_new(folder + "/0007-before.txt", "left by a failed round").ok());
    ASSERT_TRUE(save_round(map, round_of(map_a, map_b)).ok());
    const std::vector<HistoryRound> rounds = read_history(map);
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0].number, 8);
    EXPECT_EQ(read_file_bytes(folder + "/0007-before.txt"), "left by a failed round");
    EXPECT_TRUE(write_file_replacing(folder + "/0008-after.txt", "x").is_failed());
    EXPECT_TRUE(write_file_new(folder + "/0008.round", "x").is_failed());
    EXPECT_EQ(read_file_bytes(folder + "/0008-after.txt"), map_b);
}

// A damaged description is listed with where and why, and undo stops at it rather
// than restore a state it cannot know.
TEST(MapHistory, DamagedEntryIsNamedAndStopsTheUndo) {
    const std::string good = "kind = apply\ndate = d\nbefore = 0002-before.txt\n"
                             "after = 0002-after.txt\n";
    const struct {
        std::string round;
        std::string error; // after the description's path
    } cases[] = {
        {"kind = apply\ngarbage\n", ", строка 2, столбец 1: нет «ключ = значение»"},
        {good + "cap = много\n", ", строка 5, столбец 7: неверное значение cap «много»"},
        {good + "log = 12 zz /a\n", ", строка 5, столбец 7: неверное значение log «12 zz /a»"},
        {"kind = apply\ndate = d\nafter = 0002-after.txt\n",
         ", строка 4, столбец 1: нет строки before"},
        {"kind = apply\ndate = d\nbefore = ../../etc/passwd\n",
         ", строка 3, столбец 10: неверное значение before «../../etc/passwd»"},
        {"kind = apply\nkind = undo\n", ", строка 2, столбец 1: второй раз kind"},
        {good + "replaced = 0002-replaced.txt\n", ": нет файла 0002-replaced.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.round);
        TempDir dir;
        const std::string map = dir.write("map.txt", map_a);
        const std::string folder = history_folder(map);
        ASSERT_TRUE(save_round(map, round_of(map_a, map_b)).ok());
        for (const char* name : {"/0002-before.txt", "/0002-after.txt"}) {
            ASSERT_TRUE(write_file_new(folder + name, map_b).ok());
        }
        ASSERT_TRUE(write_file_new(folder + "/0002.round", c.round).ok());
        const std::vector<HistoryRound> rounds = read_history(map);
        ASSERT_EQ(rounds.size(), 2u);
        EXPECT_EQ(rounds[0].error, "");
        EXPECT_EQ(rounds[1].number, 2);
        EXPECT_EQ(rounds[1].error, folder + "/0002.round" + c.error);
        const Outcome res = undo_round(map, when);
        EXPECT_EQ(res.reason(), "Запись истории 0002 повреждена (" + rounds[1].error +
                                    "): отменить раунд нельзя");
        EXPECT_EQ(read_file_bytes(map), map_b);
    }
}

TEST(MapHistory, UnreadableEntryAndFolderInTheWay) {
    TempDir dir;
    const std::string map = dir.write("map.txt", map_a);
    const std::string folder = history_folder(map);
    ASSERT_TRUE(make_folder(folder).ok());
    fs::create_directory(folder + "/0001.round");
    const std::vector<HistoryRound> rounds = read_history(map);
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0].error, "Не удалось прочитать файл " + folder + "/0001.round: это папка");

    // A file where the folder would be: the new map is not written.
    const std::string other = dir.write("other.txt", map_a);
    dir.write("other.txt.history", "not a folder");
    const Outcome res = save_round(other, round_of(map_a, map_b));
    EXPECT_EQ(res.reason(), "Не удалось создать папку " + other + ".history: там уже есть файл");
    EXPECT_EQ(read_file_bytes(other), map_a);
}

// Locks kept as text name each cell by its points exactly, whatever their decimals.
TEST(MapLocks, TextReadsBackAsTheSameCells) {
    const MapParseResult parsed =
        parse_current_map("x\t500\t1250,5\n2,0625\t1\t1\n2,5\t1\t1\n10000\t1\t1\n");
    ASSERT_EQ(parsed.error, "");
    const std::vector<bool> locked = {false, true, false, false, true, false};
    const std::string text = lock_points_text(parsed.map, locked);
    EXPECT_EQ(text, "2.0625@1250.5;10000@500");
    const std::optional<std::vector<LockPoint>> points = parse_lock_points(text);
    ASSERT_TRUE(points.has_value());
    std::vector<bool> again;
    std::size_t bad = 0;
    EXPECT_EQ(lock_cells(*points, parsed.map, again, bad), "");
    EXPECT_EQ(again, locked);
    EXPECT_EQ(lock_cells(*parse_lock_points("2,5@500; 3@500"), parsed.map, again, bad),
              "точки времени впрыска 3");
    EXPECT_EQ(bad, 1u);
    EXPECT_EQ(lock_points_text(parsed.map, {}), "");
}

} // namespace
} // namespace fuelkart
