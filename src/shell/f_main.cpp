// SPDX-License-Identifier: GPL-3.0-or-later
#include "f_main.h"

#include "core/axes.h"
#include "core/control_chars.h"
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "f_about.h"
#include "f_zvv.h"
#include "methods/run.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGraphicsLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QValueAxis>

// Resources live in a static library; their registration must be pulled in by hand.
static void init_fuelkart_resources() {
    Q_INIT_RESOURCE(fuelkart);
}

namespace fuelkart {

namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Less often than this the core's calls to process_events are passed on: a run calls
// it once per cell, and a real event round per cell would slow a big map to a crawl.
constexpr int events_interval_ms = 30;

const QStringList& open_filters() {
    static const QStringList filters = {
        QStringLiteral("Все файлы данных (*.txt; *.csv)"),
        QStringLiteral("Файлы газовых данных (*.txt)"),
        QStringLiteral("Файлы данных контроллера двигателя (*.csv)"),
        QStringLiteral("Все файлы (*.*)"),
    };
    return filters;
}

// The patterns of a filter text: Qt splits them at blanks only, so "*.txt;" would keep
// its semicolon and match nothing.
QStringList filter_patterns(const QString& filter) {
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open) {
        return {QStringLiteral("*")};
    }
    QStringList out;
    const QString inner = filter.mid(open + 1, close - open - 1);
    for (QString p :
         inner.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts)) {
        out << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
    }
    return out;
}

QLabel* make_label(const QString& text, QWidget* parent, bool bold = false) {
    auto* label = new QLabel(text, parent);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

void set_text_if_different(QLineEdit* edit, const std::string& text) {
    const QString q = QString::fromStdString(text);
    if (edit->text() != q) {
        edit->setText(q);
    }
}

void set_choices(QComboBox* box, const std::vector<std::string>& items, int index) {
    QStringList wanted;
    for (const std::string& item : items) {
        wanted << QString::fromStdString(item);
    }
    QStringList shown;
    for (int i = 0; i < box->count(); ++i) {
        shown << box->itemText(i);
    }
    if (shown != wanted) {
        box->clear();
        box->addItems(wanted);
    }
    if (box->currentIndex() != index) {
        box->setCurrentIndex(index);
    }
}

} // namespace

void TripFileList::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    } else {
        QListWidget::dragEnterEvent(event);
    }
}

void TripFileList::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    } else {
        QListWidget::dragMoveEvent(event);
    }
}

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
    emit files_dropped(paths);
}

TMainForm::TMainForm(QWidget* parent) : QWidget(parent) {
    init_fuelkart_resources();
    setWindowTitle(QStringLiteral("Настройка карты ГБО 4 поколения"));
    setWindowIcon(QIcon(QStringLiteral(":/fuelkart/icon.png")));
    setMinimumSize(640, 460);
    resize(640, 460);

    // Numbers are written with the decimal separator of the user's regional format.
    session_.decimal_separator = QLocale().decimalPoint() == QLatin1String(".") ? '.' : ',';

    PageControl1 = new QTabWidget(this);
    t_setup = new QWidget;
    t_kmap = new QWidget;
    t_benzmap = new QWidget;
    t_gazmap = new QWidget;
    PageControl1->addTab(t_setup, QString());
    PageControl1->addTab(t_kmap, QString());
    PageControl1->addTab(t_benzmap, QString());
    PageControl1->addTab(t_gazmap, QString());

    logtext = new QPlainTextEdit(this);
    logtext->setReadOnly(true);
    logtext->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    logtext->setLineWrapMode(QPlainTextEdit::NoWrap);

    create_setup_tab();
    create_result_tabs();
    create_menus();
    connect_controls();

    about_form_ = new TAboutForm(this);
    zvv_form_ = new TZVVForm(session_, this);
    controls_changed();
}

TMainForm::~TMainForm() = default;

