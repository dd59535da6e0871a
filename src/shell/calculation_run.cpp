// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation_run.h"

#include "core/session.h"
#include "methods/run.h"

namespace fuelkart {

namespace {

// Less often than this the core's calls to process_events are passed on: a run calls
// it once per cell, and a real event round per cell would slow a big map to a crawl.
constexpr int events_interval_ms = 30;

} // namespace

bool CalculationRun::locked() const {
    return session_.running || lock_;
}

void CalculationRun::run(const std::function<void()>& lock_changed) {
    lock_ = true;
    lock_changed();
    events_timer_.invalidate();
    run_calculation(session_);
    lock_ = false;
}

bool CalculationRun::take_close_request() {
    const bool pending = close_pending_;
    close_pending_ = false;
    return pending;
}

bool CalculationRun::events_due() const {
    return !events_timer_.isValid() || events_timer_.elapsed() >= events_interval_ms;
}

} // namespace fuelkart
