// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing with fonts needs a QGuiApplication; the command line has none.
#pragma once

#include <QGuiApplication>
#include <optional>

namespace fuelkart {

// Makes a QGuiApplication for its lifetime when there is none yet, on the "offscreen"
// platform unless QT_QPA_PLATFORM says otherwise; uses the running one otherwise. On Windows
// the system's own platform is kept: it needs no display, and only it finds the system's
// fonts (offscreen draws every letter as a box there).
class GuiAppForCall {
  public:
    GuiAppForCall() {
        if (QGuiApplication::instance() == nullptr) {
#ifndef Q_OS_WIN
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
                qputenv("QT_QPA_PLATFORM", "offscreen");
            }
#endif
            app_.emplace(argc_, argv_);
        }
    }

  private:
    int argc_ = 1;
    char arg0_[9] = "fuelkart";
    char* argv_[2] = {arg0_, nullptr};
    std::optional<QGuiApplication> app_;
};

} // namespace fuelkart
