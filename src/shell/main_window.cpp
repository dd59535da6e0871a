// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include "about_dialog.h"
#include "apply_view.h"
#include "colour_legend.h"
#include "core/ini_settings.h"
#include "core/run_driver.h"
#include "core/settings_file.h"
#include "diagnostics_tab.h"
#include "drive_next_view.h"
#include "evidence_view.h"
#include "fill_points_dialog.h"
#include "filters_dialog.h"
#include "main_window_layout.h"
#include "method_controls.h"
#include "qt_text.h"
#include "record_limit_box.h"
#include "result_grid.h"
#include "setup_binding.h"
#include "setup_tab.h"
#include "stale_note.h"
#include "sync_chart.h"
#include "trim_learning_note.h"
#include "trip_file_list.h"
#include "window_settings_applier.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <string>
#include <vector>

// Resources live in a static library; their registration must be pulled in by hand.
static void init_fuelkart_resources() {
    Q_INIT_RESOURCE(fuelkart);
    Q_INIT_RESOURCE(fuelkart_translations);
}

namespace fuelkart {

namespace {

// The menu bar places its corner widget only when the bar is resized or its menus
// change: a longer text in the corner (the filters' count) would be cut. The corner
// asks it again whenever its own layout changes.
class MenuBarCorner : public QWidget {
  public:
    explicit MenuBarCorner(QMenuBar* bar) : bar_(bar) {}

  protected:
    bool event(QEvent* e) override {
        const bool done = QWidget::event(e);
        if (e->type() == QEvent::LayoutRequest && bar_->cornerWidget() == this) {
            QResizeEvent again(bar_->size(), bar_->size());
            QCoreApplication::sendEvent(bar_, &again);
        }
        return done;
    }

