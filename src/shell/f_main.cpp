// SPDX-License-Identifier: GPL-3.0-or-later
#include "f_main.h"

#include "apply_view.h"
#include "colour_legend.h"
#include "core/axes.h"
#include "core/cell_evidence.h"
#include "core/ini_settings.h"
#include "core/log_readers.h"
#include "core/method_facts.h"
#include "core/run_driver.h"
#include "core/settings_file.h"
#include "evidence_view.h"
#include "f_about.h"
#include "f_zvv.h"
#include "filters_dialog.h"
#include "main_form_layout.h"
#include "method_controls.h"
#include "open_dialog.h"
#include "record_limit_box.h"
#include "result_grid.h"
#include "setup_binding.h"
#include "setup_tab.h"
#include "sync_chart.h"
#include "table_save.h"
#include "trip_file_list.h"
#include "window_settings_applier.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

// Resources live in a static library; their registration must be pulled in by hand.
static void init_fuelkart_resources() {
    Q_INIT_RESOURCE(fuelkart);
}

namespace fuelkart {

TMainForm::TMainForm(QWidget* parent) : QWidget(parent) {
    init_fuelkart_resources();
    setWindowTitle(QStringLiteral("Настройка карты ГБО 4 поколения"));
    setWindowIcon(QIcon(QStringLiteral(":/fuelkart/icon.png")));
    setMinimumSize(640, 460);
    resize(640, 460);

    // Numbers are written with the decimal separator of the user's regional format.
    session_.decimal_separator = QLocale().decimalPoint() == QLatin1String(".") ? '.' : ',';

    ui_.menu_bar = create_main_menu(this, ui_.menu);
    ui_.split = new QSplitter(Qt::Vertical, this);
    ui_.split->setChildrenCollapsible(false);
    ui_.split->setHandleWidth(split_handle_width);
    ui_.pages = new QTabWidget(ui_.split);
    ui_.t_setup = new SetupTab;
    ui_.t_kmap = new QWidget;
    ui_.t_benzmap = new QWidget;
    ui_.t_gazmap = new QWidget;
    // The captions are set at the first show.
    for (QWidget* page :
         {static_cast<QWidget*>(ui_.t_setup), ui_.t_kmap, ui_.t_benzmap, ui_.t_gazmap}) {
        ui_.pages->addTab(page, QString());
    }

    auto* corner = new QWidget;
    auto* corner_row = new QHBoxLayout(corner);
    corner_row->setContentsMargins(0, 0, 0, 0);
    ui_.record_limit = new RecordLimitBox(session_, corner);
    corner_row->addWidget(ui_.record_limit);
    ui_.filters = new FiltersButton(session_, corner);
    corner_row->addWidget(ui_.filters);
    ui_.pages->setCornerWidget(corner, Qt::TopRightCorner);

    ui_.logtext = new QPlainTextEdit(ui_.split);
    ui_.split->addWidget(ui_.pages);
    ui_.split->addWidget(ui_.logtext);
    ui_.split->setStretchFactor(0, 1);
    ui_.split->setStretchFactor(1, 0);
    connect(ui_.split, &QSplitter::splitterMoved, this, [this] { split_moved_ = true; });
    ui_.logtext->setReadOnly(true);
    ui_.logtext->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Wrapped: a horizontal scroll bar would cover the last line. Paths have no blanks,
    // so a line breaks anywhere when it must.
    ui_.logtext->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ui_.logtext->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A pane that shows its last line keeps showing it when it gets shorter or
    // narrower (a splitter move, a row appearing under the map), not only on appends.
    QScrollBar* log_bar = ui_.logtext->verticalScrollBar();
    connect(log_bar, &QScrollBar::rangeChanged, this, [this, log_bar](int, int max) {
        if (log_follows_) {
            log_bar->setValue(max);
        }
    });
    connect(log_bar, &QScrollBar::valueChanged, this,
            [this, log_bar](int value) { log_follows_ = value == log_bar->maximum(); });

    binding_ = new SetupBinding(ui_.t_setup->widgets(), session_.controls, this);
    method_controls_ = std::make_unique<MethodControls>(ui_.t_setup->widgets());
    create_result_tabs();
    create_menus();
    connect_main_menu();
    connect_controls();

    about_form_ = new TAboutForm(this);
    zvv_form_ = new TZVVForm(session_, this);
    binding_->show();
    resize(default_size());
    restore_placement();
}

// Big enough for the correction map of the default axes (9 RPM points, 17 injection
// times) with its legend, without scrolling, within the screen's free area less a
// title bar; never below the minimum size.
QSize TMainForm::default_size() const {
    constexpr int rpm_points = 9, inj_points = 17;
    const ResultGrid* g = ui_.g_kor;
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
    QSize want(grid_w + 24, below_bar + ui_.menu_bar->sizeHint().height());
    if (const QScreen* scr = screen()) {
        constexpr int title_bar = 40;
        const QSize room = scr->availableGeometry().size() - QSize(8, title_bar);
        want = want.boundedTo(room);
    }
    return want.expandedTo(minimumSize());
}

TMainForm::~TMainForm() = default;

void TMainForm::create_result_tabs() {
    const auto fill = [](QWidget* tab, QWidget* grid) {
        auto* layout = new QVBoxLayout(tab);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(grid, 1);
    };
    ui_.g_kor = new ResultGrid(kor_model_, true);
    ui_.g_benz = new ResultGrid(benz_model_, false, ui_.t_benzmap);
    ui_.g_gaz = new ResultGrid(gaz_model_, false, ui_.t_gazmap);
    auto* map_and_legend = new QWidget;
    auto* kmap = new QVBoxLayout(map_and_legend);
    kmap->setContentsMargins(0, 0, 0, 0);
    kmap->setSpacing(0);
    kmap->addWidget(ui_.g_kor, 1);
    ui_.legend = new ColourLegend(session_.map_output, map_and_legend);
    // The correction map's evidence bar shares the legend's row, so the map keeps its
    // height.
    auto* legend_row = new QHBoxLayout;
    legend_row->setSpacing(0);
    legend_row->addWidget(ui_.legend, 1);
    kmap->addLayout(legend_row);
    ui_.kmap_split = new QSplitter(Qt::Vertical);
    ui_.kmap_split->setChildrenCollapsible(false);
    ui_.kmap_split->addWidget(map_and_legend);
    ui_.kmap_chart = new SyncChart;
    ui_.kmap_chart->setMinimumHeight(120);
    ui_.kmap_split->addWidget(ui_.kmap_chart);
    ui_.kmap_split->setStretchFactor(0, 3);
    ui_.kmap_split->setStretchFactor(1, 2);
    ui_.kmap_chart->hide();
    fill(ui_.t_kmap, ui_.kmap_split);
    connect(ui_.legend, &ColourLegend::range_chosen, ui_.g_kor, &ResultGrid::set_colour_scale);
    fill(ui_.t_benzmap, ui_.g_benz);
    fill(ui_.t_gazmap, ui_.g_gaz);
    create_evidence_bars(legend_row);
}

void TMainForm::create_evidence_bars(QBoxLayout* kor_row) {
    kor_model_.set_evidence(session_, MapTable::kor);
    benz_model_.set_evidence(session_, MapTable::benz);
    gaz_model_.set_evidence(session_, MapTable::gaz);
    QWidget* tabs[] = {ui_.t_kmap, ui_.t_benzmap, ui_.t_gazmap};
    for (std::size_t i = 0; i < ui_.evidence.size(); ++i) {
        auto* bar = ui_.evidence[i] = new EvidenceBar(session_, tabs[i]);
        if (i == 0) {
            kor_row->addWidget(bar); // beside the legend
        } else {
            static_cast<QBoxLayout*>(tabs[i]->layout())->addWidget(bar);
        }
        // One switch and one pair of counts for all three maps.
        connect(bar, &EvidenceBar::counts_toggled, this, [this](bool on) {
            for (ResultTableModel* m : {&kor_model_, &benz_model_, &gaz_model_}) {
                m->set_show_counts(on);
            }
            show_evidence_settings();
        });
        connect(bar, &EvidenceBar::settings_changed, this, [this] {
            show_evidence_settings();
            refresh_tables();
        });
    }
}

void TMainForm::show_evidence_settings() {
    for (EvidenceBar* bar : ui_.evidence) {
        bar->show_values(kor_model_.counts_shown());
    }
}

void TMainForm::create_menus() {
    const SetupWidgets& s = ui_.t_setup->widgets();
    ui_.fl_menu = new QMenu(this);
    ui_.flm_add = ui_.fl_menu->addAction(QStringLiteral("Добавить"));
    ui_.flm_del = ui_.fl_menu->addAction(QStringLiteral("Удалить"));
    ui_.flm_clear = ui_.fl_menu->addAction(QStringLiteral("Очистить"));
    connect(ui_.flm_add, &QAction::triggered, s.file_button, &QPushButton::click);
    connect(ui_.flm_del, &QAction::triggered, this, &TMainForm::flm_delClick);
    connect(ui_.flm_clear, &QAction::triggered, s.clear_button, &QPushButton::click);

    ui_.exp_menu = new QMenu(this);
    ui_.em_text = ui_.exp_menu->addAction(QStringLiteral("Сохранить как текст"));
    ui_.em_print = ui_.exp_menu->addAction(QStringLiteral("Печать ч/б"));
    ui_.em_printc = ui_.exp_menu->addAction(QStringLiteral("Печать в цвете"));
    ui_.em_about = ui_.exp_menu->addAction(QStringLiteral("О программе"));
    connect(ui_.em_text, &QAction::triggered, this, &TMainForm::em_textClick);
    connect(ui_.em_print, &QAction::triggered, this, &TMainForm::em_printClick);
    connect(ui_.em_printc, &QAction::triggered, this, &TMainForm::em_printcClick);
    connect(ui_.em_about, &QAction::triggered, this, &TMainForm::em_aboutClick);
    connect(ui_.g_kor, &ResultGrid::menu_requested, this,
            [this] { ui_.exp_menu->popup(QCursor::pos()); });

    // The cell menus: saving the table for other programs and applying the correction.
    const std::vector<NamedTable> tables = exportable_tables(session_);
    const ResultGrid* grids[] = {ui_.g_kor, ui_.g_benz, ui_.g_gaz};
    for (std::size_t i = 0; i < tables.size() && i < std::size(grids); ++i) {
        GridCopier* copier = grids[i]->copier();
        const bool with_png = i == 0;
        auto* save = new QAction(with_png ? QStringLiteral("Сохранить таблицу (CSV, PNG)...")
                                          : QStringLiteral("Сохранить таблицу (CSV)..."),
                                 copier);
        connect(save, &QAction::triggered, this, [this, table = tables[i], with_png] {
            save_table(session_, hooks_, this, table, with_png);
        });
        auto* apply = new QAction(QStringLiteral("Применить к карте газа..."), copier);
        connect(apply, &QAction::triggered, this, &TMainForm::open_apply_view);
        copier->add_menu_action(save);
        copier->add_menu_action(apply);
        // The petrol and gas maps also save the sample counts behind their cells.
        const std::size_t counts = i + 2; // benz-n, gaz-n follow the three maps
        if (i > 0 && counts < tables.size()) {
            auto* save_counts =
                new QAction(QStringLiteral("Сохранить число записей (CSV)..."), copier);
            connect(save_counts, &QAction::triggered, this, [this, table = tables[counts]] {
                write_count_tables(session_);
                save_table(session_, hooks_, this, table, false);
            });
            copier->add_menu_action(save_counts);
        }
        ui_.save_table[i] = save;
    }
}

void TMainForm::connect_main_menu() {
    const SetupWidgets& s = ui_.t_setup->widgets();
    const MainMenuActions& m = ui_.menu;
    connect(m.add_logs, &QAction::triggered, s.file_button, &QPushButton::click);
    connect(m.export_text, &QAction::triggered, this, &TMainForm::em_textClick);
    connect(m.print_colour, &QAction::triggered, this, &TMainForm::em_printcClick);
    connect(m.print_bw, &QAction::triggered, this, &TMainForm::em_printClick);
    connect(m.exit, &QAction::triggered, this, &QWidget::close);
    connect(m.start, &QAction::triggered, s.go_button, &QPushButton::click);
    connect(m.filters, &QAction::triggered, ui_.filters, &QPushButton::click);
    connect(m.copy, &QAction::triggered, this, &TMainForm::copy_current_table);
    connect(m.clear_logs, &QAction::triggered, s.clear_button, &QPushButton::click);
    connect(m.save_table, &QAction::triggered, this, &TMainForm::save_current_table);
    connect(m.apply, &QAction::triggered, this, &TMainForm::open_apply_view);
    connect(m.readme, &QAction::triggered, this, &TMainForm::open_readme);
    connect(m.about, &QAction::triggered, this, &TMainForm::em_aboutClick);
}

std::size_t TMainForm::current_table() const {
    const QWidget* page = ui_.pages->currentWidget();
    return page == ui_.t_benzmap ? 1 : page == ui_.t_gazmap ? 2 : 0;
}

void TMainForm::copy_current_table() {
    const ResultGrid* grids[] = {ui_.g_kor, ui_.g_benz, ui_.g_gaz};
    grids[current_table()]->copier()->copy_action()->trigger();
}

void TMainForm::save_current_table() {
    if (QAction* save = ui_.save_table[current_table()]) {
        save->trigger();
    }
}

void TMainForm::open_readme() {
    const QString path = readme_path();
    if (path.isEmpty() || !QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        show_failure("Не найден файл readme.txt рядом с программой или в её документации");
    }
}

void TMainForm::open_apply_view() {
    if (apply_view_ == nullptr) {
        apply_view_ = new ApplyView(session_, hooks_, this);
    }
    apply_view_->show();
    apply_view_->raise();
    apply_view_->activateWindow();
}

void TMainForm::connect_controls() {
    const SetupWidgets& s = ui_.t_setup->widgets();
    connect(s.go_button, &QPushButton::clicked, this, &TMainForm::go_buttonClick);
    // START is the set-up tab's default button: Enter in any of its edits starts a run.
    s.go_button->setDefault(true);
    for (QLineEdit* edit : ui_.t_setup->findChildren<QLineEdit*>()) {
        connect(edit, &QLineEdit::returnPressed, s.go_button, &QPushButton::click);
    }
    connect(s.file_button, &QPushButton::clicked, this, &TMainForm::file_buttonClick);
    connect(s.clear_button, &QPushButton::clicked, this, &TMainForm::clear_buttonClick);
    connect(s.files_list, &TripFileList::files_dropped, this, &TMainForm::add_trip_files);
    s.files_list->installEventFilter(this);
    s.files_list->viewport()->installEventFilter(this);
    connect(binding_, &SetupBinding::method_chosen, this, &TMainForm::apply_method_controls);
    connect(binding_, &SetupBinding::preset_chosen, this, &TMainForm::s_vpryskChange);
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
    ui_.pages->setTabText(0, QStringLiteral("Настройки"));
    ui_.pages->setTabText(1, QStringLiteral("Карта изменений"));
    ui_.pages->setTabText(2, QStringLiteral("Карта бензина"));
    ui_.pages->setTabText(3, QStringLiteral("Карта газа"));
    ui_.pages->setCurrentWidget(ui_.t_setup);

    binding_->fill_lists(vprysk_preset_captions(), calc_method_captions());
    // The log and its banner, the clear button's reset, the default texts and choices,
    // the menu cell, run_failed, the trim lists, K and B and the detection markers.
    set_startup_defaults(session_);
    refresh_tables();

    ui_.t_setup->set_captions();
    ui_.t_setup->place_labels();

    QCoreApplication::processEvents();
    FormResize();
    ui_.t_setup->t_setupResize();
    apply_method_controls();
    // A settings file that exists but cannot be read is reported; the preset is applied
    // all the same, so the window never starts with a preset and an empty point list.
    load_settings();
    ui_.filters->refresh();
    ui_.record_limit->refresh();
    s_vpryskChange();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

// The menu bar on top; below it the tabs and the log share the height as they always
// did, until the user moves the handle between them.
void TMainForm::FormResize() {
    const int bar = ui_.menu_bar->sizeHint().height();
    ui_.menu_bar->setGeometry(0, 0, width(), bar);
    const int h = height() - bar;
    ui_.split->setGeometry(0, bar, width(), h);
    if (!split_moved_) {
        ui_.split->setSizes({split_tabs_height(h), log_height(h)});
    }
}

void TMainForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && zvv_pending_) {
        zvv_pending_ = false;
        // After the dialog has heard that it lost the focus to this window.
        QTimer::singleShot(0, zvv_form_, [zvv = zvv_form_] {
            zvv->hold_open(false);
            if (zvv->isVisible()) {
                zvv->raise();
                zvv->activateWindow();
            }
        });
    }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    TripFileList* files = ui_.t_setup->widgets().files_list;
    if (watched == files && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Insert) {
            files_listKeyDown(key);
            return true;
        }
    } else if (watched == files->viewport() && event->type() == QEvent::MouseButtonRelease) {
        files_listMouseUp(static_cast<QMouseEvent*>(event)->button());
    }
    return QWidget::eventFilter(watched, event);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (run_.locked()) {
        // The run goes on to its end; the window closes then.
        run_.defer_close();
        event->ignore();
        return;
    }
    about_form_->hide();
    zvv_form_->hide();
    FormHide();
    event->accept();
}

