// SPDX-License-Identifier: GPL-3.0-or-later
// The trip file list of the set-up tab: adding through the open dialog, drops and
// keys, removing, clearing.
#include "main_window.h"

#include "core/log_readers.h"
#include "core/log_refusals.h"
#include "core/run_driver.h"
#include "core/settings_file.h"
#include "filters_dialog.h"
#include "open_dialog.h"
#include "setup_binding.h"
#include "setup_tab.h"
#include "stale_note.h"
#include "trip_file_list.h"
#include "window_settings_applier.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QSet>

namespace fuelkart {

namespace {

// Two names of one file (a link, "..", a relative name) give the same key.
QString same_file_key(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

// The dialog opens where the user last took a log from: the last file added, else the
// last of the list the settings file brought back, else the toolkit's choice.
QFileDialog* MainWindow::make_open_dialog() {
    QFileDialog* dlg = fuelkart::make_open_dialog(this);
    QString last = last_added_;
    if (last.isEmpty() && !session_.controls.files_list.empty()) {
        last = QString::fromStdString(session_.controls.files_list.back());
    }
    if (!last.isEmpty() && QFileInfo(last).absoluteDir().exists()) {
        dlg->setDirectory(QFileInfo(last).absolutePath());
    }
    return dlg;
}

void MainWindow::open_trip_files() {
    if (run_.locked()) {
        return;
    }
    QStringList chosen;
    if (hooks_.open_files) {
        chosen = hooks_.open_files();
    } else {
        QFileDialog* dlg = make_open_dialog();
        if (dlg->exec() == QDialog::Accepted) {
            chosen = dlg->selectedFiles();
        }
        dlg->deleteLater();
    }
    if (!chosen.isEmpty()) {
        add_trip_files(chosen);
    }
}

void MainWindow::add_trip_files(const QStringList& paths) {
    if (run_.locked()) {
        return;
    }
    for (const QString& p : paths) {
        if (QFileInfo(p).isFile()) {
            last_added_ = p;
        }
    }
    binding_->read();
    const MethodFacts* facts = find_method_facts(session_.controls.method_choice);
    if (facts != nullptr && facts->input == MethodInput::log_pair) {
        // A file the detection does not take is named in the log with the reason.
        for (const QString& p : paths) {
            const std::string path = p.toStdString();
            if (const std::string why = added_file_refusal(path, session_.language); !why.empty()) {
                log_line(session_,
                         QCoreApplication::translate("Window", "Файл не принят: ").toStdString() +
                             why + ":");
                log_line(session_, path);
                continue;
            }
            log_detect_refusal(session_, detect_log_file(session_, path), path);
        }
        binding_->show();
        stale_->check();
        return;
    }
    // A log added twice would count every record twice.
    QSet<QString> listed;
    for (const std::string& name : session_.controls.files_list) {
        listed.insert(same_file_key(QString::fromStdString(name)));
    }
    for (const QString& p : paths) {
        if (listed.contains(same_file_key(p))) {
            log_line(session_,
                     QCoreApplication::translate("Window", "Файл уже в списке — не добавлен:")
                         .toStdString());
            log_line(session_, p.toStdString());
            continue;
        }
        if (const std::string why = added_file_refusal(p.toStdString(), session_.language);
            !why.empty()) {
            log_line(session_,
                     QCoreApplication::translate("Window", "Файл не добавлен: ").toStdString() +
                         why + ":");
            log_line(session_, p.toStdString());
            continue;
        }
        // The settings file keeps at most this many names; a longer list would be
        // saved and then read back as a damaged file.
        if (session_.controls.files_list.size() >= static_cast<std::size_t>(max_settings_files)) {
            log_line(session_,
                     QCoreApplication::translate("Window", "Список файлов полон (не больше ")
                             .toStdString() +
                         std::to_string(max_settings_files) +
                         QCoreApplication::translate("Window", "), не добавлен:").toStdString());
            log_line(session_, p.toStdString());
            continue;
        }
        session_.controls.files_list.push_back(p.toStdString());
        listed.insert(same_file_key(p));
    }
    binding_->show();
}

void MainWindow::clear_trip_list() {
    if (run_.locked()) {
        return;
    }
    binding_->read();
    clear_trip_files(session_);
}

void MainWindow::delete_trip_files() {
    if (run_.locked()) {
        return;
    }
    const TripFileList* list = ui_.setup_tab->widgets().files_list;
    const int row = list->currentRow();
    auto& files = session_.controls.files_list;
    if (row < 0 || row >= static_cast<int>(files.size()) || list->selectedItems().isEmpty()) {
        return;
    }
    std::erase(session_.controls.files_left_out, files[static_cast<std::size_t>(row)]);
    files.erase(files.begin() + row);
    binding_->show();
}

void MainWindow::trip_list_key(int key) {
    if (key == Qt::Key_Delete) {
        delete_trip_files();
    } else if (key == Qt::Key_Insert) {
        ui_.setup_tab->widgets().open_button->click();
    }
}

void MainWindow::trip_list_mouse_up(Qt::MouseButton button) {
    if (button == Qt::RightButton) {
        ui_.trip_menu->popup(QCursor::pos());
    }
}

} // namespace fuelkart
