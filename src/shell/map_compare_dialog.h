// SPDX-License-Identifier: GPL-3.0-or-later
// «Сравнить карты»: two controller maps of one grid, A and B, and the change from A to
// B in percent per cell, side by side, scrolling together, the change in the colours of
// the correction map.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace fuelkart {

struct DialogHooks;
struct Session;

struct CompareWidgets {
    QPushButton *open_a = nullptr, *open_b = nullptr;
    QLabel *source_a = nullptr, *source_b = nullptr, *status = nullptr;
    QTableWidget *a = nullptr, *b = nullptr, *change = nullptr;
};

class MapCompareDialog : public QDialog {
    Q_OBJECT
  public:
    MapCompareDialog(Session& session, const DialogHooks& hooks, QWidget* parent = nullptr);

    const CompareWidgets& widgets() const { return ui_; }
    // The map A (`second` false) or B from a file; shows the comparison once both are read.
    void load(bool second, const QString& path);
    void choose(bool second);

  private:
    void show_maps();

    Session& session_;
    const DialogHooks& hooks_;
    CompareWidgets ui_;
    QString paths_[2];
};

} // namespace fuelkart
