// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup_tab.h"

#include "sync_chart.h"
#include "trip_file_list.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace fuelkart {

namespace {

// Builds the set-up tab's widgets and layouts in the constructor and publishes the widgets through
// the pointers in w_, while Qt's parent-child tree owns them. The two create_ functions each make
// a group box that the constructor then places, so they have to run before the rows that take
// those groups. The tooltips come last because they reach widgets made in all the earlier steps.
// Afterwards the event filter moves spare height between the trip list and the lower row as the
// engine-computer group is shown or hidden, and set_captions() can write the button and group
// captions again.
QLabel* make_label(const QString& text, QWidget* parent, bool bold = false) {
    auto* label = new QLabel(text, parent);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

// Makes a read-only field for a file's path, whose text can be selected and copied with the mouse.
// It is hidden explicitly, since a child widget otherwise appears together with its parent.
QLabel* make_panel(QWidget* parent) {
    auto* panel = new QLabel(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setMinimumHeight(24);
    // Ignored makes the layout disregard the width of the text, so a long path is cut off instead
    // of widening the window. The height stays at what the label asks for.
    panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    panel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    panel->hide();
    return panel;
}

// The layout is returned without a parent, so the caller has to add it to another layout, which
// then takes it over.
QVBoxLayout* column(int spacing = 2) {
    auto* c = new QVBoxLayout;
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(spacing);
    return c;
}

} // namespace

// Three rows: the method; the trip files with their buttons; the axes, the windows
// around a point, START and, for the two-controller method, the engine-computer group.
// The trip list, the injection points and the engine-computer group take what a larger
// window adds.
SetupTab::SetupTab(QWidget* parent) : QWidget(parent) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(2, 2, 2, 2);
    page->setSpacing(4);

    w_.method_label = make_label(QCoreApplication::translate("Window", "Расчёт по"), this);
    w_.method_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    w_.method_choice = new QComboBox(this);
    w_.method_choice->setEditable(false);
    // The width comes from the 20 characters set below and not from the longest item, so a long
    // method name does not force the window wider.
    w_.method_choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    w_.method_choice->setMinimumContentsLength(20);
    w_.method_label->setBuddy(w_.method_choice);
    auto* method_row = new QHBoxLayout;
    method_row->setSpacing(8);
    method_row->addWidget(w_.method_label);
    method_row->addWidget(w_.method_choice, 1);
    page->addLayout(method_row);

    w_.files_label =
        make_label(QCoreApplication::translate("Window", "Исходные данные"), this, true);
    page->addWidget(w_.files_label);
    TripFileList* files = w_.files_list = new TripFileList(this);
    files->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view may measure one item and use its size for all of them, which holds only while all
    // the rows have the same height.
    files->setUniformItemSizes(true);
    files->setAcceptDrops(true);
    files->setDropIndicatorShown(false);
    // Files can be dropped in from outside, but rows cannot be dragged out or reordered by
    // dragging.
    files->setDragDropMode(QAbstractItemView::DropOnly);
    // Cutting the middle of a long path keeps both its start and the file name at its end
    // readable.
    files->setTextElideMode(Qt::ElideMiddle);
    files->setMinimumHeight(68);
    files->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The window opens its own menu on a right click, with or without a selection.
    files->setContextMenuPolicy(Qt::PreventContextMenu);
    w_.files_label->setBuddy(files);
    w_.gas_file = make_panel(this);
    w_.ecu_file = make_panel(this);
    w_.open_button = new QPushButton(QCoreApplication::translate("Window", "Открыть"), this);
    w_.clear_button = new QPushButton(QCoreApplication::translate("Window", "Очистить"), this);
    auto* file_fields = column(4);
    file_fields->addWidget(files, 1);
    file_fields->addWidget(w_.gas_file);
    file_fields->addWidget(w_.ecu_file);
    auto* file_buttons = column(4);
    file_buttons->addWidget(w_.open_button);
    file_buttons->addWidget(w_.clear_button);
    auto* files_row = new QHBoxLayout;
    files_row->setSpacing(4);
    files_row->addLayout(file_fields, 1);
    // Held at the top, so the row grows only with the trip list (the two-controller
    // method's file fields leave the height to the engine-computer group).
    files_row->addLayout(file_buttons);
    files_row->setAlignment(file_buttons, Qt::AlignTop);
    // The lower row has stretch 0 or 2 beside this 3. At 0 this row takes all the spare height; at
    // 2 the two share the height 3 to 2, as far as their minimum sizes allow.
    page->addLayout(files_row, 3);

    w_.injection_label =
        make_label(QCoreApplication::translate("Window", "Время впрыска"), this, true);
    w_.injection_preset = new QComboBox(this);
    w_.injection_preset->setEditable(false);
    w_.injection_label->setBuddy(w_.injection_preset);
    QPlainTextEdit* points = w_.injection_lines = new QPlainTextEdit(this);
    points->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    points->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    points->setLineWrapMode(QPlainTextEdit::NoWrap);
    points->setReadOnly(true); // a preset writes the points; "Вручную" makes them editable
    // The Tab key moves on to the next control. Otherwise it would put a tab character into the
    // list of points.
    points->setTabChangesFocus(true);
    points->setMinimumHeight(60);
    points->setMinimumWidth(w_.injection_preset->sizeHint().width());
    auto* injection = column();
    injection->addWidget(w_.injection_label);
    injection->addWidget(w_.injection_preset);
    injection->addWidget(points, 1);

    w_.rpm_label = make_label(QCoreApplication::translate("Window", "Обороты"), this, true);
    w_.rpm_from_label = make_label(QCoreApplication::translate("Window", "Минимум"), this);
    w_.rpm_from = new QLineEdit(this);
    w_.rpm_to_label = make_label(QCoreApplication::translate("Window", "Максимум"), this);
    w_.rpm_to = new QLineEdit(this);
    w_.rpm_every_label = make_label(QCoreApplication::translate("Window", "Шаг"), this);
    w_.rpm_every = new QLineEdit(this);
    auto* rpm = column();
    rpm->addWidget(w_.rpm_label);
    for (const auto& [label, edit] :
         {std::pair{w_.rpm_from_label, w_.rpm_from}, std::pair{w_.rpm_to_label, w_.rpm_to},
          std::pair{w_.rpm_every_label, w_.rpm_every}}) {
        label->setBuddy(edit);
        // Widths are measured in the field's own font, so they follow the font size; the 12 pixels
        // leave room around the text. With digits 8 pixels wide the field is between 6 * 8 + 12 =
        // 60 and 8 * 8 + 12 = 76 pixels. This limits only the width, not how much can be typed.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) +
                              12);
        rpm->addSpacing(4);
        rpm->addWidget(label);
        rpm->addWidget(edit);
    }
    // Takes the spare height below the fields, so each caption stays close to its edit.
    rpm->addStretch(1);