  private:
    QMenuBar* bar_;
};

// The built-in texts of the set-up (the windows' defaults, the OMVL/Lovato points) are
// written with a comma: a window whose numbers take a point shows them with one, as it
// shows every other number. Each text reads as the same number either way.
void in_run_separator(const Session& s, const std::vector<std::string*>& texts) {
    const char other = s.decimal_separator == ',' ? '.' : ',';
    for (std::string* t : texts) {
        std::replace(t->begin(), t->end(), other, s.decimal_separator);
    }
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    init_fuelkart_resources();
    setWindowTitle(QCoreApplication::translate("Window", "Настройка карты ГБО 4 поколения"));
    setWindowIcon(QIcon(QStringLiteral(":/fuelkart/icon.png")));
    resize(640, 460);

    // Numbers are written with the decimal separator of the user's regional format.
    session_.decimal_separator = QLocale().decimalPoint() == QLatin1String(".") ? '.' : ',';

    ui_.menu_bar = create_main_menu(this, ui_.menu);
    setMenuBar(ui_.menu_bar);
    ui_.split = new QSplitter(Qt::Vertical, this);
    setCentralWidget(ui_.split);
    ui_.split->installEventFilter(this);
    ui_.status_bar = statusBar();
    ui_.status_bar->setSizeGripEnabled(true);
    run_progress_ = new QProgressBar;
    run_progress_->setMaximumWidth(240);
    cancel_run_ = new QPushButton(QCoreApplication::translate("Window", "Прервать"));
    cancel_run_->setToolTip(
        QCoreApplication::translate("Window", "Прервать расчёт: карты останутся прежними"));
    connect(cancel_run_, &QPushButton::clicked, this, [this] {
        run_.request_cancel();
        cancel_run_->setEnabled(false);
    });
    for (QWidget* w : {static_cast<QWidget*>(run_progress_), static_cast<QWidget*>(cancel_run_)}) {
        ui_.status_bar->addPermanentWidget(w);
        w->hide();
    }
    progress_timer_ = new QTimer(this);
    progress_timer_->setInterval(100);
    connect(progress_timer_, &QTimer::timeout, this, &MainWindow::show_run_progress);
    ui_.split->setChildrenCollapsible(false);
    ui_.split->setHandleWidth(split_handle_width);
    ui_.pages = new QTabWidget(ui_.split);
    ui_.setup_tab = new SetupTab;
    ui_.correction_tab = new QWidget;
    ui_.petrol_tab = new QWidget;
    ui_.gas_tab = new QWidget;
    // The captions are set at the first show.
    for (QWidget* page :
         {static_cast<QWidget*>(ui_.setup_tab), ui_.correction_tab, ui_.petrol_tab, ui_.gas_tab}) {
        ui_.pages->addTab(page, QString());
    }

    create_read_controls();

    ui_.log_view = new QPlainTextEdit(ui_.split);
    ui_.split->addWidget(ui_.pages);
    ui_.split->addWidget(ui_.log_view);
    ui_.split->setStretchFactor(0, 1);
    ui_.split->setStretchFactor(1, 0);
    connect(ui_.split, &QSplitter::splitterMoved, this, [this] {
        split_moved_ = true;
        split_pending_ = false;
    });
    ui_.log_view->setReadOnly(true);
    ui_.log_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Wrapped: a horizontal scroll bar would cover the last line. Paths have no blanks,
    // so a line breaks anywhere when it must.
    ui_.log_view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ui_.log_view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A pane that shows its last line keeps showing it when it gets shorter or
    // narrower (a splitter move, a row appearing under the map), not only on appends.
    QScrollBar* log_bar = ui_.log_view->verticalScrollBar();
    connect(log_bar, &QScrollBar::rangeChanged, this, [this, log_bar](int, int max) {
        if (log_follows_) {
            log_bar->setValue(max);
        }
    });
    connect(log_bar, &QScrollBar::valueChanged, this,
            [this, log_bar](int value) { log_follows_ = value == log_bar->maximum(); });

    binding_ = new SetupBinding(ui_.setup_tab->widgets(), session_.controls, this);
    // The report can be saved after any run: every line of the logs is counted.
    session_.count_every_line = true;
    method_controls_ = std::make_unique<MethodControls>(ui_.setup_tab->widgets());
    create_result_tabs();
    create_menus();
    connect_main_menu();
    connect_controls();
    stale_ = new StaleNote(ui_.setup_tab->widgets(), *ui_.record_limit, session_,
                           {ui_.correction_tab, ui_.petrol_tab, ui_.gas_tab}, ui_.status_bar);
    watch_run_inputs();
    create_keys();

    about_dialog_ = new AboutDialog(this);
    fill_points_dialog_ = new FillPointsDialog(session_, this);
    binding_->show();
    // Every control of every method's set shows at the smallest size.
    setMinimumSize(least_size());
    resize(default_size());
    restore_placement();
}

// What every run reads, whatever the tab: the record limit with its caption and the
// filters, at the right end of the menu bar. The tab row has no room for a caption at
// the smallest width. They are held to the bar's own height, so the bar, and with it
// the tabs and the log, keep the height they have without them.
void MainWindow::create_read_controls() {
    const int bar_height = ui_.menu_bar->sizeHint().height();
    auto* corner = new MenuBarCorner(ui_.menu_bar);
    auto* row = new QHBoxLayout(corner);
    row->setContentsMargins(0, 0, 2, 0);
    row->setSpacing(4);
    ui_.record_limit_label =
        new QLabel(QCoreApplication::translate("Window", "&Записей не более:"), corner);
    ui_.record_limit = new RecordLimitBox(session_, corner);
    ui_.record_limit_label->setBuddy(ui_.record_limit);
    ui_.record_limit_label->setToolTip(ui_.record_limit->toolTip());
    row->addWidget(ui_.record_limit_label);
    row->addWidget(ui_.record_limit);
    row->addSpacing(4);
    ui_.filters = new FiltersButton(session_, corner);
    row->addWidget(ui_.filters);
    ui_.menu_bar->setCornerWidget(corner, Qt::TopRightCorner);
    for (int h = corner->sizeHint().height();
         h > 0 && ui_.menu_bar->sizeHint().height() > bar_height; --h) {
        ui_.record_limit->setFixedHeight(std::min(h, ui_.record_limit->sizeHint().height()));
        ui_.filters->setFixedHeight(std::min(h, ui_.filters->sizeHint().height()));
        corner->setFixedHeight(h);
    }
}

// Big enough for the correction map of the default axes (9 RPM points, 17 injection
// times) with its legend, without scrolling, within the screen's free area less a
// title bar; never below the minimum size.
QSize MainWindow::default_size() const {
    constexpr int rpm_points = 9, inj_points = 17;
    const ResultGrid* g = ui_.correction_grid;
    const int frame = 2 * g->frameWidth();
    const int heading_w =
        std::max(g->verticalHeader()->sizeHint().width(), g->verticalHeader()->minimumWidth());
    const int grid_w = heading_w + rpm_points * g->horizontalHeader()->defaultSectionSize() + frame;
    const int grid_h = g->horizontalHeader()->sizeHint().height() +
                       inj_points * g->verticalHeader()->defaultSectionSize() + frame;
    const int tabs_needed =
        grid_h + ui_.legend->sizeHint().height() + ui_.pages->tabBar()->sizeHint().height() + 8;
    int below_bar = tabs_needed;
    while (split_tabs_height(below_bar) < tabs_needed) {
        ++below_bar;
    }
    // The row under the map as wide as it asks, the chart's switch shown.
    const int row_w = ui_.legend_row->sizeHint().width() +
                      (ui_.chart_shown->isHidden() ? ui_.chart_shown->sizeHint().width() : 0);
    QSize want(std::max(grid_w, row_w) + 24,
               below_bar + ui_.menu_bar->sizeHint().height() + ui_.status_bar->sizeHint().height());
    if (const QScreen* scr = screen()) {
        constexpr int title_bar = 40;
        const QSize room = scr->availableGeometry().size() - QSize(8, title_bar);
        want = want.boundedTo(room);
    }
    return want.expandedTo(minimumSize());
}

QSize MainWindow::least_size() const {
    const QSize bars(0, ui_.menu_bar->sizeHint().height() + ui_.status_bar->sizeHint().height());
    QSize central = ui_.split->minimumSizeHint();
    // The corner of the menu bar (the record limit and the filters) beside the menus.
    const int menus = ui_.menu_bar->sizeHint().width();
    central.setWidth(std::max(central.width(), menus));
    return (central + bars).expandedTo(QSize(640, 460));
}

// The note reads the session, which goes before the controls do: it goes first, and with it
// every connection that would still tell it of the controls' last changes.
MainWindow::~MainWindow() {
    delete stale_;
    stale_ = nullptr;
}

void MainWindow::connect_controls() {
    const SetupWidgets& s = ui_.setup_tab->widgets();
    connect(s.start_button, &QPushButton::clicked, this, &MainWindow::start_run);
    // START is the set-up tab's default button: Enter in any of its edits starts a run.
    s.start_button->setDefault(true);
    for (QLineEdit* edit : ui_.setup_tab->findChildren<QLineEdit*>()) {
        connect(edit, &QLineEdit::returnPressed, s.start_button, &QPushButton::click);
    }
    connect(s.open_button, &QPushButton::clicked, this, &MainWindow::open_trip_files);
    connect(s.clear_button, &QPushButton::clicked, this, &MainWindow::clear_trip_list);
    connect(s.files_list, &TripFileList::files_dropped, this, &MainWindow::add_trip_files);
    connect(s.files_list, &TripFileList::left_out_changed, this, [this, list = s.files_list] {
        if (!run_.locked()) {
            session_.controls.files_left_out = to_strings(list->left_out());
        }
    });
    s.files_list->installEventFilter(this);
    s.files_list->viewport()->installEventFilter(this);
    connect(binding_, &SetupBinding::method_chosen, this, &MainWindow::apply_method_controls);
    connect(binding_, &SetupBinding::preset_chosen, this, &MainWindow::injection_preset_changed);
}

void MainWindow::watch_run_inputs() {
    const SetupWidgets& s = ui_.setup_tab->widgets();
    StaleNote* note = stale_;
    const auto check = [note] { note->check(); };
    for (QLineEdit* edit : ui_.setup_tab->findChildren<QLineEdit*>()) {
        connect(edit, &QLineEdit::textChanged, note, check);
    }
    for (QComboBox* box : {s.method_choice, s.injection_preset, s.ltft_list, s.stft_list,
                           static_cast<QComboBox*>(ui_.record_limit)}) {
        connect(box, &QComboBox::currentTextChanged, note, check);
    }
    connect(s.injection_lines, &QPlainTextEdit::textChanged, note, check);
    QAbstractItemModel* files = s.files_list->model();
    connect(files, &QAbstractItemModel::rowsInserted, note, check);
    connect(files, &QAbstractItemModel::rowsRemoved, note, check);
    connect(files, &QAbstractItemModel::modelReset, note, check);
    connect(files, &QAbstractItemModel::dataChanged, note, check);
    // After the filters dialog (the button's own handler runs it first).
    connect(ui_.filters, &QPushButton::clicked, note, check);
    for (EvidenceBar* bar : ui_.evidence) {
        connect(bar, &EvidenceBar::settings_changed, note, check);
    }
}

// ---- start-up, layout, close ------------------------------------------------------

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_once_) {
        shown_once_ = true;
        first_show();
    }
}

