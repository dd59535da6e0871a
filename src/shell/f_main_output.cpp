// SPDX-License-Identifier: GPL-3.0-or-later
#include "f_main.h"

namespace fuelkart {

// Text export and printing of the correction map are not built yet.
void TMainForm::em_textClick() {
    show_not_available();
}
void TMainForm::em_printClick() {
    show_not_available();
}
void TMainForm::em_printcClick() {
    show_not_available();
}

} // namespace fuelkart
