// SPDX-License-Identifier: GPL-3.0-or-later
// Stand-ins for the window's modal dialogs. Empty, the real dialog is shown; the tests
// and the screenshot tool set them so that nothing waits for a person.
#pragma once

#include "core/ui_host.h"

#include <QStringList>

#include <functional>
#include <string_view>

class QFileDialog;
class QPrinter;
class QUrl;

namespace fuelkart {

struct DialogHooks {
    // Every message box of the program comes through here.
    std::function<MsgResult(std::string_view caption, std::string_view text, MsgIcon icon,
                            MsgButtons buttons)>
        message_box;
    // The trip files chosen in the open dialog; none cancels.
    std::function<QStringList()> open_files;
    // The name chosen in the export's save dialog; the empty text cancels.
    std::function<QString()> save_file;
    // The print dialog; false cancels. It may set up the printer, as the dialog would.
    std::function<bool(QPrinter& printer)> print_dialog;
    // The other file dialogs (tables as CSV or PNG, the current and the new gas map): the
    // dialog as it would be shown; returns the chosen name, the empty text cancels.
    std::function<QString(QFileDialog& dialog)> file_dialog;
    // Hands a file to the system's viewer; false when there is none for it.
    std::function<bool(const QUrl& url)> open_url;
};

} // namespace fuelkart