void MainWindow::first_show() {
    ui_.pages->setTabText(0, QCoreApplication::translate("Window", "Настройки"));
    ui_.pages->setTabText(1, QCoreApplication::translate("Window", "Карта изменений"));
    ui_.pages->setTabText(2, QCoreApplication::translate("Window", "Карта бензина"));
    ui_.pages->setTabText(3, QCoreApplication::translate("Window", "Карта газа"));
    ui_.pages->setCurrentWidget(ui_.setup_tab);

    // Numbered as the guide and the command line count the methods.
    std::vector<std::string> methods;
    for (const std::string& caption : calc_method_captions(session_.language)) {
        methods.push_back(std::to_string(methods.size()) + " — " + caption);
    }
    binding_->fill_lists(injection_preset_captions(session_.language), methods);
    // The log and its banner, the clear button's reset, the default texts and choices,
    // the menu cell, run_failed, the trim lists, K and B and the detection markers.
    set_startup_defaults(session_);
    in_run_separator(session_,
                     {&session_.controls.injection_minus, &session_.controls.injection_plus,
                      &session_.controls.map_minus, &session_.controls.map_plus});
    binding_->show();
    refresh_tables();

    ui_.setup_tab->set_captions();

    QCoreApplication::processEvents();
    place_bar_and_split();
    apply_method_controls();
    // A settings file that exists but cannot be read is reported; the preset is applied
    // all the same, so the window never starts with a preset and an empty point list.
    load_settings();
    split_pending_ = session_.log_height > 0;
    place_bar_and_split();
    ui_.filters->refresh();
    ui_.record_limit->refresh();
    injection_preset_changed();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    note_normal_bounds();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    note_normal_bounds();
}

