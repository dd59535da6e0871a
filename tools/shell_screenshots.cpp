// SPDX-License-Identifier: GPL-3.0-or-later
// shell_screenshots OUTDIR [EXAMPLES]: pictures of the windows for a person to look at.
// Starts the main window on the offscreen platform when there is no display (or on the
// one QT_QPA_PLATFORM names, e.g. under Xvfb), drives it through the example trips and
// saves a PNG of each tab, the dialogs, the correction applied to the example's gas map
// and the two-controller method, and the window's two prints as PDF files. Runs in a scratch
// folder, so no settings file is read or written where it is started.
//
// shell_screenshots --screen OUTDIR [EXAMPLES]: on a real X display (tools/
// window_screenshots.sh starts one with a window manager), the whole screen with the
// framed window, through ImageMagick's import: the tabs at the default size and
// maximised, before and after a run of the methods 0 and 5, the filters dialog and the
// correction applied to the example's gas map.
#include "about_dialog.h"
#include "apply_view.h"
#include "core/session.h"
#include "diagnostics_tab.h"
#include "evidence_view.h"
#include "fill_points_dialog.h"
#include "filters_dialog.h"
#include "main_window.h"
#include "map_compare_dialog.h"
#include "result_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using namespace fuelkart;

namespace {

struct Shots {
    QString dir;
    bool ok = true;

