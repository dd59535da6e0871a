// SPDX-License-Identifier: GPL-3.0-or-later
// A run of the calculation started from the window. The run goes on a thread of its own
// while the window's event loop keeps turning, so while it goes the inputs are locked, a
// second start is refused and a close is put off until the run has ended. The user may
// stop it: a stopped run leaves the maps, their evidence and the axes as they were.
#pragma once

#include "core/ui_host.h"

#include <QElapsedTimer>

#include <atomic>
#include <cstddef>
#include <functional>

namespace fuelkart {

struct Session;

class CalculationRun {
  public:
    explicit CalculationRun(Session& session) : session_(session) {}

    bool locked() const;
    // Runs the calculation on the session's controls; lock_changed is called once the
    // inputs are locked (the caller unlocks after the run).
    void run(const std::function<void()>& lock_changed);

    // A close asked for during the run; take_close_request says whether there was one.
    void defer_close() { close_pending_ = true; }
    bool take_close_request();

    // Whether the run's thread may be writing the session now: it runs and is not
    // waiting for the window (set_waiting, on the window's thread, while it waits).
    bool writing() const { return on_thread_ && !waiting_; }
    void set_waiting(bool waiting) { waiting_ = waiting; }

    // The user's stop, taken by the run at its next cell or step.
    void request_cancel() { cancel_ = true; }
    bool cancel_requested() const { return cancel_; }
    // How far the run has come, as it last said (from its thread).
    void set_progress(RunProgress at) {
        done_ = at.done;
        total_ = at.total;
    }
    RunProgress progress() const { return {done_, total_}; }
    // The run has gone on long enough to show its progress.
    bool shows_progress() const;

    // Whether a call of process_events is to be passed on to the toolkit now, and the
    // mark that it was. Called once a cell: the clock is read at every 32nd call only.
    bool events_due();
    void events_done() {
        events_timer_.start();
        calls_to_clock_ = 0;
    }

  private:
    Session& session_;
    bool lock_ = false;
    bool close_pending_ = false;
    bool on_thread_ = false, waiting_ = false; // read and written on the window's thread
    QElapsedTimer events_timer_;
    int calls_to_clock_ = 0; // calls of events_due left before the clock is read again
    QElapsedTimer run_timer_;
    std::atomic<bool> cancel_ = false;
    std::atomic<std::size_t> done_ = 0, total_ = 0;
};

} // namespace fuelkart