// What a maximised window returns to, also after a restart (fuelkart.ini).
void MainWindow::note_normal_bounds() {
    if (isMaximized() || isFullScreen()) {
        return;
    }
    const Session::NormalWindow now{x(), y(), width(), height()};
    if (now.width != normal_.width || now.height != normal_.height) {
        normal_before_ = normal_;
    }
    normal_ = now;
}

void MainWindow::place_bar_and_split() {
    const int h = ui_.split->height();
    if (!split_moved_) {
        int tabs = split_tabs_height(h);
        // The engine computer's note over the map takes its room from the log, not from
        // the map, as long as the log keeps its least height.
        if (ui_.trim_note != nullptr && !ui_.trim_note->isHidden()) {
            const int note = ui_.trim_note->heightForWidth(ui_.pages->width());
            const int most = h - least_log_height - split_handle_width;
            tabs = std::max(tabs, std::min(tabs + std::max(note, 0), most));
        }
        ui_.split->setSizes({tabs, h - tabs - split_handle_width});
        if (split_pending_) {
            restore_split(h);
        }
    }
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (isMaximized() || isFullScreen())) {
        // Resized to the screen's free area before the state said so: the bounds noted
        // last are the maximised ones, those before them the normal ones.
        const QScreen* scr = screen();
        const bool filled =
            scr != nullptr && frameGeometry().size() == scr->availableGeometry().size();
        if (filled && normal_.width == width() && normal_.height == height() &&
            normal_before_.width > 0) {
            normal_ = normal_before_;
        }
    }
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && fill_points_pending_) {
        fill_points_pending_ = false;
        // After the dialog has heard that it lost the focus to this window.
        QTimer::singleShot(0, fill_points_dialog_, [fill_points_dialog = fill_points_dialog_] {
            fill_points_dialog->hold_open(false);
            if (fill_points_dialog->isVisible()) {
                fill_points_dialog->raise();
                fill_points_dialog->activateWindow();
            }
        });
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_.split) {
        if (event->type() == QEvent::Resize && ui_.log_view != nullptr) {
            place_bar_and_split();
        }
        return QMainWindow::eventFilter(watched, event);
    }
    TripFileList* files = ui_.setup_tab->widgets().files_list;
    if (watched == files && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Insert) {
            trip_list_key(key);
            return true;
        }
    } else if (watched == files->viewport() && event->type() == QEvent::MouseButtonRelease) {
        trip_list_mouse_up(static_cast<QMouseEvent*>(event)->button());
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (run_.locked()) {
        // The run goes on to its end; the window closes then.
        run_.defer_close();
        event->ignore();
        return;
    }
    about_dialog_->hide();
    fill_points_dialog_->hide();
    save_on_close();
    event->accept();
}

