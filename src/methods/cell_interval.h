// SPDX-License-Identifier: GPL-3.0-or-later
// A 95 % interval for every correction of a gas-controller method: how far the cell's
// number may lie from the mixture error of the gas map.
//
// Every such method compares the petrol time the engine computer commands on gas with
// the one it commands on petrol at the same load. Near a cell both are straight lines
// of MAP: from the petrol samples around the cell (their mean petrol time and MAP, and
// the slope of petrol time over MAP along the column) the petrol time at the mean MAP
// of the gas samples is known, and the gas samples' mean petrol time over it is one
// plus the error. That local estimate and its standard error (delta method over the
// sample means of both fuels, the slope's own uncertainty included) are computed from
// the samples each method itself uses; the half-width is the distance of the method's
// number from the local estimate (the bias of samples off the cell's centre, of a
// rounded centre, of a formula that compares pressures or fitted curves) plus a
// t-quantile times the standard error.
#pragma once

#include "core/session.h"

#include <cstdint>
#include <vector>

namespace fuelkart {

// Per data cell of the correction map, column-major like the evidence; NaN where the
// cell has no correction or too few samples for an interval.
struct CellIntervals {
    int cols = 0, rows = 0;
    std::vector<double> half_width; // percentage points
    // What the half-width is made of, for the accuracy benchmark and the report.
    std::vector<double> local;    // the local estimate of the error, percent
    std::vector<double> se;       // its standard error, percentage points
    std::vector<double> quantile; // the t-quantile applied to it

    std::size_t at(int c, int r) const {
        return static_cast<std::size_t>(c) * static_cast<std::size_t>(rows) +
               static_cast<std::size_t>(r);
    }
    double at_cell(int c, int r) const { return half_width[at(c, r)]; }
};

// The intervals of the correction map the last run of `method` left in the session's
// tables, from the records still in its store. Methods without an interval (the trim
// methods) give NaN everywhere.
CellIntervals correction_intervals(const Session& s, CalcMethod method);

// Fills the session's evidence.ci95 with the half-widths of the last run, unless they are
// there already; NaN everywhere for a run without intervals (the trim methods, a failed
// run, evidence not recorded).
void ensure_intervals(Session& s);

// The two-sided 95 % quantile of Student's t with `df` degrees of freedom (df >= 1).
double t_quantile_95(double df);

} // namespace fuelkart
