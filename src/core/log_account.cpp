// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log_account.h"

#include "core/session.h"

#include <algorithm>

namespace fuelkart {

namespace {

struct ReasonNames {
    std::string_view key, text;
};

constexpr std::array<ReasonNames, drop_reason_count> reason_names = {{
    {"empty_line", "пустые строки"},
    {"missing_values", "нет значений в нужных столбцах"},
    {"fuel_cut_off", "отсечка топлива (время впрыска бензина 0)"},
    {"below_windows", "время впрыска ниже первого окна"},
    {"record_limit", "сверх предела записей"},
    {"outside_cells", "записи вне всех ячеек"},
}};

} // namespace

std::string_view drop_reason_key(DropReason r) {
    return reason_names[static_cast<std::size_t>(r)].key;
}

std::string_view drop_reason_text(DropReason r) {
    return reason_names[static_cast<std::size_t>(r)].text;
}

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

std::vector<FilterName> filter_names(const LineFilterSet& set) {
    std::vector<FilterName> out;
    for (const WhereFilter& f : set.where) {
        out.push_back({"filter " + format_where(f), "фильтр " + format_where(f)});
    }
    for (const StepFilter& f : set.max_step) {
        const std::string step = f.column + " <= " + f.delta_text;
        out.push_back({"filter step " + step, "фильтр шаг " + step});
    }
    if (set.settle > 0) {
        const std::string n = std::to_string(set.settle);
        out.push_back({"filter settle " + n,
                       "фильтр " + n + ' ' +
                           std::string(lines_word(static_cast<std::uint64_t>(set.settle))) +
                           " после смены топлива"});
    }
    return out;
}

std::vector<std::string> dropped_lines_report(const Session& s) {
    const MethodFacts* facts = find_method_facts(s.controls.method_choice);
    const bool by_fuel = facts == nullptr || facts->input == MethodInput::trip_gas_logs;
    const std::vector<FilterName> filters = filter_names(s.filters);
    std::vector<std::string> out;
    for (const LogAccount& log : s.run_logs) {
        if (!log.read) {
            out.push_back("Журнал " + log.path + ": не прочитан");
            continue;
        }
        std::string gave = "Журнал " + log.path + ": строк данных " + std::to_string(log.lines);
        gave += by_fuel ? ", записей на бензине " + std::to_string(log.petrol()) + ", на газе " +
                              std::to_string(log.gas())
                        : ", записей " + std::to_string(log.gas());
        out.push_back(std::move(gave));
        std::string dropped;
        const auto add = [&dropped](std::string_view what, std::uint64_t n) {
            if (n > 0) {
                dropped +=
                    (dropped.empty() ? "" : "; ") + std::string(what) + " - " + std::to_string(n);
            }
        };
        // The filters look at a line first.
        for (std::size_t k = 0; k < log.filtered.size() && k < filters.size(); ++k) {
            add(filters[k].text, log.filtered[k]);
        }
        for (std::size_t r = 0; r < drop_reason_count; ++r) {
            add(drop_reason_text(static_cast<DropReason>(r)), log.dropped[r]);
        }
        out.push_back("  отброшено: " + (dropped.empty() ? std::string("ничего") : dropped));
    }
    return out;
}

} // namespace fuelkart
