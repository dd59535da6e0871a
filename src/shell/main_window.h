// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the set-up tab, the three result tabs and the progress log. It owns
// the session; MainFormHost is the session's way to it.
#pragma once

#include "calculation_run.h"
#include "core/session.h"
#include "dialog_hooks.h"
#include "main_menu.h"
#include "main_window_host.h"
#include "map_output.h"
#include "result_model.h"

#include <QWidget>

#include <array>
#include <memory>

class QAction;
class QBoxLayout;
class QFileDialog;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;

namespace fuelkart {

class ApplyView;
class ColourLegend;
class MethodControls;
class FiltersButton;
class RecordLimitBox;
class ResultGrid;
class SetupBinding;
class SetupTab;
class SyncChart;
class EvidenceBar;
class TAboutForm;
class TZVVForm;
namespace test {
struct ShellAccess;
}

// The window's own widgets; those of the set-up tab are SetupTab's.
struct MainFormWidgets {
    QMenuBar* menu_bar = nullptr;
    MainMenuActions menu;
    // The tabs above the log; the user may move the handle between them.
    QSplitter* split = nullptr;
    QTabWidget* pages = nullptr;
    SetupTab* t_setup = nullptr;
    QWidget *t_kmap = nullptr, *t_benzmap = nullptr, *t_gazmap = nullptr;
    QPlainTextEdit* logtext = nullptr;
    ResultGrid *g_kor = nullptr, *g_benz = nullptr, *g_gaz = nullptr;
    // At the right end of the menu bar: the record limit with its caption, the filters.
    QLabel* record_limit_label = nullptr;
    RecordLimitBox* record_limit = nullptr;
    FiltersButton* filters = nullptr;
    ColourLegend* legend = nullptr; // under g_kor
    // The two-controller method's chart again, under the map it leads to: shown after
    // a run of that method, so the fit can be judged beside its result.
    QSplitter* kmap_split = nullptr;
    SyncChart* kmap_chart = nullptr;
    // Under each map (kor, benz, gaz): the counts switch, the minimum and the threshold.
    std::array<EvidenceBar*, 3> evidence{};

    // The trip list's context menu.
    QMenu* fl_menu = nullptr;
    QAction *flm_add = nullptr, *flm_del = nullptr, *flm_clear = nullptr;
    // The output menu, opened from the correction map's corner cell.
    QMenu* exp_menu = nullptr;
    QAction *em_text = nullptr, *em_print = nullptr, *em_printc = nullptr, *em_about = nullptr;
    // The cell menus' «Сохранить таблицу» of g_kor, g_benz and g_gaz.
    std::array<QAction*, 3> save_table{};
};

class TMainForm : public QWidget {
    Q_OBJECT
  public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    Session& session() { return session_; }
    TAboutForm* about_form() const { return about_form_; }
    TZVVForm* zvv_form() const { return zvv_form_; }
    DialogHooks& dialog_hooks() { return hooks_; }

    // Appends files as the open button does (the two-controller method hands them to
    // the detection instead).
    void add_trip_files(const QStringList& paths);

    // Handlers, named after their control and event.
    void FormShow();
    void FormResize();
    void FormHide();
    void go_buttonClick();
    void file_buttonClick();
    void clear_buttonClick();
    void flm_delClick();
    void s_vpryskChange();
    void apply_method_controls(); // alg_selectChange
    void em_textClick();
    void em_printClick();
    void em_printcClick();
    void em_aboutClick();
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
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    friend class MainFormHost;
    friend struct test::ShellAccess;

    void create_read_controls();
    void create_result_tabs();
    void create_evidence_bars(QBoxLayout* kor_row);
    void show_evidence_settings();
    void create_menus();
    void connect_main_menu();
    void connect_controls();
    void refresh_tables();
    void show_kmap_chart();
    // 0, 1, 2: the correction, petrol or gas map's tab; the set-up tab counts as 0.
    std::size_t current_table() const;
    void update_enabled();
    void files_listKeyDown(int key);
    void files_listMouseUp(Qt::MouseButton button);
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

    DialogHooks hooks_;
    MainFormHost host_{*this};
    Session session_{host_};
    ResultTableModel kor_model_{session_.g_kor}, benz_model_{session_.g_benz},
        gaz_model_{session_.g_gaz};
    CalculationRun run_{session_};
    MapOutput output_{session_, hooks_, this};

    MainFormWidgets ui_;
    SetupBinding* binding_ = nullptr;
    std::unique_ptr<MethodControls> method_controls_;
    TAboutForm* about_form_ = nullptr;
    TZVVForm* zvv_form_ = nullptr;
    ApplyView* apply_view_ = nullptr;
    QPlainTextEdit* readme_view_ = nullptr; // the guide, where the system has no viewer
    QString last_added_; // the last trip file added, for the open dialog's folder
    bool shown_once_ = false;
    bool log_follows_ = true;     // the log pane shows its last line
    bool split_moved_ = false;    // the user moved the handle: the log keeps its height
    bool split_pending_ = false;  // fuelkart.ini's log height waits for a window it fits
    bool zvv_pending_ = false;    // the fill dialog waits for the main window's activation
    bool ini_unreadable_ = false; // fuelkart.ini existed but could not be read
};

} // namespace fuelkart
