// SPDX-License-Identifier: GPL-3.0-or-later
// Over the correction map after a run of a trim method (4 or 5): what the engine computer
// learnt, its mean LTFT and STFT on each fuel and their difference, and the cells whose
// trim lies so near its adaptation limit (fuelkart.ini trim_limit) that it may have been
// cut short. Hidden after the other methods.
#pragma once

#include <QLabel>

namespace fuelkart {

struct Session;

class TrimLearningNote : public QLabel {
    Q_OBJECT
  public:
    explicit TrimLearningNote(QWidget* parent = nullptr);
    // The learning of the session's last run.
    void show_run(const Session& s);
};

} // namespace fuelkart
