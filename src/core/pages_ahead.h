// SPDX-License-Identifier: GPL-3.0-or-later
// Fresh memory made resident ahead of its first writes, on a thread of its own.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

#if defined(__linux__)
#include <pthread.h>
#endif

namespace fuelkart {

// The first write to each fresh page waits for the kernel to clear it, and on a virtual
// machine often for the host to provide it (on the build machine up to 2 ms a MiB). A
// writer that fills buffers front to back asks for the next part of each here, and a thread
// of its own makes it resident meanwhile; a page already resident costs next to nothing, and
// a page the writer reaches first is simply written. Asking never fails and never changes
// what the memory holds: without a thread (none to be had, or a system without the call) it
// does nothing, and a part the kernel cannot provide is left to fault in when written.
// Where the host is slow to provide pages, several threads provide them side by side.
class PagesAhead {
  public:
    PagesAhead() = default;
    ~PagesAhead();
    PagesAhead(const PagesAhead&) = delete;
    PagesAhead& operator=(const PagesAhead&) = delete;

    // Makes [from, from + bytes) resident, after what was asked for before, on up to
    // `threads` threads in all (more than before: more are started); the range must lie in
    // memory that stays mapped until hold() or the end.
    void ask(std::byte* from, std::size_t bytes, unsigned threads = 1);
    // Returns once no part is being made resident, and drops what was not yet begun: before
    // the memory that was asked for is moved or let go.
    void hold();

  private:
    struct Range {
        std::byte* from;
        std::size_t bytes;
    };
    void work();
    static void* run(void* self);

    std::mutex mutex_;
    std::condition_variable asked_, idle_;
    std::deque<Range> queue_;
    unsigned busy_ = 0; // threads making a part resident
    bool stop_ = false;
    bool unavailable_ = false; // no thread, or no such call
#if defined(__linux__)
    // Threads of a small stack, so that they hardly add to the address space a run may
    // take (there is work only on Linux).
    std::vector<pthread_t> threads_;
#endif
};

} // namespace fuelkart
