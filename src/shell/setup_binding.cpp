// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup_binding.h"

#include "core/session.h"
#include "qt_text.h"
#include "setup_tab.h"
#include "trip_file_list.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace fuelkart {

// Ties the set-up widgets to SetupControls in both directions. A widget's change signal runs
// read(), which copies the bound widgets into the controls; the method and preset boxes emit their
// own signals after that copy, so a receiver already finds the new values. show() goes the other
// way, and updating_ is raised while it or the list functions change widgets, so the signals these
// changes cause are dropped instead of being taken for user input. The widgets and the controls
// are held by reference and must outlive this object. The preset and method lists have to be
// filled before show() can select in them.
SetupBinding::SetupBinding(const SetupWidgets& widgets, SetupControls& controls, QObject* parent)
    : QObject(parent), w_(widgets), c_(controls) {
    connect(w_.method_choice, &QComboBox::currentIndexChanged, this, [this] {
        if (!updating_) {
            read();
            emit method_chosen();
        }
    });
    connect(w_.injection_preset, &QComboBox::currentIndexChanged, this, [this] {
        if (!updating_) {
            read();
            emit preset_chosen();
        }
    });
    const auto edited = [this] {
        if (!updating_) {
            read();
        }
    };
    connect(w_.injection_lines, &QPlainTextEdit::textChanged, this, edited);
    for (QLineEdit* e :
         {w_.rpm_from, w_.rpm_to, w_.rpm_every, w_.injection_minus, w_.injection_plus, w_.rpm_minus,
          w_.rpm_plus, w_.map_minus, w_.map_plus, w_.sync_k_text, w_.sync_b_text}) {
        connect(e, &QLineEdit::textChanged, this, edited);
    }
    connect(w_.ltft_list, &QComboBox::currentIndexChanged, this, edited);
    connect(w_.stft_list, &QComboBox::currentIndexChanged, this, edited);
}

// Copies everything on any edit, not just the widget that changed, so the controls match the whole
// tab after each call. Numbers stay as typed text, and a combo box with no choice gives index -1.
void SetupBinding::read() {
    c_.method_choice = w_.method_choice->currentIndex();
    c_.injection_preset = w_.injection_preset->currentIndex();
    c_.injection_lines.clear();
    const QString text = w_.injection_lines->toPlainText();
    // Splitting an empty text would give one empty line, so an empty edit is kept as no lines at
    // all. A trailing line break does count: "2\n3\n" gives "2", "3" and an empty line.
    if (!text.isEmpty()) {
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            c_.injection_lines.push_back(line.toStdString());
        }
    }
    c_.rpm_from = w_.rpm_from->text().toStdString();
    c_.rpm_to = w_.rpm_to->text().toStdString();
    c_.rpm_every = w_.rpm_every->text().toStdString();
    c_.injection_minus = w_.injection_minus->text().toStdString();
    c_.injection_plus = w_.injection_plus->text().toStdString();
    c_.rpm_minus = w_.rpm_minus->text().toStdString();
    c_.rpm_plus = w_.rpm_plus->text().toStdString();
    c_.map_minus = w_.map_minus->text().toStdString();
    c_.map_plus = w_.map_plus->text().toStdString();
    c_.sync_k_text = w_.sync_k_text->text().toStdString();
    c_.sync_b_text = w_.sync_b_text->text().toStdString();
    c_.ltft_list.index = w_.ltft_list->currentIndex();
    c_.stft_list.index = w_.stft_list->currentIndex();
}

