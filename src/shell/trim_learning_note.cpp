// SPDX-License-Identifier: GPL-3.0-or-later
#include "trim_learning_note.h"

#include "core/session.h"
#include "methods/ecu_trim.h"
#include "qt_text.h"

#include <string>
#include <vector>

namespace fuelkart {

// Shows the lines that ecu_learning_lines makes from a session's learning in a wrapped label whose
// text can be selected, hidden from construction until show_run has lines to show and hidden again
// when a later call has none.
TrimLearningNote::TrimLearningNote(QWidget* parent) : QLabel(parent) {
    setContentsMargins(4, 2, 4, 2);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    hide();
}

void TrimLearningNote::show_run(const Session& s) {
    const EcuLearning l = ecu_learning(s);
    const std::vector<std::string> lines = ecu_learning_lines(s, l);
    if (lines.empty()) {
        hide();
        return;
    }
    setText(to_qstrings(lines).join(QLatin1Char('\n')));
    // Cells near the limit stand out: their numbers understate the error.
    setStyleSheet(l.near_limit.empty() ? QString() : QStringLiteral("color: #a04000;"));
    show();
}

} // namespace fuelkart
