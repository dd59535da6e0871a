// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_form_host.h"

#include "core/control_chars.h"
#include "f_main.h"
#include "qt_text.h"
#include "setup_binding.h"
#include "setup_tab.h"
#include "sync_chart.h"

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>

namespace fuelkart {

// The newest line is what a run says last (an error, the end): the pane shows it after
// every line, wherever the user had scrolled. Long lines wrap (see the constructor).
void MainFormHost::log_appended(std::string_view line) {
    QPlainTextEdit* log = form_.ui_.logtext;
    log->appendPlainText(qs(show_controls(line)));
    QScrollBar* bar = log->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void MainFormHost::log_cleared() {
    form_.ui_.logtext->clear();
}

void MainFormHost::process_events() {
    if (!form_.run_.events_due()) {
        return;
    }
    form_.refresh_tables();
    QCoreApplication::processEvents();
    form_.run_.events_done();
}

// The tables are brought up to date first: the box may stay open for long, over what the
// run has written so far.
MsgResult MainFormHost::message_box(std::string_view caption, std::string_view text, MsgIcon icon,
                                    MsgButtons buttons) {
    form_.refresh_tables();
    if (form_.hooks_.message_box) {
        return form_.hooks_.message_box(caption, text, icon, buttons);
    }
    QMessageBox box(
        icon == MsgIcon::error ? QMessageBox::Critical : QMessageBox::NoIcon, qs(caption), qs(text),
        buttons == MsgButtons::ok_cancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok,
        QApplication::activeWindow() != nullptr ? QApplication::activeWindow() : &form_);
    return box.exec() == QMessageBox::Cancel ? MsgResult::cancel : MsgResult::ok;
}

void MainFormHost::show_tab(Tab tab) {
    const MainFormWidgets& ui = form_.ui_;
    QWidget* pages[] = {ui.t_setup, ui.t_kmap, ui.t_benzmap, ui.t_gazmap};
    ui.pages->setCurrentWidget(pages[static_cast<int>(tab)]);
    form_.refresh_tables();
}

void MainFormHost::chart_clear() {
    form_.ui_.t_setup->widgets().ds_chart->clear_series();
    form_.ui_.kmap_chart->clear_series();
    form_.ui_.kmap_chart->hide();
}

void MainFormHost::chart_add_series(Rgb colour, std::vector<ChartPoint> points) {
    form_.ui_.t_setup->widgets().ds_chart->add_series(colour, points);
    form_.ui_.kmap_chart->add_series(colour, points);
}

void MainFormHost::controls_changed() {
    form_.binding_->show();
}

} // namespace fuelkart