    // Has to come before windows_and_start is filled below, which takes w_.windows_group.
    create_windows_group();

    w_.start_button = new QPushButton(QCoreApplication::translate("Window", "СТАРТ"), this);
    QFont bold = w_.start_button->font();
    bold.setBold(true);
    w_.start_button->setFont(bold);
    w_.start_button->setMinimumSize(96, 45);
    w_.sync_k_label = make_label(QStringLiteral("K="), this);
    w_.sync_k_text = new QLineEdit(this);
    w_.sync_b_label = make_label(QStringLiteral("B="), this);
    w_.sync_b_text = new QLineEdit(this);
    auto* start = new QGridLayout;
    start->setContentsMargins(0, 0, 0, 0);
    start->setSpacing(4);
    // START spans both columns, above the K and B rows with a caption and an edit each.
    start->addWidget(w_.start_button, 0, 0, 1, 2);
    start->addWidget(w_.sync_k_label, 1, 0);
    start->addWidget(w_.sync_k_text, 1, 1);
    start->addWidget(w_.sync_b_label, 2, 0);
    start->addWidget(w_.sync_b_text, 2, 1);
    w_.sync_k_label->setBuddy(w_.sync_k_text);
    w_.sync_b_label->setBuddy(w_.sync_b_text);
    for (QLineEdit* e : {w_.sync_k_text, w_.sync_b_text}) {
        // The sample stands for a sign, four digits, a decimal comma and four decimals. A longer
        // value can still be typed and scrolls inside the field.
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-0000,0000")) + 12);
    }

