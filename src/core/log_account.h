// SPDX-License-Identifier: GPL-3.0-or-later
// What each log of a run gave and what was thrown away: the records it added to each
// set (a contiguous range, as the readers store the logs one after the other), its
// data lines, and per reason how many lines or records were dropped.
#pragma once

#include "core/language.h"
#include "core/line_filters.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fuelkart {

struct Session;
struct SetupControls;

// Why a line of a log, or a record it gave, is not in any cell. The filters are counted
// apart, one count per filter.
enum class DropReason : std::uint8_t {
    empty_line,     // a line without any character
    missing_values, // fewer fields than the reader's columns need
    fuel_cut_off,   // a gas-controller line whose petrol injection time is 0
    below_windows,  // a pulse width below the lowest injection-time window (method 4)
    record_limit,   // a record past the limit of its set
    outside_cells,  // a record kept that no cell of the method took
};
inline constexpr std::size_t drop_reason_count = 6;

// The key of a reason in the report and its Russian text in the log.
std::string_view drop_reason_key(DropReason r);
Text drop_reason_text(DropReason r);

struct LogAccount {
    explicit LogAccount(std::string log_path = {}, bool was_read = false)
        : path(std::move(log_path)), read(was_read) {}

    std::string path;
    bool read = false; // its header was found and its data lines read
    // Data lines after the header line that the reader went through.
    std::uint64_t lines = 0;
    // The log's records: [first, end) of the petrol and of the gas set. The trim
    // methods keep their samples as gas records (method 5: the engine computer's
    // records for its log), and no petrol records.
    std::uint32_t petrol_first = 0, petrol_end = 0;
    std::uint32_t gas_first = 0, gas_end = 0;
    std::array<std::uint64_t, drop_reason_count> dropped{};
    // Lines each filter dropped: the conditions, the step limits, then the settle count
    // (in the order of the run's LineFilterSet); empty without filters.
    std::vector<std::uint64_t> filtered;
    // outside_cells is counted, after the run, only when asked for.
    bool cells_counted = false;

    std::uint64_t& operator[](DropReason r) { return dropped[static_cast<std::size_t>(r)]; }
    std::uint64_t operator[](DropReason r) const { return dropped[static_cast<std::size_t>(r)]; }
    std::uint32_t petrol() const { return petrol_end - petrol_first; }
    std::uint32_t gas() const { return gas_end - gas_first; }
};

// Counts the lines each filter of a run drops while one log is read: from its making
// to its end, written into the log's account then.
class FilteredLines {
  public:
    FilteredLines(LogAccount& log, const FilterRun& run)
        : log_(log), run_(run), before_(run.dropped()) {}
    FilteredLines(const FilteredLines&) = delete;
    FilteredLines& operator=(const FilteredLines&) = delete;
    ~FilteredLines() {
        log_.filtered = run_.dropped();
        for (std::size_t k = 0; k < log_.filtered.size(); ++k) {
            log_.filtered[k] -= before_[k];
        }
    }

  private:
    LogAccount& log_;
    const FilterRun& run_;
    std::vector<std::uint64_t> before_;
};

// The logs of the trip file list that a run reads: those not left out, in list order.
std::vector<std::string> run_files(const SetupControls& c);

// The name of each filter of a set as its count is reported, in the order of
// LogAccount::filtered: the report's key ("filter T_RID >= 40", "filter step GIRI <= 300",
// "filter settle 5") and the log's text in the language.
struct FilterName {
    std::string key, text;
};
std::vector<FilterName> filter_names(const LineFilterSet& set, Language lang = Language::ru);

// The lines the end of a run logs when asked: per log what it gave, then what was
// dropped and why (only the reasons that dropped something).
std::vector<std::string> dropped_lines_report(const Session& s);

} // namespace fuelkart
