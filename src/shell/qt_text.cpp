// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_text.h"

#include <QComboBox>
#include <QLineEdit>

namespace fuelkart {

// Converts text between UTF-8 strings and Qt's, item by item for lists, and uses the same
// conversions to compare a widget's content with the wanted text before writing to it.
QString qs(std::string_view text) {
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList to_qstrings(std::span<const std::string> items) {
    QStringList out;
    for (const std::string& item : items) {
        out << QString::fromStdString(item);
    }
    return out;
}

std::vector<std::string> to_strings(const QStringList& items) {
    std::vector<std::string> out;
    for (const QString& item : items) {
        out.push_back(item.toStdString());
    }
    return out;
}

void set_text_if_different(QLineEdit* edit, const std::string& text) {
    const QString q = QString::fromStdString(text);
    if (edit->text() != q) {
        edit->setText(q);
    }
}

void set_choices(QComboBox* box, const std::vector<std::string>& items, int index) {
    const QStringList wanted = to_qstrings(items);
    QStringList shown;
    for (int i = 0; i < box->count(); ++i) {
        shown << box->itemText(i);
    }
    // A refill loses the selection (the first item added becomes current), so the index is
    // compared only afterwards.
    if (shown != wanted) {
        box->clear();
        box->addItems(wanted);
    }
    if (box->currentIndex() != index) {
        box->setCurrentIndex(index);
    }
}

} // namespace fuelkart
