// SPDX-License-Identifier: GPL-3.0-or-later
#include "trip_file_list.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace fuelkart {

// A list whose items carry check boxes and which accepts dropped files. The owner fills the list
// and calls show_left_out to set the boxes; later changes come back as left_out_changed, and
// left_out reads the state. Drops do not alter the list: their paths are only passed on through
// files_dropped.
TripFileList::TripFileList(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemChanged, this, [this] {
        if (!showing_) {
            emit left_out_changed();
        }
    });
}

void TripFileList::show_left_out(const QStringList& left_out) {
    // Setting flags, check states and tooltips makes the list emit itemChanged; the flag keeps the
    // constructor's handler from reporting these as the user's changes.
    showing_ = true;
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem* it = item(i);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        const Qt::CheckState state = left_out.contains(it->text()) ? Qt::Unchecked : Qt::Checked;
        // An item that never had a check state also reads as unchecked, so the validity test is
        // needed to give a new, left-out item its box.
        if (it->checkState() != state || !it->data(Qt::CheckStateRole).isValid()) {
            it->setCheckState(state);
        }
        it->setToolTip(state == Qt::Checked ? QString()
                                            : tr("Не входит в расчёт: отметьте, чтобы включить"));
    }
    showing_ = false;
}

QStringList TripFileList::left_out() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) {
        if (item(i)->checkState() == Qt::Unchecked) {
            out << item(i)->text();
        }
    }
    return out;
}

void TripFileList::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    } else {
        QListWidget::dragEnterEvent(event);
    }
}

void TripFileList::dragMoveEvent(QDragMoveEvent* event) {
    // Accepting the enter event is not enough: Qt asks again as the pointer moves, and the base
    // list may refuse the files.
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
    // Sent even when none of the URLs was local, then with an empty list.
    emit files_dropped(paths);
}

} // namespace fuelkart
