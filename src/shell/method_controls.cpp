// SPDX-License-Identifier: GPL-3.0-or-later
#include "method_controls.h"

#include "core/method_facts.h"
#include "setup_tab.h"
#include "trip_file_list.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <initializer_list>

namespace fuelkart {

// Fits the set-up controls to the method in two steps. apply changes what is visible and records
// which window edits the method allows, but enables nothing itself; set_idle turns that record
// into enabled or greyed-out widgets. A new method's permissions therefore take effect only at the
// next set_idle.
void MethodControls::apply(int method) {
    const std::initializer_list<QWidget*> two_controller_set = {
        w_.file_gas, w_.file_cont, w_.ds_k_text, w_.ds_b_text, w_.ds_k_label, w_.ds_b_label};
    w_.ecu_group->hide();
    w_.files_list->show();
    for (QWidget* w : two_controller_set) {
        w->hide();
    }
    const MethodFacts* facts = find_method_facts(method);
    if (facts == nullptr) {
        return; // nothing selected
    }
    const WindowEdits& e = facts->edits;
    // The order matters: set_idle reads these by index, 0 and 1 for the vprysk pair, 2 and 3 for
    // the map pair.
    window_edits_enabled_ = {e.dm_vprysk, e.dp_vprysk, e.dm_map, e.dp_map};
    if (facts->input == MethodInput::log_pair) {
        w_.ecu_group->show();
        w_.files_list->hide();
        for (QWidget* w : two_controller_set) {
            w->show();
        }
    }
}

void MethodControls::set_idle(bool idle) {
    w_.dm_vprysk->setEnabled(idle && window_edits_enabled_[0]);
    w_.dp_vprysk->setEnabled(idle && window_edits_enabled_[1]);
    w_.dm_map->setEnabled(idle && window_edits_enabled_[2]);
    w_.dp_map->setEnabled(idle && window_edits_enabled_[3]);
    // Hidden widgets are switched too, so they are already in the right state when apply shows
    // them.
    for (QWidget* w : std::initializer_list<QWidget*>{
             w_.go_button, w_.alg_select, w_.s_vprysk, w_.l_vprysk, w_.ob_min, w_.ob_max,
             w_.ob_step, w_.dm_oboroty, w_.dp_oboroty, w_.files_list, w_.file_button,
             w_.clear_button, w_.ds_k_text, w_.ds_b_text, w_.ltft_list, w_.stft_list}) {
        w->setEnabled(idle);
    }
}

} // namespace fuelkart
