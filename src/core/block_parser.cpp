// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/block_parser.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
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

namespace {

using TakeBlock = std::function<bool(LineBlock&, std::size_t)>;
using ParseBlock = std::function<void(const LineBlock&, std::size_t)>;

// The blocks in flight between the readers, the parsers and the consumer. Each worker
// reads the next block itself (reads stay in file order under read_m_) and parses it;
// the consumer takes the parsed blocks in order, and while the next one is not parsed
// yet it reads and parses one itself (the workers may still be starting). A slot is
// free again once its block is consumed.
class BlockPipeline {
  public:
    BlockPipeline(const TakeBlock& take, const ParseBlock& parse, std::size_t slots)
        : take_(take), parse_(parse), slots_(slots), slot_(slots) {}

    // Reads the next block into a free slot and parses it; false when there is none to
    // read: at the end, after a stop, or (without wait) when no slot is free or another
    // thread is reading.
    bool work(bool wait) {
        std::size_t seq;
        {
            std::unique_lock read_lock(read_m_, std::defer_lock);
            if (wait) {
                read_lock.lock();
            } else if (!read_lock.try_lock()) {
                return false;
            }
            const std::optional<std::size_t> free = free_slot(wait);
            if (!free || !read(*free)) {
                return false;
            }
            seq = *free;
        }
        parse(seq);
        return true;
    }

    // The slot of the next block in file order once it is parsed, reading and parsing
    // blocks meanwhile; none after the last. Rethrows the failure of the block's parse,
    // or of the reading that ended the file.
    std::optional<std::size_t> next_parsed() {
        std::size_t k;
        std::exception_ptr error;
        {
            std::unique_lock lock(m_);
            const auto ready = [&] {
                return taken_ == end_ || (taken_ < next_ && slot_[taken_ % slots_].parsed);
            };
            while (!ready()) {
                lock.unlock();
                const bool helped = work(false);
                lock.lock();
                if (!helped) {
                    done_cv_.wait(lock, ready);
                }
            }
            if (taken_ == end_) {
                error = read_error_;
                if (!error) {
                    return std::nullopt;
                }
            }
            k = taken_ % slots_;
            if (!error) {
                error = slot_[k].error;
            }
        }
        if (error) {
            std::rethrow_exception(error);
        }
        return k;
    }

    // The block next_parsed gave is consumed: its slot takes another.
    void consumed() {
        {
            std::lock_guard lock(m_);
            ++taken_;
        }
        space_cv_.notify_all();
    }

    // The consumer gives up: the workers stop reading.
    void stop() {
        {
            std::lock_guard lock(m_);
            stop_ = true;
        }
        space_cv_.notify_all();
    }

  private:
    struct alignas(64) Slot { // a line each: the reader fills one while others parse
        LineBlock block;
        bool parsed = false;
        std::exception_ptr error;
    };

    // With read_m_ held: the number of the block to read next, once a slot is free; none
    // at the end or after a stop, or (without wait) while no slot is free.
    std::optional<std::size_t> free_slot(bool wait) {
        std::unique_lock lock(m_);
        const auto room = [&] { return stop_ || end_ != SIZE_MAX || next_ - taken_ < slots_; };
        if (wait) {
            space_cv_.wait(lock, room);
        } else if (!room()) {
            return std::nullopt;
        }
        if (stop_ || end_ != SIZE_MAX) {
            return std::nullopt;
        }
        return next_;
    }

    // With read_m_ held: reads block seq into its slot, which no other thread touches (it
    // is consumed, and the reads are ours). False at the end of the file, or when the
    // reading failed: the consumer then rethrows the failure.
    bool read(std::size_t seq) {
        bool more = false;
        std::exception_ptr error;
        try {
            more = take_(slot_[seq % slots_].block, seq % slots_);
        } catch (...) {
            error = std::current_exception();
        }
        std::lock_guard lock(m_);
        if (!more) {
            end_ = seq;
            read_error_ = error;
            done_cv_.notify_all();
            space_cv_.notify_all();
            return false;
        }
        slot_[seq % slots_].parsed = false;
        ++next_;
        return true;
    }

    // Parses block seq in its slot, keeping a failure for the consumer.
    void parse(std::size_t seq) {
        Slot& s = slot_[seq % slots_];
        std::exception_ptr error;
        try {
            parse_(s.block, seq % slots_);
        } catch (...) {
            error = std::current_exception();
        }
        std::lock_guard lock(m_);
        s.error = error;
        s.parsed = true;
        done_cv_.notify_all();
    }

    const TakeBlock& take_;
    const ParseBlock& parse_;
    const std::size_t slots_;
    std::vector<Slot> slot_;
    std::mutex read_m_, m_;
    std::condition_variable space_cv_, done_cv_;
    std::size_t next_ = 0;          // blocks read so far (under m_)
    std::size_t taken_ = 0;         // blocks consumed (under m_)
    std::size_t end_ = SIZE_MAX;    // the number of blocks, once the file is read (under m_)
    bool stop_ = false;             // the consumer gave up (under m_)
    std::exception_ptr read_error_; // what ended the reading early (under m_)
};

} // namespace

void parse_blocks(const TakeBlock& take, unsigned threads, std::size_t slots,
                  const ParseBlock& parse, const std::function<void(std::size_t)>& consume) {
    if (threads <= 1 || slots <= 1) {
        LineBlock block;
        while (take(block, 0)) {
            parse(block, 0);
            consume(0);
        }
        return;
    }
    BlockPipeline pipeline(take, parse, slots);
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    try {
        for (unsigned i = 1; i < threads; ++i) { // the calling thread is the last one
            pool.emplace_back([&pipeline] {
                while (pipeline.work(true)) {
                }
            });
        }
    } catch (const std::system_error&) {
        // No more threads to be had: those started and the calling thread read it all.
    }
    const auto join = [&] {
        pipeline.stop();
        for (std::thread& t : pool) {
            t.join();
        }
    };
    try {
        while (const std::optional<std::size_t> k = pipeline.next_parsed()) {
            consume(*k);
            pipeline.consumed();
        }
    } catch (...) {
        join();
        throw;
    }
    join();
}

} // namespace fuelkart
