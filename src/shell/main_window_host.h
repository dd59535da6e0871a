// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the core's UiHost: the log box, message boxes, the tabs, the sync
// chart and the set-up widgets, reached through the window's parts. A run goes on a
// thread of its own: each call from it is carried out on the window's thread while the
// run waits, so the run sees every answer (a message box's too) as it would from a call.
#pragma once

#include "core/ui_host.h"

namespace fuelkart {

class MainWindow;

class MainWindowHost : public UiHost {
  public:
    explicit MainWindowHost(MainWindow& window) : window_(window) {}

    void log_appended(std::string_view line) override;
    void log_cleared() override;
    bool progress(RunProgress at) override;
    MsgResult message_box(std::string_view caption, std::string_view text, MsgIcon icon,
                          MsgButtons buttons) override;
    void show_tab(Tab tab) override;
    void chart_clear() override;
    void chart_add_series(Rgb colour, std::vector<ChartPoint> points) override;
    void controls_changed() override;

  private:
    MsgResult window_message_box(std::string_view caption, std::string_view text, MsgIcon icon,
                                 MsgButtons buttons);
    // Runs f on the window's thread and returns its result, waiting for it.
    template <typename F> auto on_window(F f);
    // Runs f on the window's thread, now or soon after.
    template <typename F> void later_on_window(F f);

    MainWindow& window_;
};

} // namespace fuelkart
