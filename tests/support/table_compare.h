// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result_table.h"

#include <gtest/gtest.h>

namespace fuelkart::test {

// Byte-identical shape and cells; names the first differing cell.
inline ::testing::AssertionResult same_table(const ResultTable& a, const ResultTable& b) {
    // Shapes are settled first because the loops take their bounds from a alone: a smaller b would
    // be read outside its range, and extra cells of a larger one would go unnoticed.
    if (a.col_count() != b.col_count() || a.row_count() != b.row_count()) {
        return ::testing::AssertionFailure() << "shape " << a.col_count() << "x" << a.row_count()
                                             << " vs " << b.col_count() << "x" << b.row_count();
    }
    // Goes column by column, so of differences at (0, 2) and (1, 1) the first is named.
    for (int c = 0; c < a.col_count(); ++c) {
        for (int r = 0; r < a.row_count(); ++r) {
            if (a.cell(c, r) != b.cell(c, r)) {
                return ::testing::AssertionFailure()
                       << "cell (" << c << ", " << r << "): \"" << a.cell(c, r) << "\" vs \""
                       << b.cell(c, r) << "\"";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace fuelkart::test
