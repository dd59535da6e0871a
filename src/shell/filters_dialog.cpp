// SPDX-License-Identifier: GPL-3.0-or-later
#include "filters_dialog.h"

#include "core/ini_settings.h"
#include "core/session.h"
#include "qt_text.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>

namespace fuelkart {

namespace {

// Edits the session's line filters in a modal dialog and shows their number on the button that
// opens it. FiltersButton gathers the column names of the chosen logs and passes them to
// FiltersDialog with the current set, which becomes rows of widgets. On OK, accept() has collect()
// read the rows back into a fresh set; an error keeps the dialog open, and success leaves the set
// in result_. Only then does the button copy it to the session, so cancelling changes nothing. The
// position of an operator in this table is also its index in each row's operator list.
constexpr CompareOp all_ops[] = {CompareOp::greater_equal, CompareOp::greater,
                                 CompareOp::less_equal,    CompareOp::less,
                                 CompareOp::equal,         CompareOp::not_equal};

std::string std_text(const QString& text) {
    return text.trimmed().toStdString();
}

QToolButton* remove_button(QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("✕"));
    b->setToolTip(QCoreApplication::translate("Window", "Убрать"));
    return b;
}

int active_count(const LineFilterSet& set) {
    // The settle count is one filter however many lines it drops: two conditions, one step and a
    // settle of 50 give 4.
    return static_cast<int>(set.where.size() + set.max_step.size()) + (set.settle > 0 ? 1 : 0);
}

} // namespace

FiltersDialog::FiltersDialog(const LineFilterSet& set, const std::vector<std::string>& columns,
                             QWidget* parent)
    : QDialog(parent), columns_(columns) {
    setWindowTitle(QCoreApplication::translate("Window", "Фильтры"));
    auto* layout = new QVBoxLayout(this);
    // Broken by hand: a wrapping label makes the layout's height depend on its width, and
    // such a layout does not hold the dialog to its least height, so the rows would be
    // squeezed and their controls cut.
    auto* note = new QLabel(
        QCoreApplication::translate("Window", "Отброшенная строка журнала не участвует в расчёте,\n"
                                              "как если бы её не было в файле."),
        this);
    layout->addWidget(note);

    // A group of rows with the button that adds one below them.
    const auto group = [&](const QString& title, const QString& add, auto add_row) {
        auto* box = new QGroupBox(title, this);
        auto* box_layout = new QVBoxLayout(box);
        auto* rows = new QVBoxLayout;
        box_layout->addLayout(rows);
        auto* button = new QPushButton(add, box);
        // add_row is a pointer to a member that returns a row reference; the lambda calls it on
        // this dialog and drops the result.
        connect(button, &QPushButton::clicked, this, [this, add_row] { (this->*add_row)(); });
        box_layout->addWidget(button, 0, Qt::AlignLeft);
        layout->addWidget(box);
        // The still empty inner layout, to which make_row() appends; being above the button, it
        // keeps new rows over it.
        return rows;
    };
    // Both row layouts must exist before the loops below add the rows of the given set.
    where_box_ = group(QCoreApplication::translate("Window", "Оставить строки, где (все условия)"),
                       QCoreApplication::translate("Window", "Добавить условие"),
                       &FiltersDialog::add_where_row);
    step_box_ = group(
        QCoreApplication::translate("Window", "Отбросить скачки: шаг от строки к строке больше"),
        QCoreApplication::translate("Window", "Добавить столбец"), &FiltersDialog::add_step_row);

    auto* settle_row = new QHBoxLayout;
    settle_row->addWidget(new QLabel(
        QCoreApplication::translate("Window", "После смены топлива отбросить строк:"), this));
    settle_ = new QSpinBox(this);
    settle_->setRange(0, 1'000'000);
    // Qt shows this text in place of the number at the minimum, so it depends on the range
    // starting at 0.
    settle_->setSpecialValueText(QCoreApplication::translate("Window", "0 (выкл.)"));
    settle_->setToolTip(QCoreApplication::translate(
        "Window", "Только журналы газового контроллера: первая строка на "
                  "другом топливе и следующие за ней"));
    settle_row->addWidget(settle_);
    settle_row->addStretch();
    layout->addLayout(settle_row);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("Window", "Отмена"));
    // Leads to the override, which closes the dialog only when the rows pass.
    connect(buttons, &QDialogButtonBox::accepted, this, &FiltersDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FiltersDialog::reject);
    layout->addStretch();
    layout->addWidget(buttons);

    for (const WhereFilter& f : set.where) {
        WhereRow& r = add_where_row();
        // Set as text and not looked up in the list, so a filter on a column that the present logs
        // lack keeps its name.
        r.column->setEditText(qs(f.column));
        // The position in all_ops serves as the list index, as add_where_row() adds the items in
        // that order.
        r.op->setCurrentIndex(static_cast<int>(
            std::find(std::begin(all_ops), std::end(all_ops), f.op) - std::begin(all_ops)));
        r.value->setText(qs(f.value_text));
    }
    for (const StepFilter& f : set.max_step) {
        StepRow& r = add_step_row();
        r.column->setEditText(qs(f.column));
        r.delta->setText(qs(f.delta_text));
    }
    settle_->setValue(set.settle);
    resize(std::max(width(), 520), height());
}

