// SPDX-License-Identifier: GPL-3.0-or-later
// The result tabs of the main window: grids, the legend and evidence row under the
// correction map, the two-controller chart that follows a method 5 run, and the
// diagnostics after them.
#include "main_window.h"

#include "colour_legend.h"
#include "diagnostics_tab.h"
#include "drive_next_view.h"
#include "evidence_view.h"
#include "map_titles.h"
#include "methods/cell_interval.h"
#include "methods/log_counts.h"
#include "result_grid.h"
#include "sync_chart.h"
#include "trim_learning_note.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QVBoxLayout>

#include <utility>

namespace fuelkart {

// Fills the correction, petrol, gas and diagnostics pages and keeps their titles and evidence bars
// in step with the session. create_result_tabs needs the first three tabs, the models and
// ui_.pages beforehand; it lays out the grids and then hands the legend's row to
// create_evidence_bars. Each map has its own bar, but the counts switch is shared: a toggle in one
// bar sets all three models, and show_evidence_settings then brings every bar to the same state.
void MainWindow::create_result_tabs() {
    const auto fill = [](QWidget* tab, QWidget* grid) {
        auto* layout = new QVBoxLayout(tab);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(grid, 1);
    };
    // Made without a parent; it gets one when its row joins the layout of map_and_legend.
    ui_.correction_grid = new ResultGrid(correction_model_, true);
    ui_.petrol_grid = new ResultGrid(petrol_model_, false, ui_.petrol_tab);
    ui_.gas_grid = new ResultGrid(gas_model_, false, ui_.gas_tab);
    auto* map_and_legend = new QWidget;
    auto* correction = new QVBoxLayout(map_and_legend);
    correction->setContentsMargins(0, 0, 0, 0);
    correction->setSpacing(0);
    ui_.trim_note = new TrimLearningNote(map_and_legend);
    correction->addWidget(ui_.trim_note);
    auto* grid_row = new QHBoxLayout;
    grid_row->setSpacing(0);
    grid_row->addWidget(ui_.correction_grid, 1);
    correction->addLayout(grid_row, 1);
    ui_.legend = new ColourLegend(session_.map_output, map_and_legend);
    // The correction map's evidence bar shares the legend's row, so the map keeps its
    // height.
    auto* legend_row = ui_.legend_row = new QHBoxLayout;
    legend_row->setSpacing(0);
    legend_row->addWidget(ui_.legend, 1);
    ui_.chart_shown =
        new QCheckBox(QCoreApplication::translate("Window", "&График оборотов"), map_and_legend);
    ui_.chart_shown->setToolTip(QCoreApplication::translate(
        "Window",
        "Обороты обоих логов по номеру записи, как их совместил расчёт по двум контроллерам"));
    ui_.chart_shown->hide();
    connect(ui_.chart_shown, &QCheckBox::toggled, this, [this] { show_correction_chart(); });
    legend_row->addWidget(ui_.chart_shown);
    // Needs the correction grid, so it is made after it. Its two parts go to different places: the
    // switch into the legend's row, the list beside the map.
    ui_.drive_next =
        new DriveNextView(session_, correction_model_, *ui_.correction_grid, map_and_legend);
    legend_row->addWidget(ui_.drive_next->switch_box());
    grid_row->addWidget(ui_.drive_next->list());
    correction->addLayout(legend_row);
    ui_.correction_split = new QSplitter(Qt::Vertical);
    // Dragging the handle can't squeeze the map or the chart down to nothing.
    ui_.correction_split->setChildrenCollapsible(false);
    ui_.correction_split->addWidget(map_and_legend);
    ui_.correction_chart = new SyncChart;
    ui_.correction_chart->setMinimumHeight(120);
    ui_.correction_split->addWidget(ui_.correction_chart);
    // With the chart shown, spare height is shared 3 to 2 between map and chart; while the chart
    // is hidden, the map has it all.
    ui_.correction_split->setStretchFactor(0, 3);
    ui_.correction_split->setStretchFactor(1, 2);
    ui_.correction_chart->hide();
    fill(ui_.correction_tab, ui_.correction_split);
    connect(ui_.legend, &ColourLegend::range_chosen, ui_.correction_grid,
            &ResultGrid::set_colour_scale);
    fill(ui_.petrol_tab, ui_.petrol_grid);
    fill(ui_.gas_tab, ui_.gas_grid);
    // Each pair carries the address of the ui_ field, so the loop body can store the new label
    // there.
    for (auto [tab, title] :
         {std::pair{ui_.petrol_tab, &ui_.petrol_title}, std::pair{ui_.gas_tab, &ui_.gas_title}}) {
        *title = new QLabel(tab);
        (*title)->setContentsMargins(4, 2, 4, 2);
        (*title)->hide(); // until a run fills the map
        // Relies on fill having given the tab a QVBoxLayout, so it must come after the fill calls.
        // Index 0 puts the title above the grid.
        static_cast<QBoxLayout*>(tab->layout())->insertWidget(0, *title);
    }
    // Called after the tabs have their layouts, because the petrol and gas bars are appended to
    // them, which gives title, grid and bar from top to bottom.
    create_evidence_bars(legend_row);
    // Worked out when shown; a run makes them stale.
    ui_.diagnostics_tab = new DiagnosticsTab(session_);
    ui_.pages->addTab(ui_.diagnostics_tab, tr("Диагностика"));
}

void MainWindow::create_evidence_bars(QBoxLayout* correction_row) {
    correction_model_.set_evidence(session_, MapTable::correction);
    // The intervals and log counts are asked for just before a tooltip is shown, not after each
    // run. The petrol and gas models below ask for the log counts alone.
    correction_model_.set_before_tooltip([this] {
        ensure_intervals(session_);
        ensure_log_counts(session_);
    });
    petrol_model_.set_evidence(session_, MapTable::petrol);
    gas_model_.set_evidence(session_, MapTable::gas);
    for (ResultTableModel* m : {&petrol_model_, &gas_model_}) {
        m->set_before_tooltip([this] { ensure_log_counts(session_); });
    }
    // In the order of ui_.evidence, which must not hold more bars than there are tabs here, as the
    // loop runs to its size.
    QWidget* tabs[] = {ui_.correction_tab, ui_.petrol_tab, ui_.gas_tab};
    for (std::size_t i = 0; i < ui_.evidence.size(); ++i) {
        auto* bar = ui_.evidence[i] = new EvidenceBar(session_, tabs[i]);
        if (i == 0) {
            correction_row->addWidget(bar); // beside the legend
        } else {
            static_cast<QBoxLayout*>(tabs[i]->layout())->addWidget(bar);
        }
        // One switch and one pair of counts for all three maps.
        connect(bar, &EvidenceBar::counts_toggled, this, [this](bool on) {
            for (ResultTableModel* m : {&correction_model_, &petrol_model_, &gas_model_}) {
                m->set_show_counts(on);
            }
            show_evidence_settings();
        });
        // The bars are brought level first, then the tables are redrawn from the session, and the
        // cells to drive next come last.
        connect(bar, &EvidenceBar::settings_changed, this, [this] {
            show_evidence_settings();
            refresh_tables();
            ui_.drive_next->show_cells(); // the width may have changed
        });
    }
}

// Takes the titles from the chosen method. An empty text hides its label; for a method that leaves
// these maps empty, the text is set in italics and may wrap.
void MainWindow::show_map_titles() {
    const MapTitles titles = map_titles(session_.controls.method_choice);
    for (auto [label, text] :
         {std::pair{ui_.petrol_title, titles.petrol}, std::pair{ui_.gas_title, titles.gas}}) {
        label->setText(text);
        label->setWordWrap(titles.empty_maps);
        QFont font = label->font();
        font.setItalic(titles.empty_maps);
        label->setFont(font);
        label->setVisible(!text.isEmpty());
    }
}

void MainWindow::show_evidence_settings() {
    for (EvidenceBar* bar : ui_.evidence) {
        // The correction model can speak for all three, since the toggle handler sets them
        // together.
        bar->show_values(correction_model_.counts_shown());
    }
}

} // namespace fuelkart