void TMainForm::create_setup_tab() {
    QWidget* p = t_setup;
    Label7 = make_label(QStringLiteral("Расчёт по"), p);
    Label7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label7->setGeometry(0, 0, 168, 24);
    alg_select = new QComboBox(p);
    alg_select->setEditable(false);
    alg_select->setGeometry(176, 0, 456, 29);

    Label1 = make_label(QStringLiteral("Исходные данные"), p, true);
    Label1->setGeometry(1, 29, 200, 19);
    files_list = new TripFileList(p);
    files_list->setGeometry(0, 48, 544, 68);
    files_list->setSelectionMode(QAbstractItemView::SingleSelection);
    files_list->setUniformItemSizes(true);
    files_list->setAcceptDrops(true);
    files_list->setDropIndicatorShown(false);
    files_list->setDragDropMode(QAbstractItemView::DropOnly);
    files_list->setTextElideMode(Qt::ElideMiddle);
    files_list->setContextMenuPolicy(Qt::PreventContextMenu);
    file_gas = new QLabel(p);
    file_gas->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    file_gas->setGeometry(0, 48, 544, 24);
    file_gas->hide();
    file_cont = new QLabel(p);
    file_cont->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    file_cont->setGeometry(0, 80, 544, 24);
    file_cont->hide();
    file_button = new QPushButton(QStringLiteral("Открыть"), p);
    file_button->setGeometry(544, 48, 89, 26);
    clear_button = new QPushButton(QStringLiteral("Очистить"), p);
    clear_button->setGeometry(544, 80, 89, 26);

    Label2 = make_label(QStringLiteral("Время впрыска"), p, true);
    Label2->setGeometry(1, 120, 118, 19);
    s_vprysk = new QComboBox(p);
    s_vprysk->setEditable(false);
    s_vprysk->setGeometry(1, 142, 112, 29);
    l_vprysk = new QPlainTextEdit(p);
    l_vprysk->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    l_vprysk->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l_vprysk->setLineWrapMode(QPlainTextEdit::NoWrap);
    l_vprysk->setReadOnly(true);
    l_vprysk->setGeometry(1, 176, 112, 157);

    Label3 = make_label(QStringLiteral("Обороты"), p, true);
    Label3->setGeometry(123, 120, 66, 19);
    Label4 = make_label(QStringLiteral("Минимум"), p);
    Label4->setGeometry(123, 150, 66, 18);
    ob_min = new QLineEdit(p);
    ob_min->setGeometry(123, 169, 62, 29);
    Label5 = make_label(QStringLiteral("Максимум"), p);
    Label5->setGeometry(123, 206, 66, 18);
    ob_max = new QLineEdit(p);
    ob_max->setGeometry(123, 225, 62, 29);
    Label6 = make_label(QStringLiteral("Шаг"), p);
    Label6->setGeometry(123, 262, 66, 18);
    ob_step = new QLineEdit(p);
    ob_step->setGeometry(123, 281, 62, 29);

    alg_makros_group = new QGroupBox(QStringLiteral("Данные для расчёта"), p);
    alg_makros_group->setGeometry(190, 125, 340, 118);
    QWidget* g = alg_makros_group;
    dm_vprysk = new QLineEdit(g);
    dp_vprysk = new QLineEdit(g);
    dm_oboroty = new QLineEdit(g);
    dp_oboroty = new QLineEdit(g);
    dm_map = new QLineEdit(g);
    dp_map = new QLineEdit(g);

    go_button = new QPushButton(QStringLiteral("СТАРТ"), p);
    QFont bold = go_button->font();
    bold.setBold(true);
    go_button->setFont(bold);
    go_button->setGeometry(536, 125, 96, 45);
    Label15 = make_label(QStringLiteral("K="), p);
    Label15->setGeometry(536, 180, 24, 22);
    ds_k_text = new QLineEdit(p);
    ds_k_text->setGeometry(560, 176, 72, 29);
    Label16 = make_label(QStringLiteral("B="), p);
    Label16->setGeometry(536, 214, 24, 22);
    ds_b_text = new QLineEdit(p);
    ds_b_text->setGeometry(560, 210, 72, 29);

    ecftc_group = new QGroupBox(QStringLiteral("Настройка данных контроллера двигателя"), p);
    ecftc_group->setGeometry(190, 243, 442, 90);
    Label13 = make_label(QStringLiteral("LTFT"), ecftc_group);
    Label14 = make_label(QStringLiteral("STFT"), ecftc_group);
    for (QLabel* l : {Label13, Label14}) {
        l->setAlignment(Qt::AlignCenter);
        l->resize(l->fontMetrics().horizontalAdvance(l->text()) + 12, 24);
    }
    ltft_list = new QComboBox(ecftc_group);
    stft_list = new QComboBox(ecftc_group);
    ltft_list->resize(150, 29);
    stft_list->resize(150, 29);

    auto* chart = new QChart;
    chart->legend()->hide();
    // The group leaves the chart little height at the smallest window: no margins.
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    auto* axis_x = new QValueAxis(chart);
    axis_x->setVisible(false); // the engine-computer record number means nothing to a user
    auto* axis_y = new QValueAxis(chart);
    axis_y->setLabelFormat(QStringLiteral("%d"));
    QFont small = axis_y->labelsFont();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    axis_y->setLabelsFont(small);
    axis_y->setTickCount(3);
    chart->addAxis(axis_x, Qt::AlignBottom);
    chart->addAxis(axis_y, Qt::AlignLeft);
    ds_chart = new QChartView(chart, ecftc_group);
    ds_chart->setRenderHint(QPainter::Antialiasing);
    ds_chart->setFrameShape(QFrame::NoFrame);
    ecftc_group->hide();

    t_setup->installEventFilter(this);
}

