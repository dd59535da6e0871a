// SPDX-License-Identifier: GPL-3.0-or-later
// The three result tabs of the main window: grids, the legend and evidence row under
// the correction map, and the two-controller chart that follows a method 5 run.
#include "main_window.h"

#include "colour_legend.h"
#include "evidence_view.h"
#include "result_grid.h"
#include "sync_chart.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

namespace fuelkart {

void TMainForm::create_result_tabs() {
    const auto fill = [](QWidget* tab, QWidget* grid) {
        auto* layout = new QVBoxLayout(tab);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(grid, 1);
    };
    ui_.g_kor = new ResultGrid(kor_model_, true);
    ui_.g_benz = new ResultGrid(benz_model_, false, ui_.t_benzmap);
    ui_.g_gaz = new ResultGrid(gaz_model_, false, ui_.t_gazmap);
    auto* map_and_legend = new QWidget;
    auto* kmap = new QVBoxLayout(map_and_legend);
    kmap->setContentsMargins(0, 0, 0, 0);
    kmap->setSpacing(0);
    kmap->addWidget(ui_.g_kor, 1);
    ui_.legend = new ColourLegend(session_.map_output, map_and_legend);
    // The correction map's evidence bar shares the legend's row, so the map keeps its
    // height.
    auto* legend_row = new QHBoxLayout;
    legend_row->setSpacing(0);
    legend_row->addWidget(ui_.legend, 1);
    kmap->addLayout(legend_row);
    ui_.kmap_split = new QSplitter(Qt::Vertical);
    ui_.kmap_split->setChildrenCollapsible(false);
    ui_.kmap_split->addWidget(map_and_legend);
    ui_.kmap_chart = new SyncChart;
    ui_.kmap_chart->setMinimumHeight(120);
    ui_.kmap_split->addWidget(ui_.kmap_chart);
    ui_.kmap_split->setStretchFactor(0, 3);
    ui_.kmap_split->setStretchFactor(1, 2);
    ui_.kmap_chart->hide();
    fill(ui_.t_kmap, ui_.kmap_split);
    connect(ui_.legend, &ColourLegend::range_chosen, ui_.g_kor, &ResultGrid::set_colour_scale);
    fill(ui_.t_benzmap, ui_.g_benz);
    fill(ui_.t_gazmap, ui_.g_gaz);
    create_evidence_bars(legend_row);
}

void TMainForm::create_evidence_bars(QBoxLayout* kor_row) {
    kor_model_.set_evidence(session_, MapTable::kor);
    benz_model_.set_evidence(session_, MapTable::benz);
    gaz_model_.set_evidence(session_, MapTable::gaz);
    QWidget* tabs[] = {ui_.t_kmap, ui_.t_benzmap, ui_.t_gazmap};
    for (std::size_t i = 0; i < ui_.evidence.size(); ++i) {
        auto* bar = ui_.evidence[i] = new EvidenceBar(session_, tabs[i]);
        if (i == 0) {
            kor_row->addWidget(bar); // beside the legend
        } else {
            static_cast<QBoxLayout*>(tabs[i]->layout())->addWidget(bar);
        }
        // One switch and one pair of counts for all three maps.
        connect(bar, &EvidenceBar::counts_toggled, this, [this](bool on) {
            for (ResultTableModel* m : {&kor_model_, &benz_model_, &gaz_model_}) {
                m->set_show_counts(on);
            }
            show_evidence_settings();
        });
        connect(bar, &EvidenceBar::settings_changed, this, [this] {
            show_evidence_settings();
            refresh_tables();
        });
    }
}

void TMainForm::show_evidence_settings() {
    for (EvidenceBar* bar : ui_.evidence) {
        bar->show_values(kor_model_.counts_shown());
    }
}

} // namespace fuelkart
