// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagnostics_tab.h"

#include "plot_widget.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace fuelkart {

namespace {

// Each check's title in the order of DiagnosticKind.
QString check_title(DiagnosticKind k) {
    // The texts are looked up in the tab's translation context even though this is a free
    // function. A value outside the listed kinds falls through to the empty text after the switch.
    switch (k) {
    case DiagnosticKind::gas_temperature:
        return DiagnosticsTab::tr("Температура газа (T_GAS)");
    case DiagnosticKind::gas_pressure:
        return DiagnosticsTab::tr("Давление газа (PRESS)");
    case DiagnosticKind::reducer_temperature:
        return DiagnosticsTab::tr("Температура редуктора (T_RID)");
    case DiagnosticKind::injector_offset:
        return DiagnosticsTab::tr("Открытие форсунок");
    case DiagnosticKind::map_reference:
        return DiagnosticsTab::tr("MAP на газе");
    }
    return {};
}

// The line of the effect found through the middle of the points: a slope over x, or for an
// offset b ms the error 100 b / x.
std::vector<QPointF> effect_line(const Diagnostic& d) {
    // An untested check has no estimate to draw, and one point gives no span of x. The caller
    // takes the empty vector to mean that no line is added.
    if (!d.tested || d.points.size() < 2 || d.kind == DiagnosticKind::map_reference) {
        return {};
    }
    const bool offset = d.kind == DiagnosticKind::injector_offset;
    // The effect per unit of the estimate, in percent. For an offset of 0.2 ms at x = 4 ms the
    // shape is 100 / 4 = 25, so the error is 0.2 * 25 = 5 %.
    const auto shape = [offset](double x) { return offset ? 100 / x : x; };
    double lo = d.points.front().x, hi = lo, sx = 0, se = 0;
    for (const DiagnosticPoint& p : d.points) {
        lo = std::min<double>(lo, p.x);
        hi = std::max<double>(hi, p.x);
        sx += shape(p.x);
        se += p.error;
    }
    const double n = static_cast<double>(d.points.size());
    // The mean is taken over shape(x), not over x, because the line is straight only in the shape.
    // For offsets at x = 2 and 4 the mean shape is (50 + 25) / 2 = 37.5, whereas the shape of the
    // mean x would be 33.3.
    const double mx = sx / n, me = se / n;
    std::vector<QPointF> line;
    // An offset gives a curve, so the span is cut into 40 steps, which make 41 points with both
    // ends included. From lo = 2 to hi = 10, step 10 lies at x = 4.
    constexpr int steps = 40;
    for (int i = 0; i <= steps; ++i) {
        const double x = lo + (hi - lo) * i / steps;
        if (!offset || x > 0) {
            // Where shape(x) equals its mean the second term is zero and the line passes through
            // the mean error; the estimate alone sets how steeply it leaves that point.
            line.emplace_back(x, me + d.estimate * (shape(x) - mx));
        }
    }
    return line;
}

} // namespace

// The widgets are built once here; later refreshes change only their texts, visibility and plots.
DiagnosticsTab::DiagnosticsTab(Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::StrongFocus); // the arrows scroll it
    // Focus given to the tab is passed on to the scroll area, which handles the keys.
    setFocusProxy(scroll);
    outer->addWidget(scroll);
    auto* inner = new QWidget;
    scroll->setWidget(inner);
    auto* layout = new QVBoxLayout(inner);
    summary_ = new QLabel(inner);
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    auto* grid = new QGridLayout;
    layout->addLayout(grid, 1);
    // The index serves both as the DiagnosticKind and as the place in Diagnostics::checks, so the
    // boxes, titles and results must keep the same order.
    for (std::size_t i = 0; i < checks_.size(); ++i) {
        auto* box = new QGroupBox(check_title(static_cast<DiagnosticKind>(i)), inner);
        auto* v = new QVBoxLayout(box);
        Check& c = checks_[i];
        c.verdict = new QLabel(box);
        c.message = new QLabel(box);
        c.message->setWordWrap(true);
        c.message->setTextInteractionFlags(Qt::TextSelectableByMouse);
        c.message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        c.plot = new PlotWidget(box);
        c.plot->setMinimumSize(150, 140);
        c.plot->set_ticks(5);
        c.plot->set_parts(true, true, true, false);
        v->addWidget(c.verdict);
        v->addWidget(c.message);
        v->addWidget(c.plot, 1);
        // One row: every verdict in view at the window's default size.
        const int at = static_cast<int>(i);
        grid->addWidget(box, 0, at);
        grid->setColumnStretch(at, 1);
    }
    // The tab is not visible yet, so this call computes no checks. If a run has already ended,
    // stale_ stays set and the first show does the work.
    refresh();
}

// Dropping the old result at once keeps diagnostics() from handing out checks of an earlier run
// while the tab is hidden.
void DiagnosticsTab::invalidate() {
    stale_ = true;
    diagnostics_.reset();
    if (isVisible()) {
        refresh();
    }
}

// The pointer leads into the tab's own optional, so it must not be kept past the next invalidate()
// or refresh().
const Diagnostics* DiagnosticsTab::diagnostics() {
    if (stale_) {
        refresh();
    }
    return diagnostics_ ? &*diagnostics_ : nullptr;
}

