// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>

namespace fuelkart {

// Builds the window's menu bar and finds the user guide on disk. One local helper makes the
// ordinary commands, giving each its text and shortcuts, and the pointers go into the caller's
// struct. No signal is connected here, so the caller connects the actions after this call returns.
// The guide lookup shares no state with the menus and searches the disk anew on each call.
QMenuBar* create_main_menu(QWidget* window, MainMenuActions& a) {
    auto* bar = new QMenuBar(window);
    // The menu owns the action it creates. An empty key list leaves the command without a
    // shortcut.
    const auto add = [window](QMenu* menu, const QString& text, QList<QKeySequence> keys) {
        QAction* action = menu->addAction(text);
        action->setShortcuts(keys);
        // The bar's shortcuts work wherever the focus is in the main window.
        action->setShortcutContext(Qt::WindowShortcut);
        // Ties the shortcut to the window itself, not only to the menu that owns the action.
        window->addAction(action);
        return action;
    };
    QMenu* file = bar->addMenu(QCoreApplication::translate("Window", "&Файл"));
    a.add_logs = add(file, QCoreApplication::translate("Window", "&Добавить логи поездок..."),
                     {QKeySequence(Qt::CTRL | Qt::Key_O)});
    a.clear_logs = add(file, QCoreApplication::translate("Window", "О&чистить список логов"), {});
    file->addSeparator();
    a.export_text = add(file, QCoreApplication::translate("Window", "&Сохранить как текст..."),
                        {QKeySequence(Qt::CTRL | Qt::Key_S)});
    a.print_colour = add(file, QCoreApplication::translate("Window", "&Печать в цвете..."),
                         {QKeySequence(Qt::CTRL | Qt::Key_P)});
    a.print_bw = add(file, QCoreApplication::translate("Window", "Печать ч/&б..."),
                     {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)});
    file->addSeparator();
    a.exit = add(file, QCoreApplication::translate("Window", "&Выход"),
                 {QKeySequence(Qt::CTRL | Qt::Key_Q)});

    QMenu* map = bar->addMenu(QCoreApplication::translate("Window", "&Карта"));
    // The menu displays the first key of the list, here F5; Ctrl+R works as well.
    a.start = add(map, QCoreApplication::translate("Window", "&СТАРТ"),
                  {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)});
    a.filters = add(map, QCoreApplication::translate("Window", "&Фильтры..."),
                    {QKeySequence(Qt::CTRL | Qt::Key_L)});
    // Ctrl+C in a grid is the grid's own; elsewhere the bar copies the map of the tab.
    a.copy = add(map, QCoreApplication::translate("Window", "&Копировать таблицу"),
                 {QKeySequence::Copy});
    a.save_table =
        add(map, QCoreApplication::translate("Window", "Сохранить &таблицу (CSV, PNG)..."),
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    a.apply = add(map, QCoreApplication::translate("Window", "&Применить к карте газа..."), {});
    a.save_report = add(map, QCoreApplication::translate("Window", "Сохранить &отчёт..."), {});

    // This menu's texts use another translation context than the rest. Context and source text
    // together form the lookup key: change either and the Russian source text appears
    // untranslated.
    QMenu* view = bar->addMenu(QCoreApplication::translate("MainMenu", "&Вид"));
    QMenu* language = view->addMenu(QCoreApplication::translate("MainMenu", "&Язык"));
    // Each language under its own name, so that it is found in either.
    auto* languages = new QActionGroup(language);
    a.language_ru = language->addAction(QStringLiteral("Русский"));
    a.language_en = language->addAction(QStringLiteral("English"));
    // An action group is exclusive by default, so checking one language unchecks the other.
    for (QAction* item : {a.language_ru, a.language_en}) {
        item->setCheckable(true);
        languages->addAction(item);
    }
    a.language_ru->setChecked(true);

    QMenu* help = bar->addMenu(QCoreApplication::translate("Window", "&Справка"));
    a.readme = add(help, QCoreApplication::translate("Window", "&Руководство (readme.txt)"),
                   {QKeySequence::HelpContents});
    a.about = add(help, QCoreApplication::translate("Window", "&О программе"), {});
    return bar;
}

QString readme_path(Language lang) {
    const QString name =
        lang == Language::en ? QStringLiteral("readme_en.txt") : QStringLiteral("readme.txt");
    const QDir program(QCoreApplication::applicationDirPath());
    // For a program in /opt/x/bin the second candidate is /opt/x/share/doc/fuelkart/.
    // FUELKART_DOCDIR must be a string literal, as it is joined to "/" at compile time.
    const QString candidates[] = {
        program.filePath(name),
        program.filePath(QStringLiteral("../share/doc/fuelkart/") + name),
        QStringLiteral(FUELKART_DOCDIR "/") + name,
    };
    for (const QString& path : candidates) {
        if (QFileInfo(path).isFile()) {
            // Resolves symbolic links and the ".." of the second candidate, leaving a plain
            // absolute path.
            return QFileInfo(path).canonicalFilePath();
        }
    }
    return {};
}

} // namespace fuelkart
