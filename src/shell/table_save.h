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
// cancels.
QString chosen_file(const DialogHooks& hooks, QFileDialog& dlg);

// Asks for a name and a format, writes the table and logs it; a failure is shown in
// an error box.
void save_table(Session& s, const DialogHooks& hooks, QWidget* parent, const NamedTable& table,
                bool with_png);

} // namespace fuelkart
