// SPDX-License-Identifier: GPL-3.0-or-later
// The output menu's work on the correction map: the text export through a save dialog
// and printing through a print dialog. Failures of the file or the printer are shown in
// an error box; the program goes on.
#pragma once

#include <QString>

#include <memory>

class QFileDialog;
class QPrinter;
class QWidget;

namespace fuelkart {

struct DialogHooks;
struct Session;

class MapOutput {
  public:
    MapOutput(Session& session, const DialogHooks& hooks, QWidget* window);
    ~MapOutput();

    // The save dialog as the export shows it, without running it.
    QFileDialog* make_save_dialog();
    void export_text();
    void print(bool colour);

  private:
    void show_failure(const std::string& text);

    Session& session_;
    const DialogHooks& hooks_;
    QWidget* window_;
    // Made at the first print; keeps what the user chose in the print dialog.
    std::unique_ptr<QPrinter> printer_;
    QString last_export_name_; // the save dialog starts where the last export went
};

} // namespace fuelkart
