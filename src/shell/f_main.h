// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: set-up tab, the three result tabs and the progress log. It owns the
// session and is the core's UiHost.
#pragma once

#include "core/session.h"
#include "result_grid.h"
#include "result_model.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QChartView;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTabWidget;

namespace fuelkart {

class TAboutForm;
class TZVVForm;

// The trip file list box; it also takes files dropped from a file manager.
class TripFileList : public QListWidget {
    Q_OBJECT
  public:
    using QListWidget::QListWidget;

  signals:
    void files_dropped(const QStringList& paths);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

class TMainForm : public QWidget, public UiHost {
    Q_OBJECT
  public:
    using MessageBoxHandler = std::function<MsgResult(
        std::string_view caption, std::string_view text, MsgIcon icon, MsgButtons buttons)>;
    using OpenFilesHandler = std::function<QStringList()>;
    using SaveFileHandler = std::function<QString()>;
    using PrintDialogHandler = std::function<bool(QPrinter& printer)>;

    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    Session& session() { return session_; }
    TAboutForm* about_form() const { return about_form_; }
    TZVVForm* zvv_form() const { return zvv_form_; }

    // Every message box of the program comes through here; tests answer them.
    MessageBoxHandler message_box_handler;
    // Stands in for the open dialog fl_open when set; returns the chosen files.
    OpenFilesHandler open_files_handler;
    // Stands in for the save dialog SaveDialog1 when set; the empty text cancels.
    SaveFileHandler save_file_handler;
    // Stands in for the print dialog PrintDialog1 when set; false cancels. It may set
    // up the printer, as the dialog would.
    PrintDialogHandler print_dialog_handler;

    // Appends files as the open button does (method 5: hands them to the detection).
    void add_trip_files(const QStringList& paths);

    // Handlers, named after their control and event.
    void FormShow();
    void FormResize();
    void t_setupResize();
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

    // The open and save dialogs as the program shows them, without running them.
    QFileDialog* make_open_dialog();
    QFileDialog* make_save_dialog();

    // UiHost
    void log_appended(std::string_view line) override;
    void log_cleared() override;
    void process_events() override;
    MsgResult message_box(std::string_view caption, std::string_view text, MsgIcon icon,
                          MsgButtons buttons) override;
    void show_tab(Tab tab) override;
    void chart_clear() override;
    void chart_add_series(Rgb colour, std::vector<ChartPoint> points) override;
    void controls_changed() override;

    // Controls, by their names in the design.
    QTabWidget* PageControl1 = nullptr;
    QWidget *t_setup = nullptr, *t_kmap = nullptr, *t_benzmap = nullptr, *t_gazmap = nullptr;
    QPlainTextEdit* logtext = nullptr;

    QLabel* Label7 = nullptr;
    QComboBox* alg_select = nullptr;
    QLabel* Label1 = nullptr;
    TripFileList* files_list = nullptr;
    QLabel *file_gas = nullptr, *file_cont = nullptr;
    QPushButton *file_button = nullptr, *clear_button = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* s_vprysk = nullptr;
    QPlainTextEdit* l_vprysk = nullptr;
    QLabel *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr;
    QLineEdit *ob_min = nullptr, *ob_max = nullptr, *ob_step = nullptr;
    QGroupBox* alg_makros_group = nullptr;
    QLineEdit *dm_vprysk = nullptr, *dp_vprysk = nullptr;
    QLineEdit *dm_oboroty = nullptr, *dp_oboroty = nullptr;
    QLineEdit *dm_map = nullptr, *dp_map = nullptr;
    QPushButton* go_button = nullptr;
    QLabel *Label15 = nullptr, *Label16 = nullptr;
    QLineEdit *ds_k_text = nullptr, *ds_b_text = nullptr;
    QGroupBox* ecftc_group = nullptr;
    QLabel *Label13 = nullptr, *Label14 = nullptr;
    QComboBox *ltft_list = nullptr, *stft_list = nullptr;
    QChartView* ds_chart = nullptr;

    ResultGrid *g_kor = nullptr, *g_benz = nullptr, *g_gaz = nullptr;

    QMenu* fl_menu = nullptr;
    QAction *flm_add = nullptr, *flm_del = nullptr, *flm_clear = nullptr;
    QMenu* exp_menu = nullptr;
    QAction *em_text = nullptr, *em_print = nullptr, *em_printc = nullptr, *em_about = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void create_setup_tab();
    void create_result_tabs();
    void create_menus();
    void connect_controls();
    void read_controls(); // widgets -> Session::controls
    void refresh_tables();
    void update_enabled();
    bool run_locked() const { return session_.running || run_lock_; }
    QRect group_client(QGroupBox* group) const;
    void layout_window_group();
    void files_listKeyDown(int key);
    void files_listMouseUp(Qt::MouseButton button);
    // A failure that no step reports itself (a file or printer error): a message box,
    // and the program goes on.
    void show_failure(std::string_view text);
    void print_map(bool colour);
    // The settings file: read once at start-up, written once at close.
    void load_settings();
    void save_settings();

    Session session_{*this};
    ResultTableModel kor_model_{session_.g_kor}, benz_model_{session_.g_benz},
        gaz_model_{session_.g_gaz};
    TAboutForm* about_form_ = nullptr;
    TZVVForm* zvv_form_ = nullptr;

    // The enabled state of dm_vprysk, dp_vprysk, dm_map, dp_map that the method sets.
    std::array<bool, 4> window_edits_enabled_{true, true, true, true};
    bool updating_ = false; // struct -> widgets in progress: edits are not user input
    bool shown_once_ = false;
    bool run_lock_ = false;
    bool close_pending_ = false;
    QElapsedTimer events_timer_;
    // Made at the first print; keeps what the user chose in the print dialog.
    std::unique_ptr<QPrinter> printer_;
    QString last_export_name_; // the save dialog starts where the last export went
};

} // namespace fuelkart