void MainWindow::save_on_close() {
    binding_->read();
    ui_.record_limit->commit();
    build_axes(session_, false);
    refresh_tables();
    save_settings();
}

void MainWindow::load_settings() {
    // The newer settings first: they do not depend on what the binary file holds.
    const std::string ini = ini_path_beside(std::string(settings_file_name));
    // A file that could not be read is not replaced by defaults at close.
    ini_unreadable_ = load_ini(session_, ini) == IniLoad::unreadable;
    set_language(session_.language);
    show_evidence_settings();
    ui_.legend->refresh();
    ui_.correction_grid->set_colour_scale(session_.map_output.colour_scale);
    const WindowGeometry current{x(), y(), width(), height(), isMaximized()};
    const QScreen* scr = screen();
    const QSize screen_size = scr != nullptr ? scr->size() : QSize(640, 460);
    WindowSettingsApplier applier(session_, current, screen_size.width(), screen_size.height(),
                                  [this] { apply_method_controls(); });
    const SettingsLoad result = fuelkart::load_settings(session_, applier);
    if (result == SettingsLoad::unreadable) {
        show_failure(QCoreApplication::translate("Window", "Не удалось прочитать файл настроек ")
                         .toStdString() +
                     std::string(settings_file_name));
        return;
    }
    // The window's bounds were applied before it was first shown (restore_placement).
    refresh_tables();
}

namespace {

// The bounds of the window before it was maximised, from fuelkart.ini: wanted before the
// window exists, long before the session reads that file at the first show.
Session::NormalWindow stored_normal_window() {
    NullUi quiet;
    Session scratch(quiet);
    load_ini(scratch, ini_path_beside(std::string(settings_file_name)));
    return scratch.normal_window;
}

} // namespace

// Before the window exists in the window system: a position given now is the frame's
// (what x() and y() report and save_settings stores), and the window manager places
// the frame there. Given after the window exists but before its frame is known, the
// toolkit would put the client area there instead, and every restart would move the
// window by the height of its title bar.
void MainWindow::restore_placement() {
    const QScreen* scr = screen();
    const QRect avail = scr != nullptr ? scr->availableGeometry() : QRect(0, 0, 640, 460);
    const QSize screen_size = scr != nullptr ? scr->size() : avail.size();
    const StoredWindow stored =
        read_stored_window(std::string(settings_file_name), {x(), y(), width(), height(), false},
                           screen_size.width(), screen_size.height());
    const WindowGeometry& g = stored.window;
    if (g.maximized) {
        // The bounds before maximising, where fuelkart.ini has them: the window manager
        // keeps those of the mapped window for the restore.
        // Without them, the default size centred.
        const Session::NormalWindow normal = stored_normal_window();
        if (normal.width > 0) {
            resize(QSize(normal.width, normal.height).boundedTo(avail.size()));
        }
        const QRect shown(QPoint(normal.left, normal.top), size());
        move(normal.width > 0 && avail.intersects(shown)
                 ? shown.topLeft()
                 : QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), avail).topLeft());
        normal_ = {x(), y(), width(), height()};
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    resize(g.width, g.height);
    // A coordinate the file does not give centres the window on its screen.
    const QRect centred = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), avail);
    move(stored.left_read ? g.left : centred.left(), stored.top_read ? g.top : centred.top());
}

