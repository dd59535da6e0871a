// SPDX-License-Identifier: GPL-3.0-or-later
// fuelkart: the desktop application. Files named on the command line are added to the
// trip file list once the window has started up.
#include "f_main.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fuelkart"));
    fuelkart::TMainForm form;
    form.show();
    const QStringList args = QApplication::arguments().mid(1);
    if (!args.isEmpty()) {
        form.add_trip_files(args);
    }
    return QApplication::exec();
}