void TMainForm::FormHide() {
    binding_->read();
    build_axes(session_, false);
    refresh_tables();
    save_settings();
}

void TMainForm::load_settings() {
    // The newer settings first: they do not depend on what the binary file holds.
    const std::string ini = ini_path_beside(std::string(settings_file_name));
    // A file that could not be read is not replaced by defaults at close.
    ini_unreadable_ = load_ini(session_, ini) == IniLoad::unreadable;
    show_evidence_settings();
    ui_.legend->refresh();
    ui_.g_kor->set_colour_scale(session_.map_output.colour_scale);
    const WindowGeometry current{x(), y(), width(), height(), isMaximized()};
    const QScreen* scr = screen();
    const QSize screen_size = scr != nullptr ? scr->size() : QSize(640, 460);
    WindowSettingsApplier applier(session_, current, screen_size.width(), screen_size.height(),
                                  [this] { apply_method_controls(); });
    const SettingsLoad result = fuelkart::load_settings(session_, applier);
    if (result == SettingsLoad::unreadable) {
        show_failure("Не удалось прочитать файл настроек " + std::string(settings_file_name));
        return;
    }
    // The window's bounds were applied before it was first shown (restore_placement).
    refresh_tables();
}

// Before the window exists in the window system: a position given now is the frame's
// (what x() and y() report and save_settings stores), and the window manager places
// the frame there. Given after the window exists but before its frame is known, the
// toolkit would put the client area there instead, and every restart would move the
// window by the height of its title bar.
void TMainForm::restore_placement() {
    const QScreen* scr = screen();
    const QRect avail = scr != nullptr ? scr->availableGeometry() : QRect(0, 0, 640, 460);
    const QSize screen_size = scr != nullptr ? scr->size() : avail.size();
    const StoredWindow stored =
        read_stored_window(std::string(settings_file_name), {x(), y(), width(), height(), false},
                           screen_size.width(), screen_size.height());
    const WindowGeometry& g = stored.window;
    if (g.maximized) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    resize(g.width, g.height);
    // A coordinate the file does not give centres the window on its screen.
    const QRect centred = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), avail);
    move(stored.left_read ? g.left : centred.left(), stored.top_read ? g.top : centred.top());
}

