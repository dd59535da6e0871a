// SPDX-License-Identifier: GPL-3.0-or-later
// The window without the mouse: the tabs from anywhere in them, the grids left with Tab,
// Esc back to the tab bar, a cell's tooltip from the keyboard.
#include "main_window.h"

#include "colour_legend.h"
#include "diagnostics_tab.h"
#include "evidence_view.h"
#include "filters_dialog.h"
#include "record_limit_box.h"
#include "result_grid.h"
#include "setup_tab.h"
#include "trip_file_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>

namespace fuelkart {

namespace {

// Shows the current cell's tooltip at the cell, as the pointer resting on it would.
void show_cell_tip(ResultGrid* grid) {
    const QModelIndex cell = grid->currentIndex();
    if (!cell.isValid()) {
        return;
    }
    const QRect r = grid->visualRect(cell);
    QToolTip::showText(grid->viewport()->mapToGlobal(r.center()),
                       cell.data(Qt::ToolTipRole).toString(), grid->viewport(), r);
}

// The controls of a bar that take the focus with Tab, in the order they were made (a spin
// box's or a combo box's own edit is the box's).
QList<QWidget*> tab_stops(QWidget* bar) {
    QList<QWidget*> out;
    for (QWidget* c : bar->findChildren<QWidget*>()) {
        QWidget* p = c->parentWidget();
        if ((c->focusPolicy() & Qt::TabFocus) != 0 && !p->inherits("QAbstractSpinBox") &&
            !p->inherits("QComboBox")) {
            out << c;
        }
    }
    return out;
}

} // namespace

// The tab bar, the set-up controls as the form always had them, then each map with the
// controls under it, the log, and the record limit and the filters of the menu bar.
void MainWindow::set_tab_order() {
    const SetupWidgets& s = ui_.setup_tab->widgets();
    QList<QWidget*> chain = {
        ui_.pages->tabBar(), s.method_choice,   s.files_list,  s.open_button, s.clear_button,
        s.injection_preset,  s.injection_lines, s.rpm_from,    s.rpm_to,      s.rpm_every,
        s.injection_minus,   s.injection_plus,  s.rpm_minus,   s.rpm_plus,    s.map_minus,
        s.map_plus,          s.start_button,    s.sync_k_text, s.sync_b_text, s.ltft_list,
        s.stft_list};
    ResultGrid* grids[] = {ui_.correction_grid, ui_.petrol_grid, ui_.gas_grid};
    for (std::size_t i = 0; i < 3; ++i) {
        chain << grids[i];
        if (i == 0) {
            chain << tab_stops(ui_.legend) << ui_.chart_shown;
        }
        chain << tab_stops(ui_.evidence[i]);
    }
    chain << ui_.log_view << ui_.record_limit << ui_.filters;
    for (qsizetype i = 1; i < chain.size(); ++i) {
        setTabOrder(chain[i - 1], chain[i]);
    }
}

void MainWindow::create_keys() {
    set_tab_order();
    // Ctrl+Tab and Ctrl+PgDn, Ctrl+Shift+Tab and Ctrl+PgUp: the next and the previous tab,
    // wherever the focus is in the tabs (a grid keeps Tab for leaving it).
    const auto turn = [this](int step) {
        const int n = ui_.pages->count();
        ui_.pages->setCurrentIndex((ui_.pages->currentIndex() + step + n) % n);
        QWidget* page = ui_.pages->currentWidget();
        const std::size_t table = current_table();
        if (page == ui_.setup_tab) {
            ui_.setup_tab->widgets().method_choice->setFocus(Qt::TabFocusReason);
        } else if (page == ui_.diagnostics_tab) {
            page->setFocus(Qt::TabFocusReason); // its scrolled verdicts
        } else {
            ResultGrid* grids[] = {ui_.correction_grid, ui_.petrol_grid, ui_.gas_grid};
            ResultGrid* g = grids[table];
            if (!g->currentIndex().isValid()) {
                g->setCurrentIndex(g->model()->index(0, 0));
            }
            g->setFocus(Qt::TabFocusReason);
        }
    };
    const std::pair<QKeySequence, int> turns[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& [keys, step] : turns) {
        auto* s = new QShortcut(keys, ui_.pages);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [turn, step = step] { turn(step); });
    }
    // Esc: back to the tab bar, from where the arrows change the tab.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), ui_.pages);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this,
            [this] { ui_.pages->tabBar()->setFocus(Qt::ShortcutFocusReason); });
    for (ResultGrid* g : {ui_.correction_grid, ui_.petrol_grid, ui_.gas_grid}) {
        g->setTabKeyNavigation(false); // Tab goes on to the next control; arrows move in the grid
        // Shift+F1: the tooltip of the current cell (its samples, spread and units).
        auto* tip = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), g);
        tip->setContext(Qt::WidgetShortcut);
        connect(tip, &QShortcut::activated, g, [g] { show_cell_tip(g); });
    }
}

} // namespace fuelkart
