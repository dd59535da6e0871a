// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup_tab.h"

#include "sync_chart.h"
#include "trip_file_list.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace fuelkart {

namespace {

QLabel* make_label(const QString& text, QWidget* parent, bool bold = false) {
    auto* label = new QLabel(text, parent);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

QLabel* make_panel(QWidget* parent, QRect geometry) {
    auto* panel = new QLabel(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(geometry);
    panel->hide();
    return panel;
}

// The area inside a group box's frame and below its title, less a small padding.
QRect group_client(const QGroupBox* group) {
    QStyleOptionGroupBox opt;
    opt.initFrom(group);
    opt.text = group->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = group->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    opt.rect = QRect(QPoint(0, 0), group->size());
    QRect r = group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxContents,
                                             group);
    return r.adjusted(4, 2, -4, -4);
}

} // namespace

// Positions are those of the smallest window (640 x 460); follow_size moves what
// follows the width and the height.
SetupTab::SetupTab(QWidget* parent) : QWidget(parent) {
    w_.method_label = make_label(QStringLiteral("Расчёт по"), this);
    w_.method_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    w_.method_label->setGeometry(0, 0, 168, 24);
    w_.method_choice = new QComboBox(this);
    w_.method_choice->setEditable(false);
    w_.method_choice->setGeometry(176, 0, 456, 29);

    w_.files_label = make_label(QStringLiteral("Исходные данные"), this, true);
    w_.files_label->setGeometry(1, 29, 200, 19);
    TripFileList* files = w_.files_list = new TripFileList(this);
    files->setGeometry(0, 48, 544, 68);
    files->setSelectionMode(QAbstractItemView::SingleSelection);
    files->setUniformItemSizes(true);
    files->setAcceptDrops(true);
    files->setDropIndicatorShown(false);
    files->setDragDropMode(QAbstractItemView::DropOnly);
    files->setTextElideMode(Qt::ElideMiddle);
    // The window opens its own menu on a right click, with or without a selection.
    files->setContextMenuPolicy(Qt::PreventContextMenu);
    w_.gas_file = make_panel(this, QRect(0, 48, 544, 24));
    w_.ecu_file = make_panel(this, QRect(0, 80, 544, 24));
    w_.open_button = new QPushButton(QStringLiteral("Открыть"), this);
    w_.open_button->setGeometry(544, 48, 89, 26);
    w_.clear_button = new QPushButton(QStringLiteral("Очистить"), this);
    w_.clear_button->setGeometry(544, 80, 89, 26);

    w_.injection_label = make_label(QStringLiteral("Время впрыска"), this, true);
    w_.injection_label->setGeometry(1, 120, 118, 19);
    w_.injection_preset = new QComboBox(this);
    w_.injection_preset->setEditable(false);
    w_.injection_preset->setGeometry(1, 142, 112, 29);
    QPlainTextEdit* points = w_.injection_lines = new QPlainTextEdit(this);
    points->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    points->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    points->setLineWrapMode(QPlainTextEdit::NoWrap);
    points->setReadOnly(true); // a preset writes the points; "Вручную" makes them editable
    points->setGeometry(1, 176, 112, 157);

    w_.rpm_label = make_label(QStringLiteral("Обороты"), this, true);
    w_.rpm_label->setGeometry(123, 120, 66, 19);
    w_.rpm_from_label = make_label(QStringLiteral("Минимум"), this);
    w_.rpm_from_label->setGeometry(123, 150, 66, 18);
    w_.rpm_from = new QLineEdit(this);
    w_.rpm_from->setGeometry(123, 169, 62, 29);
    w_.rpm_to_label = make_label(QStringLiteral("Максимум"), this);
    w_.rpm_to_label->setGeometry(123, 206, 66, 18);
    w_.rpm_to = new QLineEdit(this);
    w_.rpm_to->setGeometry(123, 225, 62, 29);
    w_.rpm_every_label = make_label(QStringLiteral("Шаг"), this);
    w_.rpm_every_label->setGeometry(123, 262, 66, 18);
    w_.rpm_every = new QLineEdit(this);
    w_.rpm_every->setGeometry(123, 281, 62, 29);

    create_windows_group();

    w_.start_button = new QPushButton(QStringLiteral("СТАРТ"), this);
    QFont bold = w_.start_button->font();
    bold.setBold(true);
    w_.start_button->setFont(bold);
    w_.start_button->setGeometry(536, 125, 96, 45);
    w_.sync_k_label = make_label(QStringLiteral("K="), this);
    w_.sync_k_label->setGeometry(536, 180, 24, 22);
    w_.sync_k_text = new QLineEdit(this);
    w_.sync_k_text->setGeometry(560, 176, 72, 29);
    w_.sync_b_label = make_label(QStringLiteral("B="), this);
    w_.sync_b_label->setGeometry(536, 214, 24, 22);
    w_.sync_b_text = new QLineEdit(this);
    w_.sync_b_text->setGeometry(560, 210, 72, 29);

    create_ecu_group();
    for (QWidget* wgt : std::initializer_list<QWidget*>{
             w_.injection_label, w_.injection_preset, w_.injection_lines, w_.rpm_label,
             w_.rpm_from_label, w_.rpm_from, w_.rpm_to_label, w_.rpm_to, w_.rpm_every_label,
             w_.rpm_every, w_.windows_group, w_.start_button, w_.sync_k_label, w_.sync_k_text,
             w_.sync_b_label, w_.sync_b_text, w_.ecu_group}) {
        below_list_.emplace_back(wgt, wgt->y());
    }
    set_tooltips();
}

// What each control means, with its unit: the captions are short.
void SetupTab::set_tooltips() {
    const std::pair<QWidget*, const char*> tips[] = {
        {w_.method_choice, "Метод расчёта поправки. 0-3: по логам газового контроллера (записи на "
                           "бензине и на газе); 4: по коррекциям контроллера двигателя (LTFT, "
                           "STFT); 5: по паре логов одной поездки - газового контроллера и "
                           "контроллера двигателя."},
        {w_.files_list, "Логи поездок: газового контроллера (текст с табуляцией) или контроллера "
                        "двигателя (CSV). Добавить: «Открыть», Ctrl+O, Insert или "
                        "перетаскиванием; убрать выбранный: Delete; правая кнопка - меню."},
        {w_.gas_file, "Лог газового контроллера для расчёта по двум контроллерам."},
        {w_.ecu_file, "Лог контроллера двигателя (CSV) для расчёта по двум контроллерам."},
        {w_.open_button, "Добавить логи поездок (Ctrl+O)."},
        {w_.clear_button, "Убрать все логи; для расчёта по двум контроллерам - оба "
                          "определённых файла, K и B."},
        {w_.injection_preset, "Точки времени впрыска бензина - строки карты, мс. «Вручную»: точки "
                              "задаются в окне заполнения или вписываются в список."},
        {w_.injection_lines,
         "Точки времени впрыска бензина, мс: по одной в строке, по возрастанию."},
        {w_.rpm_from, "Первая точка оборотов - первый столбец карты, об/мин."},
        {w_.rpm_to, "Последняя точка оборотов, об/мин."},
        {w_.rpm_every, "Шаг между точками оборотов, об/мин."},
        {w_.injection_minus, "Окно ниже точки времени впрыска, мс: в ячейку попадают записи с "
                             "временем впрыска от «точка - Δ минус»."},
        {w_.injection_plus, "Окно выше точки времени впрыска, мс: в ячейку попадают записи с "
                            "временем впрыска до «точка + Δ плюс»."},
        {w_.rpm_minus, "Окно ниже точки оборотов, об/мин: в ячейку попадают записи от "
                       "«точка - Δ минус»."},
        {w_.rpm_plus, "Окно выше точки оборотов, об/мин: в ячейку попадают записи до "
                      "«точка + Δ плюс»."},
        {w_.map_minus, "Окно MAP ниже среднего MAP ячейки, в единицах лога (большие значения "
                       "делятся на 1000 при чтении)."},
        {w_.map_plus, "Окно MAP выше среднего MAP ячейки, в единицах лога (большие значения "
                      "делятся на 1000 при чтении)."},
        {w_.start_button, "Рассчитать карту (F5, Ctrl+R или Enter в поле настройки)."},
        {w_.sync_k_text, "Коэффициент K: записи n контроллера двигателя соответствует запись "
                         "K·n + B газового контроллера. При K = 1 и B = 0 оба подбираются "
                         "при расчёте."},
        {w_.sync_b_text, "Сдвиг B, записей: записи n контроллера двигателя соответствует запись "
                         "K·n + B газового контроллера."},
        {w_.ltft_list, "Столбец долгосрочной коррекции топлива (LTFT) лога контроллера "
                       "двигателя, %."},
        {w_.stft_list, "Столбец краткосрочной коррекции топлива (STFT) лога контроллера "
                       "двигателя, %."},
    };
    for (const auto& [widget, text] : tips) {
        widget->setToolTip(QString::fromUtf8(text));
    }
}

// The tab is about 330 pixels high at the smallest window. A third of what it has more goes
// to the trip list (up to 12 more lines); the two-controller method shows two fixed
// file fields there instead, and its chart takes the height below.
int SetupTab::list_growth() const {
    constexpr int smallest = 330;
    if (!w_.gas_file->isHidden()) {
        return 0;
    }
    const int line = w_.files_list->fontMetrics().height() + 4;
    return std::clamp((height() - smallest) / 3, 0, 12 * line);
}

void SetupTab::create_windows_group() {
    w_.windows_group = new QGroupBox(QStringLiteral("Данные для расчёта"), this);
    w_.windows_group->setGeometry(190, 125, 340, 118);
    QWidget* g = w_.windows_group;
    w_.injection_minus = new QLineEdit(g);
    w_.injection_plus = new QLineEdit(g);
    w_.rpm_minus = new QLineEdit(g);
    w_.rpm_plus = new QLineEdit(g);
    w_.map_minus = new QLineEdit(g);
    w_.map_plus = new QLineEdit(g);
}

void SetupTab::create_ecu_group() {
    QGroupBox* group = w_.ecu_group =
        new QGroupBox(QStringLiteral("Настройка данных контроллера двигателя"), this);
    group->setGeometry(190, 243, 442, 90);
    w_.ltft_label = make_label(QStringLiteral("LTFT"), group);
    w_.stft_label = make_label(QStringLiteral("STFT"), group);
    for (QLabel* l : {w_.ltft_label, w_.stft_label}) {
        l->setAlignment(Qt::AlignCenter);
        l->resize(l->fontMetrics().horizontalAdvance(l->text()) + 12, 24);
    }
    w_.ltft_list = new QComboBox(group);
    w_.stft_list = new QComboBox(group);
    w_.ltft_list->resize(150, 29);
    w_.stft_list->resize(150, 29);
    w_.sync_chart = new SyncChart(group);
    group->hide(); // shown by the two-controller method only
}

void SetupTab::set_captions() {
    w_.start_button->setText(QStringLiteral("СТАРТ"));
    w_.open_button->setText(QStringLiteral("Открыть"));
    w_.clear_button->setText(QStringLiteral("Очистить"));
    w_.windows_group->setTitle(QStringLiteral("Данные для расчёта"));
    w_.ecu_group->setTitle(QStringLiteral("Настройка данных контроллера двигателя"));
}

void SetupTab::place_labels() {
    QLabel* method = w_.method_label;
    method->move(method->x(), w_.method_choice->height() - method->height());
    const QRect client = group_client(w_.ecu_group);
    w_.ltft_label->move(w_.ltft_label->x(), client.top() + method->y());
    w_.stft_label->move(w_.stft_label->x(), client.top() + method->y());
}

void SetupTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    follow_size();
}

