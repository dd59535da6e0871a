// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the settings file into the window's session. The core applies the fields; the
// window shows the method's control set as soon as the method is read, as later fields
// may depend on what it shows.
#pragma once

#include "core/settings_file.h"

#include <functional>
#include <utility>

namespace fuelkart {

class WindowSettingsApplier : public SessionSettingsApplier {
  public:
    WindowSettingsApplier(Session& s, WindowGeometry current, int screen_width, int screen_height,
                          std::function<void()> method_read)
        : SessionSettingsApplier(s, current, screen_width, screen_height),
          method_read_(std::move(method_read)) {}

    void method(std::uint8_t v) override {
        SessionSettingsApplier::method(v);
        method_read_();
    }

  private:
    std::function<void()> method_read_;
};

} // namespace fuelkart
