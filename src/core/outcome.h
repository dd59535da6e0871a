// SPDX-License-Identifier: GPL-3.0-or-later
// How a step that depends on the system ends: a file write, a settings save, an
// export, a print job or a PDF.
//
// Two kinds of failure exist in this program and they are kept apart:
// - A run's own faults (a bad axis text, too little data, an unreadable log) go through
//   report_error and Session::run_failed: the log line and the box belong to the run.
// - A failure of the system or the toolkit (a file that cannot be written, a printer
//   that refuses) comes back to the caller as a failed Outcome whose reason is ready to
//   show: Russian, naming the file, the system's cause after it. The window shows it
//   in one box, the command line writes it to standard error and ends with status 3.
#pragma once

#include <string>
#include <utility>

namespace fuelkart {

class [[nodiscard]] Outcome {
  public:
    enum class Kind { done, cancelled, failed };

    static Outcome done() { return Outcome(Kind::done, {}); }
    // Nothing was done and there is nothing more to tell: the user declined, or the
    // step has already told the user why (print_map's «Нет данных для печати!»).
    static Outcome cancelled() { return Outcome(Kind::cancelled, {}); }
    static Outcome failed(std::string reason) { return Outcome(Kind::failed, std::move(reason)); }

    Kind kind() const { return kind_; }
    bool ok() const { return kind_ == Kind::done; }
    bool is_cancelled() const { return kind_ == Kind::cancelled; }
    bool is_failed() const { return kind_ == Kind::failed; }
    // With a failure: the text to show. Empty otherwise.
    const std::string& reason() const { return reason_; }

  private:
    Outcome(Kind kind, std::string reason) : kind_(kind), reason_(std::move(reason)) {}

    Kind kind_;
    std::string reason_;
};

} // namespace fuelkart