void TMainForm::create_result_tabs() {
    const auto fill = [](QWidget* tab, QWidget* grid) {
        auto* layout = new QHBoxLayout(tab);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(grid);
    };
    g_kor = new ResultGrid(kor_model_, true, t_kmap);
    g_benz = new ResultGrid(benz_model_, false, t_benzmap);
    g_gaz = new ResultGrid(gaz_model_, false, t_gazmap);
    fill(t_kmap, g_kor);
    fill(t_benzmap, g_benz);
    fill(t_gazmap, g_gaz);
}

void TMainForm::create_menus() {
    fl_menu = new QMenu(this);
    flm_add = fl_menu->addAction(QStringLiteral("Добавить"));
    flm_del = fl_menu->addAction(QStringLiteral("Удалить"));
    flm_clear = fl_menu->addAction(QStringLiteral("Очистить"));
    connect(flm_add, &QAction::triggered, file_button, &QPushButton::click);
    connect(flm_del, &QAction::triggered, this, &TMainForm::flm_delClick);
    connect(flm_clear, &QAction::triggered, clear_button, &QPushButton::click);

    exp_menu = new QMenu(this);
    em_text = exp_menu->addAction(QStringLiteral("Сохранить как текст"));
    em_print = exp_menu->addAction(QStringLiteral("Печать ч/б"));
    em_printc = exp_menu->addAction(QStringLiteral("Печать в цвете"));
    em_about = exp_menu->addAction(QStringLiteral("О программе"));
    connect(em_text, &QAction::triggered, this, &TMainForm::em_textClick);
    connect(em_print, &QAction::triggered, this, &TMainForm::em_printClick);
    connect(em_printc, &QAction::triggered, this, &TMainForm::em_printcClick);
    connect(em_about, &QAction::triggered, this, &TMainForm::em_aboutClick);
    connect(g_kor, &ResultGrid::menu_requested, this, [this] { exp_menu->popup(QCursor::pos()); });
}

void TMainForm::connect_controls() {
    connect(go_button, &QPushButton::clicked, this, &TMainForm::go_buttonClick);
    connect(file_button, &QPushButton::clicked, this, &TMainForm::file_buttonClick);
    connect(clear_button, &QPushButton::clicked, this, &TMainForm::clear_buttonClick);
    connect(files_list, &TripFileList::files_dropped, this, &TMainForm::add_trip_files);
    files_list->installEventFilter(this);
    files_list->viewport()->installEventFilter(this);

    connect(alg_select, &QComboBox::currentIndexChanged, this, [this] {
        if (!updating_) {
            read_controls();
            apply_method_controls();
        }
    });
    connect(s_vprysk, &QComboBox::currentIndexChanged, this, [this] {
        if (!updating_) {
            read_controls();
            s_vpryskChange();
        }
    });
    const auto edited = [this] {
        if (!updating_) {
            read_controls();
        }
    };
    connect(l_vprysk, &QPlainTextEdit::textChanged, this, edited);
    for (QLineEdit* e : {ob_min, ob_max, ob_step, dm_vprysk, dp_vprysk, dm_oboroty, dp_oboroty,
                         dm_map, dp_map, ds_k_text, ds_b_text}) {
        connect(e, &QLineEdit::textChanged, this, edited);
    }
    connect(ltft_list, &QComboBox::currentIndexChanged, this, edited);
    connect(stft_list, &QComboBox::currentIndexChanged, this, edited);
}

