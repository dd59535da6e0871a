// SPDX-License-Identifier: GPL-3.0-or-later
// The only way the core reaches a user interface. The Qt window, the command line and
// the tests each implement it.
#pragma once

#include "core/colour.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace fuelkart {

enum class Tab { setup, correction, petrol, gas };
enum class MsgIcon { none, error };
enum class MsgButtons { ok, ok_cancel };
enum class MsgResult { ok, cancel };

// How far a run has come: `done` of `total` cells of a map; total 0 between the cells.
struct RunProgress {
    std::size_t done = 0, total = 0;
};

struct ChartPoint {
    double x = 0, y = 0;
};

class UiHost {
  public:
    virtual ~UiHost() = default;
    // A line was appended to the session's log (the log itself lives in the session).
    virtual void log_appended(std::string_view line) = 0;
    virtual void log_cleared() = 0;
    // Lets the window repaint, take input and show how far a run has come; called with
    // every log line and, in most methods, once per table cell, so it must be cheap when
    // nothing is pending. False asks the run to stop (see check_cancel).
    virtual bool progress(RunProgress at) = 0;
    // progress without a count; a stop asked for is taken at the next cell or step.
    void process_events() { (void)progress({}); }
    // Modal; returns when closed.
    virtual MsgResult message_box(std::string_view caption, std::string_view text, MsgIcon icon,
                                  MsgButtons buttons) = 0;
    virtual void show_tab(Tab tab) = 0;
    // The line chart sync_chart: remove all series / add one line series of a colour.
    virtual void chart_clear() = 0;
    virtual void chart_add_series(Rgb colour, std::vector<ChartPoint> points) = 0;
    // The core changed texts of set-up controls (K and B, detected files, trim lists).
    virtual void controls_changed() = 0;
};

// Does nothing and answers every question with OK: for batch use.
class NullUi : public UiHost {
  public:
    void log_appended(std::string_view) override {}
    void log_cleared() override {}
    bool progress(RunProgress) override { return true; }
    MsgResult message_box(std::string_view, std::string_view, MsgIcon, MsgButtons) override {
        return MsgResult::ok;
    }
    void show_tab(Tab) override {}
    void chart_clear() override {}
    void chart_add_series(Rgb, std::vector<ChartPoint>) override {}
    void controls_changed() override {}
};

} // namespace fuelkart
