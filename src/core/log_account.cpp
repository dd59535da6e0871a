// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log_account.h"

#include "core/session.h"

#include <algorithm>

namespace fuelkart {

namespace {

// Names the reasons for dropped lines and turns the per-log accounts of a run into text. The names
// sit in a table indexed by the reason's number, which both lookups read without a range check.
// The report walks the session's logs and pairs each log's counts with labels purely by position,
// so the filter labels must be built in the same order as the counts. Keys stay the same in every
// language, while texts go through translation.
struct ReasonNames {
    std::string_view key;
    Text text;
};

// Rows follow the order of DropReason, because the enum value is the index: fuel_cut_off is 2 and
// so reads the third row. A reason inserted in the enum needs its row at the same place, or the
// later reasons get each other's names.
constexpr std::array<ReasonNames, drop_reason_count> reason_names = {{
    {"empty_line", FK_TR("core", "пустые строки")},
    {"missing_values", FK_TR("core", "нет значений в нужных столбцах")},
    {"fuel_cut_off", FK_TR("core", "отсечка топлива (время впрыска бензина 0)")},
    {"below_windows", FK_TR("core", "время впрыска ниже первого окна")},
    {"record_limit", FK_TR("core", "сверх предела записей")},
    {"outside_cells", FK_TR("core", "записи вне всех ячеек")},
}};

} // namespace

std::string_view drop_reason_key(DropReason r) {
    return reason_names[static_cast<std::size_t>(r)].key;
}

Text drop_reason_text(DropReason r) {
    return reason_names[static_cast<std::size_t>(r)].text;
}

// Paths are compared as exact strings, so another spelling of the same file is not left out. A
// path listed twice is read twice, and one entry in files_left_out removes both.
std::vector<std::string> run_files(const SetupControls& c) {
    std::vector<std::string> out;
    for (const std::string& path : c.files_list) {
        if (std::find(c.files_left_out.begin(), c.files_left_out.end(), path) ==
            c.files_left_out.end()) {
            out.push_back(path);
        }
    }
    return out;
}

// The settle entry exists only when settle is above 0. It comes last, so its absence does not
// shift the labels before it.
std::vector<FilterName> filter_names(const LineFilterSet& set, Language lang) {
    std::vector<FilterName> out;
    for (const WhereFilter& f : set.where) {
        out.push_back({"filter " + format_where(f),
                       fill(text_in(lang, FK_TR("core", "фильтр %1")), {format_where(f)})});
    }
    for (const StepFilter& f : set.max_step) {
        const std::string step = f.column + " <= " + f.delta_text;
        out.push_back(
            {"filter step " + step, fill(text_in(lang, FK_TR("core", "фильтр шаг %1")), {step})});
    }
    if (set.settle > 0) {
        const std::string n = std::to_string(set.settle);
        out.push_back({"filter settle " + n,
                       fill(text_in(lang, FK_TR("core", "фильтр после смены топлива (%1)")), {n})});
    }
    return out;
}

std::vector<std::string> dropped_lines_report(const Session& s) {
    const MethodFacts* facts = find_method_facts(s.controls.method_choice);
    // A method without facts is reported like one that reads trip logs, with petrol and gas counts
    // apart. Otherwise gas() alone is the record count, since the trim methods keep their samples
    // there.
    const bool by_fuel = facts == nullptr || facts->input == MethodInput::trip_gas_logs;
    const std::vector<FilterName> filters = filter_names(s.filters, s.language);
    std::vector<std::string> out;
    for (const LogAccount& log : s.run_logs) {
        if (!log.read) {
            // An unread log gets this single line, with no counts and no "dropped" line.
            out.push_back(
                fill(text_in(s.language, FK_TR("core", "Журнал %1: не прочитан")), {log.path}));
            continue;
        }
        const std::string lines = std::to_string(log.lines), gas = std::to_string(log.gas());
        out.push_back(
            by_fuel
                ? fill(text_in(
                           s.language,
                           FK_TR("core",
                                 "Журнал %1: строк данных %2, записей на бензине %3, на газе %4")),
                       {log.path, lines, std::to_string(log.petrol()), gas})
                : fill(text_in(s.language, FK_TR("core", "Журнал %1: строк данных %2, записей %3")),
                       {log.path, lines, gas}));
        std::string dropped;
        // Zero counts leave no trace, so the separator depends on the text so far: counts 3, 0 and
        // 2 give "a - 3; c - 2".
        const auto add = [&dropped](std::string_view what, std::uint64_t n) {
            if (n > 0) {
                dropped +=
                    (dropped.empty() ? "" : "; ") + std::string(what) + " - " + std::to_string(n);
            }
        };
        // The filters look at a line first.
        for (std::size_t k = 0; k < log.filtered.size() && k < filters.size(); ++k) {
            // The loop stops at the shorter list, as filtered is empty for a log without filter
            // counts.
            add(filters[k].text, log.filtered[k]);
        }
        for (std::size_t r = 0; r < drop_reason_count; ++r) {
            add(text_in(s.language, drop_reason_text(static_cast<DropReason>(r))), log.dropped[r]);
        }
        out.push_back(
            fill(text_in(s.language, FK_TR("core", "  отброшено: %1")),
                 {dropped.empty() ? text_in(s.language, FK_TR("core", "ничего")) : dropped}));
    }
    return out;
}

} // namespace fuelkart
