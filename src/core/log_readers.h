// SPDX-License-Identifier: GPL-3.0-or-later
// Readers of the two log formats and the file type detection.
#pragma once

#include "core/language.h"
#include "core/line_filters.h"
#include "core/session.h"

#include <exception>
#include <string>

namespace fuelkart {

// Keeps reading_log for the length of a reading: a reading that ends, whether it read
// its logs or refused one, clears it, so memory that runs out later in the calculation
// is not blamed on the last log read. One left by an exception stays named.
class ReadingLogScope {
  public:
    explicit ReadingLogScope(Session& s) : s_(s), exceptions_(std::uncaught_exceptions()) {}
    ReadingLogScope(const ReadingLogScope&) = delete;
    ReadingLogScope& operator=(const ReadingLogScope&) = delete;
    ~ReadingLogScope() {
        if (std::uncaught_exceptions() == exceptions_) {
            s_.reading_log.clear();
        }
    }

  private:
    Session& s_;
    int exceptions_;
};

// Gas-controller logs of the trip file list into the petrol and gas sets, for the
// methods 0 to 3: per-file log lines, counts, the data checks and MAP normalisation.
void load_gas_logs(Session& s);

// Engine-computer logs of the trip file list into gas_records, for the ECU trim
// method: columns found by keywords; per-file log lines, never an error report of its
// own (only a line filter whose column no log names fails the run).
void load_ecu_trim_logs(Session& s);

// The detected engine-computer log into ecu_records, with the trim columns chosen in
// ltft_list and stft_list. Reports its errors; the caller tests run_failed.
void load_ecu_log(Session& s);
// The same within a run that also reads a gas-controller log through `filters`; the
// caller reports the filters once both are read.
void load_ecu_log(Session& s, FilterRun& filters);

// What the detection did with one file.
enum class DetectResult {
    gas_taken,
    ecu_taken,
    pair_complete, // both kinds were detected before: the file is not read
    gas_already,   // a gas-controller log, but one was detected before
    ecu_already,   // an engine-computer log, but one was detected before
    unreadable,
    not_recognised, // no header of either kind in the first lines
};

// Decides whether a file chosen while the two-controller method is selected is a
// gas-controller log or an engine-computer log and records the first of each kind.
// Logs only what it takes; the caller says why a file was not taken if it wants to.
DetectResult detect_log_file(Session& s, const std::string& path);

// Why a file was not taken, for the user; empty for a file that was taken.
std::string_view detect_refusal(DetectResult r, Language lang = Language::ru);

// Logs why the detection did not take a file, "Файл не принят: REASON:" and then the
// path; for a file of neither kind also what its first lines hold. Nothing for a file
// it took.
void log_detect_refusal(Session& s, DetectResult r, const std::string& path);

// Which log of the two-controller method is missing and what it is.
std::string missing_log_pair_text(bool gas_detected, bool ecu_detected,
                                  Language lang = Language::ru);

} // namespace fuelkart
