// SPDX-License-Identifier: GPL-3.0-or-later
// Which set-up controls the chosen method uses, after the method facts table: a method
// reading a log pair swaps the trip list for its detected files, trims, chart and K/B;
// each method uses some of the injection-time and MAP windows. During a run every input
// is locked.
#pragma once

#include <array>

namespace fuelkart {

struct SetupWidgets;

class MethodControls {
  public:
    explicit MethodControls(const SetupWidgets& widgets) : w_(widgets) {}

    // A method chosen: shows the method's control set. With no method selected the
    // window edits keep the state of the last method.
    void apply(int method);
    // Enables the inputs when idle, within what the method allows.
    void set_idle(bool idle);

  private:
    const SetupWidgets& w_;
    // Which of injection_minus, injection_plus, map_minus, map_plus the method lets the user
    // change.
    std::array<bool, 4> window_edits_enabled_{true, true, true, true};
};

} // namespace fuelkart
