// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menus: the menu bar, the «[Меню]» corner, the trip list's menu and
// the cell menus, with the handlers of what they offer.
#include "main_window.h"

#include "about_dialog.h"
#include "apply_view.h"
#include "filters_dialog.h"
#include "result_grid.h"
#include "setup_tab.h"
#include "table_save.h"

#include <QAction>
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

void TMainForm::create_menus() {
    const SetupWidgets& s = ui_.t_setup->widgets();
    ui_.fl_menu = new QMenu(this);
    ui_.flm_add = ui_.fl_menu->addAction(QStringLiteral("Добавить"));
    ui_.flm_del = ui_.fl_menu->addAction(QStringLiteral("Удалить"));
    ui_.flm_clear = ui_.fl_menu->addAction(QStringLiteral("Очистить"));
    connect(ui_.flm_add, &QAction::triggered, s.file_button, &QPushButton::click);
    connect(ui_.flm_del, &QAction::triggered, this, &TMainForm::flm_delClick);
    connect(ui_.flm_clear, &QAction::triggered, s.clear_button, &QPushButton::click);

    ui_.exp_menu = new QMenu(this);
    ui_.em_text = ui_.exp_menu->addAction(QStringLiteral("Сохранить как текст"));
    ui_.em_print = ui_.exp_menu->addAction(QStringLiteral("Печать ч/б"));
    ui_.em_printc = ui_.exp_menu->addAction(QStringLiteral("Печать в цвете"));
    ui_.em_about = ui_.exp_menu->addAction(QStringLiteral("О программе"));
    connect(ui_.em_text, &QAction::triggered, this, &TMainForm::em_textClick);
    connect(ui_.em_print, &QAction::triggered, this, &TMainForm::em_printClick);
    connect(ui_.em_printc, &QAction::triggered, this, &TMainForm::em_printcClick);
    connect(ui_.em_about, &QAction::triggered, this, &TMainForm::em_aboutClick);
    connect(ui_.g_kor, &ResultGrid::menu_requested, this,
            [this] { ui_.exp_menu->popup(QCursor::pos()); });

    // The cell menus: saving the table for other programs and applying the correction.
    const std::vector<NamedTable> tables = exportable_tables(session_);
    const ResultGrid* grids[] = {ui_.g_kor, ui_.g_benz, ui_.g_gaz};
    for (std::size_t i = 0; i < tables.size() && i < std::size(grids); ++i) {
        GridCopier* copier = grids[i]->copier();
        const bool with_png = i == 0;
        auto* save = new QAction(with_png ? QStringLiteral("Сохранить таблицу (CSV, PNG)...")
                                          : QStringLiteral("Сохранить таблицу (CSV)..."),
                                 copier);
        connect(save, &QAction::triggered, this, [this, table = tables[i], with_png] {
            save_table(session_, hooks_, this, table, with_png);
        });
        auto* apply = new QAction(QStringLiteral("Применить к карте газа..."), copier);
        connect(apply, &QAction::triggered, this, &TMainForm::open_apply_view);
        copier->add_menu_action(save);
        copier->add_menu_action(apply);
        // The petrol and gas maps also save the sample counts behind their cells.
        const std::size_t counts = i + 2; // benz-n, gaz-n follow the three maps
        if (i > 0 && counts < tables.size()) {
            auto* save_counts =
                new QAction(QStringLiteral("Сохранить число записей (CSV)..."), copier);
            connect(save_counts, &QAction::triggered, this, [this, table = tables[counts]] {
                write_count_tables(session_);
                save_table(session_, hooks_, this, table, false);
            });
            copier->add_menu_action(save_counts);
        }
        ui_.save_table[i] = save;
    }
}

