// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the set-up widgets and the session's control texts in step both ways: an edit
// by the user is read into SetupControls at once, and a change the core makes there is
// shown without counting as an edit.
#pragma once

#include <QObject>

#include <span>
#include <string>

namespace fuelkart {

struct SetupControls;
struct SetupWidgets;

class SetupBinding : public QObject {
    Q_OBJECT
  public:
    SetupBinding(const SetupWidgets& widgets, SetupControls& controls, QObject* parent = nullptr);

    // widgets -> controls. The file list and the detected files change only the other way.
    void read();
    // controls -> widgets.
    void show();
    // Fills the preset and method lists; filling them is no choice of the user's.
    void fill_lists(std::span<const std::string> presets, std::span<const std::string> methods);
    // The same lists' texts in another language; the choices stay.
    void retitle_lists(std::span<const std::string> presets, std::span<const std::string> methods);

  signals:
    // The user chose another method or preset; the controls are read already.
    void method_chosen();
    void preset_chosen();

  private:
    const SetupWidgets& w_;
    SetupControls& c_;
    bool updating_ = false; // controls -> widgets in progress: edits are not user input
};

} // namespace fuelkart
