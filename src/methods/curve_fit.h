// SPDX-License-Identifier: GPL-3.0-or-later
// The curve fitting core: least-squares linear, quadratic, exponential and logarithmic
// fits to FitPoints (fit_x, fit_y, fit_count of FitState), the choice of the model with
// the smallest squared error, and evaluation of the chosen curve.
#pragma once

#include "core/fit_state.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace fuelkart {

// Fits the models to the points and sets fit_model and the coefficients. With three or
// more points the origin is appended first (fit_count grows by one).
//
// Degenerate point sets: a model whose closed window cannot be solved on the points is
// not a candidate. That is: linear with all x equal, quadratic with fewer than three
// distinct x, logarithmic with fewer than two distinct u (u = ln x, or 0 for x <= 0),
// or any fit whose coefficients come out non-finite. A candidate whose squared error is
// not finite never wins. When no model is left, fit_model is none and the coefficients
// are 0, so the curve is 0 everywhere.
void fit_best(FitState& f);

// ln v, or 0 for v <= 0: the logarithm the fits take of x (logarithmic) and of y
// (exponential, only where y > 0).
double fit_ln(float v);

// One coordinate of a point set given as indices into its distinct values: id[i] is
// the index of point i's value (the origin that fit_best appends has none), ln[j] is
// fit_ln of distinct value j.
struct FitValues {
    std::span<const std::uint32_t> id;
    std::span<const double> ln;
};

// One model's coefficients, and whether the points determined them.
struct FitCurve {
    double a = 0, b = 0, c = 0;
    bool ok = false;
};
using FitCurves = std::array<FitCurve, 4>; // linear, quadratic, exponential, logarithmic

// A point of a FitBatch: its values, the indices of its distinct x and y (see
// FitValues), and the run of neighbouring sets, first to last, that it belongs to.
struct FitPoint {
    float x, y;
    std::uint32_t x_id, y_id;
    std::uint16_t first, last;
};

// Many point sets fitted at once, each to the curve that fit_best(f) chooses for it, to
// the last bit. A point that belongs to a run of neighbouring sets is given once for
// them all: two passes over the points (the sums, then the squared errors) instead of
// gathering each set's points. Each set's sums still add its points in the order
// given, the origin last.
class FitBatch {
  public:
    // Fits sets first_set to last_set to their points: a point counts for the sets of
    // its run within that range. x_ln and y_ln hold fit_ln of each distinct value.
    void fit(std::span<const FitPoint> points, std::size_t first_set, std::size_t last_set,
             std::span<const double> x_ln, std::span<const double> y_ln);
    // The points of set first_set + k, without the origin.
    std::size_t points(std::size_t k) const;
    // The curve of set first_set + k into f: fit_count, fit_model, the coefficients and
    // fit_error, as fit_best(f) leaves them on the set's points. A set of fewer than
    // three points is fitted by fit_best(f) on its points, which go into fit_x and
    // fit_y; otherwise they are left alone.
    void result(std::size_t k, FitState& f) const;

  private:
    // What a set needs of its first points; once `settled`, later points change none of it.
    struct Track {
        int taken = 0; // points noted, until settled
        std::array<float, 2> first_x{}, first_y{};
        std::array<float, 3> seen{}; // the first distinct x values, up to three
        int found = 0;
        double u0 = 0; // ln x of the first point
        bool distinct = false;
        bool settled = false;
    };
    void start(std::size_t sets, std::size_t distinct_x);
    void sum(std::span<const FitPoint> points, std::span<const double> x_ln,
             std::span<const double> y_ln);
    void solve();
    void sum_errors(std::span<const FitPoint> points, std::span<const double> x_ln);
    std::size_t first_ = 0, sets_ = 0;
    std::size_t stride_ = 0;          // of the rows of lanes_
    std::vector<double> sums_;        // per set: the models' sums
    std::vector<std::size_t> counts_; // per set: its points
    std::vector<Track> track_;
    std::vector<FitCurves> curves_;
    // For the error pass, per field a row of all sets: the curves' coefficients, then
    // the four models' squared errors.
    std::vector<double> lanes_;
    std::vector<float> x_value_;        // per distinct x
    std::size_t words_ = 0;             // of a bit set of the sets
    std::vector<std::uint64_t> x_sets_; // per distinct x, the sets with a point there
    std::vector<double> exp_bx_;        // e^(b x) per distinct x and set, where a point has it
};

// What fit_best(f, x, y, scratch) keeps between point sets.
struct FitScratch {
    FitBatch batch;
    std::vector<FitPoint> points;
};

// The same fit as fit_best(f), to the last bit, for a caller that fits many point sets
// drawn from one record set: a logarithm or exponential is computed once per distinct
// value, not per point. x and y must describe fit_x and fit_y of the fit_count points.
void fit_best(FitState& f, FitValues x, FitValues y, FitScratch& scratch);

// The chosen curve at x, rounded to a 32-bit float; 0 where the curve has no finite
// value that a 32-bit float can hold.
float fit_eval(const FitState& f, float x);
// fit_eval for a caller that reads many curves at the same x: ln_x is std::log of x as
// a double, asked only where x > 0.
float fit_eval(const FitState& f, float x, double ln_x);

// Each sets fit_a, fit_b, fit_c to 0, then to its model's coefficients over the first
// fit_count points. Returns false when the points do not determine the model (see
// fit_best). Only fit_best calls them.
bool fit_linear(FitState& f);
bool fit_quadratic(FitState& f);
bool fit_exponential(FitState& f);
bool fit_logarithmic(FitState& f);

} // namespace fuelkart
