// SPDX-License-Identifier: GPL-3.0-or-later
// A UiHost for tests: records what the core asked of the window and answers message
// boxes with a preset answer.
#pragma once

#include "core/session.h"

#include <new>
#include <optional>
#include <string>
#include <vector>

namespace fuelkart::test {

struct RecordedBox {
    std::string caption, text;
    MsgIcon icon;
    MsgButtons buttons;
};

struct RecordedSeries {
    Rgb colour;
    std::vector<ChartPoint> points;
};

class RecordingUi : public UiHost {
  public:
    void log_appended(std::string_view) override {}
    void log_cleared() override {}
    bool progress(RunProgress at) override {
        ++events;
        if (at.total != 0) {
            cells.push_back(at);
            if (out_of_memory_at_cell) {
                throw std::bad_alloc();
            }
        }
        return !(stop_at && (at.total != 0 ? at.done >= *stop_at : *stop_at == 0));
    }
    MsgResult message_box(std::string_view caption, std::string_view text, MsgIcon icon,
                          MsgButtons buttons) override {
        boxes.push_back({std::string(caption), std::string(text), icon, buttons});
        return answer;
    }
    void show_tab(Tab tab) override { tabs.push_back(tab); }
    void chart_clear() override {
        series.clear();
        ++chart_clears;
    }
    void chart_add_series(Rgb colour, std::vector<ChartPoint> points) override {
        series.push_back({colour, std::move(points)});
    }
    void controls_changed() override { ++control_changes; }

    MsgResult answer = MsgResult::ok;
    // Asks the run to stop at this cell; 0 at once, before the first cell.
    std::optional<std::size_t> stop_at;
    // Memory runs out at the first cell, as it may in a method after the reading.
    bool out_of_memory_at_cell = false;
    std::vector<RunProgress> cells; // the progress calls at a cell
    std::vector<RecordedBox> boxes;
    std::vector<Tab> tabs;
    std::vector<RecordedSeries> series;
    int events = 0, chart_clears = 0, control_changes = 0;
};

// A session with its own recording UI, fixed clock and a comma separator.
struct TestSession {
    TestSession() {
        s.clock = [] { return std::chrono::system_clock::time_point{}; };
        s.decimal_separator = ',';
    }
    RecordingUi ui;
    Session s{ui};
};

} // namespace fuelkart::test
