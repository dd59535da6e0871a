// SPDX-License-Identifier: GPL-3.0-or-later
// The trip file list box; it also takes files dropped from a file manager.
#pragma once

#include <QListWidget>

namespace fuelkart {

class TripFileList : public QListWidget {
    Q_OBJECT
  public:
    using QListWidget::QListWidget;

  signals:
    void files_dropped(const QStringList& paths);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

} // namespace fuelkart
