// SPDX-License-Identifier: GPL-3.0-or-later
#include "f_main.h"

namespace fuelkart {

// The settings file "fuelkart.bcfg": read once at start-up, written once at close.
void TMainForm::load_settings() {}
void TMainForm::save_settings() {}

} // namespace fuelkart