// ---- widgets and Session::controls ------------------------------------------------

void TMainForm::read_controls() {
    SetupControls& c = session_.controls;
    c.alg_select = alg_select->currentIndex();
    c.s_vprysk = s_vprysk->currentIndex();
    c.l_vprysk.clear();
    const QString text = l_vprysk->toPlainText();
    if (!text.isEmpty()) {
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            c.l_vprysk.push_back(line.toStdString());
        }
    }
    c.ob_min = ob_min->text().toStdString();
    c.ob_max = ob_max->text().toStdString();
    c.ob_step = ob_step->text().toStdString();
    c.dm_vprysk = dm_vprysk->text().toStdString();
    c.dp_vprysk = dp_vprysk->text().toStdString();
    c.dm_oboroty = dm_oboroty->text().toStdString();
    c.dp_oboroty = dp_oboroty->text().toStdString();
    c.dm_map = dm_map->text().toStdString();
    c.dp_map = dp_map->text().toStdString();
    c.ds_k_text = ds_k_text->text().toStdString();
    c.ds_b_text = ds_b_text->text().toStdString();
    c.ltft_list.index = ltft_list->currentIndex();
    c.stft_list.index = stft_list->currentIndex();
    // files_list, file_gas and file_cont change only through the struct.
}

void TMainForm::controls_changed() {
    const SetupControls& c = session_.controls;
    const bool was_updating = updating_;
    updating_ = true;
    if (alg_select->currentIndex() != c.alg_select && c.alg_select < alg_select->count()) {
        alg_select->setCurrentIndex(c.alg_select);
    }
    if (s_vprysk->currentIndex() != c.s_vprysk && c.s_vprysk < s_vprysk->count()) {
        s_vprysk->setCurrentIndex(c.s_vprysk);
    }
    QStringList lines;
    for (const std::string& l : c.l_vprysk) {
        lines << QString::fromStdString(l);
    }
    const QString joined = lines.join(QLatin1Char('\n'));
    if (l_vprysk->toPlainText() != joined) {
        l_vprysk->setPlainText(joined);
    }
    set_text_if_different(ob_min, c.ob_min);
    set_text_if_different(ob_max, c.ob_max);
    set_text_if_different(ob_step, c.ob_step);
    set_text_if_different(dm_vprysk, c.dm_vprysk);
    set_text_if_different(dp_vprysk, c.dp_vprysk);
    set_text_if_different(dm_oboroty, c.dm_oboroty);
    set_text_if_different(dp_oboroty, c.dp_oboroty);
    set_text_if_different(dm_map, c.dm_map);
    set_text_if_different(dp_map, c.dp_map);
    set_text_if_different(ds_k_text, c.ds_k_text);
    set_text_if_different(ds_b_text, c.ds_b_text);
    QStringList files;
    for (const std::string& f : c.files_list) {
        files << QString::fromStdString(f);
    }
    QStringList shown;
    for (int i = 0; i < files_list->count(); ++i) {
        shown << files_list->item(i)->text();
    }
    if (shown != files) {
        const int row = files_list->currentRow();
        files_list->clear();
        files_list->addItems(files);
        if (row >= 0 && row < files_list->count() && files.size() < shown.size()) {
            files_list->setCurrentRow(row); // after a delete the next item is selected
        }
    }
    file_gas->setText(QString::fromStdString(c.file_gas));
    file_cont->setText(QString::fromStdString(c.file_cont));
    file_gas->setToolTip(file_gas->text());
    file_cont->setToolTip(file_cont->text());
    set_choices(ltft_list, c.ltft_list.items, c.ltft_list.index);
    set_choices(stft_list, c.stft_list.items, c.stft_list.index);
    updating_ = was_updating;
}

// ---- start-up, layout, close ------------------------------------------------------

void TMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shown_once_) {
        shown_once_ = true;
        FormShow();
    }
}