    // Leaves the group hidden, which the initial stretch of 0 for the lower row relies on. The
    // filter is installed later and does not see this first hide.
    create_ecu_group();
    auto* windows_and_start = new QHBoxLayout;
    windows_and_start->setSpacing(6);
    windows_and_start->addWidget(w_.windows_group);
    // Spare width goes between the two, so the windows group stays on the left and START on the
    // right.
    windows_and_start->addStretch(1);
    windows_and_start->addLayout(start);
    windows_and_start->setAlignment(start, Qt::AlignTop);
    auto* right = column(4);
    right->addLayout(windows_and_start);
    right->addWidget(w_.ecu_group, 1);
    // While the group above is visible, its stretch of 1 takes the spare height and this spacer
    // gets none. A hidden widget takes no part in the layout, and the spacer then fills the rest
    // so that the windows group and START stay at the top.
    right->addStretch(0);

    auto* lower = lower_ = new QHBoxLayout;
    lower->setSpacing(8);
    lower->addLayout(injection);
    lower->addLayout(rpm);
    lower->addLayout(right, 1);
    page->addLayout(lower, 0);
    // rows_ and lower_ have to be set before the filter is installed, because eventFilter() uses
    // both without a check.
    rows_ = page;
    w_.ecu_group->installEventFilter(this);
    set_tooltips();
}

// The lower row shares what a taller window adds only while the engine-computer group,
// whose chart uses it, is shown; for the other methods the trip list takes it all and
// the row keeps the height its controls ask for.
bool SetupTab::eventFilter(QObject* watched, QEvent* event) {
    // The ToParent events report the group's own show or hide, even while the tab itself is not on
    // screen. Plain Show and Hide events would also arrive when the user merely switches tabs or
    // minimizes the window, and the stretch would change for no reason.
    if (watched == w_.ecu_group &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        // The row is looked up by its layout and not by a fixed number, so rows can be added above
        // it without a change here. The 2 works against the 3 of the trip files' row.
        rows_->setStretch(rows_->indexOf(lower_), event->type() == QEvent::ShowToParent ? 2 : 0);
    }
    // The base class returns false, so the group still handles the event itself.
    return QWidget::eventFilter(watched, event);
}

