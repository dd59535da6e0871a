// SPDX-License-Identifier: GPL-3.0-or-later
// The window's language: the translators of the program's texts (fuelkart_en.qm) and of
// Qt's own dialogs (qtbase_ru.qm when Russian), and the switch between the languages
// while the windows are open.
#pragma once

#include "core/language.h"

#include <QTranslator>

namespace fuelkart {

class UiLanguage {
  public:
    // Installs the translators of Russian, the language the texts are written in.
    UiLanguage();
    ~UiLanguage();
    UiLanguage(const UiLanguage&) = delete;
    UiLanguage& operator=(const UiLanguage&) = delete;

    Language current() const { return current_; }
    // Installs the translators of `lang` and puts the texts that the open windows show
    // (captions, menus, buttons, tooltips, tabs, list items) into it. Texts that the
    // windows make from data are theirs to make again.
    void switch_to(Language lang);

  private:
    Language current_ = Language::ru;
    QTranslator program_, qt_ru_;
    bool qt_ru_loaded_ = false;
};

// The language the installed translators give the window's texts in: for the parts of
// the window that keep no session.
Language shown_language();

// Every text of the application's widgets and actions that is a text of the catalogue in
// `from`, replaced by the same text in `to`.
void retranslate_widgets(Language from, Language to);

} // namespace fuelkart
