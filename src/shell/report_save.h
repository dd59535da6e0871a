// SPDX-License-Identifier: GPL-3.0-or-later
// «Карта → Сохранить отчёт…»: the run's report as JSON, the same file as the command
// line's --report writes.
#pragma once

class QWidget;

namespace fuelkart {

struct DialogHooks;
struct Session;

// Asks for a file name, works the intervals out if they are not yet, and writes the
// report; a failure is shown in a message box.
void save_report_as(Session& s, const DialogHooks& hooks, QWidget* parent);

} // namespace fuelkart
