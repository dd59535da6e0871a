// SPDX-License-Identifier: GPL-3.0-or-later
// The window's run against the command line's, every method on 255 x 255 with full-size
// logs (gen_trip_logs --samples 140000; 131072 for the two-controller drive): the time from START
// to the last paint of a result grid (and to the end of every paint and event the run left)
// against the time of fuelkart-cli on the same files and settings, and the longest time the window
// went without processing events (a timer ticking every 10 ms). usage: QT_QPA_PLATFORM=offscreen
// bench_window [REPEATS [FIRST_METHOD [LAST_METHOD]]]
#include "support/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace fuelkart;

namespace {

// Paint events of the grids' viewports, in ms since the clock's start.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(const QElapsedTimer& clock) : clock_(clock) {}
    double last = 0;
    int count = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            last = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
            ++count;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    const QElapsedTimer& clock_;
};

void generate(const QStringList& args) {
    if (QProcess::execute(QStringLiteral(FUELKART_GEN_TRIP_LOGS), args) != 0) {
        std::fprintf(stderr, "gen_trip_logs failed\n");
        std::exit(1);
    }
}

QStringList grid_arguments(const QString& points) {
    return {QStringLiteral("--points"),  points,
            QStringLiteral("--ob-min"),  QStringLiteral("500"),
            QStringLiteral("--ob-step"), QStringLiteral("20"),
            QStringLiteral("--ob-max"),  QStringLiteral("5580")};
}

struct WindowRun {
    double total_ms = 0;   // START to the last paint of a grid
    double settled_ms = 0; // START to the end of all the work the run left (every paint done)
    double run_ms = 0;     // START to the end of the run
    double longest_gap_ms = 0;
    double gap_at_ms = 0; // where it began
    int paints = 0;
};

WindowRun run_window(test::Window& w, const QElapsedTimer& clock, PaintWatch& paints) {
    std::vector<double> ticks;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout,
                     [&] { ticks.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6); });
    QCoreApplication::processEvents();
    paints.count = 0;
    tick.start();
    const double start = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    ticks.push_back(start);
    w.setup.start_button->click();
    const double run_end = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    ticks.push_back(run_end);
    tick.stop();
    // The grids shown at the end repaint once the loop turns again.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    WindowRun r;
    r.settled_ms = static_cast<double>(clock.nsecsElapsed()) / 1e6 - start;
    r.total_ms = std::max(paints.last, run_end) - start;
    r.run_ms = run_end - start;
    r.paints = paints.count;
    std::sort(ticks.begin(), ticks.end());
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        if (ticks[i] - ticks[i - 1] > r.longest_gap_ms) {
            r.longest_gap_ms = ticks[i] - ticks[i - 1];
            r.gap_at_ms = ticks[i - 1] - start;
        }
    }
    return r;
}

double run_cli(const QStringList& args) {
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral(FUELKART_CLI), args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        std::fprintf(stderr, "fuelkart-cli failed: %s\n", p.readAllStandardError().constData());
        std::exit(1);
    }
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_window_XXXXXX"));
    QDir::setCurrent(dir.path());
    const QString gas_a = dir.filePath(QStringLiteral("a.txt"));
    const QString gas_b = dir.filePath(QStringLiteral("b.txt"));
    const QString gas_c = dir.filePath(QStringLiteral("c.txt"));
    const QString ecu = dir.filePath(QStringLiteral("ecu.csv"));
    generate({"--out", gas_a, "--seed", "11", "--samples", "140000", "--petrol-share", "0.5"});
    // The two-controller drive fits within one record set, or the tail of the engine
    // computer's log would have no gas records to pair with.
    generate({"--out", gas_c, "--seed", "13", "--samples", "131072", "--ecu-out", ecu});
    generate({"--out", gas_b, "--seed", "12", "--samples", "140000", "--petrol-share", "0.5"});

    QStringList lines, cli_points;
    for (int r = 0; r < 255; ++r) {
        lines << QLocale().toString(2.0 + 0.04 * r, 'f', 2);
        cli_points << lines.back();
    }
    const QString points = cli_points.join(QLatin1Char(';'));

    std::printf("machine: %d threads; load average at start: ", QThread::idealThreadCount());
    {
        QFile load(QStringLiteral("/proc/loadavg"));
        if (load.open(QIODevice::ReadOnly)) {
            std::printf("%s", load.readLine().constData());
        } else {
            std::printf("?\n");
        }
    }
    std::printf("method  cli_ms  window_ms  (run_ms)  window/cli  settled/cli  longest_gap_ms  "
                "paints\n");
    QElapsedTimer clock;
    clock.start();
    const int first_method = argc > 2 ? std::atoi(argv[2]) : 0;
    const int last_method = argc > 3 ? std::atoi(argv[3]) : 5;
    for (int m = first_method; m <= last_method; ++m) {
        const auto method = static_cast<CalcMethod>(m);
        QStringList files = m == 4 ? QStringList{ecu} : QStringList{gas_a, gas_b};
        if (m == 5) {
            files = {gas_c, ecu}; // one drive of both controllers
        }
        QStringList cli_args = {QStringLiteral("--method"), QString::number(m),
                                QStringLiteral("--color"), QStringLiteral("never")};
        cli_args << grid_arguments(points) << files;

        test::Window w;
        PaintWatch paints(clock);
        for (ResultGrid* g : {w.ui.correction_grid, w.ui.petrol_grid, w.ui.gas_grid}) {
            g->viewport()->installEventFilter(&paints);
        }
        w.choose(method);
        w.choose(InjectionPreset::manual);
        w.window->fill_points_dialog()->hide();
        w.setup.injection_lines->setPlainText(lines.join(QLatin1Char('\n')));
        w.setup.rpm_from->setText(QStringLiteral("500"));
        w.setup.rpm_every->setText(QStringLiteral("20"));
        w.setup.rpm_to->setText(QStringLiteral("5580"));
        w.chosen = files;
        w.setup.open_button->click();

        double cli_best = 1e300;
        WindowRun best;
        best.total_ms = 1e300;
        double worst_gap = 0, settled_best = 1e300;
        for (int k = 0; k < repeats; ++k) {
            cli_best = std::min(cli_best, run_cli(cli_args));
            const WindowRun r = run_window(w, clock, paints);
            if (!w.boxes.empty() || w.window->session().run_failed) {
                std::fprintf(stderr, "method %d: the window's run failed\n", m);
                return 1;
            }
            worst_gap = std::max(worst_gap, r.longest_gap_ms);
            settled_best = std::min(settled_best, r.settled_ms);
            if (r.total_ms < best.total_ms) {
                best = r;
            }
        }
        std::printf("%6d  %6.1f  %9.1f  %8.1f  %10.2f  %11.2f  %14.1f  %6d  (gap at %.1f ms of the "
                    "fastest run)\n",
                    m, cli_best, best.total_ms, best.run_ms, best.total_ms / cli_best,
                    settled_best / cli_best, worst_gap, best.paints, best.gap_at_ms);
        std::fflush(stdout);
    }
    return 0;
}
