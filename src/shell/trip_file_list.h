// SPDX-License-Identifier: GPL-3.0-or-later
// The trip file list box; it also takes files dropped from a file manager. Each log has
// a check box: an unchecked one stays in the list but the next run leaves it out.
#pragma once

#include <QListWidget>

namespace fuelkart {

class TripFileList : public QListWidget {
    Q_OBJECT
  public:
    explicit TripFileList(QWidget* parent = nullptr);

    // Gives every item its box, unchecked for the names in left_out; says nothing.
    void show_left_out(const QStringList& left_out);
    // The names whose box is unchecked, in list order.
    QStringList left_out() const;

  signals:
    void files_dropped(const QStringList& paths);
    // The user checked or unchecked a log's box.
    void left_out_changed();

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    bool showing_ = false;
};

} // namespace fuelkart
