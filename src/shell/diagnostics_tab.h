// SPDX-License-Identifier: GPL-3.0-or-later
// The «Диагностика» tab: the verdicts of the checks that tell a map error from a hardware
// fault (methods/diagnostics.h) for the logs of the last run, each with a scatter plot of
// the mixture error against the quantity it tests. Worked out when the tab is shown, once
// per run.
#pragma once

#include "methods/diagnostics.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;

namespace fuelkart {

class PlotWidget;

class DiagnosticsTab : public QWidget {
    Q_OBJECT
  public:
    explicit DiagnosticsTab(Session& session, QWidget* parent = nullptr);

    // The logs or the run changed: the checks are worked out again when next shown.
    void invalidate();
    // The checks shown, worked out now if they are not; none before a run.
    const Diagnostics* diagnostics();

  protected:
    void showEvent(QShowEvent* event) override;
    // Another language: the checks' sentences are made again in it.
    void changeEvent(QEvent* event) override;

  private:
    struct Check {
        QLabel* verdict = nullptr;
        QLabel* message = nullptr;
        PlotWidget* plot = nullptr;
    };
    void refresh();
    void show_check(Check& view, const Diagnostic& d);

    Session& session_;
    std::optional<Diagnostics> diagnostics_;
    bool stale_ = true;
    QLabel* summary_ = nullptr;
    std::array<Check, diagnostic_kind_count> checks_;
};

} // namespace fuelkart
