// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/language.h"
#include "core/result_table.h"

#include <ostream>

namespace fuelkart::cli {

// One line per row, cells separated by tabs, the corner written "Впр\Об", LF line
// ends. With colour, each correction cell is padded and painted with its colour, full at
// ±colour_range percent.
void write_table(std::ostream& out, const ResultTable& t, bool colour_cells, Language lang,
                 int colour_range = 100);

} // namespace fuelkart::cli