void TMainForm::FormShow() {
    PageControl1->setTabText(0, QStringLiteral("Настройки"));
    PageControl1->setTabText(1, QStringLiteral("Карта изменений"));
    PageControl1->setTabText(2, QStringLiteral("Карта бензина"));
    PageControl1->setTabText(3, QStringLiteral("Карта газа"));
    PageControl1->setCurrentWidget(t_setup);

    updating_ = true;
    s_vprysk->clear();
    for (const std::string& caption : vprysk_preset_captions()) {
        s_vprysk->addItem(QString::fromStdString(caption));
    }
    alg_select->clear();
    for (const std::string& caption : calc_method_captions()) {
        alg_select->addItem(QString::fromStdString(caption));
    }
    updating_ = false;
    // The log and its banner, the clear button's reset, the default texts and choices,
    // the menu cell, run_failed, the trim lists, K and B and the detection markers.
    set_startup_defaults(session_);
    refresh_tables();

    go_button->setText(QStringLiteral("СТАРТ"));
    file_button->setText(QStringLiteral("Открыть"));
    clear_button->setText(QStringLiteral("Очистить"));
    alg_makros_group->setTitle(QStringLiteral("Данные для расчёта"));
    ecftc_group->setTitle(QStringLiteral("Настройка данных контроллера двигателя"));

    Label7->move(Label7->x(), alg_select->height() - Label7->height());
    const QRect client = group_client(ecftc_group);
    Label13->move(Label13->x(), client.top() + Label7->y());
    Label14->move(Label14->x(), client.top() + Label7->y());

    QCoreApplication::processEvents();
    FormResize();
    t_setupResize();
    apply_method_controls();
    // A settings file that exists but cannot be read is reported; the preset is applied
    // all the same, so the window never starts with a preset and an empty point list.
    load_settings();
    s_vpryskChange();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TMainForm::FormResize() {
    const int h = height();
    // h * 0.775 rounded to the nearest integer, an exact half to the lower one.
    const int tabs = (h * 31 + 19) / 40;
    PageControl1->setGeometry(0, 0, width(), tabs);
    const int log_height = h - tabs - 1;
    logtext->setGeometry(0, h - log_height, width(), log_height);
}

QRect TMainForm::group_client(QGroupBox* group) const {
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

void TMainForm::layout_window_group() {
    const QRect c = group_client(alg_makros_group);
    const QFontMetrics fm(alg_makros_group->font());
    const int label_w = fm.horizontalAdvance(QStringLiteral("Δ минус")) + 6;
    const int gap = 6;
    const int col_w = (c.width() - label_w - 2 * gap) / 3;
    const int head_h = 18;
    const int edit_h = std::max(26, (c.height() - head_h - 3 * gap) / 2);
    const QString heads[] = {QStringLiteral("Время впрыска"), QStringLiteral("Обороты"),
                             QStringLiteral("МАР")};
    QLineEdit* minus[] = {dm_vprysk, dm_oboroty, dm_map};
    QLineEdit* plus[] = {dp_vprysk, dp_oboroty, dp_map};
    static const char* head_names[] = {"head_vprysk", "head_oboroty", "head_map"};
    for (int i = 0; i < 3; ++i) {
        auto* head = alg_makros_group->findChild<QLabel*>(QLatin1String(head_names[i]));
        if (head == nullptr) {
            head = make_label(heads[i], alg_makros_group);
            head->setObjectName(QLatin1String(head_names[i]));
            head->setAlignment(Qt::AlignCenter);
        }
        const int x = c.left() + label_w + i * (col_w + gap);
        // A heading may be wider than its column: the row of headings has room to spare
        // on the left, where the row labels stand below it.
        const int head_w = std::max(col_w + gap, fm.horizontalAdvance(heads[i]) + 4);
        head->setGeometry(std::max(c.left(), x + col_w / 2 - head_w / 2), c.top(), head_w, head_h);
        minus[i]->setGeometry(x, c.top() + head_h + gap, col_w, edit_h);
        plus[i]->setGeometry(x, c.top() + head_h + 2 * gap + edit_h, col_w, edit_h);
    }
    auto* row_minus = alg_makros_group->findChild<QLabel*>(QStringLiteral("row_minus"));
    auto* row_plus = alg_makros_group->findChild<QLabel*>(QStringLiteral("row_plus"));
    if (row_minus == nullptr) {
        row_minus = make_label(QStringLiteral("Δ минус"), alg_makros_group);
        row_minus->setObjectName(QStringLiteral("row_minus"));
        row_plus = make_label(QStringLiteral("Δ плюс"), alg_makros_group);
        row_plus->setObjectName(QStringLiteral("row_plus"));
    }
    row_minus->setGeometry(c.left(), dm_vprysk->y(), label_w, edit_h);
    row_plus->setGeometry(c.left(), dp_vprysk->y(), label_w, edit_h);
}

void TMainForm::t_setupResize() {
    const int w = t_setup->width();
    const int h = t_setup->height();
    const int cw = t_setup->contentsRect().width();

    files_list->resize(w - 90, files_list->height());
    file_gas->resize(files_list->width(), file_gas->height());
    file_cont->resize(files_list->width(), file_cont->height());
    file_button->move(w - 90, file_button->y());
    clear_button->move(file_button->x(), clear_button->y());
    alg_select->resize(w - 176, alg_select->height());
    l_vprysk->move(l_vprysk->x(), s_vprysk->y() + s_vprysk->height() + 1);
    l_vprysk->resize(l_vprysk->width(), h - l_vprysk->y() - 1);
    go_button->move(cw - go_button->width() - 1, go_button->y());
    // K and B stay under the START button.
    ds_k_text->move(go_button->x() + go_button->width() - ds_k_text->width(), ds_k_text->y());
    ds_b_text->move(ds_k_text->x(), ds_b_text->y());
    Label15->move(ds_k_text->x() - Label15->width(), Label15->y());
    Label16->move(ds_b_text->x() - Label16->width(), Label16->y());
    layout_window_group();

    // Qt keeps the geometry of a hidden group valid, so it is sized here whether the
    // method shows it or not.
    ecftc_group->resize(w - ecftc_group->x(), h - ecftc_group->y());
    const QRect client = group_client(ecftc_group);
    ds_chart->setGeometry(client.left(),
                          client.bottom() + 1 - (client.height() - ltft_list->height() - 2),
                          client.width(), client.height() - ltft_list->height() - 2);
    // At the smallest window the chart is a strip: scale labels there would only be
    // elided, and the traces need the width.
    const auto vertical = ds_chart->chart()->axes(Qt::Vertical);
    if (!vertical.isEmpty()) {
        vertical.front()->setLabelsVisible(ds_chart->height() >= 60);
    }
    const int w13 = Label13->width();
    const int w14 = Label14->width();
    const int list_w = (client.width() - w13 - w14 - 15) / 2;
    ltft_list->setGeometry(client.left() + w13, client.top(), list_w, ltft_list->height());
    Label14->move(client.left() + w13 + list_w + 10, Label14->y());
    Label13->move(client.left(), Label13->y());
    stft_list->setGeometry(Label14->x() + w14, client.top(), list_w, stft_list->height());
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == t_setup && event->type() == QEvent::Resize) {
        t_setupResize();
    } else if (watched == files_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Insert) {
            files_listKeyDown(key);
            return true;
        }
    } else if (watched == files_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        files_listMouseUp(static_cast<QMouseEvent*>(event)->button());
    }
    return QWidget::eventFilter(watched, event);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (run_locked()) {
        // The run goes on to its end; the window closes then.
        close_pending_ = true;
        event->ignore();
        return;
    }
    about_form_->hide();
    zvv_form_->hide();
    FormHide();
    event->accept();
}

