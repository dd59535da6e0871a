// SPDX-License-Identifier: GPL-3.0-or-later
// The rest of a file parsed a block at a time on worker threads, the results taken in
// file order on the calling thread: what depends on the order (record limits, log
// lines, filters over successive records) stays one sequential step.
#pragma once

#include "core/line_reader.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace fuelkart {

// Worker threads for `threads` as a setting: 0 picks the machine's count, at most 8.
unsigned reading_threads(unsigned threads);

// Calls parse(block, slot) for each block of what `in` has left, on up to `threads`
// threads (1: all on the calling thread), and consume(slot) on the calling thread for
// each block in file order once it is parsed. Slots run from 0 to slots - 1; a slot
// is not reused before its consume returned. An exception of parse reaches the caller.
void parse_blocks(LineReader& in, unsigned threads, std::size_t slots,
                  const std::function<void(const LineBlock&, std::size_t)>& parse,
                  const std::function<void(std::size_t)>& consume);

// The same with the blocks from take(block, slot), which is called on one thread at a
// time, in block order, until it returns false; it may note what the block is in the
// slot's own data, which parse and consume then see.
void parse_blocks(const std::function<bool(LineBlock&, std::size_t)>& take, unsigned threads,
                  std::size_t slots,
                  const std::function<void(const LineBlock&, std::size_t)>& parse,
                  const std::function<void(std::size_t)>& consume);

namespace detail {
// One cache line or more per result: threads filling neighbouring results would
// otherwise write the same line at every step.
template <typename Result> struct alignas(64) ResultSlot { Result result; };
inline std::size_t result_slots(unsigned threads) {
    return threads > 1 ? 2 * std::size_t{threads} : 1;
}
} // namespace detail

// parse_blocks with one Result per slot: parse(block, result) fills it from a block,
// consume(result) takes it in file order.
template <typename Result, typename Parse, typename Consume>
void parse_blocks_in_order(LineReader& in, unsigned threads, Parse parse, Consume consume) {
    const unsigned n = reading_threads(threads);
    std::vector<detail::ResultSlot<Result>> results(detail::result_slots(n));
    parse_blocks(
        in, n, results.size(),
        [&](const LineBlock& b, std::size_t k) { parse(b, results[k].result); },
        [&](std::size_t k) { consume(results[k].result); });
}

// The same with the blocks from take(block, result), as for parse_blocks.
template <typename Result, typename Take, typename Parse, typename Consume>
void parse_blocks_in_order(Take take, unsigned threads, Parse parse, Consume consume) {
    const unsigned n = reading_threads(threads);
    std::vector<detail::ResultSlot<Result>> results(detail::result_slots(n));
    parse_blocks([&](LineBlock& b, std::size_t k) { return take(b, results[k].result); }, n,
                 results.size(),
                 [&](const LineBlock& b, std::size_t k) { parse(b, results[k].result); },
                 [&](std::size_t k) { consume(results[k].result); });
}

} // namespace fuelkart