// Three columns (injection time, RPM, MAP) of a heading, the window below and the
// window above, with the row labels on the left.
void SetupTab::layout_windows_group() {
    QGroupBox* group = w_.windows_group;
    const QRect c = group_client(group);
    const QFontMetrics fm(group->font());
    const int label_w = fm.horizontalAdvance(QStringLiteral("Δ минус")) + 6;
    const int gap = 6;
    const int col_w = (c.width() - label_w - 2 * gap) / 3;
    const int head_h = 18;
    const int edit_h = std::max(26, (c.height() - head_h - 3 * gap) / 2);
    const QString heads[] = {QStringLiteral("Время впрыска"), QStringLiteral("Обороты"),
                             QStringLiteral("МАР")};
    QLineEdit* minus[] = {w_.injection_minus, w_.rpm_minus, w_.map_minus};
    QLineEdit* plus[] = {w_.injection_plus, w_.rpm_plus, w_.map_plus};
    for (std::size_t i = 0; i < 3; ++i) {
        QLabel*& head = window_heads_[i];
        if (head == nullptr) {
            head = make_label(heads[i], group);
            head->setAlignment(Qt::AlignCenter);
        }
        const int x = c.left() + label_w + static_cast<int>(i) * (col_w + gap);
        // A heading may be wider than its column: the row of headings has room to spare
        // on the left, where the row labels stand below it.
        const int head_w = std::max(col_w + gap, fm.horizontalAdvance(heads[i]) + 4);
        head->setGeometry(std::max(c.left(), x + col_w / 2 - head_w / 2), c.top(), head_w, head_h);
        minus[i]->setGeometry(x, c.top() + head_h + gap, col_w, edit_h);
        plus[i]->setGeometry(x, c.top() + head_h + 2 * gap + edit_h, col_w, edit_h);
    }
    if (row_minus_ == nullptr) {
        row_minus_ = make_label(QStringLiteral("Δ минус"), group);
        row_plus_ = make_label(QStringLiteral("Δ плюс"), group);
    }
    row_minus_->setGeometry(c.left(), w_.injection_minus->y(), label_w, edit_h);
    row_plus_->setGeometry(c.left(), w_.injection_plus->y(), label_w, edit_h);
}