// What each control means, with its unit: the captions are short.
void SetupTab::set_tooltips() {
    // The texts are translated when this runs, so a later change of language does not alter them
    // by itself. Each pointer must already be set. The tips of gas_file and ecu_file last only
    // until SetupBinding::show(), which replaces them with the text of the panel.
    const std::pair<QWidget*, QString> tips[] = {
        {w_.method_choice,
         QCoreApplication::translate(
             "Window", "Метод расчёта поправки. 0-3: по логам газового контроллера (записи на "
                       "бензине и на газе); 4: по коррекциям контроллера двигателя (LTFT, "
                       "STFT); 5: по паре логов одной поездки - газового контроллера и "
                       "контроллера двигателя.")},
        {w_.files_list,
         QCoreApplication::translate(
             "Window", "Логи поездок: газового контроллера (текст с табуляцией) или контроллера "
                       "двигателя (CSV). Добавить: «Открыть», Ctrl+O, Insert или "
                       "перетаскиванием; убрать выбранный: Delete; правая кнопка - меню.")},
        {w_.gas_file, QCoreApplication::translate(
                          "Window", "Лог газового контроллера для расчёта по двум контроллерам.")},
        {w_.ecu_file,
         QCoreApplication::translate(
             "Window", "Лог контроллера двигателя (CSV) для расчёта по двум контроллерам.")},
        {w_.open_button, QCoreApplication::translate("Window", "Добавить логи поездок (Ctrl+O).")},
        {w_.clear_button, QCoreApplication::translate(
                              "Window", "Убрать все логи; для расчёта по двум контроллерам - оба "
                                        "определённых файла, K и B.")},
        {w_.injection_preset,
         QCoreApplication::translate(
             "Window", "Точки времени впрыска бензина - строки карты, мс. «Вручную»: точки "
                       "задаются в окне заполнения или вписываются в список.")},
        {w_.injection_lines,
         QCoreApplication::translate(
             "Window", "Точки времени впрыска бензина, мс: по одной в строке, по возрастанию.")},
        {w_.rpm_from, QCoreApplication::translate(
                          "Window", "Первая точка оборотов - первый столбец карты, об/мин.")},
        {w_.rpm_to, QCoreApplication::translate("Window", "Последняя точка оборотов, об/мин.")},
        {w_.rpm_every,
         QCoreApplication::translate("Window", "Шаг между точками оборотов, об/мин.")},
        {w_.injection_minus,
         QCoreApplication::translate(
             "Window", "Окно ниже точки времени впрыска, мс: в ячейку попадают записи с "
                       "временем впрыска от «точка - Δ минус».")},
        {w_.injection_plus,
         QCoreApplication::translate(
             "Window", "Окно выше точки времени впрыска, мс: в ячейку попадают записи с "
                       "временем впрыска до «точка + Δ плюс».")},
        {w_.rpm_minus,
         QCoreApplication::translate(
             "Window", "Окно ниже точки оборотов, об/мин: в ячейку попадают записи от "
                       "«точка - Δ минус».")},
        {w_.rpm_plus, QCoreApplication::translate(
                          "Window", "Окно выше точки оборотов, об/мин: в ячейку попадают записи до "
                                    "«точка + Δ плюс».")},
        {w_.map_minus,
         QCoreApplication::translate(
             "Window", "Окно MAP ниже среднего MAP ячейки, в единицах лога (большие значения "
                       "делятся на 1000 при чтении).")},
        {w_.map_plus,
         QCoreApplication::translate(
             "Window", "Окно MAP выше среднего MAP ячейки, в единицах лога (большие значения "
                       "делятся на 1000 при чтении).")},
        {w_.start_button,
         QCoreApplication::translate("Window",
                                     "Рассчитать карту (F5, Ctrl+R или Enter в поле настройки).")},
        {w_.sync_k_text,
         QCoreApplication::translate(
             "Window", "Коэффициент K: записи n контроллера двигателя соответствует запись "
                       "K·n + B газового контроллера. При K = 1 и B = 0 оба подбираются "
                       "при расчёте.")},
        {w_.sync_b_text,
         QCoreApplication::translate(
             "Window", "Сдвиг B, записей: записи n контроллера двигателя соответствует запись "
                       "K·n + B газового контроллера.")},
        {w_.ltft_list,
         QCoreApplication::translate(
             "Window", "Столбец долгосрочной коррекции топлива (LTFT) лога контроллера "
                       "двигателя, %.")},
        {w_.stft_list,
         QCoreApplication::translate(
             "Window", "Столбец краткосрочной коррекции топлива (STFT) лога контроллера "
                       "двигателя, %.")},
    };
    for (const auto& [widget, text] : tips) {
        widget->setToolTip(text);
    }
}

