// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu bar: every command of the window with its keyboard shortcut.
// The corner cell's output menu and the trip list's menu stay as they are; these are
// further ways to the same handlers.
#pragma once

#include "core/language.h"

#include <QString>

class QAction;
class QMenuBar;
class QWidget;

namespace fuelkart {

struct MainMenuActions {
    QAction *add_logs = nullptr, *clear_logs = nullptr, *export_text = nullptr,
            *print_colour = nullptr, *print_bw = nullptr, *exit = nullptr;
    QAction *copy = nullptr, *start = nullptr, *filters = nullptr, *save_table = nullptr,
            *apply = nullptr, *save_report = nullptr;
    QAction *language_ru = nullptr, *language_en = nullptr; // «Вид» > «Язык», one checked
    QAction *readme = nullptr, *about = nullptr;
};

// The bar with its menus «Файл», «Карта», «Вид» and «Справка»; the actions are
// connected by the window.
QMenuBar* create_main_menu(QWidget* window, MainMenuActions& actions);

// The user guide shipped with the program: beside the program (a build or a Windows
// folder) or in the installed documentation. Empty when neither is there.
// In English the English guide, readme_en.txt.
QString readme_path(Language lang);

} // namespace fuelkart
