// SPDX-License-Identifier: GPL-3.0-or-later
// Runs of neighbouring map columns, each worked on by a thread of its own. A run sums its
// own cells only, going through the records in record order as one thread would, so
// every cell adds the same values in the same order whatever the number of runs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace fuelkart {

// Below this many records a pass gains less from another thread than starting it costs.
inline constexpr std::size_t records_per_pass_thread = 32768;

// The threads for a pass over `records` records of a grid of `cols` columns: `setting`
// when it is not 0 (the tests' and benchmarks' choice), else as many as the machine has, at
// most 8, and no more than the records keep busy; never more than one a column.
inline unsigned pass_threads(unsigned setting, std::size_t records, int cols) {
    std::size_t n = setting;
    if (n == 0) {
        n = std::min<std::size_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u),
                                  1 + records / records_per_pass_thread);
    }
    return static_cast<unsigned>(
        std::clamp<std::size_t>(n, 1, static_cast<std::size_t>(std::max(cols, 1))));
}

// The threads that lay out per-column tables of a grid of `cols` columns: `setting` when it
// is not 0, else one for each 32 columns, at most as many as the machine has and 8.
inline unsigned layout_threads(unsigned setting, int cols) {
    const auto most = static_cast<unsigned>(std::max(cols, 1));
    if (setting != 0) {
        return std::min(setting, most);
    }
    return std::clamp(std::min(std::thread::hardware_concurrency(), 8u), 1u,
                      std::max(most / 32, 1u));
}

// `runs` runs of neighbouring columns of about equal length, as balanced_runs gives them.
inline std::vector<int> even_runs(int cols, unsigned runs) {
    std::vector<int> bounds{0};
    for (unsigned k = 1; k < runs; ++k) {
        bounds.push_back(static_cast<int>(static_cast<std::int64_t>(cols) * k / runs));
    }
    bounds.push_back(cols);
    return bounds;
}

// Up to `runs` runs of neighbouring columns with about equal shares of `load` (one entry a
// column): run k is columns bounds[k] to bounds[k + 1] - 1. Every run has a column.
inline std::vector<int> balanced_runs(const std::vector<std::size_t>& load, unsigned runs) {
    const int cols = static_cast<int>(load.size());
    std::size_t all = 0;
    for (const std::size_t l : load) {
        all += l;
    }
    std::vector<int> bounds{0};
    std::size_t so_far = 0;
    for (int c = 0; c + 1 < cols && bounds.size() < runs; ++c) {
        so_far += load[static_cast<std::size_t>(c)];
        if (so_far * runs >= all * bounds.size()) {
            bounds.push_back(c + 1);
        }
    }
    bounds.push_back(cols);
    return bounds;
}

// work(k) for each run k from 0 to runs - 1: the last on the calling thread, each other on
// a thread of its own. When no more threads can be had the runs not started go on the
// calling thread. The first exception of a run reaches the caller once all have ended.
template <typename Work> void on_threads(std::size_t runs, Work work) {
    std::vector<std::exception_ptr> failed(runs);
    const auto caught = [&](std::size_t k) {
        try {
            work(k);
        } catch (...) {
            failed[k] = std::current_exception();
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(runs);
    std::size_t started = 0;
    try {
        for (; started + 1 < runs; ++started) {
            pool.emplace_back(caught, started);
        }
    } catch (const std::system_error&) {
        // No more threads: the rest go on this one.
    }
    for (std::size_t k = started; k < runs; ++k) {
        caught(k);
    }
    for (std::thread& t : pool) {
        t.join();
    }
    for (const std::exception_ptr& e : failed) {
        if (e) {
            std::rethrow_exception(e);
        }
    }
}

} // namespace fuelkart
