// SPDX-License-Identifier: GPL-3.0-or-later
#include "trip_file_list.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace fuelkart {

// Accepts drags that carry URLs and reports the local paths among them in one signal, leaving
// other drags to the base list. The list itself gains no rows from dropped files.
void TripFileList::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    } else {
        QListWidget::dragEnterEvent(event);
    }
}

// Moves need their own acceptance, as the base list judges them by what its model can take.
void TripFileList::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    } else {
        QListWidget::dragMoveEvent(event);
    }
}

// Only local files are taken; whether they exist is for the window to decide.
void TripFileList::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasUrls()) {
        QListWidget::dropEvent(event);
        return;
    }
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            paths << url.toLocalFile();
        }
    }
    event->acceptProposedAction();
    // The list is empty when no URL was local, so receivers must cope with that.
    emit files_dropped(paths);
}

} // namespace fuelkart
