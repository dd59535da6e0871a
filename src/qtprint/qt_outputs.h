// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt outputs of the command line (the PDF and the PNG of the correction map) as a
// module loaded only when one is asked for, so that every other run starts without Qt.
// The module exports one C function that returns a table of entry points; a new output
// is one more field at the end of the table. Module and program come from one build:
// the table carries the sizes of what crosses, and the loader refuses a table of
// another build.
#pragma once

#include "core/outcome.h"
#include "core/result_table.h"
#include "core/session.h"

#include <cstddef>
#include <string>

namespace fuelkart {

struct QtOutputs {
    std::size_t table_size;   // sizeof(QtOutputs) of the module's build
    std::size_t session_size; // sizeof(Session)
    Outcome (*print_map_to_pdf)(Session& s, bool colour, const std::string& path);
    // colour_scale: as MapImageStyle's.
    Outcome (*write_map_png)(const ResultTable& correction, int colour_scale,
                             const std::string& path);
};

inline constexpr const char* qt_outputs_entry = "fuelkart_qt_outputs";
// The module's file name, beside the command line in the build tree and in
// lib/fuelkart under the installation prefix.
#ifdef _WIN32
inline constexpr const char* qt_outputs_file = "fuelkart-qt-outputs.dll";
#else
inline constexpr const char* qt_outputs_file = "fuelkart-qt-outputs.so";
#endif

} // namespace fuelkart

extern "C" {
using fuelkart_qt_outputs_fn = const fuelkart::QtOutputs* (*)();
}
