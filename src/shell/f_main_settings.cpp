// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings_file.h"
#include "f_main.h"

#include <QScreen>

namespace fuelkart {

namespace {

// The core applies the fields to the session; the window adds the method's control
// set as soon as the method is read, as later fields may depend on what it shows.
class WindowSettingsApplier : public SessionSettingsApplier {
  public:
    WindowSettingsApplier(Session& s, TMainForm& form, WindowGeometry current, QSize screen)
        : SessionSettingsApplier(s, current, screen.width(), screen.height()), form_(form) {}

    void method(std::uint8_t v) override {
        SessionSettingsApplier::method(v);
        form_.apply_method_controls();
    }

  private:
    TMainForm& form_;
};

} // namespace

void TMainForm::load_settings() {
    const WindowGeometry current{x(), y(), width(), height(), false};
    const QScreen* scr = screen();
    const QSize screen_size = scr != nullptr ? scr->size() : QSize(640, 460);
    WindowSettingsApplier applier(session_, *this, current, screen_size);
    const SettingsLoad result = fuelkart::load_settings(session_, applier);
    if (result == SettingsLoad::unreadable) {
        show_failure("Не удалось прочитать файл настроек " + std::string(settings_file_name));
        return;
    }
    refresh_tables();
    const WindowGeometry& g = applier.window;
    if (g.maximized) {
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        // Only what the file changed: an untouched position is the toolkit's to choose.
        if (g.left != current.left || g.top != current.top) {
            move(g.left, g.top);
        }
        if (g.width != current.width || g.height != current.height) {
            resize(g.width, g.height);
        }
    }
}

void TMainForm::save_settings() {
    const Outcome result = fuelkart::save_settings(
        session_, WindowGeometry{x(), y(), width(), height(), isMaximized()});
    if (result.is_failed()) {
        show_failure(result.reason());
    }
}

} // namespace fuelkart
