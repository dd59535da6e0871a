// SPDX-License-Identifier: GPL-3.0-or-later
// The only way the core reaches a user interface. The Qt window, the command line and
// the tests each implement it.
#pragma once

#include "core/colour.h"

#include <string_view>
#include <utility>
#include <vector>

namespace fuelkart {

enum class Tab { setup, correction, petrol, gas };
enum class MsgIcon { none, error };
enum class MsgButtons { ok, ok_cancel };
enum class MsgResult { ok, cancel };

struct ChartPoint {
    double x = 0, y = 0;
};

class UiHost {
  public:
    virtual ~UiHost() = default;
    // A line was appended to the session's log (the log itself lives in the session).
    virtual void log_appended(std::string_view line) = 0;
    virtual void log_cleared() = 0;
    // Lets the window repaint and take input; called with every log line and, in most
    // methods, once per table cell, so it must be cheap when nothing is pending.
    virtual void process_events() = 0;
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
    void process_events() override {}
    MsgResult message_box(std::string_view, std::string_view, MsgIcon, MsgButtons) override {
        return MsgResult::ok;
    }
    void show_tab(Tab) override {}
    void chart_clear() override {}
    void chart_add_series(Rgb, std::vector<ChartPoint>) override {}
    void controls_changed() override {}
};

} // namespace fuelkart
