// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window_host.h"

#include "core/control_chars.h"
#include "main_window.h"
#include "qt_text.h"
#include "setup_binding.h"
#include "setup_tab.h"
#include "stale_note.h"
#include "sync_chart.h"

#include <QCheckBox>

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QThread>

#include <algorithm>
#include <type_traits>

namespace fuelkart {

namespace {

// A trace of a whole drive has tens of thousands of points, far more than a chart has
// pixels, and a chart draws every one. Shown are the lowest and highest point of each of
// this many equal stretches of x, in their order: the same lines to the eye.
constexpr std::size_t chart_stretches = 600;

std::vector<ChartPoint> for_display(std::vector<ChartPoint> points) {
    if (points.size() <= 2 * chart_stretches) {
        return points;
    }
    const auto [lo, hi] =
        std::minmax_element(points.begin(), points.end(),
                            [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; });
    const double x0 = lo->x;
    const double width = (hi->x - lo->x) / static_cast<double>(chart_stretches);
    if (!(width > 0)) {
        return points;
    }
    std::vector<ChartPoint> shown;
    std::size_t i = 0;
    while (i < points.size()) {
        const auto stretch = static_cast<std::size_t>((points[i].x - x0) / width);
        std::size_t low = i, high = i, j = i + 1;
        while (j < points.size() &&
               static_cast<std::size_t>((points[j].x - x0) / width) == stretch) {
            low = points[j].y < points[low].y ? j : low;
            high = points[j].y > points[high].y ? j : high;
            ++j;
        }
        shown.push_back(points[std::min(low, high)]);
        if (low != high) {
            shown.push_back(points[std::max(low, high)]);
        }
        i = j;
    }
    return shown;
}

} // namespace

// Calls from a run's thread that need no answer and read nothing the run goes on to
// change are queued; they keep their order with the calls that wait.
template <typename F> void MainWindowHost::later_on_window(F f) {
    if (QThread::currentThread() == window_.thread()) {
        f();
    } else {
        QMetaObject::invokeMethod(&window_, std::move(f), Qt::QueuedConnection);
    }
}

template <typename F> auto MainWindowHost::on_window(F f) {
    if (QThread::currentThread() == window_.thread()) {
        return f();
    }
    using Result = decltype(f());
    const auto waiting = [&](auto g) {
        window_.run_.set_waiting(true);
        g();
        window_.run_.set_waiting(false);
    };
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(
            &window_, [&] { waiting(f); }, Qt::BlockingQueuedConnection);
    } else {
        Result result{};
        QMetaObject::invokeMethod(
            &window_, [&] { waiting([&] { result = f(); }); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

// The newest line is what a run says last (an error, the end): the pane shows it after
// every line, wherever the user had scrolled. Long lines wrap (see the constructor).
void MainWindowHost::log_appended(std::string_view line) {
    later_on_window([this, text = qs(show_controls(line))] {
        QPlainTextEdit* log = window_.ui_.log_view;
        log->appendPlainText(text);
        QScrollBar* bar = log->verticalScrollBar();
        bar->setValue(bar->maximum());
    });
}

void MainWindowHost::log_cleared() {
    later_on_window([this] { window_.ui_.log_view->clear(); });
}

// From a run's thread the window turns its own event loop; the tables are shown anew at
// a bounded rate, each time with the run waiting while they are copied.
bool MainWindowHost::progress(RunProgress at) {
    CalculationRun& run = window_.run_;
    if (at.total != 0) {
        run.set_progress(at);
    }
    if (!run.events_due()) {
        return !run.cancel_requested();
    }
    if (QThread::currentThread() == window_.thread()) {
        window_.refresh_tables();
        QCoreApplication::processEvents();
    } else {
        on_window([&] { window_.refresh_tables(); });
    }
    run.events_done();
    return !run.cancel_requested();
}

// The tables are brought up to date first: the box may stay open for long, over what the
// run has written so far.
MsgResult MainWindowHost::message_box(std::string_view caption, std::string_view text, MsgIcon icon,
                                      MsgButtons buttons) {
    return on_window([&] { return window_message_box(caption, text, icon, buttons); });
}

MsgResult MainWindowHost::window_message_box(std::string_view caption, std::string_view text,
                                             MsgIcon icon, MsgButtons buttons) {
    window_.refresh_tables();
    if (window_.hooks_.message_box) {
        return window_.hooks_.message_box(caption, text, icon, buttons);
    }
    QMessageBox box(
        icon == MsgIcon::error ? QMessageBox::Critical : QMessageBox::NoIcon, qs(caption), qs(text),
        buttons == MsgButtons::ok_cancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok,
        QApplication::activeWindow() != nullptr ? QApplication::activeWindow() : &window_);
    return box.exec() == QMessageBox::Cancel ? MsgResult::cancel : MsgResult::ok;
}

// From a run's thread the tab changes without a refresh: its grid shows the copy taken
// at the last one.
void MainWindowHost::show_tab(Tab tab) {
    const bool own_thread = QThread::currentThread() == window_.thread();
    later_on_window([this, tab, own_thread] {
        const MainWindowWidgets& ui = window_.ui_;
        QWidget* pages[] = {ui.setup_tab, ui.correction_tab, ui.petrol_tab, ui.gas_tab};
        ui.pages->setCurrentWidget(pages[static_cast<int>(tab)]);
        if (own_thread) {
            window_.refresh_tables();
        }
    });
}

void MainWindowHost::chart_clear() {
    later_on_window([this] {
        window_.ui_.setup_tab->widgets().sync_chart->clear_series();
        window_.ui_.correction_chart->clear_series();
        window_.ui_.correction_chart->hide();
        window_.ui_.chart_shown->hide();
    });
}

void MainWindowHost::chart_add_series(Rgb colour, std::vector<ChartPoint> points) {
    later_on_window([this, colour, points = for_display(std::move(points))] {
        window_.ui_.setup_tab->widgets().sync_chart->add_series(colour, points);
        window_.ui_.correction_chart->add_series(colour, points);
    });
}

void MainWindowHost::controls_changed() {
    on_window([&] {
        window_.binding_->show();
        if (window_.stale_ != nullptr) {
            window_.stale_->check(); // the detected files' fields have no signal
        }
    });
}

} // namespace fuelkart
