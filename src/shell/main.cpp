// SPDX-License-Identifier: GPL-3.0-or-later
// fuelkart: the desktop application. Files named on the command line are added to the
// trip file list once the window has started up.
#include "main_window.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fuelkart"));
    fuelkart::MainWindow window;
    window.show();
    const QStringList args = QApplication::arguments().mid(1);
    if (!args.isEmpty()) {
        window.add_trip_files(args);
    }
    return QApplication::exec();
}
