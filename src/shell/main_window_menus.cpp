// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menus: the menu bar, the «[Меню]» corner, the trip list's menu and
// the cell menus, with the handlers of what they offer.
#include "main_window.h"

#include "about_dialog.h"
#include "apply_view.h"
#include "core/run_driver.h"
#include "filters_dialog.h"
#include "map_compare_dialog.h"
#include "methods/cell_interval.h"
#include "report_save.h"
#include "result_grid.h"
#include "setup_binding.h"
#include "setup_tab.h"
#include "table_save.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QUrl>

#include <algorithm>

namespace fuelkart {

// Builds the popup menus and connects both them and the menu bar to their handlers, which click a
// button, call output_ or open a window. create_menus needs the setup tab and the three result
// grids in place; it stores one save action per grid in ui_.save_table, which save_current_table
// later triggers for the page in front. set_language switches the interface and rebuilds the texts
// made from data. The guide and the correction view are made on first use, placed over the main
// window once by place_over and then kept.
void MainWindow::create_menus() {
    const SetupWidgets& s = ui_.setup_tab->widgets();
    ui_.trip_menu = new QMenu(this);
    ui_.trip_add = ui_.trip_menu->addAction(QCoreApplication::translate("Window", "Добавить"));
    ui_.trip_delete = ui_.trip_menu->addAction(QCoreApplication::translate("Window", "Удалить"));
    ui_.trip_clear = ui_.trip_menu->addAction(QCoreApplication::translate("Window", "Очистить"));
    // Adding and clearing go through the setup tab's buttons. QPushButton::click does nothing
    // while the button is disabled, so a disabled button holds back the menu item too.
    connect(ui_.trip_add, &QAction::triggered, s.open_button, &QPushButton::click);
    connect(ui_.trip_delete, &QAction::triggered, this, &MainWindow::delete_trip_files);
    connect(ui_.trip_clear, &QAction::triggered, s.clear_button, &QPushButton::click);

    ui_.output_menu = new QMenu(this);
    ui_.output_text =
        ui_.output_menu->addAction(QCoreApplication::translate("Window", "Сохранить как текст"));
    ui_.output_print_mono =
        ui_.output_menu->addAction(QCoreApplication::translate("Window", "Печать ч/б"));
    ui_.output_print_colour =
        ui_.output_menu->addAction(QCoreApplication::translate("Window", "Печать в цвете"));
    ui_.output_about =
        ui_.output_menu->addAction(QCoreApplication::translate("Window", "О программе"));
    connect(ui_.output_text, &QAction::triggered, this, &MainWindow::export_text);
    connect(ui_.output_print_mono, &QAction::triggered, this, &MainWindow::print_mono);
    connect(ui_.output_print_colour, &QAction::triggered, this, &MainWindow::print_colour);
    connect(ui_.output_about, &QAction::triggered, this, &MainWindow::show_about);
    // popup returns at once and the chosen action arrives later through its own signal, so the
    // grid's signal handler is not held up while the menu is open.
    connect(ui_.correction_grid, &ResultGrid::menu_requested, this,
            [this] { ui_.output_menu->popup(QCursor::pos()); });

    // The cell menus: saving the table for other programs and applying the correction.
    const std::vector<NamedTable> tables = exportable_tables(session_);
    const std::size_t interval_table = 5; // after the three maps and the two count tables
    // The order must match the first three entries of tables, the slots of ui_.save_table and the
    // numbers that current_table gives: 0 correction, 1 petrol, 2 gas.
    const ResultGrid* grids[] = {ui_.correction_grid, ui_.petrol_grid, ui_.gas_grid};
    for (std::size_t i = 0; i < tables.size() && i < std::size(grids); ++i) {
        GridCopier* copier = grids[i]->copier();
        const bool with_png = i == 0;
        // The copier is the parent of each action made here, so the actions are destroyed with it.
        auto* save = new QAction(
            with_png ? QCoreApplication::translate("Window", "Сохранить таблицу (CSV, PNG)...")
                     : QCoreApplication::translate("Window", "Сохранить таблицу (CSV)..."),
            copier);
        // The lambda keeps its own copy of the table entry, because the tables vector is gone when
        // create_menus returns, long before the action can be chosen.
        connect(save, &QAction::triggered, this, [this, table = tables[i], with_png] {
            save_table(session_, hooks_, this, table, with_png);
        });
        auto* apply =
            new QAction(QCoreApplication::translate("Window", "Применить к карте газа..."), copier);
        connect(apply, &QAction::triggered, this, &MainWindow::open_apply_view);
        copier->add_menu_action(save);
        copier->add_menu_action(apply);
        // The petrol and gas maps also save the sample counts behind their cells.
        const std::size_t counts = i + 2; // petrol-n, gas-n follow the three maps
        // For petrol, i = 1 gives index 3, and for gas, i = 2 gives index 4. The correction map
        // has to be kept out: i = 0 would give 2, which is the gas map itself.
        if (i > 0 && counts < tables.size()) {
            auto* save_counts = new QAction(
                QCoreApplication::translate("Window", "Сохранить число записей (CSV)..."), copier);
            connect(save_counts, &QAction::triggered, this, [this, table = tables[counts]] {
                // Runs at the click and ahead of save_table, so the counts belong to the session
                // as it is then and not as it was when the menu was built.
                write_count_tables(session_);
                save_table(session_, hooks_, this, table, false);
            });
            copier->add_menu_action(save_counts);
        }
        // The correction map also saves the half-widths of its intervals.
        if (i == 0 && interval_table < tables.size()) {
            auto* save_ci = new QAction(
                QCoreApplication::translate("Window", "Сохранить интервалы 95 % (CSV)..."), copier);
            connect(save_ci, &QAction::triggered, this, [this, table = tables[interval_table]] {
                // The order matters: the intervals are made ready, then written to their table,
                // then that table is saved. Doing it at the click means no work for a user who
                // never picks this item.
                ensure_intervals(session_);
                write_interval_table(session_);
                save_table(session_, hooks_, this, table, false);
            });
            copier->add_menu_action(save_ci);
        }
        // Kept so that the menu bar's save item runs the very action of the cell menu, with the
        // same table and the same PNG choice.
        ui_.save_table[i] = save;
    }
}

// Items with a button on screen click that button and so obey its enabled state; the others call
// the window directly. The setup tab, ui_.filters and the actions in ui_.menu must exist before
// this runs, since the connections are made to the objects themselves.
void MainWindow::connect_main_menu() {
    const SetupWidgets& s = ui_.setup_tab->widgets();
    const MainMenuActions& m = ui_.menu;
    connect(m.add_logs, &QAction::triggered, s.open_button, &QPushButton::click);
    connect(m.export_text, &QAction::triggered, this, &MainWindow::export_text);
    connect(m.print_colour, &QAction::triggered, this, &MainWindow::print_colour);
    connect(m.print_bw, &QAction::triggered, this, &MainWindow::print_mono);
    connect(m.exit, &QAction::triggered, this, &QWidget::close);
    connect(m.start, &QAction::triggered, s.start_button, &QPushButton::click);
    connect(m.filters, &QAction::triggered, ui_.filters, &QPushButton::click);
    connect(m.copy, &QAction::triggered, this, &MainWindow::copy_current_table);
    connect(m.clear_logs, &QAction::triggered, s.clear_button, &QPushButton::click);
    connect(m.save_table, &QAction::triggered, this, &MainWindow::save_current_table);
    connect(m.apply, &QAction::triggered, this, &MainWindow::open_apply_view);
    // «Сравнить карты...» after «Применить к карте газа...».
    if (auto* map_menu = qobject_cast<QMenu*>(m.apply->associatedObjects().value(0))) {
        // The menu is found as the first object that the apply action was added to. If that is not
        // a QMenu, the compare item is left out and the rest of the menu still works.
        auto* compare = new QAction(tr("Сра&внить карты..."), map_menu);
        // insertAction puts the new item before save_report, so its place after the apply item
        // depends on save_report coming next in that menu.
        map_menu->insertAction(m.save_report, compare);
        connect(compare, &QAction::triggered, this, [this] {
            // The dialog lives on the stack for one exec call, so each opening starts without the
            // maps chosen last time.
            MapCompareDialog dialog(session_, hooks_, this);
            dialog.exec();
        });
    }
    connect(m.save_report, &QAction::triggered, this,
            [this] { save_report_as(session_, hooks_, this); });
    connect(m.readme, &QAction::triggered, this, &MainWindow::open_readme);
    connect(m.about, &QAction::triggered, this, &MainWindow::show_about);
    connect(m.language_ru, &QAction::triggered, this, [this] { set_language(Language::ru); });
    connect(m.language_en, &QAction::triggered, this, [this] { set_language(Language::en); });
}

// The session and the check mark are set before the early return, so they follow the request even
// if the interface already speaks that language. Past that point the order is: switch the
// interface, renew a lone banner, then rebuild the lists and tables, whose texts must come out in
// the new language.
void MainWindow::set_language(Language lang) {
    session_.language = lang;
    (lang == Language::en ? ui_.menu.language_en : ui_.menu.language_ru)->setChecked(true);
    if (ui_language_.current() == lang) {
        return;
    }
    // Read before switch_to, because the banner in the log can only be recognised by comparing it
    // with the text of the old language.
    const Language before = ui_language_.current();
    ui_language_.switch_to(lang);
    // A log that holds the banner alone (the window has just started) starts anew in the
    // new language; a longer log keeps what it said.
    if (session_.log_lines.size() == 1 && session_.log_lines[0] == program_banner(before)) {
        clear_log(session_);
        log_line(session_, program_banner(lang));
    }
    // The texts made from data: the method and preset lists, the no-file markers.
    std::vector<std::string> methods;
    for (const std::string& caption : calc_method_captions(lang)) {
        // The number is the list's size before the push, so captions are numbered from 0: the
        // first becomes "0 — ..." and the second "1 — ...".
        methods.push_back(std::to_string(methods.size()) + " — " + caption);
    }
    binding_->retitle_lists(injection_preset_captions(lang), methods);
    binding_->show();
    refresh_tables();
}

// Pages other than petrol and gas give 0, so copying and saving from the menu bar then act on the
// correction map.
std::size_t MainWindow::current_table() const {
    const QWidget* page = ui_.pages->currentWidget();
    return page == ui_.petrol_tab ? 1 : page == ui_.gas_tab ? 2 : 0;
}

void MainWindow::copy_current_table() {
    const ResultGrid* grids[] = {ui_.correction_grid, ui_.petrol_grid, ui_.gas_grid};
    grids[current_table()]->copier()->copy_action()->trigger();
}

void MainWindow::save_current_table() {
    // create_menus fills a slot only if there is a table for it, so the pointer is tested first.
    if (QAction* save = ui_.save_table[current_table()]) {
        save->trigger();
    }
}

void MainWindow::open_readme() {
    const QString path = readme_path(session_.language);
    if (path.isEmpty()) {
        show_failure(
            QCoreApplication::translate(
                "Window", "Не найден файл readme.txt рядом с программой или в её документации")
                .toStdString());
        return;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    // A hook, if set, replaces the system call, and its result counts in the same way: true ends
    // here, false falls through to the built-in viewer.
    if (hooks_.open_url ? hooks_.open_url(url) : QDesktopServices::openUrl(url)) {
        return;
    }
    // No viewer for text files in this system: the guide is shown here.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        show_failure(
            QCoreApplication::translate("Window", "Не удалось прочитать файл ").toStdString() +
            path.toStdString());
        return;
    }
    if (readme_view_ == nullptr) {
        readme_view_ = new QPlainTextEdit(this);
        // With a parent but without this flag, the editor would be drawn inside the main window
        // instead of getting a window of its own.
        readme_view_->setWindowFlag(Qt::Window);
        readme_view_->setReadOnly(true);
        // Fixed pitch, wide enough for the guide's lines and the rules under its headings.
        readme_view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        const QFontMetrics fm(readme_view_->font());
        // The width is that of 80 "=" signs plus 40 pixels. The height is 40 lines but at most 640
        // pixels: a line spacing of 15 gives 600, while 20 would give 800 and is cut to 640.
        readme_view_->resize(fm.horizontalAdvance(QString(80, QLatin1Char('='))) + 40,
                             std::min(40 * fm.lineSpacing(), 640));
        place_over(readme_view_);
        connect(new QShortcut(QKeySequence::Cancel, readme_view_), &QShortcut::activated,
                readme_view_, &QWidget::close);
    }
    readme_view_->setWindowTitle(QCoreApplication::translate("Window", "Руководство"));
    // Title and text are set on each call, outside the block that builds the view, so a view made
    // earlier follows a change of language.
    readme_view_->setPlainText(QString::fromUtf8(file.readAll()));
    readme_view_->show();
    readme_view_->raise();
    readme_view_->activateWindow();
}

