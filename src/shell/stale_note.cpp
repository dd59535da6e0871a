// SPDX-License-Identifier: GPL-3.0-or-later
#include "stale_note.h"

#include "core/ini_settings.h"
#include "core/session.h"
#include "qt_text.h"
#include "record_limit_box.h"
#include "setup_tab.h"
#include "trip_file_list.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>

#include <algorithm>
#include <string_view>

namespace fuelkart {

namespace {

// The settings of fuelkart.ini that a run reads; the colour range, the threshold of
// «мало <» and the counts switch only change the view.
constexpr std::string_view run_keys[] = {"where", "max_step", "settle", "min_hits"};

QLabel* make_note(QWidget* parent) {
    auto* note = new QLabel(StaleNote::text(), parent);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    note->setAutoFillBackground(true);
    QPalette pal = note->palette();
    pal.setColor(QPalette::Window, QColor(255, 236, 179));
    pal.setColor(QPalette::WindowText, QColor(90, 60, 0));
    note->setPalette(pal);
    note->setMargin(3);
    note->hide();
    return note;
}

} // namespace

QString StaleNote::text() {
    return QCoreApplication::translate("Window", "Настройки изменены — нажмите СТАРТ");
}

QString run_inputs_text(const SetupWidgets& w, const RecordLimitBox& record_limit,
                        const Session& s) {
    // The lists and the markers of no file by what they stand for, not by their words: a
    // change of the window's language changes no run.
    QStringList parts;
    parts << QString::number(w.method_choice->currentIndex())
          << QString::number(w.injection_preset->currentIndex());
    for (const QComboBox* c : {w.ltft_list, w.stft_list}) {
        parts << QString::number(c->currentIndex()); // the items follow the engine-computer log
    }
    parts << w.injection_lines->toPlainText();
    for (const QLineEdit* e :
         {w.rpm_from, w.rpm_to, w.rpm_every, w.injection_minus, w.injection_plus, w.rpm_minus,
          w.rpm_plus, w.map_minus, w.map_plus, w.sync_k_text, w.sync_b_text}) {
        parts << e->text();
    }
    for (int i = 0; i < w.files_list->count(); ++i) {
        const QListWidgetItem* item = w.files_list->item(i);
        parts << item->text() << QString::number(item->checkState() == Qt::Unchecked);
    }
    // The limit "all" has a word in each language.
    parts << qs(s.controls.gas_file) << qs(s.controls.ecu_file)
          << (s.record_limit == no_record_limit ? QStringLiteral("all")
                                                : record_limit.currentText());
    for (const IniKey& key : ini_keys()) {
        if (std::find(std::begin(run_keys), std::end(run_keys), key.name) != std::end(run_keys)) {
            for (const std::string& v : key.values(s)) {
                parts << qs(v);
            }
        }
    }
    return parts.join(QChar(0x1f)); // a separator no control holds
}

StaleNote::StaleNote(const SetupWidgets& w, const RecordLimitBox& record_limit, const Session& s,
                     const std::array<QWidget*, 3>& pages, QStatusBar* bar)
    : QObject(bar), w_(w), record_limit_(record_limit), s_(s) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        over_maps_[i] = make_note(pages[i]);
        static_cast<QBoxLayout*>(pages[i]->layout())->insertWidget(0, over_maps_[i]);
    }
    in_status_ = new QLabel(text(), bar);
    in_status_->hide();
    bar->addWidget(in_status_);
}

void StaleNote::run_done() {
    ran_ = true;
    read_ = run_inputs_text(w_, record_limit_, s_);
    check();
}

void StaleNote::check() {
    const bool stale = ran_ && run_inputs_text(w_, record_limit_, s_) != read_;
    if (stale == shown_) {
        return;
    }
    shown_ = stale;
    for (QLabel* note : over_maps_) {
        note->setVisible(stale);
    }
    in_status_->setVisible(stale);
}

} // namespace fuelkart