// The edits are children of the group box, so hiding or disabling the group acts on all six
// together.
void SetupTab::create_windows_group() {
    QGroupBox* group = w_.windows_group =
        new QGroupBox(QCoreApplication::translate("Window", "Данные для расчёта"), this);
    w_.injection_minus = new QLineEdit(group);
    w_.injection_plus = new QLineEdit(group);
    w_.rpm_minus = new QLineEdit(group);
    w_.rpm_plus = new QLineEdit(group);
    w_.map_minus = new QLineEdit(group);
    w_.map_plus = new QLineEdit(group);
    // Three columns (injection time, RPM, MAP) of a heading, the window below and the
    // window above, with the row labels on the left.
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // heads, minus and plus must keep the same order, since one index picks from all three. For i
    // = 1 the RPM heading goes to row 0 of column 2, with rpm_minus in row 1 and rpm_plus in row
    // 2. Another order in one array would put edits under the wrong heading.
    const QString heads[] = {QCoreApplication::translate("Window", "Время впрыска"),
                             QCoreApplication::translate("Window", "Обороты"),
                             QCoreApplication::translate("Window", "МАР")};
    QLineEdit* minus[] = {w_.injection_minus, w_.rpm_minus, w_.map_minus};
    QLineEdit* plus[] = {w_.injection_plus, w_.rpm_plus, w_.map_plus};
    row_minus_ = make_label(QCoreApplication::translate("Window", "Δ минус"), group);
    row_plus_ = make_label(QCoreApplication::translate("Window", "Δ плюс"), group);
    // Column 0 holds the row labels, which is why the loop places its widgets at i + 1. The corner
    // cell at row 0 stays empty.
    grid->addWidget(row_minus_, 1, 0);
    grid->addWidget(row_plus_, 2, 0);
    for (int i = 0; i < 3; ++i) {
        QLabel* head = window_heads_[static_cast<std::size_t>(i)] = make_label(heads[i], group);
        head->setAlignment(Qt::AlignCenter);
        grid->addWidget(head, 0, i + 1);
        grid->addWidget(minus[i], 1, i + 1);
        grid->addWidget(plus[i], 2, i + 1);
        minus[i]->setMinimumWidth(
            minus[i]->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
        // Copied from the edit above, so both edits of a column shrink to the same limit.
        plus[i]->setMinimumWidth(minus[i]->minimumWidth());
        for (QLineEdit* e : {minus[i], plus[i]}) {
            e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) +
                               12);
        }
        // The three value columns share the spare width equally. Column 0 keeps stretch 0, so the
        // row labels take only the width they need.
        grid->setColumnStretch(i + 1, 1);
    }
    // Vertically the size hint is the upper limit, so spare height is not spent on gaps between
    // these rows.
    group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

// The two lists start without items; SetupBinding::show() hands them the choices held in the
// controls. The constructor places the group and watches it for being shown and hidden.
void SetupTab::create_ecu_group() {
    QGroupBox* group = w_.ecu_group = new QGroupBox(
        QCoreApplication::translate("Window", "Настройка данных контроллера двигателя"), this);
    w_.ltft_label = make_label(QStringLiteral("LTFT"), group);
    w_.stft_label = make_label(QStringLiteral("STFT"), group);
    w_.ltft_list = new QComboBox(group);
    w_.stft_list = new QComboBox(group);
    w_.ltft_label->setBuddy(w_.ltft_list);
    w_.stft_label->setBuddy(w_.stft_list);
    w_.sync_chart = new SyncChart(group);
    // A floor for small windows. In a taller one the chart has the only stretch in the box and
    // takes all the height that the lists do not use.
    w_.sync_chart->setMinimumHeight(40);
    auto* lists = new QHBoxLayout;
    lists->setSpacing(6);
    lists->addWidget(w_.ltft_label);
    lists->addWidget(w_.ltft_list, 1);
    lists->addSpacing(4);
    lists->addWidget(w_.stft_label);
    lists->addWidget(w_.stft_list, 1);
    auto* box = new QVBoxLayout(group);
    box->setContentsMargins(6, 4, 6, 6);
    box->setSpacing(4);
    box->addLayout(lists);
    box->addWidget(w_.sync_chart, 1);
    group->hide(); // shown by the two-controller method only
}

// Looks each caption up again in the language installed at the time of the call. The context and
// source text must stay the same as where the widget is created, because translate() finds a
// translation by both; a difference in one place would make the caption change on this call. Field
// labels, column headings and tooltips are not touched and keep the language they were made in.
void SetupTab::set_captions() {
    w_.start_button->setText(QCoreApplication::translate("Window", "СТАРТ"));
    w_.open_button->setText(QCoreApplication::translate("Window", "Открыть"));
    w_.clear_button->setText(QCoreApplication::translate("Window", "Очистить"));
    w_.windows_group->setTitle(QCoreApplication::translate("Window", "Данные для расчёта"));
    w_.ecu_group->setTitle(
        QCoreApplication::translate("Window", "Настройка данных контроллера двигателя"));
}

} // namespace fuelkart
