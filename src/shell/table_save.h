// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a result table for a spreadsheet or a report: CSV with the separator chosen by
// the save dialog's filter (one of them for Excel on Windows) and, for the correction map, a PNG
// image of it.
#pragma once

#include "output/table_text.h"

#include <QStringList>

class QFileDialog;
class QWidget;

namespace fuelkart {

struct DialogHooks;

// The filters the dialog offers: the CSV formats in the order of csv_formats, then PNG when
// `with_png`.
QStringList table_save_filters(bool with_png);

// The save or open dialog through the hook, or shown: the chosen name, empty when the user
// cancels. A save dialog's default suffix is added to a name without one, through the hook
// as the dialog itself does.
QString chosen_file(const DialogHooks& hooks, QFileDialog& dlg);

// Sets a save dialog to start in the folder of the last output, else in `fallback_folder`
// (when not empty), with `name` suggested.
void start_save_dialog(const Session& s, QFileDialog& dlg, const QString& name,
                       const QString& fallback_folder = QString());

// Notes the folder of a file just written, for the next save dialog.
void note_output(Session& s, const QString& written);

// Asks for a name and a format, writes the table and logs it; a failure is shown in
// an error box.
void save_table(Session& s, const DialogHooks& hooks, QWidget* parent, const NamedTable& table,
                bool with_png);

} // namespace fuelkart
