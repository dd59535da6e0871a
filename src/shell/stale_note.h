// SPDX-License-Identifier: GPL-3.0-or-later
// Results that are never silently stale: a run keeps a picture of what it read (the
// set-up tab's controls, the trip files, the record limit, the filters, the minimum
// count); while what the controls hold differs from it, a note over every map and in
// the status bar asks for a new run. What only changes the view is not in the picture.
#pragma once

#include <QObject>
#include <QString>

#include <array>

class QLabel;
class QStatusBar;
class QWidget;

namespace fuelkart {

struct Session;
struct SetupWidgets;
class RecordLimitBox;

// What a run would read, as one text: equal texts, equal runs.
QString run_inputs_text(const SetupWidgets& w, const RecordLimitBox& record_limit,
                        const Session& s);

class StaleNote : public QObject {
    Q_OBJECT
  public:
    static QString text();

    // `pages` are the three map tabs: the note stands above each tab's content.
    StaleNote(const SetupWidgets& w, const RecordLimitBox& record_limit, const Session& s,
              const std::array<QWidget*, 3>& pages, QStatusBar* bar);

    // After a run: the maps follow from what the controls hold now.
    void run_done();
    // A control changed: shows or hides the note.
    void check();
    bool shown() const { return shown_; }

  private:
    const SetupWidgets& w_;
    const RecordLimitBox& record_limit_;
    const Session& s_;
    std::array<QLabel*, 3> over_maps_{};
    QLabel* in_status_ = nullptr;
    QString read_;     // what the last run read
    bool ran_ = false; // no maps before the first run, nothing to mark
    bool shown_ = false;
};

} // namespace fuelkart
