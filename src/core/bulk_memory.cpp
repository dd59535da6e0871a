// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/bulk_memory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define FUELKART_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FUELKART_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__linux__) && !defined(FUELKART_ADDRESS_SANITIZER)
#define FUELKART_HUGE_PAGES 1
#include <sys/mman.h>
#endif

namespace fuelkart {

namespace {

constexpr std::align_val_t heap_alignment{64};

std::byte* heap_bytes(std::size_t bytes) {
    return static_cast<std::byte*>(::operator new(std::max<std::size_t>(bytes, 1), heap_alignment));
}

#ifdef FUELKART_HUGE_PAGES
constexpr std::size_t huge_page = std::size_t{1} << 21;
std::size_t round_up(std::size_t n, std::size_t to) {
    return (n + to - 1) / to * to;
}
#endif

} // namespace

#ifdef FUELKART_HUGE_PAGES
// A whole number of huge pages, from a huge page boundary: a huge page is only used
// where all of it lies in the mapping. Reserving one page more and unmapping the ends
// gives the alignment. Below half a huge page the zeroing of one would cost more than
// the faults it saves.
BulkMemory::BulkMemory(std::size_t bytes) : size_(bytes) {
    if (bytes < huge_page / 2) {
        data_ = heap_bytes(bytes);
        return;
    }
    const std::size_t length = round_up(bytes, huge_page);
    void* const p = ::mmap(nullptr, length + huge_page, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = round_up(start, huge_page);
    if (aligned > start) {
        ::munmap(p, aligned - start);
    }
    if (const std::uintptr_t tail = start + huge_page - aligned; tail > 0) {
        ::munmap(reinterpret_cast<void*>(aligned + length), tail);
    }
    data_ = reinterpret_cast<std::byte*>(aligned);
    length_ = length;
    // Without it the mapping still works, with small pages.
    ::madvise(data_, length_, MADV_HUGEPAGE);
}

void BulkMemory::expect_written(std::size_t bytes) {
    if (length_ > 0) {
        ::madvise(data_, length_, bytes < huge_page / 2 ? MADV_NOHUGEPAGE : MADV_HUGEPAGE);
    }
}

void BulkMemory::grow(std::size_t bytes, std::size_t keep) {
    if (length_ == 0 || bytes < huge_page / 2) {
        grow_by_copying(bytes, keep);
        return;
    }
    const std::size_t length = round_up(bytes, huge_page);
    if (length > length_) {
        void* const p = ::mremap(data_, length_, length, MREMAP_MAYMOVE);
        if (p == MAP_FAILED) {
            throw std::bad_alloc();
        }
        data_ = static_cast<std::byte*>(p);
        length_ = length;
    }
    size_ = bytes;
}

BulkMemory::~BulkMemory() {
    if (length_ > 0) {
        ::munmap(data_, length_);
    } else if (data_ != nullptr) {
        ::operator delete(data_, heap_alignment);
    }
}
#else
BulkMemory::BulkMemory(std::size_t bytes) : data_(heap_bytes(bytes)), size_(bytes) {}

void BulkMemory::expect_written(std::size_t) {}

void BulkMemory::grow(std::size_t bytes, std::size_t keep) {
    grow_by_copying(bytes, keep);
}

BulkMemory::~BulkMemory() {
    if (data_ != nullptr) {
        ::operator delete(data_, heap_alignment);
    }
}
#endif

void BulkMemory::grow_by_copying(std::size_t bytes, std::size_t keep) {
    BulkMemory grown(bytes);
    if (keep > 0) {
        std::memcpy(grown.data_, data_, keep);
    }
    *this = std::move(grown);
}

} // namespace fuelkart
