// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point of the Qt outputs module.
#include "qtprint/map_png.h"
#include "qtprint/qt_outputs.h"
#include "qtprint/qt_print.h"

#if defined(_WIN32)
#define FUELKART_MODULE_EXPORT __declspec(dllexport)
#else
#define FUELKART_MODULE_EXPORT __attribute__((visibility("default")))
#endif

namespace {

fuelkart::Outcome png(const fuelkart::ResultTable& correction, int colour_scale,
                      const std::string& path) {
    // The style's other fields keep their defaults, so this image marks no cells as resting on few
    // samples. Passing a plain int keeps MapImageStyle out of the module's interface.
    fuelkart::MapImageStyle style;
    style.colour_scale = colour_scale;
    return fuelkart::write_map_png(correction, path, fuelkart::map_png_dpi, style);
}

// The values are matched to the fields of QtOutputs by position, so both must keep the same order.
constexpr fuelkart::QtOutputs outputs{
    sizeof(fuelkart::QtOutputs),
    sizeof(fuelkart::Session),
    fuelkart::print_map_to_pdf,
    png,
};

} // namespace

// C linkage keeps the name unmangled; it must stay equal to the string in `qt_outputs_entry`. The
// table is static, so the caller must not free it.
extern "C" FUELKART_MODULE_EXPORT const fuelkart::QtOutputs* fuelkart_qt_outputs() {
    return &outputs;
}