void TMainForm::FormHide() {
    read_controls();
    build_axes(session_, false);
    refresh_tables();
    save_settings();
}

// ---- set-up handlers --------------------------------------------------------------

void TMainForm::apply_method_controls() {
    ecftc_group->hide();
    files_list->show();
    file_gas->hide();
    file_cont->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{ds_k_text, ds_b_text, Label15, Label16}) {
        w->hide();
    }
    // With nothing selected the edits keep their state.
    if (const MethodFacts* facts = find_method_facts(session_.controls.alg_select)) {
        const WindowEdits& e = facts->edits;
        window_edits_enabled_ = {e.dm_vprysk, e.dp_vprysk, e.dm_map, e.dp_map};
        if (facts->input == MethodInput::log_pair) {
            ecftc_group->show();
            files_list->hide();
            for (QWidget* w : std::initializer_list<QWidget*>{file_gas, file_cont, ds_k_text,
                                                              ds_b_text, Label15, Label16}) {
                w->show();
            }
        }
    }
    update_enabled();
}

void TMainForm::update_enabled() {
    const bool idle = !run_locked();
    dm_vprysk->setEnabled(idle && window_edits_enabled_[0]);
    dp_vprysk->setEnabled(idle && window_edits_enabled_[1]);
    dm_map->setEnabled(idle && window_edits_enabled_[2]);
    dp_map->setEnabled(idle && window_edits_enabled_[3]);
    for (QWidget* w : std::initializer_list<QWidget*>{
             go_button, alg_select, s_vprysk, l_vprysk, ob_min, ob_max, ob_step, dm_oboroty,
             dp_oboroty, files_list, file_button, clear_button, ds_k_text, ds_b_text, ltft_list,
             stft_list, zvv_form_ != nullptr ? zvv_form_->Button1 : nullptr}) {
        if (w != nullptr) {
            w->setEnabled(idle);
        }
    }
    flm_add->setEnabled(idle);
    flm_del->setEnabled(idle);
    flm_clear->setEnabled(idle);
}

