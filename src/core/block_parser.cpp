// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/block_parser.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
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
    // A file of a block or two is parsed here: starting threads would cost more.
    if (const std::optional<std::uint64_t> left = in.bytes_left()) {
        threads =
            static_cast<unsigned>(std::min<std::uint64_t>(threads, *left / in.limits().block));
    }
    parse_blocks([&in](LineBlock& b, std::size_t) { return in.take_block(b); }, threads, slots,
                 parse, consume);
}

void parse_blocks(const std::function<bool(LineBlock&, std::size_t)>& take, unsigned threads,
                  std::size_t slots,
                  const std::function<void(const LineBlock&, std::size_t)>& parse,
                  const std::function<void(std::size_t)>& consume) {
    if (threads <= 1 || slots <= 1) {
        LineBlock block;
        while (take(block, 0)) {
            parse(block, 0);
            consume(0);
        }
        return;
    }
    // Each worker reads the next block itself (reads stay in file order under read_m)
    // and parses it; the calling thread consumes the parsed blocks in order, and while
    // the next one is not parsed yet it reads and parses one itself (the workers may
    // still be starting). A slot is free again once its block is consumed.
    struct alignas(64) Slot { // a line each: the reader fills one while others parse
        LineBlock block;
        bool parsed = false;
        std::exception_ptr error;
    };
    std::vector<Slot> slot(slots);
    std::mutex read_m, m;
    std::condition_variable space_cv, done_cv;
    std::size_t next = 0;          // blocks read so far (under m)
    std::size_t taken = 0;         // blocks consumed (under m)
    std::size_t end = SIZE_MAX;    // the number of blocks, once the file is read (under m)
    bool stop = false;             // the consumer gave up (under m)
    std::exception_ptr read_error; // what ended the reading early (under m)

    // Reads the next block into a free slot and parses it; false when there is none to
    // read: at the end, after a stop, or (without wait) when no slot is free or another
    // thread is reading.
    const auto work = [&](bool wait) {
        std::size_t seq;
        {
            std::unique_lock read_lock(read_m, std::defer_lock);
            if (wait) {
                read_lock.lock();
            } else if (!read_lock.try_lock()) {
                return false;
            }
            {
                std::unique_lock lock(m);
                const auto room = [&] { return stop || end != SIZE_MAX || next - taken < slots; };
                if (wait) {
                    space_cv.wait(lock, room);
                } else if (!room()) {
                    return false;
                }
                if (stop || end != SIZE_MAX) {
                    return false;
                }
                seq = next;
            }
            // No other thread touches this slot: it is consumed, and the reads are ours.
            bool more = false;
            std::exception_ptr error;
            try {
                more = take(slot[seq % slots].block, seq % slots);
            } catch (...) {
                error = std::current_exception();
            }
            std::lock_guard lock(m);
            if (!more) {
                end = seq;
                read_error = error;
                done_cv.notify_all();
                space_cv.notify_all();
                return false;
            }
            slot[seq % slots].parsed = false;
            ++next;
        }
        Slot& s = slot[seq % slots];
        std::exception_ptr error;
        try {
            parse(s.block, seq % slots);
        } catch (...) {
            error = std::current_exception();
        }
        std::lock_guard lock(m);
        s.error = error;
        s.parsed = true;
        done_cv.notify_all();
        return true;
    };
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    try {
        for (unsigned i = 1; i < threads; ++i) { // the calling thread is the last one
            pool.emplace_back([&work] {
                while (work(true)) {
                }
            });
        }
    } catch (const std::system_error&) {
        // No more threads to be had: those started and the calling thread read it all.
    }
    const auto join = [&] {
        {
            std::lock_guard lock(m);
            stop = true;
        }
        space_cv.notify_all();
        for (std::thread& t : pool) {
            t.join();
        }
    };
    try {
        for (;;) {
            std::size_t k;
            std::exception_ptr error;
            {
                std::unique_lock lock(m);
                const auto ready = [&] {
                    return taken == end || (taken < next && slot[taken % slots].parsed);
                };
                while (!ready()) {
                    lock.unlock();
                    const bool helped = work(false);
                    lock.lock();
                    if (!helped) {
                        done_cv.wait(lock, ready);
                    }
                }
                if (taken == end) {
                    error = read_error;
                    if (!error) {
                        break;
                    }
                }
                k = taken % slots;
                if (!error) {
                    error = slot[k].error;
                }
            }
            if (error) {
                std::rethrow_exception(error);
            }
            consume(k);
            {
                std::lock_guard lock(m);
                ++taken;
            }
            space_cv.notify_all();
        }
    } catch (...) {
        join();
        throw;
    }
    join();
}

} // namespace fuelkart