// Over the main window, not where the window manager finds room (often a corner of the
// screen), and within the screen. Not shown yet, the window has no frame: it is taken to
// get one like the main window's.
void MainWindow::place_over(QWidget* window) const {
    // The main window's outer size less its inner size: the room its borders and title bar take.
    const QSize frame = frameGeometry().size() - size();
    QRect r = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size() + frame,
                                  frameGeometry());
    if (const QScreen* scr = screen()) {
        const QRect avail = scr->availableGeometry();
        // std::clamp needs its lower bound not above its upper one, which the inner max ensures.
        // On a screen starting at 0 and 1280 wide, a 600 wide window may start from 0 to 680; for
        // one 1400 wide the upper bound would be -120, so max makes it 0 and the left edge stays
        // visible.
        r.moveLeft(std::clamp(r.left(), avail.left(),
                              std::max(avail.left(), avail.x() + avail.width() - r.width())));
        r.moveTop(std::clamp(r.top(), avail.top(),
                             std::max(avail.top(), avail.y() + avail.height() - r.height())));
    }
    // For a top-level window, move sets the corner of the frame, not of the contents, which is why
    // the rectangle was built with the frame included.
    window->move(r.topLeft());
}

void MainWindow::open_apply_view() {
    if (apply_view_ == nullptr) {
        apply_view_ = new ApplyView(session_, hooks_, this);
        // Placed only when it is made, so a view the user has moved is not put back over the main
        // window at the next opening.
        place_over(apply_view_);
    }
    apply_view_->show();
    apply_view_->raise();
    apply_view_->activateWindow();
}

QFileDialog* MainWindow::make_save_dialog() {
    return output_.make_save_dialog();
}

void MainWindow::export_text() {
    output_.export_text();
}

void MainWindow::print_mono() {
    output_.print(false);
}

void MainWindow::print_colour() {
    output_.print(true);
}

void MainWindow::show_about() {
    about_dialog_->show();
    about_dialog_->raise();
    about_dialog_->activateWindow();
}

} // namespace fuelkart
