// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pages_ahead.h"

#include <algorithm>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
#define FUELKART_POPULATE 1
#include <cerrno>
#endif

namespace fuelkart {

namespace {

// A part at a time, so that hold() never waits for long; a huge page each.
constexpr std::size_t part = std::size_t{1} << 21;
constexpr std::uintptr_t page = 4096;
// Enough for work() and the system call.
constexpr std::size_t stack = std::size_t{256} << 10;

} // namespace

PagesAhead::~PagesAhead() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    asked_.notify_all();
#if defined(__linux__)
    for (const pthread_t t : threads_) {
        ::pthread_join(t, nullptr);
    }
#endif
}

void PagesAhead::ask(std::byte* from, std::size_t bytes, unsigned threads) {
#ifdef FUELKART_POPULATE
    // Whole pages within the range's first and last page, which lie in the same mapping.
    const auto start = reinterpret_cast<std::uintptr_t>(from) & ~(page - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(from) + bytes;
    if (bytes == 0) {
        return;
    }
    try {
        const std::lock_guard lock(mutex_);
        if (unavailable_) {
            return;
        }
        queue_.push_back({reinterpret_cast<std::byte*>(start), end - start});
        threads_.reserve(threads); // so that a started thread's handle is always kept
    } catch (...) {
        return; // no memory for it: the writer faults the pages in
    }
    while (threads_.size() < threads && threads_.size() < threads_.capacity()) {
        pthread_attr_t attr;
        pthread_t t{};
        bool started = ::pthread_attr_init(&attr) == 0;
        if (started) {
            started = ::pthread_attr_setstacksize(&attr, stack) == 0 &&
                      ::pthread_create(&t, &attr, run, this) == 0;
            ::pthread_attr_destroy(&attr);
        }
        if (!started) {
            break; // the threads there are do the work
        }
        threads_.push_back(t);
    }
    if (threads_.empty()) {
        const std::lock_guard lock(mutex_);
        unavailable_ = true;
        queue_.clear();
        return;
    }
    asked_.notify_all();
#else
    (void)from;
    (void)bytes;
    (void)threads;
#endif
}

void PagesAhead::hold() {
    std::unique_lock lock(mutex_);
    queue_.clear();
    idle_.wait(lock, [this] { return busy_ == 0; });
}

void* PagesAhead::run(void* self) {
    static_cast<PagesAhead*>(self)->work();
    return nullptr;
}

void PagesAhead::work() {
#ifdef FUELKART_POPULATE
    std::unique_lock lock(mutex_);
    for (;;) {
        asked_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) {
            return;
        }
        // Up to the next part boundary: two threads never wait for the same huge page.
        Range& r = queue_.front();
        const std::size_t n =
            std::min(r.bytes, part - reinterpret_cast<std::uintptr_t>(r.from) % part);
        std::byte* const at = r.from;
        r.from += n;
        r.bytes -= n;
        if (r.bytes == 0) {
            queue_.pop_front();
        }
        ++busy_;
        lock.unlock();
        // Rounded up to whole pages by the kernel; ENOMEM (no memory, or a part past the
        // mapping) leaves those pages to the writer.
        const bool unknown = ::madvise(at, n, MADV_POPULATE_WRITE) != 0 && errno == EINVAL;
        lock.lock();
        --busy_;
        if (unknown) {
            unavailable_ = true;
            queue_.clear();
        }
        idle_.notify_all();
    }
#endif
}

} // namespace fuelkart