// The log's height as the user left it at the last close, once the window is tall
// enough for it and the tabs' least height (a maximised window gets its height only
// after it is shown); until then the window shares its height as it always did.
void MainWindow::restore_split(int height) {
    const int log = session_.log_height;
    const int tabs = height - split_handle_width - log;
    if (log < ui_.log_view->minimumSizeHint().height() ||
        tabs < ui_.pages->minimumSizeHint().height()) {
        return;
    }
    split_pending_ = false;
    split_moved_ = true;
    ui_.split->setSizes({tabs, log});
}

void MainWindow::save_settings() {
    // A stored height that this start could not apply is kept for the next.
    if (split_moved_) {
        session_.log_height = ui_.split->sizes().value(1);
    } else if (!split_pending_) {
        session_.log_height = 0;
    }
    session_.normal_window = isMaximized() ? normal_ : Session::NormalWindow{};
    const Outcome result = fuelkart::save_settings(
        session_, WindowGeometry{x(), y(), width(), height(), isMaximized()});
    if (result.is_failed()) {
        show_failure(result.reason());
    }
    if (!ini_unreadable_) {
        const Outcome ini = save_ini(session_, ini_path_beside(std::string(settings_file_name)));
        if (ini.is_failed()) {
            show_failure(ini.reason());
        }
    }
}

// ---- set-up handlers --------------------------------------------------------------

void MainWindow::apply_method_controls() {
    method_controls_->apply(session_.controls.method_choice);
    setMinimumSize(least_size());
    update_enabled();
}

void MainWindow::update_enabled() {
    const bool idle = !run_.locked();
    method_controls_->set_idle(idle);
    if (fill_points_dialog_ != nullptr) {
        fill_points_dialog_->set_fill_enabled(idle);
    }
    ui_.trip_add->setEnabled(idle);
    ui_.trip_delete->setEnabled(idle);
    ui_.trip_clear->setEnabled(idle);
    ui_.filters->setEnabled(idle); // a run reads the filters while it goes on
    ui_.record_limit->setEnabled(idle);
    ui_.menu.add_logs->setEnabled(idle);
    ui_.menu.clear_logs->setEnabled(idle);
    ui_.menu.start->setEnabled(idle);
    ui_.menu.filters->setEnabled(idle);
    // What reads the tables or the session, which a run writes on its own thread.
    for (QAction* a : {ui_.menu.export_text, ui_.menu.print_colour, ui_.menu.print_bw,
                       ui_.menu.copy, ui_.menu.save_table, ui_.menu.apply, ui_.output_text,
                       ui_.output_print_mono, ui_.output_print_colour}) {
        if (a != nullptr) {
            a->setEnabled(idle);
        }
    }
    for (EvidenceBar* bar : ui_.evidence) {
        if (bar != nullptr) {
            bar->setEnabled(idle); // its minimum is read by the run
        }
    }
    for (const ResultGrid* g : {ui_.correction_grid, ui_.petrol_grid, ui_.gas_grid}) {
        for (QAction* a : g->copier()->menu_actions()) {
            a->setEnabled(idle);
        }
    }
    if (apply_view_ != nullptr) {
        apply_view_->setEnabled(idle);
    }
}

void MainWindow::injection_preset_changed() {
    QPlainTextEdit* points = ui_.setup_tab->widgets().injection_lines;
    const bool manual = apply_injection_preset(session_);
    if (!manual) {
        std::vector<std::string*> lines;
        for (std::string& line : session_.controls.injection_lines) {
            lines.push_back(&line);
        }
        in_run_separator(session_, lines);
        binding_->show();
    }
    points->setReadOnly(!manual);
    if (manual) {
        fill_points_dialog_->show();
        fill_points_dialog_->raise();
        fill_points_dialog_->activateWindow();
        // At start-up the window manager activates the main window after this: the
        // dialog stays and is brought to the front again then.
        fill_points_pending_ = !isActiveWindow();
        fill_points_dialog_->hold_open(fill_points_pending_);
    }
    QTextCursor cursor = points->textCursor();
    cursor.movePosition(QTextCursor::Start);
    points->setTextCursor(cursor);
}