void TMainForm::s_vpryskChange() {
    const bool manual = apply_vprysk_preset(session_);
    l_vprysk->setReadOnly(!manual);
    if (manual) {
        zvv_form_->show();
        zvv_form_->raise();
        zvv_form_->activateWindow();
    }
    QTextCursor cursor = l_vprysk->textCursor();
    cursor.movePosition(QTextCursor::Start);
    l_vprysk->setTextCursor(cursor);
}

QFileDialog* TMainForm::make_open_dialog() {
    auto* dlg = new QFileDialog(this, QStringLiteral("Добавить файлы поездок"));
    // Qt's own dialog: its filter patterns can be corrected, see filter_patterns.
    dlg->setOption(QFileDialog::DontUseNativeDialog);
    dlg->setFileMode(QFileDialog::ExistingFiles);
    dlg->setViewMode(QFileDialog::Detail);
    dlg->setAcceptMode(QFileDialog::AcceptOpen);
    dlg->setSizeGripEnabled(true);
    dlg->setNameFilters(open_filters());
    const auto fix_patterns = [dlg](const QString& filter) {
        if (auto* model = dlg->findChild<QFileSystemModel*>()) {
            model->setNameFilters(filter_patterns(filter));
        }
    };
    connect(dlg, &QFileDialog::filterSelected, dlg, fix_patterns);
    dlg->selectNameFilter(open_filters().front());
    fix_patterns(open_filters().front());
    return dlg;
}

void TMainForm::file_buttonClick() {
    if (run_locked()) {
        return;
    }
    QStringList chosen;
    if (open_files_handler) {
        chosen = open_files_handler();
    } else {
        QFileDialog* dlg = make_open_dialog();
        if (dlg->exec() == QDialog::Accepted) {
            chosen = dlg->selectedFiles();
        }
        dlg->deleteLater();
    }
    if (!chosen.isEmpty()) {
        add_trip_files(chosen);
    }
}

void TMainForm::add_trip_files(const QStringList& paths) {
    if (run_locked()) {
        return;
    }
    read_controls();
    if (session_.controls.alg_select >= static_cast<int>(CalcMethod::two_controllers)) {
        for (const QString& p : paths) {
            detect_log_file(session_, p.toStdString());
        }
        controls_changed();
        return;
    }
    for (const QString& p : paths) {
        const QFileInfo info(p);
        if (info.exists() && info.isFile()) {
            session_.controls.files_list.push_back(p.toStdString());
        }
    }
    controls_changed();
}

void TMainForm::clear_buttonClick() {
    if (run_locked()) {
        return;
    }
    read_controls();
    clear_trip_files(session_);
}

void TMainForm::flm_delClick() {
    if (run_locked()) {
        return;
    }
    const int row = files_list->currentRow();
    auto& files = session_.controls.files_list;
    if (row < 0 || row >= static_cast<int>(files.size()) || files_list->selectedItems().isEmpty()) {
        return;
    }
    files.erase(files.begin() + row);
    controls_changed();
}

