// SPDX-License-Identifier: GPL-3.0-or-later
#include "record_limit_box.h"

#include "core/session.h"
#include "qt_text.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QToolTip>

namespace fuelkart {

namespace {

// The word for no limit in the window's language ("all" is taken in either).
QString all_text() {
    return QCoreApplication::translate("Window", "все");
}

} // namespace

RecordLimitBox::RecordLimitBox(Session& s, QWidget* parent) : QComboBox(parent), s_(s) {
    setEditable(true);
    // Narrow: the menu bar holds it with its caption and the filters.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(6);
    setInsertPolicy(QComboBox::NoInsert);
    addItem(QString::number(max_records));
    addItem(all_text());
    setToolTip(QCoreApplication::translate(
        "Window", "Записей на бензине и на газе не более (все: без ограничения, "
                  "память растёт с числом записей)"));
    setAccessibleName(QCoreApplication::translate("Window", "Записей не более"));
    connect(this, &QComboBox::activated, this, [this] { commit(); });
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] { commit(); });
    // Shown once the focus change that ended the editing is over: that would hide it.
    connect(
        this, &RecordLimitBox::put_back, this,
        [this](const QString& note) {
            QToolTip::showText(mapToGlobal(QPoint(0, height())), note, this);
        },
        Qt::QueuedConnection);
    refresh();
}

void RecordLimitBox::refresh() {
    setEditText(s_.record_limit == no_record_limit ? all_text() : QString::number(s_.record_limit));
}

void RecordLimitBox::commit() {
    // Digits may come grouped by spaces, as «10 000» is commonly written.
    QString text = currentText();
    text.removeIf([](QChar c) { return c.isSpace(); });
    const std::optional<std::uint32_t> n = text == all_text()
                                               ? std::optional<std::uint32_t>(no_record_limit)
                                               : parse_record_limit(text.toStdString());
    if (n) {
        s_.record_limit = *n;
    } else if (!text.isEmpty()) {
        // Put back, and said so at the box: a run would otherwise keep the old limit
        // unexplained.
        const QString kept =
            s_.record_limit == no_record_limit ? all_text() : QString::number(s_.record_limit);
        const QString note =
            QCoreApplication::translate(
                "Window", "«%1» — не число записей: нужно целое от 1 или «все». Оставлено %2.")
                .arg(currentText().trimmed(), kept);
        emit put_back(note);
    }
    refresh();
}

} // namespace fuelkart