// ---- the run ----------------------------------------------------------------------

void MainWindow::start_run() {
    if (run_.locked()) {
        return;
    }
    binding_->read();
    // A count still being typed counts, as the edits' texts do (F5 leaves the focus in
    // the box, which then never hears that the editing is over).
    ui_.record_limit->commit();
    // The views show copies while the run writes the tables on its thread.
    for (ResultTableModel* m : {&correction_model_, &petrol_model_, &gas_model_}) {
        m->hold();
    }
    cancel_run_->setEnabled(true);
    progress_timer_->start();
    run_.run([this] { update_enabled(); });
    progress_timer_->stop();
    run_progress_->hide();
    cancel_run_->hide();
    for (ResultTableModel* m : {&correction_model_, &petrol_model_, &gas_model_}) {
        m->release();
    }
    if (session_.run_cancelled) {
        ui_.status_bar->showMessage(
            QCoreApplication::translate("Window", "Расчёт прерван, карты не изменены"), 10000);
    }
    refresh_tables();
    ui_.diagnostics_tab->invalidate();
    update_enabled();
    if (ui_.correction_chart->has_points()) {
        // The chart opens under the map where the whole map keeps its room.
        const ResultGrid* g = ui_.correction_grid;
        const int map_h = g->horizontalHeader()->height() + g->verticalHeader()->length() +
                          2 * g->frameWidth() + ui_.legend->sizeHint().height();
        const int room = ui_.correction_tab->height() - map_h;
        ui_.chart_shown->setChecked(room >= ui_.correction_chart->minimumHeight() + 30);
    }
    show_correction_chart();
    // A stopped run left the maps of the run before it.
    if (session_.run_cancelled) {
        stale_->check();
    } else {
        stale_->run_done();
        show_map_titles();
        ui_.drive_next->show_cells();
        ui_.trim_note->show_run(session_);
        place_bar_and_split();
    }
    if (run_.take_close_request()) {
        close();
    }
}

// A run's progress over the cells of its map, or a moving bar while it reads the logs.
void MainWindow::show_run_progress() {
    if (!run_.shows_progress()) {
        return;
    }
    const RunProgress at = run_.progress();
    const int total = static_cast<int>(std::min<std::size_t>(at.total, 1 << 30));
    run_progress_->setRange(0, total);
    if (total != 0) {
        run_progress_->setValue(static_cast<int>(std::min(at.done, at.total)));
    }
    run_progress_->show();
    cancel_run_->show();
}

void MainWindow::show_correction_chart() {
    const MethodFacts* facts = find_method_facts(session_.controls.method_choice);
    const bool available = facts != nullptr && facts->input == MethodInput::log_pair &&
                           ui_.correction_chart->has_points();
    ui_.chart_shown->setVisible(available);
    ui_.correction_chart->setVisible(available && ui_.chart_shown->isChecked());
}

void MainWindow::refresh_tables() {
    if (run_.writing()) {
        return; // the grids keep their copies until the run waits for the window
    }
    correction_model_.refresh();
    petrol_model_.refresh();
    gas_model_.refresh();
    ui_.correction_grid->corner()->update();
}

// ---- failures outside a run -------------------------------------------------------

void MainWindow::show_failure(std::string_view text) {
    // At start-up the window is not on the screen yet: a box shown now would stand alone
    // before it. It comes once the window has been shown, over it.
    if (!hooks_.message_box && windowHandle() != nullptr && !windowHandle()->isExposed() &&
        isVisible()) {
        QTimer::singleShot(0, this, [this, t = std::string(text)] {
            host_.message_box("Fuelkart", t, MsgIcon::error, MsgButtons::ok);
        });
        return;
    }
    host_.message_box("Fuelkart", text, MsgIcon::error, MsgButtons::ok);
}

} // namespace fuelkart
