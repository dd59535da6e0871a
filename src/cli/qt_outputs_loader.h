// SPDX-License-Identifier: GPL-3.0-or-later
// Finds and loads the Qt outputs module the first time a run asks for a PDF or a PNG.
#pragma once

#include "qtprint/qt_outputs.h"

#include <string>

namespace fuelkart::cli {

class QtOutputsModule {
  public:
    // The module's entry points, or nullptr with `error` saying why it could not be
    // loaded. Loads once; the module then stays loaded until the program ends (Qt
    // leaves exit handlers that need its code).
    const QtOutputs* get(std::string& error);

  private:
    bool tried_ = false;
    const QtOutputs* table_ = nullptr;
    std::string error_;
};

} // namespace fuelkart::cli