void SetupBinding::show() {
    // The earlier value is put back at the end, so a call made while an update is already running
    // does not lower the guard too soon.
    const bool was_updating = updating_;
    updating_ = true;
    // An index at or past the count is skipped, because Qt would answer it by leaving the box with
    // no choice. With 6 methods, index 6 changes nothing.
    if (w_.method_choice->currentIndex() != c_.method_choice &&
        c_.method_choice < w_.method_choice->count()) {
        w_.method_choice->setCurrentIndex(c_.method_choice);
    }
    if (w_.injection_preset->currentIndex() != c_.injection_preset &&
        c_.injection_preset < w_.injection_preset->count()) {
        w_.injection_preset->setCurrentIndex(c_.injection_preset);
    }
    const QString joined = to_qstrings(c_.injection_lines).join(QLatin1Char('\n'));
    // Setting the text moves the cursor to the start and drops the undo history, so it is done
    // only for a real difference.
    if (w_.injection_lines->toPlainText() != joined) {
        w_.injection_lines->setPlainText(joined);
    }
    set_text_if_different(w_.rpm_from, c_.rpm_from);
    set_text_if_different(w_.rpm_to, c_.rpm_to);
    set_text_if_different(w_.rpm_every, c_.rpm_every);
    set_text_if_different(w_.injection_minus, c_.injection_minus);
    set_text_if_different(w_.injection_plus, c_.injection_plus);
    set_text_if_different(w_.rpm_minus, c_.rpm_minus);
    set_text_if_different(w_.rpm_plus, c_.rpm_plus);
    set_text_if_different(w_.map_minus, c_.map_minus);
    set_text_if_different(w_.map_plus, c_.map_plus);
    set_text_if_different(w_.sync_k_text, c_.sync_k_text);
    set_text_if_different(w_.sync_b_text, c_.sync_b_text);

    TripFileList* list = w_.files_list;
    const QStringList files = to_qstrings(c_.files_list);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) {
        shown << list->item(i)->text();
    }
    // Rebuilding loses the selection and the items' own state, so an unchanged list is left alone.
    if (shown != files) {
        // Read before clear(), which resets the current row.
        const int row = list->currentRow();
        list->clear();
        list->addItems(files);
        // With three files and row 1 deleted, row 1 now holds the former third file and is
        // selected. If row 2, the last, was deleted, it fails the count test and nothing is
        // selected.
        if (row >= 0 && row < list->count() && files.size() < shown.size()) {
            list->setCurrentRow(row); // after a delete the next item is selected
        }
    }
    list->show_left_out(to_qstrings(c_.files_left_out));
    // The markers of no file in the window's language; a file's path as it stands.
    const auto file_text = [](const std::string& text, Text none) {
        return text == none.source
                   ? QCoreApplication::translate(none.context.data(), none.source.data())
                   : QString::fromStdString(text);
    };
    w_.gas_file->setText(file_text(c_.gas_file, no_gas_file));
    w_.ecu_file->setText(file_text(c_.ecu_file, no_ecu_file));
    // The panel may be narrower than a path, so the tooltip repeats the full text.
    w_.gas_file->setToolTip(w_.gas_file->text());
    w_.ecu_file->setToolTip(w_.ecu_file->text());
    set_choices(w_.ltft_list, c_.ltft_list.items, c_.ltft_list.index);
    set_choices(w_.stft_list, c_.stft_list.items, c_.stft_list.index);
    updating_ = was_updating;
}

void SetupBinding::fill_lists(std::span<const std::string> presets,
                              std::span<const std::string> methods) {
    // Clearing and refilling moves the current index, to -1 and then to the first item, which
    // would otherwise overwrite the controls. They keep the earlier choice, and show() brings it
    // back.
    updating_ = true;
    w_.injection_preset->clear();
    w_.injection_preset->addItems(to_qstrings(presets));
    w_.method_choice->clear();
    w_.method_choice->addItems(to_qstrings(methods));
    updating_ = false;
}

void SetupBinding::retitle_lists(std::span<const std::string> presets,
                                 std::span<const std::string> methods) {
    updating_ = true;
    for (const auto& [box, items] :
         {std::pair{w_.injection_preset, presets}, std::pair{w_.method_choice, methods}}) {
        // Texts are replaced in place, so the indexes stay as they are. The loop ends at the
        // shorter of the two: surplus items keep their text and surplus texts are ignored.
        for (int i = 0; i < box->count() && i < static_cast<int>(items.size()); ++i) {
            box->setItemText(i, QString::fromStdString(items[static_cast<std::size_t>(i)]));
        }
    }
    updating_ = false;
}

} // namespace fuelkart