void TMainForm::save_settings() {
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

void TMainForm::apply_method_controls() {
    method_controls_->apply(session_.controls.alg_select);
    ui_.t_setup->t_setupResize(); // the trip list's height depends on the control set
    update_enabled();
}

void TMainForm::update_enabled() {
    const bool idle = !run_.locked();
    method_controls_->set_idle(idle);
    if (zvv_form_ != nullptr) {
        zvv_form_->set_fill_enabled(idle);
    }
    ui_.flm_add->setEnabled(idle);
    ui_.flm_del->setEnabled(idle);
    ui_.flm_clear->setEnabled(idle);
    ui_.filters->setEnabled(idle); // a run reads the filters while it goes on
    ui_.record_limit->setEnabled(idle);
    ui_.menu.add_logs->setEnabled(idle);
    ui_.menu.clear_logs->setEnabled(idle);
    ui_.menu.start->setEnabled(idle);
    ui_.menu.filters->setEnabled(idle);
    // What reads the tables or the session, which a run writes on its own thread.
    for (QAction* a :
         {ui_.menu.export_text, ui_.menu.print_colour, ui_.menu.print_bw, ui_.menu.copy,
          ui_.menu.save_table, ui_.menu.apply, ui_.em_text, ui_.em_print, ui_.em_printc}) {
        if (a != nullptr) {
            a->setEnabled(idle);
        }
    }
    for (EvidenceBar* bar : ui_.evidence) {
        if (bar != nullptr) {
            bar->setEnabled(idle); // its minimum is read by the run
        }
    }
    for (const ResultGrid* g : {ui_.g_kor, ui_.g_benz, ui_.g_gaz}) {
        for (QAction* a : g->copier()->menu_actions()) {
            a->setEnabled(idle);
        }
    }
    if (apply_view_ != nullptr) {
        apply_view_->setEnabled(idle);
    }
}

void TMainForm::s_vpryskChange() {
    QPlainTextEdit* points = ui_.t_setup->widgets().l_vprysk;
    const bool manual = apply_vprysk_preset(session_);
    points->setReadOnly(!manual);
    if (manual) {
        zvv_form_->show();
        zvv_form_->raise();
        zvv_form_->activateWindow();
        // At start-up the window manager activates the main window after this: the
        // dialog stays and is brought to the front again then.
        zvv_pending_ = !isActiveWindow();
        zvv_form_->hold_open(zvv_pending_);
    }
    QTextCursor cursor = points->textCursor();
    cursor.movePosition(QTextCursor::Start);
    points->setTextCursor(cursor);
}

// ---- the trip file list -----------------------------------------------------------

// The dialog opens where the user last took a log from: the last file added, else the
// last of the list the settings file brought back, else the toolkit's choice.
QFileDialog* TMainForm::make_open_dialog() {
    QFileDialog* dlg = fuelkart::make_open_dialog(this);
    QString last = last_added_;
    if (last.isEmpty() && !session_.controls.files_list.empty()) {
        last = QString::fromStdString(session_.controls.files_list.back());
    }
    if (!last.isEmpty() && QFileInfo(last).absoluteDir().exists()) {
        dlg->setDirectory(QFileInfo(last).absolutePath());
    }
    return dlg;
}

void TMainForm::file_buttonClick() {
    if (run_.locked()) {
        return;
    }
    QStringList chosen;
    if (hooks_.open_files) {
        chosen = hooks_.open_files();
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
    if (run_.locked()) {
        return;
    }
    for (const QString& p : paths) {
        if (QFileInfo(p).isFile()) {
            last_added_ = p;
        }
    }
    binding_->read();
    const MethodFacts* facts = find_method_facts(session_.controls.alg_select);
    if (facts != nullptr && facts->input == MethodInput::log_pair) {
        // A file the detection does not take is named in the log with the reason.
        for (const QString& p : paths) {
            const std::string path = p.toStdString();
            const std::string_view refusal = detect_refusal(detect_log_file(session_, path));
            if (!refusal.empty()) {
                log_line(session_, "Файл не принят: " + std::string(refusal) + ":");
                log_line(session_, path);
            }
        }
        binding_->show();
        return;
    }
    for (const QString& p : paths) {
        const QFileInfo info(p);
        if (!info.exists() || !info.isFile()) {
            continue;
        }
        // The settings file keeps at most this many names; a longer list would be
        // saved and then read back as a damaged file.
        if (session_.controls.files_list.size() >= static_cast<std::size_t>(max_settings_files)) {
            log_line(session_, "Список файлов полон (не больше " +
                                   std::to_string(max_settings_files) + "), не добавлен:");
            log_line(session_, p.toStdString());
            continue;
        }
        session_.controls.files_list.push_back(p.toStdString());
    }
    binding_->show();
}

void TMainForm::clear_buttonClick() {
    if (run_.locked()) {
        return;
    }
    binding_->read();
    clear_trip_files(session_);
}

void TMainForm::flm_delClick() {
    if (run_.locked()) {
        return;
    }
    const TripFileList* list = ui_.t_setup->widgets().files_list;
    const int row = list->currentRow();
    auto& files = session_.controls.files_list;
    if (row < 0 || row >= static_cast<int>(files.size()) || list->selectedItems().isEmpty()) {
        return;
    }
    files.erase(files.begin() + row);
    binding_->show();
}

void TMainForm::files_listKeyDown(int key) {
    if (key == Qt::Key_Delete) {
        flm_delClick();
    } else if (key == Qt::Key_Insert) {
        ui_.t_setup->widgets().file_button->click();
    }
}

void TMainForm::files_listMouseUp(Qt::MouseButton button) {
    if (button == Qt::RightButton) {
        ui_.fl_menu->popup(QCursor::pos());
    }
}

// ---- the run ----------------------------------------------------------------------

void TMainForm::go_buttonClick() {
    if (run_.locked()) {
        return;
    }
    binding_->read();
    // The views show copies while the run writes the tables on its thread.
    for (ResultTableModel* m : {&kor_model_, &benz_model_, &gaz_model_}) {
        m->hold();
    }
    run_.run([this] { update_enabled(); });
    for (ResultTableModel* m : {&kor_model_, &benz_model_, &gaz_model_}) {
        m->release();
    }
    refresh_tables();
    update_enabled();
    show_kmap_chart();
    if (run_.take_close_request()) {
        close();
    }
}

void TMainForm::show_kmap_chart() {
    const MethodFacts* facts = find_method_facts(session_.controls.alg_select);
    ui_.kmap_chart->setVisible(facts != nullptr && facts->input == MethodInput::log_pair &&
                               ui_.kmap_chart->has_points());
}

void TMainForm::refresh_tables() {
    if (run_.writing()) {
        return; // the grids keep their copies until the run waits for the window
    }
    kor_model_.refresh();
    benz_model_.refresh();
    gaz_model_.refresh();
    ui_.g_kor->corner()->update();
}

// ---- output menu ------------------------------------------------------------------

QFileDialog* TMainForm::make_save_dialog() {
    return output_.make_save_dialog();
}

void TMainForm::em_textClick() {
    output_.export_text();
}

void TMainForm::em_printClick() {
    output_.print(false);
}

void TMainForm::em_printcClick() {
    output_.print(true);
}

void TMainForm::em_aboutClick() {
    about_form_->show();
    about_form_->raise();
    about_form_->activateWindow();
}

void TMainForm::show_failure(std::string_view text) {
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
