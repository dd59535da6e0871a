// SPDX-License-Identifier: GPL-3.0-or-later
// window_run [--method N] [--shot PNG] FILE...: the main window on the platform Qt picks, with the
// trip logs added as the open dialog would add them and START pressed; prints the log and the three
// tables the grids show (tab-separated, header row and column included), so that a run of the
// window on one system can be compared with another byte for byte. Message boxes are printed on
// stderr and answered OK (the dialog hooks), so nothing waits for a person. --shot saves a picture
// of the window after the run. Runs in the folder it is started in, as the window would.
#include "core/session.h"
#include "main_window.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace fuelkart;

namespace {

void print_table(const char* title, const ResultTable& t) {
    std::printf("%s\n", title);
    for (int r = 0; r < t.row_count(); ++r) {
        for (int c = 0; c < t.col_count(); ++c) {
            std::printf(c == 0 ? "%s" : "\t%s", t.cell(c, r).c_str());
        }
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    int method = 0;
    QString shot;
    while (args.size() >= 2 && args.front().startsWith(QLatin1String("--"))) {
        if (args.front() == QLatin1String("--method")) {
            method = args.at(1).toInt();
        } else if (args.front() == QLatin1String("--shot")) {
            shot = args.at(1);
        } else {
            break;
        }
        args = args.mid(2);
    }
    if (args.isEmpty() || args.front().startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "usage: window_run [--method N] [--shot PNG] FILE...\n");
        return 2;
    }
    MainWindow w;
    w.dialog_hooks().message_box = [](std::string_view caption, std::string_view text, MsgIcon,
                                      MsgButtons) {
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                     static_cast<int>(text.size()), text.data());
        return MsgResult::ok;
    };
    w.show();
    QCoreApplication::processEvents();
    w.session().controls.method_choice = method;
    w.session().ui->controls_changed();
    w.apply_method_controls();
    w.add_trip_files(args);
    w.start_run();
    QCoreApplication::processEvents();
    bool failed = w.session().run_failed;
    if (!shot.isEmpty() && !w.grab().save(shot)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(shot));
        failed = true;
    }
    std::printf("log:\n");
    for (const std::string& l : w.session().log_lines) {
        std::printf("%s\n", l.c_str());
    }
    print_table("correction:", w.session().correction);
    print_table("petrol:", w.session().petrol);
    print_table("gas:", w.session().gas);
    std::fflush(stdout);
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}