QComboBox* FiltersDialog::column_box() {
    // Made without a parent; the row's layout gives it one in make_row().
    auto* box = new QComboBox;
    box->setEditable(true);
    // A name typed by hand is used as it stands and is not added to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(18);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (const std::string& c : columns_) {
        box->addItem(qs(c));
    }
    // The first item added becomes the current one. Without this a new row would already name a
    // column, and one left untouched would be reported as lacking its number instead of being
    // skipped.
    box->setEditText(QString());
    box->lineEdit()->setPlaceholderText(QCoreApplication::translate("Window", "столбец"));
    return box;
}

// A row of the widgets, the first taking the spare width, and a button that removes it.
template <class Row>
QWidget* FiltersDialog::make_row(QVBoxLayout* box, std::initializer_list<QWidget*> widgets,
                                 std::vector<Row>& rows) {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    int stretch = 1;
    for (QWidget* w : widgets) {
        h->addWidget(w, stretch);
        stretch = 0;
    }
    QToolButton* remove = remove_button(row);
    h->addWidget(remove);
    box->addWidget(row);
    // The lambda keeps a reference to the vector, which must therefore be a member of this dialog
    // and not a local. The row is found by its widget, since its index shifts when earlier rows
    // go.
    connect(remove, &QToolButton::clicked, this, [&rows, row] {
        rows.erase(
            std::find_if(rows.begin(), rows.end(), [row](const Row& r) { return r.row == row; }));
        // Deleted later because the button sending this signal is a child of the row and must
        // outlive its own click.
        row->deleteLater();
    });
    return row;
}

FiltersDialog::WhereRow& FiltersDialog::add_where_row() {
    WhereRow r{column_box(), new QComboBox, new QLineEdit, nullptr};
    for (CompareOp op : all_ops) {
        r.op->addItem(qs(op_text(op)));
    }
    r.value->setPlaceholderText(QCoreApplication::translate("Window", "число"));
    r.value->setMaximumWidth(110);
    // The widget pointer is filled in before the push, as the stored copy needs it for removal.
    r.row = make_row(where_box_, {r.column, r.op, r.value}, where_);
    where_.push_back(r);
    // Good only until the next row is added or removed, since the vector may then move its
    // elements.
    return where_.back();
}

FiltersDialog::StepRow& FiltersDialog::add_step_row() {
    StepRow r{column_box(), new QLineEdit, nullptr};
    r.delta->setPlaceholderText(QCoreApplication::translate("Window", "наибольший шаг"));
    r.delta->setMaximumWidth(140);
    r.row = make_row(step_box_, {r.column, r.delta}, steps_);
    steps_.push_back(r);
    return steps_.back();
}

namespace {

// The checks both kinds of row share: a column and a number. Sets `skip` for a row left
// empty; returns what is wrong, or the empty text.
std::string check_row(const std::string& at, const std::string& column, const std::string& number,
                      const std::string& number_name, const std::string& missing, double& value,
                      bool& skip) {
    // A row with just one of the two filled in is an error, not a row to skip. The callers trim
    // both texts, so spaces alone count as empty.
    skip = column.empty() && number.empty();
    if (skip) {
        return {};
    }
    if (column.empty()) {
        return at + QCoreApplication::translate("Window", "не указан столбец.").toStdString();
    }
    if (number.empty()) {
        return at + missing;
    }
    if (!parse_decimal(number, value)) {
        return at + number_name + " «" + number +
               QCoreApplication::translate("Window", "» не число.").toStdString();
    }
    return {};
}

} // namespace