// Qt already counts the widget as visible when this event arrives, so refresh() can do the work it
// puts off for a hidden tab. Without the stale mark, going back to the tab costs no new
// computation.
void DiagnosticsTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) {
        refresh();
    }
}

void DiagnosticsTab::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // New labels alone would not do: each check stores its message and axis title as finished
        // text, so the whole result is dropped.
        invalidate();
    }
}

void DiagnosticsTab::refresh() {
    // Worked out for the method of the last run that ended, from the logs it read.
    const bool ran = session_.evidence.method >= 0 && !session_.run_failed;
    // There are three cases. A usable run on a visible tab is computed here; without a usable run
    // the result is dropped below, and in both cases the mark is cleared. A usable run on a hidden
    // tab enters neither branch, so stale_ stays set for the show event.
    if (ran && isVisible()) {
        diagnostics_ = diagnose(session_, session_.evidence.method);
        stale_ = false;
    } else if (!ran) {
        diagnostics_.reset();
        stale_ = false;
    }
    const Diagnostics* d = diagnostics_ ? &*diagnostics_ : nullptr;
    if (d == nullptr) {
        summary_->setText(tr("Проверки журналов, которые отличают ошибку карты от неисправности "
                             "установки, появятся здесь после расчёта (START)."));
    } else if (!d->applicable) {
        summary_->setText(tr("Метод расчёта не читает журналы газового контроллера: проверок "
                             "нет."));
    } else {
        summary_->setText(
            tr("Ошибка смеси каждой записи на газе: её время впрыска бензина против того, что "
               "бензин даёт при тех же оборотах и MAP. Записей на газе: %1, сравнимых с "
               "бензином: %2. Неисправность находится при уровне значимости 0,001 и заметной "
               "величине; в скобках 95 % интервал.")
                .arg(d->gas_samples)
                .arg(d->compared));
    }
    for (std::size_t i = 0; i < checks_.size(); ++i) {
        Check& c = checks_[i];
        // The verdict label was created with the group box as its parent, which makes this cast
        // valid; Check keeps no pointer to the box itself.
        auto* box = static_cast<QGroupBox*>(c.verdict->parentWidget());
        box->setTitle(check_title(static_cast<DiagnosticKind>(i)));
        // Boxes without a result are hidden rather than emptied, so the texts left in them from an
        // earlier run are not seen.
        box->setVisible(d != nullptr && d->applicable);
        if (d != nullptr && d->applicable) {
            show_check(c, d->checks[i]);
        }
    }
}

void DiagnosticsTab::show_check(Check& view, const Diagnostic& d) {
    // This is tested first because detected is consulted only for a check that was really carried
    // out.
    if (!d.tested) {
        view.verdict->setText(tr("Нет вывода"));
        view.verdict->setStyleSheet(QStringLiteral("font-weight: bold; color: #666666"));
    } else if (d.detected) {
        view.verdict->setText(tr("Неисправность"));
        view.verdict->setStyleSheet(QStringLiteral("font-weight: bold; color: #b00020"));
    } else {
        view.verdict->setText(tr("В порядке"));
        view.verdict->setStyleSheet(QStringLiteral("font-weight: bold; color: #1b7f2a"));
    }
    view.message->setText(QString::fromStdString(d.message));
    // The plot is cleared before the return for a check without points, so it does not keep the
    // scatter of an earlier run.
    view.plot->clear();
    view.plot->set_titles(QString::fromStdString(d.axis), tr("ошибка смеси, %"));
    if (d.points.empty()) {
        return;
    }
    // The axis holds the middle 98 % of the errors: a few transients would flatten the
    // rest.
    std::vector<float> errors;
    for (const DiagnosticPoint& p : d.points) {
        errors.push_back(p.error);
    }
    std::sort(errors.begin(), errors.end());
    // Integer division gives the number cut at each end. With 250 errors it is 2, so the limits
    // are errors[2] and errors[247]; below 100 errors it is 0 and the full range stays. The list
    // must not be empty, which the return above ensures.
    const float lo = errors[errors.size() / 100],
                hi = errors[errors.size() - 1 - errors.size() / 100];
    PlotWidget::Series points;
    // The partly transparent colour lets crowded places look darker than single points.
    points.colour = QColor(40, 80, 160, 110);
    points.width = 2.5;
    points.style = PlotWidget::Style::points;
    for (const DiagnosticPoint& p : d.points) {
        // The points are chosen by value because the sorted copy has lost their x. Errors equal to
        // a limit are kept.
        if (p.error >= lo && p.error <= hi) {
            points.points.emplace_back(p.x, p.error);
        }
    }
    view.plot->add_series(std::move(points));
    // The line is worked out from all the points, including those left out of the scatter. It is
    // red for a detected fault and grey otherwise.
    if (std::vector<QPointF> line = effect_line(d); !line.empty()) {
        PlotWidget::Series fit;
        fit.colour = d.detected ? QColor(176, 0, 32) : QColor(60, 60, 60);
        fit.width = 2;
        fit.points = std::move(line);
        view.plot->add_series(std::move(fit));
    }
}

} // namespace fuelkart
