// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the set-up tab, the three result tabs and the progress log. It owns
// the session; MainWindowHost is the session's way to it.
#pragma once

#include "calculation_run.h"
#include "core/session.h"
#include "dialog_hooks.h"
#include "main_menu.h"
#include "main_window_host.h"
#include "map_output.h"
#include "result_model.h"
#include "ui_language.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QBoxLayout;
class QFileDialog;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QSplitter;
class QStatusBar;
class QProgressBar;
class QPushButton;
class QTimer;
class QTabWidget;

namespace fuelkart {

class ApplyView;
class ColourLegend;
class DiagnosticsTab;
class MethodControls;
class FiltersButton;
class RecordLimitBox;
class ResultGrid;
class SetupBinding;
class SetupTab;
class StaleNote;
class DriveNextView;
class TrimLearningNote;
class SyncChart;
class EvidenceBar;
class AboutDialog;
class FillPointsDialog;
namespace test {
struct ShellAccess;
}

// The window's own widgets; those of the set-up tab are SetupTab's.
struct MainWindowWidgets {
    QMenuBar* menu_bar = nullptr;
    MainMenuActions menu;
    // The central widget: the tabs above the log; the user may move the handle between them.
    QSplitter* split = nullptr;
    QStatusBar* status_bar = nullptr;
    QTabWidget* pages = nullptr;
    SetupTab* setup_tab = nullptr;
    QWidget *correction_tab = nullptr, *petrol_tab = nullptr, *gas_tab = nullptr;
    // After the maps: the checks that tell a map error from a hardware fault.
    DiagnosticsTab* diagnostics_tab = nullptr;
    QPlainTextEdit* log_view = nullptr;
    ResultGrid *correction_grid = nullptr, *petrol_grid = nullptr, *gas_grid = nullptr;
    // Over petrol_grid and gas_grid: the quantity and unit of the last run's maps.
    QLabel *petrol_title = nullptr, *gas_title = nullptr;
    // At the right end of the menu bar: the record limit with its caption, the filters.
    QLabel* record_limit_label = nullptr;
    RecordLimitBox* record_limit = nullptr;
    FiltersButton* filters = nullptr;
    ColourLegend* legend = nullptr;   // under correction_grid
    QBoxLayout* legend_row = nullptr; // the legend, the chart's switch, the evidence bar
    // The two-controller method's chart again, under the map it leads to: shown after
    // a run of that method, so the fit can be judged beside its result.
    QSplitter* correction_split = nullptr;
    SyncChart* correction_chart = nullptr;
    // Beside the legend after such a run: shows or folds the chart. It starts shown only
    // where the whole map keeps its room above it.
    QCheckBox* chart_shown = nullptr;
    // Under each map (correction, petrol, gas): the counts switch, the minimum and the threshold.
    std::array<EvidenceBar*, 3> evidence{};
    // «Где ещё проехать»: its switch beside the legend, its list right of the map.
    DriveNextView* drive_next = nullptr;
    // Over the correction map after a trim method's run: the engine computer's learning.
    TrimLearningNote* trim_note = nullptr;

    // The trip list's context menu.
    QMenu* trip_menu = nullptr;
    QAction *trip_add = nullptr, *trip_delete = nullptr, *trip_clear = nullptr;
    // The output menu, opened from the correction map's corner cell.
    QMenu* output_menu = nullptr;
    QAction *output_text = nullptr, *output_print_mono = nullptr, *output_print_colour = nullptr,
            *output_about = nullptr;
    // The cell menus' «Сохранить таблицу» of the three grids.
    std::array<QAction*, 3> save_table{};
};

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    Session& session() { return session_; }
    AboutDialog* about_dialog() const { return about_dialog_; }
    FillPointsDialog* fill_points_dialog() const { return fill_points_dialog_; }
    DialogHooks& dialog_hooks() { return hooks_; }

    // Appends files as the open button does (the two-controller method hands them to
    // the detection instead).
    void add_trip_files(const QStringList& paths);

