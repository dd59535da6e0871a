// SPDX-License-Identifier: GPL-3.0-or-later
// The point set and chosen curve of the curve fitting core.
#pragma once

#include "core/trip_record_store.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace fuelkart {

inline constexpr std::uint32_t max_fit_points = max_records + 1; // + the origin

enum class FitModel : std::uint8_t {
    none = 0,
    linear = 1,
    quadratic = 2,
    exponential = 3,
    logarithmic = 4
};

// The coordinates of a point set: floats that start at 0, like a std::vector<float> of
// that size, but taken from calloc, which hands over fresh pages as they are. A set
// sized for a whole record set (half a megabyte) then costs nothing until a fit writes
// into it, where a vector would write every zero at start-up, a page fault a page.
class FitPoints {
  public:
    FitPoints() = default;
    explicit FitPoints(std::size_t n) { resize(n); }
    FitPoints(const FitPoints& o) { *this = o; }
    FitPoints(FitPoints&& o) noexcept { swap(o); }
    FitPoints& operator=(const FitPoints& o) {
        if (this != &o) {
            resize(o.size_); // every entry is overwritten below
            if (o.size_ != 0) {
                std::memcpy(data_, o.data_, o.size_ * sizeof(float));
            }
        }
        return *this;
    }
    FitPoints& operator=(FitPoints&& o) noexcept {
        FitPoints gone(std::move(o));
        swap(gone);
        return *this;
    }
    ~FitPoints() { std::free(data_); }

    std::size_t size() const { return size_; }
    float& operator[](std::size_t i) { return data_[i]; }
    const float& operator[](std::size_t i) const { return data_[i]; }
    float* data() { return data_; }
    const float* data() const { return data_; }
    const float* begin() const { return data_; }
    const float* end() const { return data_ + size_; }

    // Entries added are 0; entries kept keep their values.
    void resize(std::size_t n) {
        if (n > capacity_) {
            auto* p = static_cast<float*>(std::calloc(n, sizeof(float)));
            if (p == nullptr) {
                throw std::bad_alloc();
            }
            if (size_ != 0) {
                std::memcpy(p, data_, size_ * sizeof(float));
            }
            std::free(data_);
            data_ = p;
            capacity_ = n;
        } else if (n > size_) {
            std::memset(data_ + size_, 0, (n - size_) * sizeof(float));
        }
        size_ = n;
    }

    friend bool operator==(const FitPoints& a, const FitPoints& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

  private:
    void swap(FitPoints& o) noexcept {
        std::swap(data_, o.data_);
        std::swap(size_, o.size_);
        std::swap(capacity_, o.capacity_);
    }
    float* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

struct FitState {
    std::int32_t fit_count = 0;
    FitPoints fit_x = FitPoints(max_fit_points);
    FitPoints fit_y = FitPoints(max_fit_points);
    double fit_a = 0, fit_b = 0, fit_c = 0;
    FitModel fit_model = FitModel::none;
    // The chosen curve's sum of squared distances over the fit_count points; NaN with
    // no curve. Reported as the spread of a fitted column, never read by the fit.
    double fit_error = 0;
};

} // namespace fuelkart
