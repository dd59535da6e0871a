// SPDX-License-Identifier: GPL-3.0-or-later
// The curve fitting core: least-squares linear, quadratic, exponential and logarithmic
// fits to FitPoints (fit_x, fit_y, fit_count of FitState), the choice of the model with
// the smallest squared error, and evaluation of the chosen curve.
#pragma once

#include "core/fit_state.h"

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