void TMainForm::files_listKeyDown(int key) {
    if (key == Qt::Key_Delete) {
        flm_delClick();
    } else if (key == Qt::Key_Insert) {
        file_button->click();
    }
}

void TMainForm::files_listMouseUp(Qt::MouseButton button) {
    if (button == Qt::RightButton) {
        fl_menu->popup(QCursor::pos());
    }
}

// ---- the run ----------------------------------------------------------------------

void TMainForm::go_buttonClick() {
    if (run_locked()) {
        return;
    }
    read_controls();
    run_lock_ = true;
    update_enabled();
    events_timer_.invalidate();
    run_calculation(session_);
    run_lock_ = false;
    refresh_tables();
    update_enabled();
    if (close_pending_) {
        close_pending_ = false;
        close();
    }
}

void TMainForm::refresh_tables() {
    kor_model_.refresh();
    benz_model_.refresh();
    gaz_model_.refresh();
    g_kor->corner()->update();
}

// ---- UiHost -----------------------------------------------------------------------

void TMainForm::log_appended(std::string_view line) {
    logtext->appendPlainText(qs(show_controls(line)));
}

void TMainForm::log_cleared() {
    logtext->clear();
}

void TMainForm::process_events() {
    if (events_timer_.isValid() && events_timer_.elapsed() < events_interval_ms) {
        return;
    }
    refresh_tables();
    QCoreApplication::processEvents();
    events_timer_.start();
}

MsgResult TMainForm::message_box(std::string_view caption, std::string_view text, MsgIcon icon,
                                 MsgButtons buttons) {
    refresh_tables();
    if (message_box_handler) {
        return message_box_handler(caption, text, icon, buttons);
    }
    QMessageBox box(
        icon == MsgIcon::error ? QMessageBox::Critical : QMessageBox::NoIcon, qs(caption), qs(text),
        buttons == MsgButtons::ok_cancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok,
        QApplication::activeWindow() != nullptr ? QApplication::activeWindow() : this);
    return box.exec() == QMessageBox::Cancel ? MsgResult::cancel : MsgResult::ok;
}

void TMainForm::show_tab(Tab tab) {
    QWidget* pages[] = {t_setup, t_kmap, t_benzmap, t_gazmap};
    PageControl1->setCurrentWidget(pages[static_cast<int>(tab)]);
    refresh_tables();
}

void TMainForm::chart_clear() {
    ds_chart->chart()->removeAllSeries();
}

void TMainForm::chart_add_series(Rgb colour, std::vector<ChartPoint> points) {
    QChart* chart = ds_chart->chart();
    auto* series = new QLineSeries;
    series->setColor(QColor(colour.r, colour.g, colour.b));
    QPen pen = series->pen();
    pen.setWidthF(1.0);
    series->setPen(pen);
    QList<QPointF> list;
    list.reserve(static_cast<qsizetype>(points.size()));
    for (const ChartPoint& p : points) {
        list.append(QPointF(p.x, p.y));
    }
    series->replace(list);
    chart->addSeries(series);
    const auto axes_x = chart->axes(Qt::Horizontal);
    const auto axes_y = chart->axes(Qt::Vertical);
    series->attachAxis(axes_x.front());
    series->attachAxis(axes_y.front());

    double min_x = 0, max_x = 1, min_y = 0, max_y = 1;
    bool first = true;
    for (QAbstractSeries* s : chart->series()) {
        for (const QPointF& p : static_cast<QLineSeries*>(s)->points()) {
            if (first) {
                min_x = max_x = p.x();
                min_y = max_y = p.y();
                first = false;
            }
            min_x = std::min(min_x, p.x());
            max_x = std::max(max_x, p.x());
            min_y = std::min(min_y, p.y());
            max_y = std::max(max_y, p.y());
        }
    }
    axes_x.front()->setRange(min_x, max_x > min_x ? max_x : min_x + 1);
    axes_y.front()->setRange(min_y, max_y > min_y ? max_y : min_y + 1);
}

// ---- output menu ------------------------------------------------------------------

void TMainForm::em_aboutClick() {
    about_form_->show();
    about_form_->raise();
    about_form_->activateWindow();
}

void TMainForm::show_failure(std::string_view text) {
    message_box("Fuelkart", text, MsgIcon::error, MsgButtons::ok);
}

} // namespace fuelkart
