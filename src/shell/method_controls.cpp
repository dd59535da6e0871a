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

// Fits the set-up controls to the chosen method and locks them during a run. apply first restores
// the trip-list layout, then swaps in the log-pair controls if the method reads a pair. It stores
// the four edit permissions without touching the widgets, so set_idle has to follow for them to
// take effect.
void MethodControls::apply(int method) {
    const std::initializer_list<QWidget*> two_controller_set = {
        w_.gas_file, w_.ecu_file, w_.sync_k_text, w_.sync_b_text, w_.sync_k_label, w_.sync_b_label};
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
    // The order must match the indices in set_idle: {true, true, false, false} leaves both MAP
    // edits disabled.
    window_edits_enabled_ = {e.injection_minus, e.injection_plus, e.map_minus, e.map_plus};
    if (facts->input == MethodInput::log_pair) {
        w_.ecu_group->show();
        w_.files_list->hide();
        for (QWidget* w : two_controller_set) {
            w->show();
        }
    }
}

void MethodControls::set_idle(bool idle) {
    w_.injection_minus->setEnabled(idle && window_edits_enabled_[0]);
    w_.injection_plus->setEnabled(idle && window_edits_enabled_[1]);
    w_.map_minus->setEnabled(idle && window_edits_enabled_[2]);
    w_.map_plus->setEnabled(idle && window_edits_enabled_[3]);
    // Hidden widgets are set too, so one that apply shows later already has the right state.
    for (QWidget* w : std::initializer_list<QWidget*>{
             w_.start_button, w_.method_choice, w_.injection_preset, w_.injection_lines,
             w_.rpm_from, w_.rpm_to, w_.rpm_every, w_.rpm_minus, w_.rpm_plus, w_.files_list,
             w_.open_button, w_.clear_button, w_.sync_k_text, w_.sync_b_text, w_.ltft_list,
             w_.stft_list}) {
        w->setEnabled(idle);
    }
}

} // namespace fuelkart
