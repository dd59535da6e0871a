// SPDX-License-Identifier: GPL-3.0-or-later
// Shared pieces of the fuzz targets: scratch files for the readers, and the
// invariants that must hold after any input.
#pragma once

#include "core/session.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuelkart::fuzz {

// Writes the bytes to a scratch file of this process (one per suffix) and returns its
// path.
std::string scratch_file(const std::uint8_t* data, std::size_t size, const char* suffix = "");
inline std::string scratch_file(std::string_view bytes, const char* suffix = "") {
    return scratch_file(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), suffix);
}

// A path that never opens: the readers must skip it and go on.
std::string missing_file();

// Puts back what a fresh program run has before a run: the set-up controls, the
// detection, the log and the flag. The record sets are kept, as a program run keeps
// them, so stale entries beyond the counts stay in place to be (wrongly) read.
void reset_session(Session& s);

// reset_session, then the method and the default axes built as a run starts; the log
// is left empty.
void start_run(Session& s, CalcMethod method);

// Aborts (a finding) when the session breaks an invariant.
void check_session(const Session& s);

// After a method has run: every table has the shape the axes give.
void check_tables_fit_axes(const Session& s);

// Same shape and the same text in every cell.
void check_same_table(const ResultTable& a, const ResultTable& b);

#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            ::fuelkart::fuzz::fail(#cond, __FILE__, __LINE__);                                     \
        }                                                                                          \
    } while (false)

[[noreturn]] void fail(const char* what, const char* file, int line);

} // namespace fuelkart::fuzz
