// SPDX-License-Identifier: GPL-3.0-or-later
// The rounds of a gas map: every new map saved from the apply view is kept in a folder
// "<map file>.history" beside it, with the map before and after, the logs, the options
// and the date, and can be undone. Nothing in the folder is ever replaced: each round
// adds files under a new number, the description "NNNN.round" last, so a round whose
// description is there has all its files.
#pragma once

#include "core/language.h"
#include "core/outcome.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fuelkart {

struct Session;

inline constexpr std::string_view history_suffix = ".history";

// "<map_path>.history".
std::string history_folder(const std::string& map_path);

// A log of the round: its path as the set-up named it, and its size and FNV-1a 64-bit
// hash when it could be read, so a later look can tell the same log from a changed one.
struct RoundLog {
    std::string path;
    std::optional<std::uint64_t> size, hash;
};
RoundLog describe_log(const std::string& path);
// The logs the session's set-up names: the trip files, the gas and the ECU log.
std::vector<RoundLog> session_logs(const Session& s);

// How far the new map moved from the old: the cells whose number is written
// differently, and the mean and the largest (by size, with its sign) of their change
// in percent.
struct RoundStats {
    int changed = 0;
    double mean = 0, largest = 0;
};
// Both texts must read as maps of the same points; nullopt otherwise.
std::optional<RoundStats> round_stats(const std::string& before, const std::string& after);

struct RoundOptions {
    double cap_percent = 0;
    bool smooth = false;
    std::string locks;      // lock_points_text of the locked cells; "" for none
    std::string limit_from; // the original map of the limit; "" for no limit
    double limit_percent = 0;
};

enum class RoundKind { apply, undo };

struct HistoryRound {
    int number = 0;
    std::string error; // not empty: the entry is damaged and this says where and why
    RoundKind kind = RoundKind::apply;
    int undoes = 0; // for an undo: the number of the round it took back
    std::string date;
    RoundOptions options;
    std::vector<RoundLog> logs;
    RoundStats stats;
    bool file_existed = false; // the map file was there before the round wrote it
    // Names in the folder: the map the round started from, the one it wrote, and what
    // the file held before when that differs from `before` (else "").
    std::string before, after, replaced;
};

// What a round of the apply view saves.
struct NewRound {
    std::string before; // the current map the new one was made from, as read
    std::string after;  // the new map
    RoundOptions options;
    std::vector<RoundLog> logs;
    std::chrono::system_clock::time_point when;
};

// Writes the new map to `map_path` and keeps the round in its history. The map files
// of the round are kept before the map is written and the description after, so a
// failed write leaves no round behind; a failure names the file.
Outcome save_round(const std::string& map_path, const NewRound& round,
                   Language lang = Language::ru);

// The rounds in the order of their numbers; a damaged one is listed with its error.
// An error reading the folder itself gives no rounds (none when it is not there).
std::vector<HistoryRound> read_history(const std::string& map_path, Language lang = Language::ru);

// The newest round not undone yet, when it can be undone: nullopt with `why` set
// otherwise (no round, a damaged entry newer than it).
std::optional<HistoryRound> round_to_undo(const std::vector<HistoryRound>& rounds, std::string& why,
                                          Language lang = Language::ru);

// Puts back the map file as it was before the newest round not yet undone, byte for
// byte, and keeps the undo as a round of its own. Refused, with the file as it is,
// when the file was changed after that round or the history cannot say what it was.
Outcome undo_round(const std::string& map_path, std::chrono::system_clock::time_point when,
                   Language lang = Language::ru);

} // namespace fuelkart