void TMainForm::connect_main_menu() {
    const SetupWidgets& s = ui_.t_setup->widgets();
    const MainMenuActions& m = ui_.menu;
    connect(m.add_logs, &QAction::triggered, s.file_button, &QPushButton::click);
    connect(m.export_text, &QAction::triggered, this, &TMainForm::em_textClick);
    connect(m.print_colour, &QAction::triggered, this, &TMainForm::em_printcClick);
    connect(m.print_bw, &QAction::triggered, this, &TMainForm::em_printClick);
    connect(m.exit, &QAction::triggered, this, &QWidget::close);
    connect(m.start, &QAction::triggered, s.go_button, &QPushButton::click);
    connect(m.filters, &QAction::triggered, ui_.filters, &QPushButton::click);
    connect(m.copy, &QAction::triggered, this, &TMainForm::copy_current_table);
    connect(m.clear_logs, &QAction::triggered, s.clear_button, &QPushButton::click);
    connect(m.save_table, &QAction::triggered, this, &TMainForm::save_current_table);
    connect(m.apply, &QAction::triggered, this, &TMainForm::open_apply_view);
    connect(m.readme, &QAction::triggered, this, &TMainForm::open_readme);
    connect(m.about, &QAction::triggered, this, &TMainForm::em_aboutClick);
}

std::size_t TMainForm::current_table() const {
    const QWidget* page = ui_.pages->currentWidget();
    return page == ui_.t_benzmap ? 1 : page == ui_.t_gazmap ? 2 : 0;
}

void TMainForm::copy_current_table() {
    const ResultGrid* grids[] = {ui_.g_kor, ui_.g_benz, ui_.g_gaz};
    grids[current_table()]->copier()->copy_action()->trigger();
}

void TMainForm::save_current_table() {
    if (QAction* save = ui_.save_table[current_table()]) {
        save->trigger();
    }
}

void TMainForm::open_readme() {
    const QString path = readme_path();
    if (path.isEmpty()) {
        show_failure("Не найден файл readme.txt рядом с программой или в её документации");
        return;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    if (hooks_.open_url ? hooks_.open_url(url) : QDesktopServices::openUrl(url)) {
        return;
    }
    // No viewer for text files in this system: the guide is shown here.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        show_failure("Не удалось прочитать файл " + path.toStdString());
        return;
    }
    if (readme_view_ == nullptr) {
        readme_view_ = new QPlainTextEdit(this);
        readme_view_->setWindowFlag(Qt::Window);
        readme_view_->setReadOnly(true);
        // Fixed pitch, wide enough for the guide's lines and the rules under its headings.
        readme_view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        const QFontMetrics fm(readme_view_->font());
        readme_view_->resize(fm.horizontalAdvance(QString(80, QLatin1Char('='))) + 40,
                             std::min(40 * fm.lineSpacing(), 640));
        place_over(readme_view_);
        connect(new QShortcut(QKeySequence::Cancel, readme_view_), &QShortcut::activated,
                readme_view_, &QWidget::close);
    }
    readme_view_->setWindowTitle(QStringLiteral("Руководство - ") + path);
    readme_view_->setPlainText(QString::fromUtf8(file.readAll()));
    readme_view_->show();
    readme_view_->raise();
    readme_view_->activateWindow();
}

// Over the main window, not where the window manager finds room (often a corner of the
// screen), and within the screen. Not shown yet, the window has no frame: it is taken to
// get one like the main window's.
void TMainForm::place_over(QWidget* window) const {
    const QSize frame = frameGeometry().size() - size();
    QRect r = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size() + frame,
                                  frameGeometry());
    if (const QScreen* scr = screen()) {
        const QRect avail = scr->availableGeometry();
        r.moveLeft(std::clamp(r.left(), avail.left(),
                              std::max(avail.left(), avail.x() + avail.width() - r.width())));
        r.moveTop(std::clamp(r.top(), avail.top(),
                             std::max(avail.top(), avail.y() + avail.height() - r.height())));
    }
    window->move(r.topLeft());
}

void TMainForm::open_apply_view() {
    if (apply_view_ == nullptr) {
        apply_view_ = new ApplyView(session_, hooks_, this);
        place_over(apply_view_);
    }
    apply_view_->show();
    apply_view_->raise();
    apply_view_->activateWindow();
}

QFileDialog* TMainForm::make_save_dialog() {
    return output_.make_save_dialog();
}

void TMainForm::em_textClick() {
    output_.export_text();
}

void TMainForm::em_printClick() {
    output_.print(false);
}

void TMainForm::em_printcClick() {
    output_.print(true);
}

void TMainForm::em_aboutClick() {
    about_form_->show();
    about_form_->raise();
    about_form_->activateWindow();
}

} // namespace fuelkart
