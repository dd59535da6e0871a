// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/block_parser.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace fuelkart {

unsigned reading_threads(unsigned threads) {
    if (threads == 0) {
        threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    }
    return threads;
}

void parse_blocks(LineReader& in, unsigned threads, std::size_t slots,
                  const std::function<void(const LineBlock&, std::size_t)>& parse,
                  const std::function<void(std::size_t)>& consume) {
    if (threads <= 1 || slots <= 1) {
        LineBlock block;
        while (in.take_block(block)) {
            parse(block, 0);
            consume(0);
        }
        return;
    }
    struct Slot {
        LineBlock block;
        bool parsed = false;
        std::exception_ptr error;
    };
    std::vector<Slot> slot(slots);
    std::mutex m;
    std::condition_variable work_cv, done_cv;
    std::deque<std::size_t> jobs;
    bool quit = false;

    // Parses the first waiting block; called with the lock held, returns with it held.
    const auto parse_one = [&](std::unique_lock<std::mutex>& lock) {
        const std::size_t k = jobs.front();
        jobs.pop_front();
        lock.unlock();
        std::exception_ptr error;
        try {
            parse(slot[k].block, k);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        slot[k].parsed = true;
        slot[k].error = error;
        done_cv.notify_all();
    };
    const auto worker = [&] {
        std::unique_lock lock(m);
        for (;;) {
            work_cv.wait(lock, [&] { return quit || !jobs.empty(); });
            if (jobs.empty()) {
                return;
            }
            parse_one(lock);
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) {
        pool.emplace_back(worker);
    }
    const auto stop = [&] {
        {
            std::lock_guard lock(m);
            quit = true;
        }
        work_cv.notify_all();
        for (std::thread& t : pool) {
            t.join();
        }
    };

    std::size_t read = 0, taken = 0; // blocks handed to the workers / consumed
    bool more = true;
    try {
        for (;;) {
            while (more && read - taken < slots) {
                Slot& s = slot[read % slots];
                // Its last consume is done: no worker holds this slot.
                if (!in.take_block(s.block)) {
                    more = false;
                    break;
                }
                {
                    std::lock_guard lock(m);
                    s.parsed = false;
                    jobs.push_back(read % slots);
                }
                work_cv.notify_one();
                ++read;
            }
            if (taken == read) {
                break;
            }
            const std::size_t k = taken % slots;
            std::exception_ptr error;
            {
                // Rather than wait for the oldest block, this thread parses waiting ones
                // too: a busy or descheduled worker then costs no more than its block.
                std::unique_lock lock(m);
                while (!slot[k].parsed) {
                    if (!jobs.empty()) {
                        parse_one(lock);
                    } else {
                        done_cv.wait(lock);
                    }
                }
                error = slot[k].error;
            }
            if (error) {
                std::rethrow_exception(error);
            }
            consume(k);
            ++taken;
        }
    } catch (...) {
        {
            std::lock_guard lock(m);
            jobs.clear();
        }
        stop();
        throw;
    }
    stop();
}

} // namespace fuelkart
