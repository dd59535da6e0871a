// SPDX-License-Identifier: GPL-3.0-or-later
// The run driver and the facilities every step of a run uses.
#pragma once

#include "core/session.h"

#include <string_view>

namespace fuelkart {

// Appends a line to the progress log and lets the window process pending events.
void log_line(Session& s, std::string_view text);
// Message box "Ошибка", log line "Ошибка: " + message, run_failed set.
void report_error(Session& s, std::string_view message);
void clear_log(Session& s);

// Thrown on a run's thread when the user asked the run to stop; run_calculation ends the
// run as cancelled.
struct RunCancelled {};
// Tells the window that `done` of `total` cells are computed; throws RunCancelled when
// the user asked to stop. Only for the run's own thread, outside parallel passes.
void cell_progress(Session& s, int done, int total);
// The same between the steps of a run.
void check_cancel(Session& s);

// Start-up state of the core-relevant controls and the two-controller reset, as the
// main window's first showing leaves them (before the settings file is read).
void set_startup_defaults(Session& s);
// What the clear button resets: the trip file list and the two-controller state.
void clear_trip_files(Session& s);

// "hh:nn.ss" of a local time.
std::string format_clock(std::chrono::system_clock::time_point t);
// "nn.ss" of a duration: minutes and seconds, the hours dropped.
std::string format_elapsed(std::chrono::system_clock::duration d);
// "DD.MM.YYYY hh:nn" with the given time separator.
std::string format_date_time(std::chrono::system_clock::time_point t, char time_separator = ':');
// "YYYY-MM-DD hh:nn:ss UTC".
std::string format_utc_date_time(std::chrono::system_clock::time_point t);

} // namespace fuelkart
