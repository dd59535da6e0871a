// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup_binding.h"

#include "core/session.h"
#include "qt_text.h"
#include "setup_tab.h"
#include "trip_file_list.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace fuelkart {

// Ties the set-up widgets to the control texts through references to both structs, which must
// therefore outlive the binding. Qt change signals lead to read(), which copies the whole set of
// inputs, so the controls are current before method_chosen() or preset_chosen() goes out. In the
// other direction show() writes the controls into the widgets. Qt emits the same change signals
// for values set by code, so updating_ is up during show() and fill_lists(), and the handlers
// return without reading.
SetupBinding::SetupBinding(const SetupWidgets& widgets, SetupControls& controls, QObject* parent)
    : QObject(parent), w_(widgets), c_(controls) {
    connect(w_.alg_select, &QComboBox::currentIndexChanged, this, [this] {
        if (!updating_) {
            read();
            emit method_chosen();
        }
    });
    connect(w_.s_vprysk, &QComboBox::currentIndexChanged, this, [this] {
        if (!updating_) {
            read();
            emit preset_chosen();
        }
    });
    // The guard matters most halfway through show(): read() takes all fields at once, so the first
    // widget changed would otherwise copy the older texts of the widgets after it over the new
    // control values.
    const auto edited = [this] {
        if (!updating_) {
            read();
        }
    };
    connect(w_.l_vprysk, &QPlainTextEdit::textChanged, this, edited);
    for (QLineEdit* e :
         {w_.ob_min, w_.ob_max, w_.ob_step, w_.dm_vprysk, w_.dp_vprysk, w_.dm_oboroty,
          w_.dp_oboroty, w_.dm_map, w_.dp_map, w_.ds_k_text, w_.ds_b_text}) {
        connect(e, &QLineEdit::textChanged, this, edited);
    }
    connect(w_.ltft_list, &QComboBox::currentIndexChanged, this, edited);
    connect(w_.stft_list, &QComboBox::currentIndexChanged, this, edited);
}

void SetupBinding::read() {
    c_.alg_select = w_.alg_select->currentIndex();
    c_.s_vprysk = w_.s_vprysk->currentIndex();
    c_.l_vprysk.clear();
    const QString text = w_.l_vprysk->toPlainText();
    // Splitting an empty string gives one empty part, so empty text is kept apart and leaves no
    // points at all. A trailing line break does count: "2\n3\n" becomes three entries, the last
    // one empty.
    if (!text.isEmpty()) {
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            c_.l_vprysk.push_back(line.toStdString());
        }
    }
    c_.ob_min = w_.ob_min->text().toStdString();
    c_.ob_max = w_.ob_max->text().toStdString();
    c_.ob_step = w_.ob_step->text().toStdString();
    c_.dm_vprysk = w_.dm_vprysk->text().toStdString();
    c_.dp_vprysk = w_.dp_vprysk->text().toStdString();
    c_.dm_oboroty = w_.dm_oboroty->text().toStdString();
    c_.dp_oboroty = w_.dp_oboroty->text().toStdString();
    c_.dm_map = w_.dm_map->text().toStdString();
    c_.dp_map = w_.dp_map->text().toStdString();
    c_.ds_k_text = w_.ds_k_text->text().toStdString();
    c_.ds_b_text = w_.ds_b_text->text().toStdString();
    c_.ltft_list.index = w_.ltft_list->currentIndex();
    c_.stft_list.index = w_.stft_list->currentIndex();
}

void SetupBinding::show() {
    // The earlier value is put back at the end, so a show() run inside another update does not
    // lower the flag too soon.
    const bool was_updating = updating_;
    updating_ = true;
    // An index past the end of the list is left out, and the box keeps its present choice.
    if (w_.alg_select->currentIndex() != c_.alg_select && c_.alg_select < w_.alg_select->count()) {
        w_.alg_select->setCurrentIndex(c_.alg_select);
    }
    if (w_.s_vprysk->currentIndex() != c_.s_vprysk && c_.s_vprysk < w_.s_vprysk->count()) {
        w_.s_vprysk->setCurrentIndex(c_.s_vprysk);
    }
    const QString joined = to_qstrings(c_.l_vprysk).join(QLatin1Char('\n'));
    // The text is replaced only when it differs, because setPlainText() also drops the cursor
    // position and the undo history.
    if (w_.l_vprysk->toPlainText() != joined) {
        w_.l_vprysk->setPlainText(joined);
    }
    set_text_if_different(w_.ob_min, c_.ob_min);
    set_text_if_different(w_.ob_max, c_.ob_max);
    set_text_if_different(w_.ob_step, c_.ob_step);
    set_text_if_different(w_.dm_vprysk, c_.dm_vprysk);
    set_text_if_different(w_.dp_vprysk, c_.dp_vprysk);
    set_text_if_different(w_.dm_oboroty, c_.dm_oboroty);
    set_text_if_different(w_.dp_oboroty, c_.dp_oboroty);
    set_text_if_different(w_.dm_map, c_.dm_map);
    set_text_if_different(w_.dp_map, c_.dp_map);
    set_text_if_different(w_.ds_k_text, c_.ds_k_text);
    set_text_if_different(w_.ds_b_text, c_.ds_b_text);

    TripFileList* list = w_.files_list;
    const QStringList files = to_qstrings(c_.files_list);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) {
        shown << list->item(i)->text();
    }
    if (shown != files) {
        // clear() loses the current row, so it is read first. With row 1 of three files removed,
        // row 1 is selected again and now holds the former third file; with row 2 removed, two
        // files remain and nothing is selected.
        const int row = list->currentRow();
        list->clear();
        list->addItems(files);
        if (row >= 0 && row < list->count() && files.size() < shown.size()) {
            list->setCurrentRow(row); // after a delete the next item is selected
        }
    }
    w_.file_gas->setText(QString::fromStdString(c_.file_gas));
    w_.file_cont->setText(QString::fromStdString(c_.file_cont));
    w_.file_gas->setToolTip(w_.file_gas->text());
    w_.file_cont->setToolTip(w_.file_cont->text());
    set_choices(w_.ltft_list, c_.ltft_list.items, c_.ltft_list.index);
    set_choices(w_.stft_list, c_.stft_list.items, c_.stft_list.index);
    updating_ = was_updating;
}

void SetupBinding::fill_lists(std::span<const std::string> presets,
                              std::span<const std::string> methods) {
    // Clearing a combo box and adding to it changes its current index, which would otherwise be
    // read and reported as a choice. The controls keep their indexes, and a later show() brings
    // the boxes back to them.
    updating_ = true;
    w_.s_vprysk->clear();
    w_.s_vprysk->addItems(to_qstrings(presets));
    w_.alg_select->clear();
    w_.alg_select->addItems(to_qstrings(methods));
    updating_ = false;
}

} // namespace fuelkart
