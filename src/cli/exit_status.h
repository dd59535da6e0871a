// SPDX-License-Identifier: GPL-3.0-or-later
// The exit statuses of fuelkart-cli. When several apply, the lowest non-zero one wins
// except that a usage error ends the program before anything else happens.
#pragma once

namespace fuelkart::cli {

enum class ExitStatus : int {
    ok = 0,
    run_failed = 1,         // the calculation reported an error (its «Ошибка: » line)
    usage = 2,              // bad option or value, missing input, an output naming an input
    output_not_written = 3, // standard output or an output file could not be written
};

inline int code(ExitStatus s) {
    return static_cast<int>(s);
}

} // namespace fuelkart::cli