std::string FiltersDialog::collect(LineFilterSet& out) const {
    // Starts from an empty set and stops at the first error, when out holds just the rows before
    // it; use it only if the returned text is empty.
    out = {};
    double value = 0;
    bool skip = false;
    for (std::size_t i = 0; i < where_.size(); ++i) {
        const WhereRow& r = where_[i];
        const std::string column = std_text(r.column->currentText());
        const std::string number = std_text(r.value->text());
        // Counts the skipped rows too, so the number matches the place on screen: with the first
        // row empty, a fault in the second is reported for row 2.
        const std::string at = QCoreApplication::translate("Window", "Условие ").toStdString() +
                               std::to_string(i + 1) + ": ";
        if (std::string e = check_row(
                at, column, number, QCoreApplication::translate("Window", "значение").toStdString(),
                QCoreApplication::translate("Window", "не указано значение.").toStdString(), value,
                skip);
            !e.empty()) {
            return e;
        }
        WhereFilter f;
        // Joined with spaces into one condition text for parse_where(). The number has already
        // passed check_row(), so a refusal here is put down to the column's name.
        if (!skip &&
            !parse_where(column + ' ' + std_text(r.op->currentText()) + ' ' + number, f).empty()) {
            return at + QCoreApplication::translate("Window",
                                                    "в имени столбца не может быть знаков < > = !")
                            .toStdString();
        }
        if (!skip) {
            out.where.push_back(std::move(f));
        }
    }
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        const StepRow& r = steps_[i];
        const std::string column = std_text(r.column->currentText());
        const std::string number = std_text(r.delta->text());
        const std::string at = QCoreApplication::translate("Window", "Шаг ").toStdString() +
                               std::to_string(i + 1) + ": ";
        if (std::string e = check_row(
                at, column, number, QCoreApplication::translate("Window", "шаг").toStdString(),
                QCoreApplication::translate("Window", "не указан шаг.").toStdString(), value, skip);
            !e.empty()) {
            return e;
        }
        StepFilter f;
        // The number is known to parse by now, so a refusal is reported as a step below zero: "-5"
        // passes check_row() and is caught here.
        if (!skip && !parse_max_step(column + ' ' + number, f).empty()) {
            return at + QCoreApplication::translate("Window", "шаг «").toStdString() + number +
                   QCoreApplication::translate("Window", "» меньше нуля.").toStdString();
        }
        if (!skip) {
            out.max_step.push_back(std::move(f));
        }
    }
    out.settle = settle_->value();
    // Runs once every row has passed, on the complete set; with no check installed the rows' own
    // validity is enough.
    return check_ ? check_(out) : std::string();
}

void FiltersDialog::accept() {
    // Collected into a local, so a failed attempt leaves result_ as it was.
    LineFilterSet set;
    const std::string error = collect(set);
    if (!error.empty()) {
        QMessageBox::warning(this, QCoreApplication::translate("Window", "Фильтры"), qs(error));
        return;
    }
    // Stored before the base class closes the dialog, as the caller reads it once exec() returns.
    result_ = std::move(set);
    QDialog::accept();
}

FiltersButton::FiltersButton(Session& s, QWidget* parent) : QPushButton(parent), s_(s) {
    connect(this, &QPushButton::clicked, this, &FiltersButton::open_dialog);
    // Reads the session's filters at once, so the session must be constructed before the button.
    refresh();
}

void FiltersButton::refresh() {
    const LineFilterSet& set = s_.filters;
    // Zero gives the plain caption and a tooltip ending in ": нет"; three give "Фильтры (3)…" and
    // one tooltip line for each filter.
    const int n = active_count(set);
    setText(n == 0 ? QCoreApplication::translate("Window", "Фильтры…")
                   : QCoreApplication::translate("Window", "Фильтры (%1)…").arg(n));
    QString tip = QCoreApplication::translate("Window", "Фильтры строк журналов");
    for (const WhereFilter& f : set.where) {
        tip += QStringLiteral("\n") + qs(format_where(f));
    }
    for (const StepFilter& f : set.max_step) {
        tip += QCoreApplication::translate("Window", "\nшаг ") + qs(f.column) +
               QStringLiteral(" <= ") + qs(f.delta_text);
    }
    if (set.settle > 0) {
        tip += QCoreApplication::translate("Window", "\n%1 после смены топлива").arg(set.settle);
    }
    setToolTip(n == 0 ? tip + QCoreApplication::translate("Window", ": нет") : tip);
}

void FiltersButton::open_dialog() {
    // A copy, so that adding the two single files below does not lengthen the session's own list.
    std::vector<std::string> paths = s_.controls.files_list;
    // With no file chosen the field holds this fixed text, which must not be taken for a path.
    if (s_.controls.gas_file != no_gas_file_text) {
        paths.push_back(s_.controls.gas_file);
    }
    if (s_.controls.ecu_file != no_ecu_file_text) {
        paths.push_back(s_.controls.ecu_file);
    }
    FiltersDialog dialog(s_.filters, log_columns(paths), window());
    // Installed before exec(), so that a set too large for the settings file is refused while the
    // user can still remove rows.
    dialog.set_check([this](const LineFilterSet& set) {
        return ini_room_for_filters(s_, set)
                   ? std::string()
                   : QCoreApplication::translate("Window", "С этими фильтрами файл настроек ")
                             .toStdString() +
                         std::string(ini_file_name) +
                         QCoreApplication::translate(
                             "Window", " стал бы больше 1 МиБ и не читался бы: уберите лишние.")
                             .toStdString();
    });
    if (dialog.exec() == QDialog::Accepted) {
        // This result() is the dialog's filter set; it hides QDialog's function of that name,
        // which returns the closing code.
        s_.filters = dialog.result();
        refresh();
    }
}

} // namespace fuelkart