    // Handlers of the window's controls and menus, named after what they do.
    void first_show();
    // The tabs and the log share the central widget's height until the user moves the
    // handle between them.
    void place_bar_and_split();
    void save_on_close();
    void start_run();
    void open_trip_files();
    void clear_trip_list();
    void delete_trip_files();
    void injection_preset_changed();
    void apply_method_controls(); // a method chosen
    void export_text();
    void print_mono();
    void print_colour();
    void show_about();
    // «Вид» > «Язык»: the window's texts, the log's and the outputs' from now on.
    void set_language(Language lang);
    // «Справка» > «Руководство»: the shipped readme.txt in the system's viewer, or in a
    // window of its own where the system has none.
    void open_readme();
    // «Карта» > «Копировать таблицу»: the grid of the current tab, or the correction map.
    void copy_current_table();
    // «Карта» > «Сохранить таблицу»: the current tab's table, or the correction map.
    void save_current_table();
    // «Применить к карте газа»: made at its first opening.
    void open_apply_view();
    ApplyView* apply_view() const { return apply_view_; }
    QPlainTextEdit* readme_view() const { return readme_view_; }

    // The open and save dialogs as the window shows them, without running them.
    QFileDialog* make_open_dialog();
    QFileDialog* make_save_dialog();

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    friend class MainWindowHost;
    friend struct test::ShellAccess;

    void create_read_controls();
    void create_result_tabs();
    void create_evidence_bars(QBoxLayout* correction_row);
    void show_evidence_settings();
    void show_map_titles(); // over the petrol and gas maps, after a run
    void create_menus();
    void connect_main_menu();
    void connect_controls();
    // The tab shortcuts, Esc to the tab bar, Tab out of the grids, a cell's tooltip.
    void create_keys();
    void set_tab_order();
    // Every control a run reads tells the stale note when it changes.
    void watch_run_inputs();
    void refresh_tables();
    void show_correction_chart();
    // 0, 1, 2: the correction, petrol or gas map's tab; the set-up tab counts as 0.
    std::size_t current_table() const;
    void update_enabled();
    void trip_list_key(int key);
    void trip_list_mouse_up(Qt::MouseButton button);
    // A failure that no step reports itself (a file or printer error): a message box,
    // and the program goes on.
    void show_failure(std::string_view text);
    // The settings file: read once at start-up, written once at close.
    void load_settings();
    void save_settings();
    void restore_placement();
    void restore_split(int height);
    void place_over(QWidget* window) const;
    QSize default_size() const;
    // The smallest window that shows every control of the method's set (never below
    // 640 x 460).
    QSize least_size() const;

    UiLanguage ui_language_; // first: Qt's own texts are Russian before any widget exists
    DialogHooks hooks_;
    MainWindowHost host_{*this};
    Session session_{host_};
    ResultTableModel correction_model_{session_.correction}, petrol_model_{session_.petrol},
        gas_model_{session_.gas};
    CalculationRun run_{session_};
    // In the status bar while a run lasts more than a moment: its progress and its stop.
    QProgressBar* run_progress_ = nullptr;
    QPushButton* cancel_run_ = nullptr;
    QTimer* progress_timer_ = nullptr;
    void show_run_progress();
    MapOutput output_{session_, hooks_, this};

    MainWindowWidgets ui_;
    SetupBinding* binding_ = nullptr;
    std::unique_ptr<MethodControls> method_controls_;
    StaleNote* stale_ = nullptr; // over the maps while the settings differ from the last run's
    AboutDialog* about_dialog_ = nullptr;
    FillPointsDialog* fill_points_dialog_ = nullptr;
    ApplyView* apply_view_ = nullptr;
    QPlainTextEdit* readme_view_ = nullptr; // the guide, where the system has no viewer
    // The window's bounds (frame position, client size) while neither maximised nor full
    // screen, the last and the one before: the manager may resize a window it maximises
    // before it says so, and the last bounds are then the maximised ones.
    Session::NormalWindow normal_, normal_before_;
    void note_normal_bounds();
    QString last_added_; // the last trip file added, for the open dialog's folder
    bool shown_once_ = false;
    bool log_follows_ = true;          // the log pane shows its last line
    bool split_moved_ = false;         // the user moved the handle: the log keeps its height
    bool split_pending_ = false;       // fuelkart.ini's log height waits for a window it fits
    bool fill_points_pending_ = false; // the fill dialog waits for the main window's activation
    bool ini_unreadable_ = false;      // fuelkart.ini existed but could not be read
};

} // namespace fuelkart
