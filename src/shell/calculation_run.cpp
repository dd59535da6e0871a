// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation_run.h"

#include "core/session.h"
#include "methods/run.h"

#include <QEventLoop>

#include <exception>
#include <system_error>
#include <thread>

namespace fuelkart {

namespace {

// Less often than this the core's calls to process_events are passed on: a run calls
// it once per cell, and a refresh of the tables per cell would slow a big map to a
// crawl. The window's own events go on all the time, on its thread.
constexpr int events_interval_ms = 200;

} // namespace

bool CalculationRun::locked() const {
    return lock_ || session_.running; // lock_ first: the run's thread writes running
}

// The run goes on its own thread while this one turns the event loop until it ends; the
// core reaches the window only through the session's UiHost, which waits for the
// window's thread. A failure of the run is thrown here, as if the run had been a call.
void CalculationRun::run(const std::function<void()>& lock_changed) {
    lock_ = true;
    lock_changed();
    // The grids show the tables as they were until the first interval has passed: a
    // refresh at once would make the run wait for the window's paint of what it showed.
    events_done();
    QEventLoop loop;
    std::exception_ptr failure;
    const auto calculate = [&] {
        try {
            run_calculation(session_);
        } catch (...) {
            failure = std::current_exception();
        }
    };
    std::thread worker;
    try {
        worker = std::thread([&] {
            calculate();
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the run goes on this one, turning the loop through
        // UiHost::process_events.
    }
    if (worker.joinable()) {
        on_thread_ = true;
        loop.exec();
        worker.join();
        on_thread_ = false;
    } else {
        calculate();
    }
    lock_ = false;
    if (failure) {
        std::rethrow_exception(failure);
    }
}

bool CalculationRun::take_close_request() {
    const bool pending = close_pending_;
    close_pending_ = false;
    return pending;
}

bool CalculationRun::events_due() {
    if (!events_timer_.isValid()) {
        return true;
    }
    if (calls_to_clock_ > 0) {
        --calls_to_clock_;
        return false;
    }
    calls_to_clock_ = 31;
    return events_timer_.elapsed() >= events_interval_ms;
}

} // namespace fuelkart
