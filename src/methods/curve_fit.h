// SPDX-License-Identifier: GPL-3.0-or-later
// The curve fitting core: least-squares linear, quadratic, exponential and logarithmic
// fits to FitPoints (fit_x, fit_y, fit_count of FitState), the choice of the model with
// the smallest squared error, and evaluation of the chosen curve.
#pragma once

#include "core/fit_state.h"

#include <cstdint>
#include <span>
#include <vector>

namespace fuelkart {

// Fits the models to the points and sets fit_model and the coefficients. With three or
// more points the origin is appended first (fit_count grows by one).
//
// Degenerate point sets: a model whose closed form cannot be solved on the points is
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

// What fit_best(f, x, y, scratch) keeps between point sets.
struct FitScratch {
    std::vector<double> exp_bx;         // e^(b x) per distinct x, of fit number
    std::vector<std::uint32_t> exp_fit; // the fit that computed it
    std::uint32_t fit = 0;
};

// The same fit as fit_best(f), to the last bit, for a caller that fits many point sets
// drawn from one record set: all four models are summed in one pass over the points,
// and a logarithm or exponential is computed once per distinct value, not per point.
// x and y must describe fit_x and fit_y of the fit_count points.
void fit_best(FitState& f, FitValues x, FitValues y, FitScratch& scratch);

// The chosen curve at x, rounded to a 32-bit float; 0 where the curve has no finite
// value that a 32-bit float can hold.
float fit_eval(const FitState& f, float x);

// Each sets fit_a, fit_b, fit_c to 0, then to its model's coefficients over the first
// fit_count points. Returns false when the points do not determine the model (see
// fit_best). Only fit_best calls them.
bool fit_linear(FitState& f);
bool fit_quadratic(FitState& f);
bool fit_exponential(FitState& f);
bool fit_logarithmic(FitState& f);

} // namespace fuelkart
