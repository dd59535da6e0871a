// SPDX-License-Identifier: GPL-3.0-or-later
// Finds and loads the Qt outputs module the first time a run asks for a PDF or a PNG.
#pragma once

#include "core/language.h"
#include "core/outcome.h"
#include "qtprint/qt_outputs.h"

#include <string>

namespace fuelkart::cli {

class QtOutputsModule {
  public:
    // Loads the module once, failing with the reason it could not be loaded; the module
    // then stays loaded until the program ends (Qt leaves exit handlers that need its
    // code).
    Outcome load(Language lang = Language::ru);
    // The module's entry points; only after load() is done.
    const QtOutputs& table() const { return *table_; }

  private:
    bool tried_ = false;
    const QtOutputs* table_ = nullptr;
    std::string error_;
};

} // namespace fuelkart::cli
