// SPDX-License-Identifier: GPL-3.0-or-later
// Shared pieces of the fuzz targets: a scratch file for the readers, and the
// invariants that must hold after any input.
#pragma once

#include "core/session.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuelkart::fuzz {

// Writes the input to one scratch file per process and returns its path.
const std::string& scratch_file(const std::uint8_t* data, std::size_t size,
                                const char* suffix = "");

// Aborts (a finding) when the session breaks an invariant.
void check_session(const Session& s);

#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            ::fuelkart::fuzz::fail(#cond, __FILE__, __LINE__);                                     \
        }                                                                                          \
    } while (false)

[[noreturn]] void fail(const char* what, const char* file, int line);

} // namespace fuelkart::fuzz
