// SPDX-License-Identifier: GPL-3.0-or-later
// Everything a program run keeps: the set-up as the controls hold it, the axes, the
// record sets, the detection and fitting state, the three result tables, the log and
// the run-failed flag. The window, the command line and each test own one.
#pragma once

#include "core/axes.h"
#include "core/bulk_memory.h"
#include "core/cell_evidence.h"
#include "core/detected_logs.h"
#include "core/fit_state.h"
#include "core/language.h"
#include "core/line_filters.h"
#include "core/line_reader.h"
#include "core/log_account.h"
#include "core/map_output_settings.h"
#include "core/method_facts.h"
#include "core/result_table.h"
#include "core/trip_record_store.h"
#include "core/ui_host.h"
#include "core/version.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace fuelkart {

// "Fuelkart v. VERSION (сборка DATE)".
std::string program_banner(Language lang);
// Data the set-up holds and the settings file keeps as they stand (so in Russian); the
// window shows the last two in its language.
inline constexpr std::string_view ltft_disabled_item = "Отключено";
inline constexpr Text no_gas_file = FK_TR("core", "Файл данных газового контроллера не открыт");
inline constexpr Text no_ecu_file = FK_TR("core", "Файл данных контроллера двигателя не открыт");
inline constexpr std::string_view no_gas_file_text = no_gas_file.source;
inline constexpr std::string_view no_ecu_file_text = no_ecu_file.source;

// A drop-down list whose items cannot be edited: the shown text is the selected item.
struct ChoiceList {
    std::vector<std::string> items;
    int index = -1; // -1: nothing selected, shows the empty text

    std::string shown() const {
        return index >= 0 && index < static_cast<int>(items.size())
                   ? items[static_cast<std::size_t>(index)]
                   : std::string{};
    }
};

// The texts of the set-up controls that feed a run, as a user would type them. The
// window keeps these in step with its widgets; the command line sets them from options.
struct SetupControls {
    // Item index of the method list (a CalcMethod); -1 when none is selected.
    int method_choice = static_cast<int>(CalcMethod::avg_inj_time);
    int injection_preset = static_cast<int>(InjectionPreset::range_2_10);
    std::vector<std::string> injection_lines;
    std::string rpm_from = "500", rpm_to = "4500", rpm_every = "500";
    std::string injection_minus = "0,05", injection_plus = "0,05";
    std::string rpm_minus = "100", rpm_plus = "100";
    std::string map_minus = "0,01", map_plus = "0,01";
    std::vector<std::string> files_list;
    // Logs of files_list that runs leave out (the window's unchecked boxes); not saved.
    std::vector<std::string> files_left_out;
    std::string gas_file{no_gas_file_text}, ecu_file{no_ecu_file_text};
    std::string sync_k_text = "1", sync_b_text = "0";
    ChoiceList ltft_list{{std::string(ltft_disabled_item)}, 0};
    ChoiceList stft_list;
};

struct Session {
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit Session(UiHost& host) : ui(&host) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    UiHost* ui;
    SetupControls controls;
    LineFilterSet filters; // data lines kept out of a run; none by default
    MapOutputSettings map_output;
    // The folder of the last file the window wrote; its save dialogs start there. Kept
    // for the session only.
    std::string last_output_folder;
    // Lines of fuelkart.ini with keys this version does not know, written back as read.
    std::vector<std::string> ini_other_keys;
    AxisSettings axes;
    TripRecordStore store;
    EcuRecords ecu;
    std::uint32_t record_limit = max_records; // per record set; no_record_limit reads all
    ReadSettings reading;
    // The most threads a method's passes over the records take; 0: as many as the machine
    // has (at most 8) and the run's size keeps busy. Tests set it to cross the runs' edges.
    unsigned method_threads = 0;
    BulkMemory reading_room; // the reading threads' buffers, kept from run to run
    DetectedLogs detected;
    SyncState sync;
    FitState fit;
    // The three result maps: the correction, the petrol map and the gas map.
    ResultTable correction, petrol, gas;
    // A cell whose petrol or gas count is below this shows «-»; 0 and 1 change nothing.
    std::int32_t min_hits = 0;
    // A cell with a value resting on fewer samples is marked in the window and the
    // colour print; 0: no marking.
    std::int32_t few_hits = 0;
    CellEvidence evidence;
    // The petrol and gas sample count of each cell as text, headed like the maps.
    ResultTable petrol_counts, gas_counts;
    // The run makes room for every cell of the count and interval tables, as for the maps,
    // so that running out of memory for them fails the run; the command line, which
    // writes them only on request, leaves them to take room when written.
    bool evidence_tables = true;
    // The run also works out the 95 % interval of each correction (evidence.ci95), written
    // into correction_ci on request; off by default, as it costs time.
    bool with_intervals = false;
    // The window hatches the correction cells whose interval's half-width exceeds this
    // many percentage points; 0: none. Not kept between sessions.
    double wide_interval = 0;
    // The engine computer's adaptation limit of its fuel trims, ± percent: a trim method's
    // cell within 2 points of it is reported (fuelkart.ini trim_limit).
    double trim_limit = 15;
    ResultTable correction_ci;
    // What each log of the last run gave and dropped, in the order read.
    std::vector<LogAccount> run_logs;
    // The readers go through every line even once the record sets are full, so that
    // every dropped line is counted (the report and the dropped-lines log need it).
    bool count_every_line = false;
    // The run ends its log with what each log gave and dropped (off: the log as ever).
    bool log_dropped = false;
    std::vector<std::string> log_lines;
    // The window's log pane height in pixels as the user set it by moving the split;
    // 0: the window shares its height between the tabs and the log.
    std::int32_t log_height = 0;
    // The main window's frame position and client size before it was maximised, for the
    // start after a close while maximised; width 0: none known.
    struct NormalWindow {
        std::int32_t left = 0, top = 0, width = 0, height = 0;
        bool operator==(const NormalWindow&) const = default;
    } normal_window;
    bool run_failed = false;
    bool run_cancelled = false; // the user stopped the last run; run_failed is set too
    bool running = false;       // a run is in progress; a second one must not start
    // The log the run reads at present (empty before the first): what a run that runs
    // out of memory names.
    std::string reading_log;
    char decimal_separator = ',';
    // The language of the log, the messages and the texts of the outputs; the settings
    // and the numbers are the same in both.
    Language language = Language::ru;
    Clock clock = [] { return std::chrono::system_clock::now(); };

    std::string fixed(double v, int decimals) const;
    // A text of the catalogue in the session's language.
    std::string text(Text t) const { return std::string(text_in(language, t)); }
};

} // namespace fuelkart