    void save(QWidget& widget, const char* name) {
        QCoreApplication::processEvents();
        const QString path = dir + QLatin1Char('/') + QLatin1String(name) + ".png";
        if (!widget.grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
};

// Message boxes are printed, not shown: nothing may wait for a person.
void answer_dialogs(MainWindow& window) {
    window.dialog_hooks().message_box = [](std::string_view caption, std::string_view text, MsgIcon,
                                           MsgButtons) {
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                     static_cast<int>(text.size()), text.data());
        return MsgResult::ok;
    };
}

// As choosing in the drop-down lists would.
void choose_method(MainWindow& window, CalcMethod method) {
    window.session().controls.method_choice = static_cast<int>(method);
    window.session().ui->controls_changed();
    window.apply_method_controls();
}

void choose_preset(MainWindow& window, InjectionPreset preset) {
    window.session().controls.injection_preset = static_cast<int>(preset);
    window.session().ui->controls_changed();
    window.injection_preset_changed();
}

// Lets the window manager and the toolkit finish what they do.
void wait_ms(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The correction applied to the example's current gas map, in the apply view; null, said
// on stderr, when the view or the map cannot be had.
ApplyView* apply_to_example_map(MainWindow& f, const QString& path) {
    f.open_apply_view();
    ApplyView* view = f.apply_view();
    QFile map(path);
    if (view == nullptr || !map.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot show %s applied\n", qPrintable(path));
        return nullptr;
    }
    view->load_text(map.readAll(), QStringLiteral("current_gas_map.txt"));
    return view;
}

// A copy of the example's map in a scratch folder, two cells locked, a limit of ±3 %
// from the example's map, and two rounds saved into the copy with the second undone.
// Returns the copy, which holds the first round's map.
QString apply_in_rounds(MainWindow& f, ApplyView& view, const QString& example_map) {
    static QTemporaryDir scratch;
    const QString map = scratch.filePath(QStringLiteral("current_gas_map.txt"));
    QFile::copy(example_map, map);
    QFile in(map);
    if (!in.open(QIODevice::ReadOnly)) {
        return map;
    }
    view.load_text(in.readAll(), QStringLiteral("current_gas_map.txt"), map);
    view.toggle_lock(1, 4);
    view.toggle_lock(5, 4);
    view.widgets().limit->setValue(3);
    view.set_original(example_map);
    const auto ask = f.dialog_hooks().file_dialog;
    f.dialog_hooks().file_dialog = [map](QFileDialog&) { return map; };
    view.save_new_map();
    view.save_new_map();
    view.undo();
    f.dialog_hooks().file_dialog = ask;
    return map;
}

struct ScreenShots {
    QString dir;
    bool ok = true;

    void save(const char* name) {
        wait_ms(600);
        const QString path = dir + QLatin1Char('/') + QLatin1String(name) + ".png";
        const int rc = QProcess::execute(QStringLiteral("import"),
                                         {QStringLiteral("-window"), QStringLiteral("root"), path});
        if (rc != 0) {
            std::fprintf(stderr, "import failed for %s\n", qPrintable(path));
            ok = false;
        }
    }
};

void set_maximised(MainWindow& f, bool maximised) {
    if (maximised) {
        f.showMaximized();
    } else {
        f.showNormal();
    }
    wait_ms(400);
}

// The tabs a tuner looks at, at both sizes.
void shoot_tabs(MainWindow& f, ScreenShots& shots, const char* stage,
                std::initializer_list<Tab> tabs) {
    const char* tab_names[] = {"setup", "kmap", "benzmap", "gazmap"};
    for (const bool maximised : {false, true}) {
        set_maximised(f, maximised);
        for (const Tab tab : tabs) {
            f.session().ui->show_tab(tab);
            const std::string name = std::string(stage) + '_' + tab_names[static_cast<int>(tab)] +
                                     (maximised ? "_max" : "");
            shots.save(name.c_str());
        }
    }
    set_maximised(f, false);
}

// The evidence under the maps: cells on fewer than 10 samples marked, a tooltip, then
// the counts in place of the values; both set back afterwards.
void shoot_evidence(MainWindow& f, ScreenShots& shots) {
    const QList<EvidenceBar*> bars = f.findChildren<EvidenceBar*>();
    if (bars.isEmpty()) {
        return;
    }
    bars.front()->few_hits()->setValue(10);
    shoot_tabs(f, shots, "m0_few", {Tab::correction, Tab::petrol});
    f.session().ui->show_tab(Tab::correction);
    wait_ms(200);
    for (ResultGrid* grid : f.findChildren<ResultGrid*>()) {
        if (grid->isVisible()) {
            const QModelIndex cell = grid->model()->index(3, 2);
            const QRect r = grid->visualRect(cell);
            QToolTip::showText(grid->viewport()->mapToGlobal(r.center()),
                               cell.data(Qt::ToolTipRole).toString(), grid->viewport());
            wait_ms(600);
            shots.save("m0_tooltip");
            QToolTip::hideText();
            break;
        }
    }
    bars.front()->counts()->setChecked(true);
    shoot_tabs(f, shots, "m0_counts", {Tab::correction});
    bars.front()->counts()->setChecked(false);
    bars.front()->few_hits()->setValue(0);
}

// The «Диагностика» tab after a run, at both sizes.
void shoot_diagnostics(MainWindow& f, ScreenShots& shots, const char* stage) {
    auto* tab = f.findChild<DiagnosticsTab*>();
    for (QTabWidget* pages : f.findChildren<QTabWidget*>()) {
        if (tab == nullptr || pages->indexOf(tab) < 0) {
            continue;
        }
        for (const bool maximised : {false, true}) {
            set_maximised(f, maximised);
            pages->setCurrentWidget(tab);
            shots.save((std::string(stage) + "_diagnostics" + (maximised ? "_max" : "")).c_str());
        }
        set_maximised(f, false);
        f.session().ui->show_tab(Tab::correction);
        return;
    }
    std::fprintf(stderr, "no diagnostics tab\n");
    shots.ok = false;
}

int screen_tour(const QString& dir, const std::function<QString(const char*)>& example) {
    ScreenShots shots{dir};
    MainWindow f;
    answer_dialogs(f);
    f.show();
    wait_ms(800);
    f.add_trip_files({example("trip1.txt"), example("trip2.txt")});
    shoot_tabs(f, shots, "m0_before", {Tab::setup, Tab::correction});
    f.start_run();
    shoot_tabs(f, shots, "m0_after", {Tab::setup, Tab::correction, Tab::petrol, Tab::gas});
    shoot_evidence(f, shots);
    shoot_diagnostics(f, shots, "m0");
    {
        // Where the window manager puts the other windows, and how they look framed.
        LineFilterSet set;
        add_filter(set, FilterKind::where, "T_RID >= 40");
        add_filter(set, FilterKind::max_step, "MAP 0,03");
        FiltersDialog d(set, log_columns(f.session().controls.files_list), &f);
        d.show();
        shots.save("m0_filters");
        d.hide();
        if (ApplyView* view = apply_to_example_map(f, example("current_gas_map.txt"))) {
            shots.save("m0_apply");
            const QString rounds = apply_in_rounds(f, *view, example("current_gas_map.txt"));
            shots.save("m0_apply_rounds");
            view->close();
            MapCompareDialog compare(f.session(), f.dialog_hooks(), &f);
            compare.load(false, example("current_gas_map.txt"));
            compare.load(true, rounds);
            compare.show();
            shots.save("m0_compare");
        } else {
            shots.ok = false;
        }
    }

    f.clear_trip_list();
    choose_method(f, CalcMethod::two_controllers);
    f.add_trip_files({example("drive3_gas.txt"), example("drive3_ecu.csv")});
    shoot_tabs(f, shots, "m5_before", {Tab::setup});
    f.start_run();
    shoot_tabs(f, shots, "m5_after", {Tab::setup, Tab::correction, Tab::petrol, Tab::gas});
    return shots.ok ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv) {
    const bool on_screen = argc > 1 && std::string_view(argv[1]) == "--screen";
    if (on_screen) {
        --argc;
        ++argv;
    }
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s [--screen] OUTDIR [EXAMPLES]\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    Shots shots{QDir(QString::fromLocal8Bit(argv[1])).absolutePath()};
    const QString examples =
        QDir(argc == 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(FUELKART_EXAMPLES))
            .absolutePath();
    const auto example = [&examples](const char* name) {
        return examples + QLatin1Char('/') + QLatin1String(name);
    };
    if (!QDir().mkpath(shots.dir)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(shots.dir));
        return 1;
    }
    QTemporaryDir scratch;
    if (!scratch.isValid() || !QDir::setCurrent(scratch.path())) {
        std::fprintf(stderr, "no scratch folder\n");
        return 1;
    }
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // FUELKART_LANG=en: the windows in English, through the setting they read at start-up.
    if (qgetenv("FUELKART_LANG") == "en") {
        QFile ini(QStringLiteral("fuelkart.ini"));
        if (!ini.open(QIODevice::WriteOnly) || ini.write("language = en\n") < 0) {
            std::fprintf(stderr, "cannot write fuelkart.ini\n");
            return 1;
        }
    }
    if (on_screen) {
        return screen_tour(shots.dir, example);
    }

    {
        MainWindow f;
        answer_dialogs(f);
        f.show();
        f.add_trip_files({example("trip1.txt"), example("trip2.txt")});
        shots.save(f, "setup");
        {
            // The filters dialog on the listed logs, filled as a tuner might.
            LineFilterSet set;
            add_filter(set, FilterKind::where, "T_RID >= 40");
            add_filter(set, FilterKind::max_step, "GIRI 300");
            add_filter(set, FilterKind::settle, "5");
            FiltersDialog d(set, log_columns(f.session().controls.files_list), &f);
            d.show();
            shots.save(d, "filters");
        }
        f.start_run();
        shots.save(f, "kmap");
        // The window's prints, into PDF files in place of a printer.
        for (const bool colour : {false, true}) {
            const QString pdf = shots.dir + (colour ? "/print_colour.pdf" : "/print_mono.pdf");
            f.dialog_hooks().print_dialog = [&pdf](QPrinter& printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                return true;
            };
            colour ? f.print_colour() : f.print_mono();
            shots.ok = shots.ok && QFileInfo(pdf).size() > 0;
        }
        f.dialog_hooks().print_dialog = nullptr;
        if (ApplyView* view = apply_to_example_map(f, example("current_gas_map.txt"))) {
            shots.save(*view, "apply");
            view->close();
        } else {
            shots.ok = false;
        }
        f.resize(1280, 780);
        shots.save(f, "kmap_big");
        f.session().ui->show_tab(Tab::petrol);
        shots.save(f, "benz_big");
        f.session().ui->show_tab(Tab::setup);
        choose_method(f, CalcMethod::two_controllers);
        std::vector<ChartPoint> red, blue;
        for (int n = 0; n < 400; ++n) {
            red.push_back({double(n), 1500 + 900 * std::sin(n / 25.0)});
            blue.push_back({double(n), 1480 + 900 * std::sin((n - 2) / 25.0)});
        }
        f.session().ui->chart_add_series({255, 0, 0}, red);
        f.session().ui->chart_add_series({0, 0, 255}, blue);
        shots.save(f, "two_controllers_big");
        f.resize(640, 460);
        shots.save(f, "two_controllers");
        f.show_about();
        shots.save(*f.about_dialog(), "about");
        f.about_dialog()->hide();
        choose_method(f, CalcMethod::avg_inj_time);
        choose_preset(f, InjectionPreset::manual);
        shots.save(*f.fill_points_dialog(), "zvv");
        f.fill_points_dialog()->hide();
    }
    {
        // The two-controller method on the example drive: the detected files and the
        // traces of a real run.
        MainWindow f;
        answer_dialogs(f);
        f.show();
        choose_method(f, CalcMethod::two_controllers);
        f.add_trip_files({example("drive3_gas.txt"), example("drive3_ecu.csv")});
        f.start_run();
        shots.save(f, "two_controllers_run_kmap");
        f.session().ui->show_tab(Tab::setup);
        shots.save(f, "two_controllers_run");
        f.resize(1100, 700);
        shots.save(f, "two_controllers_run_big");
    }
    return shots.ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
