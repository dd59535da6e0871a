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
// A shorter run ends before its progress would be worth showing.
constexpr int progress_after_ms = 500;

// What a stopped run must leave as it found it.
struct ShownMaps {
    ResultTable correction, petrol, gas, correction_ci, petrol_counts, gas_counts;
    CellEvidence evidence;
    AxisSettings axes;
    std::vector<LogAccount> logs;

    explicit ShownMaps(const Session& s)
        : correction(s.correction), petrol(s.petrol), gas(s.gas), correction_ci(s.correction_ci),
          petrol_counts(s.petrol_counts), gas_counts(s.gas_counts), evidence(s.evidence),
          axes(s.axes), logs(s.run_logs) {}
    void restore(Session& s) {
        s.correction = std::move(correction);
        s.petrol = std::move(petrol);
        s.gas = std::move(gas);
        s.correction_ci = std::move(correction_ci);
        s.petrol_counts = std::move(petrol_counts);
        s.gas_counts = std::move(gas_counts);
        s.evidence = std::move(evidence);
        s.axes = axes;
        s.run_logs = std::move(logs);
    }
};

} // namespace

bool CalculationRun::locked() const {
    return lock_ || session_.running; // lock_ first: the run's thread writes running
}

// The run goes on its own thread while this one turns the event loop until it ends; the
// core reaches the window only through the session's UiHost, which waits for the
// window's thread. A failure of the run is thrown here, as if the run had been a call.
void CalculationRun::run(const std::function<void()>& lock_changed) {
    lock_ = true;
    cancel_ = false;
    set_progress({});
    run_timer_.start();
    ShownMaps before(session_);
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
    run_timer_.invalidate();
    cancel_ = false;
    if (session_.run_cancelled) {
        before.restore(session_);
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

bool CalculationRun::shows_progress() const {
    return run_timer_.isValid() && run_timer_.elapsed() >= progress_after_ms;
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
