// SPDX-License-Identifier: GPL-3.0-or-later
// Large buffers that are written once through, such as the record columns of a run.
#pragma once

#include <cstddef>
#include <utility>

namespace fuelkart {

// n bytes rounded up to whole 64-byte cache lines: where the next of several buffers
// sharing one allocation starts, so that no two of them share a line.
constexpr std::size_t cache_lines(std::size_t n) {
    return (n + 63) & ~std::size_t{63};
}

// One allocation of at least the bytes asked for, aligned to 64. On Linux one of 1 MiB
// or more is a mapping aligned to 2 MiB and advised for transparent huge pages: the
// first write to each page faults, and a fault costs more than the 4 KiB it fills, so
// a buffer of a few MiB written through is far cheaper in huge pages. Pages never
// written cost no memory either way. Elsewhere (and under AddressSanitizer, which
// checks the bounds of heap blocks only) it is plain heap memory.
class BulkMemory {
  public:
    BulkMemory() = default;
    // Throws std::bad_alloc.
    explicit BulkMemory(std::size_t bytes);
    ~BulkMemory();
    BulkMemory(BulkMemory&& o) noexcept : data_(o.data_), size_(o.size_), length_(o.length_) {
        o.data_ = nullptr;
        o.size_ = o.length_ = 0;
    }
    BulkMemory& operator=(BulkMemory&& o) noexcept {
        std::swap(data_, o.data_);
        std::swap(size_, o.size_);
        std::swap(length_, o.length_);
        return *this;
    }

    std::byte* data() const { return data_; }
    std::size_t size() const { return size_; } // the bytes asked for

    // About `bytes` of it will be written: a mapping whose pages are written only in
    // small part takes its pages not yet written one small page at a time, as clearing
    // a whole huge page for them would cost more than their faults.
    void expect_written(std::size_t bytes);

    // At least `bytes` bytes (more than size()), the first `keep` of them kept; data()
    // may move. A mapping grows by remapping its pages, without copying them and without
    // holding them twice; heap memory is copied.
    void grow(std::size_t bytes, std::size_t keep);

  private:
    void grow_by_copying(std::size_t bytes, std::size_t keep);

    std::byte* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t length_ = 0; // of the mapping; 0: heap memory
};

} // namespace fuelkart