void SetupTab::follow_size() {
    const int w = width();
    const int h = height();
    const int cw = contentsRect().width();

    const int grow = list_growth();
    w_.files_list->resize(w - 90, 68 + grow);
    for (const auto& [wgt, y] : below_list_) {
        wgt->move(wgt->x(), y + grow);
    }
    w_.gas_file->resize(w_.files_list->width(), w_.gas_file->height());
    w_.ecu_file->resize(w_.files_list->width(), w_.ecu_file->height());
    w_.open_button->move(w - 90, w_.open_button->y());
    w_.clear_button->move(w_.open_button->x(), w_.clear_button->y());
    w_.method_choice->resize(w - 176, w_.method_choice->height());
    QPlainTextEdit* points = w_.injection_lines;
    points->move(points->x(), w_.injection_preset->y() + w_.injection_preset->height() + 1);
    points->resize(points->width(), h - points->y() - 1);
    QPushButton* go = w_.start_button;
    go->move(cw - go->width() - 1, go->y());
    // K and B stay under the START button.
    w_.sync_k_text->move(go->x() + go->width() - w_.sync_k_text->width(), w_.sync_k_text->y());
    w_.sync_b_text->move(w_.sync_k_text->x(), w_.sync_b_text->y());
    w_.sync_k_label->move(w_.sync_k_text->x() - w_.sync_k_label->width(), w_.sync_k_label->y());
    w_.sync_b_label->move(w_.sync_b_text->x() - w_.sync_b_label->width(), w_.sync_b_label->y());
    layout_windows_group();

    // Qt keeps the geometry of a hidden group valid, so it is sized here whether the
    // method shows it or not.
    QGroupBox* group = w_.ecu_group;
    group->resize(w - group->x(), h - group->y());
    const QRect client = group_client(group);
    const int list_h = w_.ltft_list->height();
    w_.sync_chart->setGeometry(client.left(), client.bottom() + 1 - (client.height() - list_h - 2),
                               client.width(), client.height() - list_h - 2);
    w_.sync_chart->fit_scale_labels();
    const int w13 = w_.ltft_label->width();
    const int w14 = w_.stft_label->width();
    const int list_w = (client.width() - w13 - w14 - 15) / 2;
    w_.ltft_list->setGeometry(client.left() + w13, client.top(), list_w, list_h);
    w_.stft_label->move(client.left() + w13 + list_w + 10, w_.stft_label->y());
    w_.ltft_label->move(client.left(), w_.ltft_label->y());
    w_.stft_list->setGeometry(w_.stft_label->x() + w14, client.top(), list_w,
                              w_.stft_list->height());
}

} // namespace fuelkart
