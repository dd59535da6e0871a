// SPDX-License-Identifier: GPL-3.0-or-later
// fuelkart: the desktop application. Files named on the command line are added to the
// trip file list once the window has started up.
#include "main_window.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fuelkart"));
    // The toolkit's own dialogs (save, print, message box buttons) speak the user's
    // language, as native dialogs would; without the translation they stay English.
    QTranslator qt_texts;
    if (qt_texts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qt_texts);
    }
    fuelkart::MainWindow window;
    window.show();
    const QStringList args = QApplication::arguments().mid(1);
    if (!args.isEmpty()) {
        window.add_trip_files(args);
    }
    return QApplication::exec();
}
