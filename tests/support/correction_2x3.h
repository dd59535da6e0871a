// SPDX-License-Identifier: GPL-3.0-or-later
// A small correction map as the methods write it, for the apply and copy tests: RPM 500,
// 1000 and 1500 over injection times 2,0 and 2,5, decimal comma, «-» where nothing was
// computed. Corrections: +5 | - | +15 on the first row, -25 | -3,4 | 0 on the second.
#pragma once

#include "core/result_table.h"

namespace fuelkart::test {

inline void fill_correction_2x3(ResultTable& t) {
    t.set_col_count(4);
    t.set_row_count(3);
    const char* cells[3][4] = {{"[Меню]", "500", "1000", "1500"},
                               {"2,0", "5,00", "-", "15,00"},
                               {"2,5", "-25,00", "-3,40", "0,00"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            t.set_cell(c, r, cells[r][c]);
        }
    }
}

} // namespace fuelkart::test
