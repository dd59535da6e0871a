// SPDX-License-Identifier: GPL-3.0-or-later
// The main window, the fill dialog and the About window, driven as a user would.
#include "core/axes.h"
#include "f_about.h"
#include "f_main.h"
#include "f_zvv.h"
#include "support/fixed_clock.h"

#include <QAbstractButton>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

using namespace fuelkart;

namespace {

// Drives the main window and its child windows through widget events and direct slot calls, then
// compares the widgets, the session behind them and the files written. Window answers message
// boxes and dialogs from prepared fields and records what was asked, so a test sets the answers
// before it triggers an action. Windows share one settings file in the current directory: closing
// one writes it and the next one started reads it. That is why initTestCase first moves to a
// temporary folder and init deletes the file before each test or data row.
struct Box {
    QString caption, text;
    MsgIcon icon;
};

// A shown main window whose message boxes and open dialog are answered by the test.
struct Window {
    // The handlers go in before show(), because start-up can already raise a message box, as
    // settings_unreadable expects. A test can fill answer, on_box and the other fields only after
    // this constructor, so start-up boxes get the default answer ok.
    Window() {
        form->message_box_handler = [this](std::string_view caption, std::string_view text,
                                           MsgIcon icon, MsgButtons) {
            // A string_view need not end in a zero byte, so its length is passed along. The record
            // holds its own QString copies and stays valid after the call returns.
            boxes.push_back({QString::fromUtf8(caption.data(), qsizetype(caption.size())),
                             QString::fromUtf8(text.data(), qsizetype(text.size())), icon});
            // Runs while the form is still waiting for the box's answer, which lets a test act in
            // the middle of a run. The answer is read afterwards, so a callback could still change
            // it.
            if (on_box) {
                on_box();
            }
            return answer;
        };
        form->open_files_handler = [this] {
            ++open_calls;
            return chosen;
        };
        form->save_file_handler = [this] { return export_name; };
        // A real print dialog would wait for a person: refused unless a test answers.
        form->print_dialog_handler = [this](QPrinter& printer) {
            ++print_dialogs;
            // With no on_print set the dialog counts as cancelled. The counter goes up either way,
            // so a test can tell "asked and refused" from "never asked".
            return on_print ? on_print(printer) : false;
        };
        form->show();
    }
    // Some tests end with a child window open, for example settings_manual_points_open_fill_dialog
    // with the fill dialog. Both are hidden here before the members, and with them the form, are
    // destroyed.
    ~Window() {
        form->zvv_form()->hide();
        form->about_form()->hide();
    }
    // Splitting an empty string would give a list with one empty entry, so empty text is turned
    // into an empty list. The size is then the number of injection-time points.
    QStringList lines() const {
        const QString t = form->l_vprysk->toPlainText();
        return t.isEmpty() ? QStringList{} : t.split(QLatin1Char('\n'));
    }
    // Reads the widget and not the session's copy of the list. Tests that care about both compare
    // session().controls.files_list separately.
    QStringList files() const {
        QStringList out;
        for (int i = 0; i < form->files_list->count(); ++i) {
            out << form->files_list->item(i)->text();
        }
        return out;
    }
    // Unlike lines(), an empty log gives one empty string, so front() and back() can be called
    // without a check.
    QStringList log() const { return form->logtext->toPlainText().split(QLatin1Char('\n')); }

    // The handlers stored in the form capture the address of this Window, so a Window has to stay
    // where it was built. The unique_ptr rules out copying, and the declared destructor keeps the
    // compiler from adding a move.
    std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>();
    // Boxes in the order they were raised. Nothing empties the list by itself, so a test that
    // counts boxes in stages either clears it or expects the running total.
    std::vector<Box> boxes;
    std::function<void()> on_box;
    // The same answer goes to every box until a test changes it.
    MsgResult answer = MsgResult::ok;
    // Returned at every opening of the dialog until changed, so two clicks add the same files
    // twice. An empty list stands for a cancelled dialog.
    QStringList chosen;
    int open_calls = 0;
    QString export_name; // the save dialog's answer; empty cancels
    std::function<bool(QPrinter&)> on_print;
    int print_dialogs = 0;
};

// Built from the current directory at the moment of the call, so it points into the temporary
// folder only after initTestCase has run.
QString settings_path() {
    return QDir::current().filePath(QStringLiteral("fuelkart.bcfg"));
}

// A file that cannot be opened and an empty file both give an empty array. A test comparing two
// results of this function has to check that the expected one is not empty, or two failed reads
// would pass as equal.
QByteArray read_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE return from the function they stand in. A failure here marks the test as
// failed but leaves only this helper, and the calling test carries on.
void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Writes the lowest byte first whatever the byte order of the machine: 700 is 0x2BC and becomes BC
// 02 00 00. Negative values are passed converted to unsigned, which keeps their two's complement
// bits.
void append_le32(QByteArray& b, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        b.append(static_cast<char>((v >> shift) & 0xff));
    }
}

void append_f32(QByteArray& b, float v) {
    std::uint32_t bits;
    // memcpy takes over the bit pattern without breaking the aliasing rules, as a pointer cast
    // would. With IEEE floats 0.05f is 0x3D4CCCCD and lands in the array as CD CC 4C 3D.
    std::memcpy(&bits, &v, sizeof bits);
    append_le32(b, bits);
}

// FUELKART_EXAMPLES has to be a string literal macro, since it is joined to "/" at compile time.
// The file need not exist: several tests ask for a missing name on purpose.
QString example(const char* name) {
    return QStringLiteral(FUELKART_EXAMPLES "/") + QLatin1String(name);
}

QStringList texts_of(QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) {
        out << box->itemText(i);
    }
    return out;
}

// Row and column count data cells from 0 without the headings, so (0, 0) here is cell(1, 1) of the
// session's table. visualRect gives viewport coordinates, hence the grab of the viewport and not
// of the whole grid. The cell must be scrolled into view and its tab shown, or there is no valid
// rectangle to sample.
QColor pixel_in_cell(ResultGrid* grid, int row, int col, QPoint offset) {
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    const QImage img = grid->viewport()->grab().toImage();
    return img.pixelColor(cell.topLeft() + offset);
}

} // namespace

// Qt Test calls the private slots in the order they are declared. A slot ending in _data supplies
// the rows for the test of the same name, which then runs once per row, with init before each run.
class TestMainForm : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();

    void first_start_state();
    void about_window();

    void method_switch_data();
    void method_switch();

    void presets_data();
    void presets();
    void fill_dialog_data();
    void fill_dialog();
    void fill_dialog_cancel_keeps_lines();

    void resize_figures_data();
    void resize_figures();
    void setup_tab_layout();

    void open_dialog_setup();
    void trip_list_append_and_delete();
    void trip_list_menu();
    void trip_list_clear_resets_two_controller_state();
    void trip_list_method5_goes_to_detection();
    void trip_list_drop();

    void run_from_start_fills_grids();
    void run_locks_inputs_and_delays_close();

    void correction_map_colours();
    void menu_cell_hit_test();
    void menu_cell_opens_output_menu();

    void settings_round_trip();
    void settings_maximised();
    void settings_manual_points_open_fill_dialog();
    void settings_damaged_data();
    void settings_damaged();
    void settings_unreadable();

    void export_through_menu();
    void print_refused();
    void print_to_pdf_data();
    void print_to_pdf();

    void method5_real_detection_and_run();

    void screenshots();

  private:
    // Holds the settings file for the whole test program. The folder and its contents are deleted
    // together with this object.
    QTemporaryDir work_dir_;
};

void TestMainForm::initTestCase() {
    // Fixes the default locale, so code that reads it behaves the same on every machine. The
    // expected texts below write decimals with a comma.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // A settings file of an earlier start must not leak into a first start.
    QVERIFY(work_dir_.isValid());
    // Changes the directory of the whole process. The form's settings file and settings_path()
    // both depend on it, so this has to happen before the first Window is built.
    QDir::setCurrent(work_dir_.path());
}

// Every window closed by a test writes its settings; the next test starts afresh.
void TestMainForm::init() {
    const QFileInfo info(settings_path());
    // settings_unreadable leaves a folder under the name of the settings file, and QFile::remove
    // does not delete folders. When nothing exists the removal just returns false, which is
    // ignored.
    if (info.isDir()) {
        QDir(info.filePath()).removeRecursively();
    } else {
        QFile::remove(info.filePath());
    }
}

// Pins the state with no settings file present. Several tests lean on these defaults: method 0,
// preset 2 with its 17 points, and 500 to 4500 by 500 for the RPM axis.
void TestMainForm::first_start_state() {
    Window w;
    TMainForm& f = *w.form;
    QCOMPARE(f.windowTitle(), QStringLiteral("Настройка карты ГБО 4 поколения"));
    QCOMPARE(f.PageControl1->currentWidget(), f.t_setup);
    QCOMPARE(f.PageControl1->tabText(0), QStringLiteral("Настройки"));
    QCOMPARE(f.PageControl1->tabText(1), QStringLiteral("Карта изменений"));
    QCOMPARE(f.PageControl1->tabText(2), QStringLiteral("Карта бензина"));
    QCOMPARE(f.PageControl1->tabText(3), QStringLiteral("Карта газа"));

    QCOMPARE(texts_of(f.alg_select).size(), 6);
    QCOMPARE(f.alg_select->itemText(1), QStringLiteral("среднему значению MAP"));
    QCOMPARE(f.alg_select->itemText(3), QStringLiteral("таблице МАР"));
    QCOMPARE(f.alg_select->currentIndex(), 0);
    QCOMPARE(texts_of(f.s_vprysk),
             (QStringList{"Вручную", "OMVL, Lovato", "2-10 шаг 0,5", "2-18 шаг 0,5"}));
    QCOMPARE(f.s_vprysk->currentIndex(), 2);
    // Preset 2 runs from 2 to 10 in steps of 0,5, which gives 8 / 0,5 + 1 = 17 points.
    QCOMPARE(w.lines().size(), 17);
    QCOMPARE(w.lines().front(), QStringLiteral("2,0"));
    QCOMPARE(w.lines().back(), QStringLiteral("10,0"));
    QVERIFY(f.l_vprysk->isReadOnly());
    QVERIFY(!f.zvv_form()->isVisible());

    const QLineEdit* edits[] = {f.ob_min,     f.ob_max,     f.ob_step, f.dm_vprysk, f.dp_vprysk,
                                f.dm_oboroty, f.dp_oboroty, f.dm_map,  f.dp_map};
    const QStringList want = {"500", "4500", "500", "0,05", "0,05", "100", "100", "0,01", "0,01"};
    // edits and want are parallel arrays, so an edit added to one needs its text at the same place
    // in the other and a new loop limit.
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(edits[i]->text(), want[i]);
    }
    QCOMPARE(f.go_button->text(), QStringLiteral("СТАРТ"));
    QCOMPARE(f.alg_makros_group->title(), QStringLiteral("Данные для расчёта"));
    QCOMPARE(f.ecftc_group->title(), QStringLiteral("Настройка данных контроллера двигателя"));

    QCOMPARE(f.logtext->toPlainText(), QStringLiteral("Fuelkart v. 0.4.1 (сборка 2019/01/02)"));
    QCOMPARE(f.files_list->count(), 0);
    QVERIFY(f.files_list->isVisible());
    QVERIFY(!f.file_gas->isVisible());
    QCOMPARE(f.file_gas->text(), QStringLiteral("Файл данных газового контроллера не открыт"));
    QCOMPARE(f.file_cont->text(), QStringLiteral("Файл данных контроллера двигателя не открыт"));
    QCOMPARE(f.ds_k_text->text(), QStringLiteral("1"));
    QCOMPARE(f.ds_b_text->text(), QStringLiteral("0"));
    QCOMPARE(texts_of(f.ltft_list), QStringList{"Отключено"});
    QCOMPARE(f.stft_list->count(), 0);
    // -1 is the value for "no column"; clearing the trip list brings it back, as
    // trip_list_clear_resets_two_controller_state checks.
    QCOMPARE(f.session().detected.ds_giri_col, -1);
    QCOMPARE(f.session().detected.ds_rpm_col, -1);
    QVERIFY(!f.session().run_failed);

    // The correction map: a 2 x 2 grid with "[Меню]" in its corner.
    QCOMPARE(f.session().g_kor.col_count(), 2);
    QCOMPARE(f.session().g_kor.row_count(), 2);
    // The session's table counts the heading row and column, the view's model does not. A 2 x 2
    // table therefore shows as 1 x 1, and the same difference of one appears wherever the two are
    // compared.
    QCOMPARE(f.g_kor->model()->rowCount(), 1);
    QCOMPARE(f.g_kor->model()->columnCount(), 1);
    QCOMPARE(QString::fromStdString(f.session().g_kor.cell(0, 0)), QStringLiteral("[Меню]"));
    QCOMPARE(f.session().g_benz.cell(0, 0), std::string());

    // Labels end on the same line as the drop-down list beside them.
    QCOMPARE(f.Label7->geometry().bottom(), f.alg_select->geometry().bottom());
    QCOMPARE(f.Label13->y(), f.Label14->y());
}

void TestMainForm::about_window() {
    Window w;
    TAboutForm* about = w.form->about_form();
    QVERIFY(!about->isVisible());
    QCOMPARE(about->windowTitle(), QStringLiteral("Fuelkart - о программе"));
    QCOMPARE(about->size(), QSize(400, 250));
    // The count of five is taken again after the second showing, where a text appended on every
    // show would make it grow.
    const QStringList memo1 = about->Memo1->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(memo1.size(), 5);
    QCOMPARE(memo1[0], QStringLiteral("Версия: v. 0.4.1"));
    QCOMPARE(memo1[1], QStringLiteral("Дата сборки: 2019/01/02"));
    QCOMPARE(memo1[3], QStringLiteral("Основано на макросе для настройки ГБО 4 поколения:"));
    QCOMPARE(about->Memo2->toPlainText(),
             QStringLiteral("Программа предназначена для расчёта карты коэффициентов газовых "
                            "контроллеров.\nБолее подробная информация об использовании "
                            "программы в файле readme.txt"));
    QVERIFY(!about->Image1->pixmap().isNull());
    QCOMPARE(about->Image1->size(), QSize(128, 128));
    QCOMPARE(about->Image2->size(), QSize(96, 58));

    // Shown twice: the texts are set once, at creation.
    w.form->em_aboutClick();
    QVERIFY(about->isVisible());
    about->hide();
    w.form->em_aboutClick();
    QCOMPARE(about->Memo1->toPlainText().split(QLatin1Char('\n')).size(), 5);
}

void TestMainForm::method_switch_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // Enabled: dm_vprysk, dp_vprysk, dm_map, dp_map; then whether method 5's set is shown.
    QTest::addColumn<QList<bool>>("enabled");
    QTest::addColumn<bool>("two_controllers");
    // The row for method 0 comes from method 1, because a new window already has index 0 and a
    // combo box does not signal a change to the same index.
    QTest::newRow("0") << 1 << 0 << QList<bool>{true, true, true, true} << false;
    QTest::newRow("1") << 0 << 1 << QList<bool>{true, true, false, false} << false;
    QTest::newRow("2") << 0 << 2 << QList<bool>{true, false, false, false} << false;
    QTest::newRow("3") << 0 << 3 << QList<bool>{false, false, true, true} << false;
    QTest::newRow("4") << 0 << 4 << QList<bool>{true, true, false, false} << false;
    QTest::newRow("5") << 0 << 5 << QList<bool>{true, true, false, false} << true;
    QTest::newRow("5 to 0") << 5 << 0 << QList<bool>{true, true, true, true} << false;
    // Index -1 means no method is chosen. The edits keep the enabled state of the method before,
    // here 3, while the method 5 controls are hidden in any case.
    QTest::newRow("3 to none") << 3 << -1 << QList<bool>{false, false, true, true} << false;
    QTest::newRow("5 to none") << 5 << -1 << QList<bool>{true, true, false, false} << false;
}

void TestMainForm::method_switch() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<bool>, enabled);
    QFETCH(bool, two_controllers);
    Window w;
    TMainForm& f = *w.form;
    // For rows that start from 0 this call changes nothing, and the window simply keeps its
    // start-up state.
    f.alg_select->setCurrentIndex(from);
    f.alg_select->setCurrentIndex(to);
    QCOMPARE(f.session().controls.alg_select, to);
    const QLineEdit* edits[] = {f.dm_vprysk, f.dp_vprysk, f.dm_map, f.dp_map};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(edits[i]->isEnabled(), enabled[i]);
    }
    QVERIFY(f.dm_oboroty->isEnabled());
    QVERIFY(f.dp_oboroty->isEnabled());
    // The group of method 5 and the trip list take turns: exactly one of them is visible after
    // every switch in the table.
    QCOMPARE(f.ecftc_group->isVisible(), two_controllers);
    QCOMPARE(f.files_list->isVisible(), !two_controllers);
    for (QWidget* shown_in_5 : std::initializer_list<QWidget*>{f.file_gas, f.file_cont, f.ds_k_text,
                                                               f.ds_b_text, f.Label15, f.Label16}) {
        QCOMPARE(shown_in_5->isVisible(), two_controllers);
    }
}

void TestMainForm::presets_data() {
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("fifth");
    QTest::addColumn<bool>("manual");
    // The fifth line tells the presets apart where the ends do not. Even steps of 0,5 from 2,0
    // give 2 + 4 * 0,5 = 4,0, while this preset has 4,5, so its spacing is different.
    QTest::newRow("OMVL, Lovato") << 1 << 12 << "18,0"
                                  << "4,5" << false;
    QTest::newRow("2-10") << 2 << 17 << "10,0"
                          << "4,0" << false;
    QTest::newRow("2-18") << 3 << 33 << "18,0"
                          << "4,0" << false;
    // From the 2-18 preset: "Вручную" keeps the lines and opens the fill dialog.
    QTest::newRow("Вручную") << 0 << 33 << "18,0"
                             << "4,0" << true;
}

void TestMainForm::presets() {
    QFETCH(int, preset);
    QFETCH(int, count);
    QFETCH(QString, last);
    QFETCH(QString, fifth);
    QFETCH(bool, manual);
    Window w;
    TMainForm& f = *w.form;
    // Starts every row from the 33 lines of 2-18. That makes the later choice of 2-10, the
    // start-up preset, a real change, and gives the "Вручную" row known lines to keep. For the
    // 2-18 row the second call does nothing.
    f.s_vprysk->setCurrentIndex(3);
    f.s_vprysk->setCurrentIndex(preset);
    QCOMPARE(w.lines().size(), count);
    QCOMPARE(w.lines().front(), QStringLiteral("2,0"));
    QCOMPARE(w.lines()[4], fifth);
    QCOMPARE(w.lines().back(), last);
    QCOMPARE(f.l_vprysk->isReadOnly(), !manual);
    QCOMPARE(f.zvv_form()->isVisible(), manual);
    QCOMPARE(f.l_vprysk->textCursor().position(), 0);
    QVERIFY(!f.l_vprysk->textCursor().hasSelection());
    // The session's copy has to follow the text on every change, because the run and the axes work
    // from the session.
    QCOMPARE(f.session().controls.l_vprysk.size(), std::size_t(count));
}

void TestMainForm::fill_dialog_data() {
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("count"); // -1: the input is refused
    QTest::addColumn<QString>("last");
    QTest::addColumn<QStringList>("written_back");
    QTest::newRow("2..14 by 0,5") << "2"
                                  << "14"
                                  << "0,5" << 25 << "14,0" << QStringList{"2,0", "14,0", "0,5"};
    // In exact arithmetic 2 to 14 by 0,1 has 121 points and ends at 14,0. Here the rounding error
    // of the steps pushes the last one past the limit, so 120 points ending at 13,9 are expected.
    // The row also shows that a decimal point is accepted and written back as a comma.
    QTest::newRow("float drift") << "2"
                                 << "14"
                                 << "0.1" << 120 << "13,9" << QStringList{"2,0", "14,0", "0,1"};
    // A minimum of 25 is cut to 20, and the points are built from the limited value: 20 to 30 by 1
    // gives 11. The dialog shows the limited figures afterwards.
    QTest::newRow("min limited") << "25"
                                 << "30"
                                 << "1" << 11 << "30,0" << QStringList{"20,0", "30,0", "1,0"};
    // A step of 15 is cut to 10, which leaves 2 and 12, since the next point, 22, lies beyond 14.
    QTest::newRow("step limited") << "2"
                                  << "14"
                                  << "15" << 2 << "12,0" << QStringList{"2,0", "14,0", "10,0"};
    // A maximum of 150 is cut to 100. From 2 by 10 the last point that fits is 92, so there are 10
    // points and the maximum itself is not among them.
    QTest::newRow("max limited") << "2"
                                 << "150"
                                 << "10" << 10 << "92,0" << QStringList{"2,0", "100,0", "10,0"};
    // From here on the input is refused and not adjusted: a reversed range, a zero minimum or
    // step, or text without digits. Too large a value is limited, as the rows above show.
    QTest::newRow("min above max") << "14"
                                   << "2"
                                   << "0,5" << -1 << "" << QStringList{};
    QTest::newRow("min zero") << "0"
                              << "14"
                              << "0,5" << -1 << "" << QStringList{};
    QTest::newRow("step zero") << "2"
                               << "14"
                               << "0" << -1 << "" << QStringList{};
    QTest::newRow("no digits") << "abc"
                               << "14"
                               << "1" << -1 << "" << QStringList{};
}

void TestMainForm::fill_dialog() {
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, step);
    QFETCH(int, count);
    QFETCH(QString, last);
    QFETCH(QStringList, written_back);
    Window w;
    TMainForm& f = *w.form;
    TZVVForm* zvv = f.zvv_form();
    QCOMPARE(zvv->windowTitle(), QStringLiteral("Время впрыска"));
    QCOMPARE(zvv->Edit1->text(), QStringLiteral("2"));
    QCOMPARE(zvv->Edit2->text(), QStringLiteral("14"));
    QCOMPARE(zvv->Edit3->text(), QStringLiteral("0,5"));
    // Choosing "Вручную" opens the dialog. The start-up preset is 2, so this is a real change of
    // index and the signal is sent.
    f.s_vprysk->setCurrentIndex(0);
    QVERIFY(zvv->isVisible());
    const QStringList before = w.lines();

    zvv->Edit1->setText(min);
    zvv->Edit2->setText(max);
    zvv->Edit3->setText(step);
    QTest::mouseClick(zvv->Button1, Qt::LeftButton);

    // A refusal leaves everything as it was: the dialog stays open with the typed text, the lines
    // are kept, and neither the log nor run_failed records it, since no run was involved.
    if (count < 0) {
        QCOMPARE(w.boxes.size(), std::size_t(1));
        QCOMPARE(w.boxes[0].caption, QStringLiteral("Ошибка"));
        QCOMPARE(w.boxes[0].text, QStringLiteral("Ошибка исходных данных!"));
        QCOMPARE(w.boxes[0].icon, MsgIcon::error);
        QVERIFY(zvv->isVisible());
        QCOMPARE(w.lines(), before);
        QCOMPARE(zvv->Edit1->text(), min);
        QVERIFY(!f.session().run_failed);
        QVERIFY(!f.logtext->toPlainText().contains(QStringLiteral("Ошибка")));
        return;
    }
    QVERIFY(w.boxes.empty());
    QVERIFY(!zvv->isVisible());
    QCOMPARE(w.lines().size(), count);
    QCOMPARE(w.lines().back(), last);
    // The three edits come back limited and with one decimal, for example "2" as "2,0".
    QCOMPARE((QStringList{zvv->Edit1->text(), zvv->Edit2->text(), zvv->Edit3->text()}),
             written_back);
    QCOMPARE(f.s_vprysk->currentIndex(), 0);
    QCOMPARE(f.session().controls.l_vprysk.size(), std::size_t(count));
}

void TestMainForm::fill_dialog_cancel_keeps_lines() {
    Window w;
    TMainForm& f = *w.form;
    f.s_vprysk->setCurrentIndex(0);
    TZVVForm* zvv = f.zvv_form();
    const QStringList before = w.lines();
    QTest::keyClick(zvv, Qt::Key_Escape);
    QVERIFY(!zvv->isVisible());
    // The index is still 0 after Escape, and choosing 0 again would send no signal. Going through
    // preset 1 makes the dialog open a second time and also replaces the 17 lines with 12.
    f.s_vprysk->setCurrentIndex(1);
    f.s_vprysk->setCurrentIndex(0);
    QVERIFY(zvv->isVisible());
    QTest::mouseClick(zvv->Button2, Qt::LeftButton);
    QVERIFY(!zvv->isVisible());
    QCOMPARE(w.lines().size(), 12); // the OMVL lines, kept by "Вручную"
    QVERIFY(before != w.lines());
    // Typed by hand while the preset is "Вручную".
    QVERIFY(!f.l_vprysk->isReadOnly());
    // Hand-typed lines reach the session as they stand: 3,0 stays ahead of 2,5, so nothing is
    // sorted at this point.
    f.l_vprysk->setPlainText(QStringLiteral("3,0\n2,5"));
    QCOMPARE(f.session().controls.l_vprysk, (std::vector<std::string>{"3,0", "2,5"}));
}

void TestMainForm::resize_figures_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("tabs");
    QTest::newRow("minimum") << 460 << 356; // 356.5: the half goes down
    QTest::newRow("exact") << 600 << 465;
    // The expected tab height is the window height times 0.775 without its fraction: 620 * 0.775 =
    // 480.5 gives 480.
    QTest::newRow("half") << 620 << 480;
    QTest::newRow("above half") << 701 << 543; // 543.275
    QTest::newRow("below half") << 799 << 619; // 619.225
}

void TestMainForm::resize_figures() {
    QFETCH(int, height);
    QFETCH(int, tabs);
    Window w;
    w.form->resize(700, height);
    QCOMPARE(w.form->height(), height);
    QCOMPARE(w.form->PageControl1->height(), tabs);
    // One pixel row separates the tabs from the log. At a height of 600 that is 465 for the tabs,
    // 1 for the gap and 134 for the log.
    QCOMPARE(w.form->logtext->height(), height - tabs - 1);
    QCOMPARE(w.form->logtext->geometry().bottom(), height - 1);
    QCOMPARE(w.form->PageControl1->width(), 700);
}

void TestMainForm::setup_tab_layout() {
    Window w;
    TMainForm& f = *w.form;
    // Two sizes catch a control that fits at one size but does not follow the window. Pending
    // layout events are processed before measuring.
    for (const QSize size : {QSize(640, 460), QSize(1200, 780)}) {
        f.resize(size);
        QCoreApplication::processEvents();
        const int tw = f.t_setup->width();
        const int th = f.t_setup->height();
        QCOMPARE(f.files_list->width(), tw - 90);
        QCOMPARE(f.file_gas->width(), tw - 90);
        QCOMPARE(f.file_cont->width(), tw - 90);
        QCOMPARE(f.file_button->x(), tw - 90);
        QCOMPARE(f.clear_button->x(), tw - 90);
        QCOMPARE(f.alg_select->width(), tw - 176);
        // QRect::bottom() is the last row inside the rectangle, y + height - 1. Adding 2 therefore
        // leaves one free row between the two controls, and right() and bottom() below count the
        // same way.
        QCOMPARE(f.l_vprysk->y(), f.s_vprysk->geometry().bottom() + 2);
        QCOMPARE(f.l_vprysk->geometry().bottom(), th - 2);
        QCOMPARE(f.go_button->geometry().right(), tw - 2);
        // Sized while hidden, so method 5 shows a laid-out group.
        QVERIFY(!f.ecftc_group->isVisible());
        QCOMPARE(f.ecftc_group->geometry().right(), tw - 1);
        QCOMPARE(f.ecftc_group->geometry().bottom(), th - 1);
        QCOMPARE(f.ltft_list->x() - f.Label13->x(), f.Label13->width());
        QCOMPARE(f.stft_list->width(), f.ltft_list->width());
        QCOMPARE(f.stft_list->x(), f.Label14->x() + f.Label14->width());
        QVERIFY(f.stft_list->geometry().right() < f.ecftc_group->width());
        QVERIFY(f.ds_chart->y() > f.ltft_list->geometry().bottom());
        QVERIFY(f.ds_chart->geometry().bottom() < f.ecftc_group->height());
    }
}

void TestMainForm::open_dialog_setup() {
    Window w;
    // make_open_dialog returns a raw pointer that the test has to own. The dialog is examined
    // without being shown, so nothing waits for a person.
    std::unique_ptr<QFileDialog> dlg(w.form->make_open_dialog());
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Добавить файлы поездок"));
    QCOMPARE(dlg->fileMode(), QFileDialog::ExistingFiles);
    QCOMPARE(dlg->viewMode(), QFileDialog::Detail);
    QCOMPARE(dlg->nameFilters(),
             (QStringList{"Все файлы данных (*.txt; *.csv)", "Файлы газовых данных (*.txt)",
                          "Файлы данных контроллера двигателя (*.csv)", "Все файлы (*.*)"}));
    QCOMPARE(dlg->selectedNameFilter(), dlg->nameFilters().front());
    auto* model = dlg->findChild<QFileSystemModel*>();
    QVERIFY(model != nullptr);
    // The model decides which files are listed, so its patterns are checked and not just the
    // caption of the filter.
    QCOMPARE(model->nameFilters(), (QStringList{"*.txt", "*.csv"}));
    dlg->selectNameFilter(dlg->nameFilters()[3]);
    // Qt sends filterSelected when a user picks a filter, so the test sends it itself. The pattern
    // then becomes "*", which also matches names without a dot, unlike "*.*" taken literally.
    emit dlg->filterSelected(dlg->nameFilters()[3]);
    QCOMPARE(model->nameFilters(), QStringList{"*"});
}

void TestMainForm::trip_list_append_and_delete() {
    Window w;
    TMainForm& f = *w.form;
    const QString a = example("trip1.txt"), b = example("trip2.txt");
    w.chosen = {b, example("missing.txt"), a};
    QTest::mouseClick(f.file_button, Qt::LeftButton);
    // The missing file is dropped without stopping the rest, and the order of the choice is kept:
    // b stays ahead of a.
    QCOMPARE(w.files(), (QStringList{b, a}));
    w.chosen = {b};
    QTest::keyClick(f.files_list, Qt::Key_Insert);
    QCOMPARE(w.open_calls, 2);
    // The same trip may be listed twice; additions are appended and not checked for duplicates.
    QCOMPARE(w.files(), (QStringList{b, a, b}));
    QCOMPARE(f.session().controls.files_list.size(), std::size_t(3));

    // Delete without a selection does nothing; with one, removes exactly that item.
    f.files_list->clearSelection();
    f.files_list->setCurrentRow(-1);
    QTest::keyClick(f.files_list, Qt::Key_Delete);
    QCOMPARE(w.files().size(), 3);
    // Row 1 is a, which stands between the two copies of b. Removing by position leaves b, b, and
    // the session's copy has to match.
    f.files_list->setCurrentRow(1);
    QTest::keyClick(f.files_list, Qt::Key_Delete);
    QCOMPARE(w.files(), (QStringList{b, b}));
    QCOMPARE(f.session().controls.files_list,
             (std::vector<std::string>{b.toStdString(), b.toStdString()}));

    // Cancelling the dialog adds nothing.
    w.chosen.clear();
    f.file_button->click();
    QCOMPARE(w.files().size(), 2);
}

void TestMainForm::trip_list_menu() {
    Window w;
    TMainForm& f = *w.form;
    QCOMPARE(f.fl_menu->actions().size(), 3);
    QCOMPARE(f.flm_add->text(), QStringLiteral("Добавить"));
    QCOMPARE(f.flm_del->text(), QStringLiteral("Удалить"));
    QCOMPARE(f.flm_clear->text(), QStringLiteral("Очистить"));

    // A right click opens the menu even with nothing selected; a left click does not.
    QTest::mouseClick(f.files_list->viewport(), Qt::LeftButton, {}, QPoint(20, 50));
    QVERIFY(!f.fl_menu->isVisible());
    QTest::mouseClick(f.files_list->viewport(), Qt::RightButton, {}, QPoint(20, 50));
    // mouseClick has returned while the menu is open, so it must be shown without a nested event
    // loop. A blocking menu would hang the test here.
    QVERIFY(f.fl_menu->isVisible());
    f.fl_menu->hide();

    w.chosen = {example("trip1.txt")};
    f.flm_add->trigger();
    QCOMPARE(w.files().size(), 1);
    f.files_list->setCurrentRow(-1);
    f.flm_del->trigger();
    QCOMPARE(w.files().size(), 1);
    f.files_list->setCurrentRow(0);
    f.flm_del->trigger();
    QCOMPARE(w.files().size(), 0);
    f.flm_add->trigger();
    f.flm_add->trigger();
    f.flm_clear->trigger();
    QCOMPARE(w.files().size(), 0);
    QVERIFY(f.session().controls.files_list.empty());
}

void TestMainForm::trip_list_clear_resets_two_controller_state() {
    Window w;
    TMainForm& f = *w.form;
    w.chosen = {example("trip1.txt")};
    f.file_button->click();
    // The two-controller state is written in by hand, so the reset can be checked without a
    // detection or a run. The method stays 0 throughout: clearing resets this state whichever
    // controls are showing.
    f.ds_k_text->setText(QStringLiteral("2,23"));
    f.ds_b_text->setText(QStringLiteral("12"));
    f.session().detected.ds_giri_col = 1;
    f.session().detected.ds_rpm_col = 2;
    f.session().controls.file_gas = "/tmp/gas.txt";
    f.chart_add_series({255, 0, 0}, {{0, 800}, {1, 900}});
    QCOMPARE(f.ds_chart->chart()->series().size(), 1);

    f.clear_button->click();
    QCOMPARE(f.files_list->count(), 0);
    QCOMPARE(f.ds_k_text->text(), QStringLiteral("1"));
    QCOMPARE(f.ds_b_text->text(), QStringLiteral("0"));
    QCOMPARE(f.session().detected.ds_giri_col, -1);
    QCOMPARE(f.session().detected.ds_rpm_col, -1);
    QCOMPARE(f.file_gas->text(), QStringLiteral("Файл данных газового контроллера не открыт"));
    QVERIFY(f.ds_chart->chart()->series().isEmpty());
}

void TestMainForm::trip_list_method5_goes_to_detection() {
    Window w;
    TMainForm& f = *w.form;
    w.chosen = {example("trip1.txt")};
    f.file_button->click();
    // The method changes after the first file is listed. From then on neither the button nor
    // add_trip_files may touch the list, so trip1 has to remain its single entry.
    f.alg_select->setCurrentIndex(5);
    w.chosen = {example("trip2.txt")};
    f.file_button->click();
    QCOMPARE(w.files(), QStringList{example("trip1.txt")});
    f.add_trip_files({example("trip2.txt")});
    QCOMPARE(w.files(), QStringList{example("trip1.txt")});
}

void TestMainForm::trip_list_drop() {
    Window w;
    TMainForm& f = *w.form;
    // The drag events keep a pointer to this object and do not own it, so it must outlive both of
    // them.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(example("trip1.txt")),
                  QUrl::fromLocalFile(example("nothing.txt")),
                  QUrl::fromLocalFile(example("trip2.txt"))});
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    // The drop is delivered in two steps, as Qt does it: the enter event must be accepted before a
    // drop follows. Both go to the viewport, which receives drag events for an item view.
    QCoreApplication::sendEvent(f.files_list->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(f.files_list->viewport(), &drop);
    QCOMPARE(w.files(), (QStringList{example("trip1.txt"), example("trip2.txt")}));
}

void TestMainForm::run_from_start_fills_grids() {
    Window w;
    TMainForm& f = *w.form;
    w.chosen = {example("trip1.txt")};
    f.file_button->click();
    QTest::mouseClick(f.go_button, Qt::LeftButton);

    QVERIFY(w.boxes.empty());
    QVERIFY(!f.session().running);
    QVERIFY(f.go_button->isEnabled());
    QCOMPARE(f.PageControl1->currentWidget(), f.t_kmap);
    const QStringList log = w.log();
    QCOMPARE(log.front(), QStringLiteral("Fuelkart v. 0.4.1 (сборка 2019/01/02)"));
    QVERIFY(log.back().startsWith(QStringLiteral("Завершение: ")));

    for (ResultGrid* grid : {f.g_kor, f.g_benz, f.g_gaz}) {
        QAbstractItemModel* m = grid->model();
        // Nine columns are the RPM points 500 to 4500 by 500, and 17 rows are the start-up preset.
        QCOMPARE(m->columnCount(), 9);
        QCOMPARE(m->rowCount(), 17);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("500"));
        QCOMPARE(m->headerData(8, Qt::Horizontal).toString(), QStringLiteral("4500"));
        QCOMPARE(m->headerData(0, Qt::Vertical).toString(), QStringLiteral("2,0"));
        QCOMPARE(m->headerData(16, Qt::Vertical).toString(), QStringLiteral("10,0"));
        QCOMPARE(grid->horizontalHeader()->count(), 9);
        int numbers = 0;
        for (int r = 0; r < m->rowCount(); ++r) {
            for (int c = 0; c < m->columnCount(); ++c) {
                const QString t = m->index(r, c).data().toString();
                QVERIFY2(!t.isEmpty(), "every cell is written by method 0");
                // A cell without a result holds "-" and not an empty text, so the numbers are the
                // cells that differ from it. At least one is needed, or a run that computed
                // nothing would pass.
                numbers += t != QLatin1String("-") ? 1 : 0;
            }
        }
        QVERIFY(numbers > 0);
    }
    const ResultTable& kor = f.session().g_kor;
    // The model takes row then column from 0, the table takes column then row with the headings at
    // 0. Index (3, 2) is thus cell(2 + 1, 3 + 1) = cell(3, 4).
    QCOMPARE(f.g_kor->model()->index(3, 2).data().toString(),
             QString::fromStdString(kor.cell(3, 4)));

    // A second run starts from an empty log.
    f.go_button->click();
    QCOMPARE(w.log().count(QStringLiteral("Fuelkart v. 0.4.1 (сборка 2019/01/02)")), 1);
}

void TestMainForm::run_locks_inputs_and_delays_close() {
    Window w;
    TMainForm& f = *w.form;
    f.ob_min->setText(QStringLiteral("50")); // fails the RPM check: an error box mid-run
    bool locked = false, second_refused = false, still_open = false;
    // Runs inside go_button->click(), at the moment the error box is up, so the captured locals
    // are still alive. It notes what it sees in flags, since a failed check here would leave only
    // the callback and not the test.
    w.on_box = [&] {
        locked = !f.go_button->isEnabled() && !f.alg_select->isEnabled() &&
                 !f.ob_min->isEnabled() && !f.file_button->isEnabled() &&
                 !f.l_vprysk->isEnabled() && !f.dm_map->isEnabled();
        const int lines = f.logtext->blockCount();
        // Calls the slots directly, because a click on a disabled button would be ignored by Qt
        // and prove nothing about the guards inside them. An unchanged line count shows that
        // neither call wrote to the log or emptied it.
        f.go_buttonClick();
        f.clear_buttonClick();
        second_refused = f.logtext->blockCount() == lines;
        f.close();
        still_open = f.isVisible();
    };
    f.go_button->click();
    // One box in total also shows that the second start, asked for from inside the callback, did
    // not reach the RPM check.
    QCOMPARE(w.boxes.size(), std::size_t(1));
    QCOMPARE(w.boxes[0].caption, QStringLiteral("Ошибка"));
    QCOMPARE(w.boxes[0].text, QStringLiteral("Ошибка настройки оборотов!"));
    QVERIFY(locked);
    QVERIFY(second_refused);
    QVERIFY(still_open);
    QVERIFY(w.log().contains(QStringLiteral("Ошибка: Ошибка настройки оборотов!")));
    // The close asked for during the run happens once it has ended; closing relays the
    // axes out without checks, which writes one more injection-time line.
    QVERIFY(!f.isVisible());
    QVERIFY(w.log().back().startsWith(QStringLiteral("Точки времени впрыска: ")));
    QVERIFY(f.go_button->isEnabled());
    QVERIFY(f.dm_map->isEnabled());
}

void TestMainForm::correction_map_colours() {
    Window w;
    TMainForm& f = *w.form;
    f.resize(900, 600);
    f.PageControl1->setCurrentWidget(f.t_kmap);
    Session& s = f.session();
    // A new session's tables are 2 x 2, so the axes have to be laid out before the cells used
    // below exist.
    build_axes(s, false);
    s.g_kor.set_cell(1, 1, "12,5");
    s.g_kor.set_cell(2, 1, "-40,00");
    s.g_kor.set_cell(3, 1, "-");
    s.g_kor.set_cell(4, 1, "250,7");
    s.g_kor.set_cell(1, 2, "-100");
    s.g_benz.set_cell(1, 1, "12,5");
    // The cells were set in the session behind the model's back, so the views have to be told to
    // read them again.
    f.g_kor->table_model().refresh();
    f.g_benz->table_model().refresh();
    // A grey base tells the ordinary look of an empty cell from a white fill.
    QPalette pal = f.g_kor->palette();
    pal.setColor(QPalette::Base, QColor(200, 200, 200));
    f.g_kor->setPalette(pal);
    f.g_benz->setPalette(pal);
    QCoreApplication::processEvents();

    const QPoint corner(2, 2);
    // The fill fades from white and reaches full strength at 100. For 12,5 green is 255 - 12,5 *
    // 1,2 = 240 and blue 255 - 12,5 * 2,55 = 223; negative values lower red in place of blue, so
    // -40 gives 153, 207, 255. Beyond 100 the colour no longer changes, which is why 250,7 gives
    // 255, 135, 0.
    QCOMPARE(pixel_in_cell(f.g_kor, 0, 0, corner), QColor(255, 240, 223));
    QCOMPARE(pixel_in_cell(f.g_kor, 0, 1, corner), QColor(153, 207, 255));
    QCOMPARE(pixel_in_cell(f.g_kor, 0, 2, corner), QColor(255, 255, 255));
    QCOMPARE(pixel_in_cell(f.g_kor, 0, 3, corner), QColor(255, 135, 0));
    QCOMPARE(pixel_in_cell(f.g_kor, 1, 0, corner), QColor(0, 135, 255));
    QCOMPARE(pixel_in_cell(f.g_kor, 2, 0, corner), QColor(200, 200, 200));
    // The petrol map keeps the ordinary look.
    f.PageControl1->setCurrentWidget(f.t_benzmap);
    QCOMPARE(pixel_in_cell(f.g_benz, 0, 0, corner), QColor(200, 200, 200));
    f.PageControl1->setCurrentWidget(f.t_kmap);

    // The selected cell gets the same fill.
    f.g_kor->setCurrentIndex(f.g_kor->model()->index(0, 1));
    QCOMPARE(pixel_in_cell(f.g_kor, 0, 1, QPoint(4, 4)), QColor(153, 207, 255));

    // The hyphen of "-" is drawn in the middle of its white cell, and only there.
    const QRect cell = f.g_kor->visualRect(f.g_kor->model()->index(0, 2));
    const QImage img = f.g_kor->viewport()->grab().toImage();
    int dark_left = -1, dark_right = -1;
    // Collects the leftmost and rightmost dark column over all rows of the cell; -1 means none
    // found yet. With dark pixels from 48 to 52 in a cell 100 wide starting at 0 the middle is 50,
    // and two pixels of difference are allowed.
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (img.pixelColor(x, y).lightness() < 128) {
                dark_left = dark_left < 0 ? x : std::min(dark_left, x);
                dark_right = std::max(dark_right, x);
            }
        }
    }
    QVERIFY(dark_left > 0);
    const int centre = cell.left() + cell.width() / 2;
    QVERIFY(std::abs((dark_left + dark_right) / 2 - centre) <= 2);
}

void TestMainForm::menu_cell_hit_test() {
    Window w;
    TMainForm& f = *w.form;
    f.PageControl1->setCurrentWidget(f.t_kmap);
    ResultGrid* g = f.g_kor;
    // The corner is as wide as the row headings and as high as the column headings, so both sizes
    // are read from the headers and not written as numbers.
    const int w0 = g->verticalHeader()->width();
    const int h0 = g->horizontalHeader()->height();
    QVERIFY(w0 > 0 && h0 > 0);
    QCOMPARE(g->corner()->size(), QSize(w0, h0));
    QVERIFY(g->menu_cell_hit({0, 0}));
    // The far edge still belongs to the cell: a point at exactly (w0, h0) hits, one pixel further
    // in either direction does not.
    QVERIFY(g->menu_cell_hit({w0, h0}));
    QVERIFY(!g->menu_cell_hit({w0 + 1, 1}));
    QVERIFY(!g->menu_cell_hit({1, h0 + 1}));

    g->g_korMouseMove({w0 / 2, h0 / 2});
    QCOMPARE(g->corner()->cursor().shape(), Qt::PointingHandCursor);
    // Moving off the corner brings the arrow back. It also resets the cursor for the next check,
    // where a real mouse event and not a direct call has to set the hand again.
    g->g_korMouseMove({w0 + 5, h0 / 2});
    QCOMPARE(g->corner()->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(g->corner(), QPoint(w0 / 2, h0 / 2));
    QCOMPARE(g->corner()->cursor().shape(), Qt::PointingHandCursor);
}

void TestMainForm::menu_cell_opens_output_menu() {
    Window w;
    TMainForm& f = *w.form;
    f.PageControl1->setCurrentWidget(f.t_kmap);
    QCoreApplication::processEvents();
    QStringList captions;
    for (QAction* a : f.exp_menu->actions()) {
        captions << a->text();
    }
    QCOMPARE(captions,
             (QStringList{"Сохранить как текст", "Печать ч/б", "Печать в цвете", "О программе"}));

    // Any button released over the corner opens it; over a data or header cell, nothing.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        QTest::mouseClick(f.g_kor->corner(), button, {}, QPoint(3, 3));
        QVERIFY(f.exp_menu->isVisible());
        // The menu is hidden after each button, so the next pass cannot succeed on a menu that was
        // still open.
        f.exp_menu->hide();
    }
    QTest::mouseClick(f.g_kor->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!f.exp_menu->isVisible());
    QTest::mouseClick(f.g_kor->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!f.exp_menu->isVisible());
    // Not the select-all button of a plain table.
    QVERIFY(f.g_kor->selectionModel()->selectedIndexes().size() <= 1);

    // No run has taken place, so printing answers with a box and not a dialog. That is enough to
    // show the menu entry is connected.
    f.em_print->trigger();
    QCOMPARE(w.boxes.size(), std::size_t(1));
    f.em_about->trigger();
    QVERIFY(f.about_form()->isVisible());
}

void TestMainForm::settings_round_trip() {
    const QStringList trips = {example("trip1.txt"), example("trip2.txt"),
                               example("drive3_gas.txt")};
    {
        Window w;
        TMainForm& f = *w.form;
        f.move(40, 30);
        f.resize(700, 500);
        w.chosen = trips;
        // The trips are added before method 5 is chosen, because under method 5 the chosen files
        // would go to the detection and not into the list.
        f.file_button->click();
        f.s_vprysk->setCurrentIndex(1);
        f.alg_select->setCurrentIndex(5);
        f.dp_oboroty->setText(QStringLiteral("150"));
        QVERIFY(f.close());
        QVERIFY(w.boxes.empty());
    }
    QVERIFY(QFileInfo(settings_path()).size() > 0);

    Window w;
    TMainForm& f = *w.form;
    QVERIFY(w.boxes.empty());
    QCOMPARE(w.log(), QStringList{"Fuelkart v. 0.4.1 (сборка 2019/01/02)"});
    // The method with its control set.
    QCOMPARE(f.alg_select->currentIndex(), 5);
    QVERIFY(f.ecftc_group->isVisible());
    QVERIFY(!f.files_list->isVisible());
    QVERIFY(f.file_gas->isVisible());
    QVERIFY(!f.dm_map->isEnabled());
    // The list is restored although method 5 does not show it.
    QCOMPARE(w.files(), trips);
    // The preset rewrites the lines after the load.
    QCOMPARE(f.s_vprysk->currentIndex(), 1);
    QCOMPARE(w.lines().size(), 12);
    QVERIFY(!f.zvv_form()->isVisible());
    // The window edits come back in their stored notation.
    QCOMPARE(f.dm_vprysk->text(), QStringLiteral("0,050"));
    QCOMPARE(f.dp_oboroty->text(), QStringLiteral("150"));
    QCOMPARE(f.dm_map->text(), QStringLiteral("0,01"));
    QCOMPARE(f.ob_max->text(), QStringLiteral("4500"));
    QCOMPARE(f.pos(), QPoint(40, 30));
    QCOMPARE(f.size(), QSize(700, 500));
    // g_kor: the headings of the axes at close, no values.
    const ResultTable& kor = f.session().g_kor;
    // Both counts include the headings: 9 RPM points and 1, and the 12 points of preset 1 and 1.
    // The last heading sits at index 12, and the model shows 9 x 12.
    QCOMPARE(kor.col_count(), 10);
    QCOMPARE(kor.row_count(), 13);
    QCOMPARE(kor.cell(9, 0), std::string("4500"));
    QCOMPARE(kor.cell(0, 12), std::string("18,0"));
    QCOMPARE(kor.cell(1, 1), std::string());
    QCOMPARE(f.g_kor->model()->columnCount(), 9);
    QCOMPARE(f.g_kor->model()->rowCount(), 12);
}

void TestMainForm::settings_maximised() {
    {
        Window w;
        w.form->showMaximized();
        QVERIFY(w.form->isMaximized());
        QVERIFY(w.form->close());
    }
    QByteArray marker;
    // The file of a maximised window has to end with -1024 in four 32-bit fields, 16 bytes in all.
    // Each is 0xFFFFFC00, stored as 00 FC FF FF.
    for (int i = 0; i < 4; ++i) {
        append_le32(marker, static_cast<std::uint32_t>(-1024));
    }
    QVERIFY(read_bytes(settings_path()).endsWith(marker));
    Window w;
    QVERIFY(w.form->isMaximized());
    QVERIFY(!w.log().contains(QStringLiteral("Ошибка загрузки файла настроек!")));
}

void TestMainForm::settings_manual_points_open_fill_dialog() {
    const QStringList seven = {"2,0", "2,5", "3,0", "3,5", "4,0", "4,5", "5,0"};
    {
        Window w;
        TMainForm& f = *w.form;
        f.s_vprysk->setCurrentIndex(0);
        TZVVForm* zvv = f.zvv_form();
        zvv->Edit1->setText(QStringLiteral("2"));
        zvv->Edit2->setText(QStringLiteral("5"));
        zvv->Edit3->setText(QStringLiteral("0,5"));
        zvv->Button1->click();
        // From 2 to 5 by 0,5 gives seven points, a count no built-in preset has. Finding them
        // again after the restart proves that they came from the file.
        QCOMPARE(w.lines(), seven);
        QVERIFY(f.close());
    }
    Window w;
    TMainForm& f = *w.form;
    QCOMPARE(f.s_vprysk->currentIndex(), 0);
    QCOMPARE(w.lines(), seven);
    // Restoring the preset "Вручную" has the same effect as choosing it: the loaded lines are kept
    // and the fill dialog opens. The other presets rewrite the lines instead.
    QVERIFY(f.zvv_form()->isVisible());
    QVERIFY(!f.l_vprysk->isReadOnly());
    QCOMPARE(f.session().controls.l_vprysk.size(), std::size_t(7));
}

void TestMainForm::settings_damaged_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("ob_max");

    // Builds the start of a settings file: 5 bytes of magic, three integers and four floats, 33
    // bytes together. The method follows as a single byte. The second integer is the upper RPM
    // limit, which the last row expects back as 3000.
    QByteArray head("BCFG2");
    append_le32(head, 700);
    append_le32(head, 3000);
    append_le32(head, 250);
    for (int i = 0; i < 4; ++i) {
        append_f32(head, 0.05f);
    }
    // The body is intact and only the magic differs, so nothing of it may be applied: the method
    // stays 0 and the limit 4500.
    QTest::newRow("other magic") << QByteArray("BCFG1").append(head.mid(5)) << 0 << "4500";
    QTest::newRow("shorter than the magic") << QByteArray("BCF") << 0 << "4500";
    // The fields before the end stay applied, the method with its controls.
    QTest::newRow("ends after the method") << QByteArray(head).append(char(5)) << 5 << "3000";
}

void TestMainForm::settings_damaged() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, method);
    QFETCH(QString, ob_max);
    write_bytes(settings_path(), bytes);
    Window w;
    TMainForm& f = *w.form;
    QVERIFY(w.boxes.empty());
    // Damaged content is reported by one log line and no box, and does not count as a failed run.
    // A file that cannot be read at all gets a box as well, see settings_unreadable.
    QCOMPARE(w.log().count(QStringLiteral("Ошибка загрузки файла настроек!")), 1);
    QVERIFY(!f.session().run_failed);
    QCOMPARE(f.alg_select->currentIndex(), method);
    QCOMPARE(f.ecftc_group->isVisible(), method == 5);
    QCOMPARE(f.ob_max->text(), ob_max);
    // The start-up goes on to the preset.
    QCOMPARE(w.lines().size(), 17);
}

void TestMainForm::settings_unreadable() {
    // A folder of the settings file's name exists but cannot be read or replaced.
    QVERIFY(QDir::current().mkdir(QStringLiteral("fuelkart.bcfg")));
    Window w;
    TMainForm& f = *w.form;
    QCOMPARE(w.log().count(QStringLiteral("Ошибка загрузки файла настроек!")), 1);
    QCOMPARE(w.boxes.size(), std::size_t(1));
    QCOMPARE(w.boxes[0].icon, MsgIcon::error);
    QVERIFY(w.boxes[0].text.contains(QStringLiteral("fuelkart.bcfg")));
    // The start-up still applies the preset, and the window works on.
    QCOMPARE(w.lines().size(), 17);
    QVERIFY(f.isVisible());
    f.s_vprysk->setCurrentIndex(3);
    QCOMPARE(w.lines().size(), 33);
    w.chosen = {example("trip1.txt")};
    f.file_button->click();
    // A complete run shows that the failed load leaves nothing behind that blocks the work. It
    // raises no box of its own, so the box seen at closing is the second one.
    f.go_button->click();
    QVERIFY(w.log().back().startsWith(QStringLiteral("Завершение: ")));

    // Saving over it fails: reported, and the program closes normally.
    QVERIFY(f.close());
    QCOMPARE(w.boxes.size(), std::size_t(2));
    QCOMPARE(w.boxes[1].icon, MsgIcon::error);
    QVERIFY(w.boxes[1].text.contains(QStringLiteral("fuelkart.bcfg")));
    QVERIFY(QFileInfo(settings_path()).isDir());
}

void TestMainForm::export_through_menu() {
    Window w;
    TMainForm& f = *w.form;
    Session& s = f.session();
    // The clock is fixed, so an export that contains the time gives the same bytes on every run
    // and can be compared with the stored file.
    s.clock = [] { return test::jan_2_2019_1405(); };
    std::unique_ptr<QFileDialog> dlg(f.make_save_dialog());
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Экспорт данных в текстовый файл"));
    QCOMPARE(dlg->acceptMode(), QFileDialog::AcceptSave);
    QVERIFY(dlg->testOption(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(dlg->defaultSuffix(), QString());

    // The table of the export fixture, laid out by the window's own axes.
    f.ob_max->setText(QStringLiteral("1000"));
    // "Вручную" lets the two points typed below stand in place of a preset. It also opens the fill
    // dialog, which is not needed here and is hidden at once.
    f.s_vprysk->setCurrentIndex(0);
    f.zvv_form()->hide();
    f.l_vprysk->setPlainText(QStringLiteral("2,0\n2,5"));
    // With 500 to 1000 by 500 and two injection times the table has 2 x 2 data cells. Cell (1, 2)
    // is left empty on purpose, so the export covers a positive and a negative value, a "-" and an
    // empty cell.
    build_axes(s, false);
    s.g_kor.set_cell(1, 1, "-3,25");
    s.g_kor.set_cell(2, 1, "-");
    s.g_kor.set_cell(2, 2, "12,50");
    const QByteArray expected = read_bytes(QStringLiteral(FUELKART_TEST_DATA "/export_2x2.txt"));
    // read_bytes gives an empty array for a missing file, so without this check a lost fixture
    // could match an empty export.
    QVERIFY(!expected.isEmpty());

    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("карта")); // no extension is added
    const QString logged = QStringLiteral("Данные сохранены в текстовый файл ") + name;
    w.export_name = name;
    f.em_text->trigger();
    QVERIFY(w.boxes.empty());
    QCOMPARE(read_bytes(name), expected);
    QCOMPARE(w.log().back(), logged);

    // Cancelling the dialog, then the overwrite question, leaves the file alone.
    write_bytes(name, "old");
    w.export_name.clear();
    f.em_text->trigger();
    w.export_name = name;
    w.answer = MsgResult::cancel;
    f.em_text->trigger();
    // Two attempts, one box: the cancelled dialog returns before the overwrite question, and the
    // second attempt asks it and gets cancel. The old bytes and the log count show that neither
    // wrote.
    QCOMPARE(w.boxes.size(), std::size_t(1));
    QCOMPARE(w.boxes[0].caption, QStringLiteral("Сохранение данных"));
    QCOMPARE(w.boxes[0].text, QStringLiteral("Файл существует. Переписать?"));
    QCOMPARE(w.boxes[0].icon, MsgIcon::none);
    QCOMPARE(read_bytes(name), QByteArray("old"));
    QCOMPARE(w.log().count(logged), 1);
    w.answer = MsgResult::ok;
    f.em_text->trigger();
    QCOMPARE(read_bytes(name), expected);
    QCOMPARE(w.log().count(logged), 2);

    // A file that cannot be written: its reason in a message box, nothing logged.
    w.boxes.clear();
    // The folder "нет" does not exist inside the temporary directory, so the file cannot be
    // created there.
    w.export_name = dir.filePath(QStringLiteral("нет/карта.txt"));
    f.em_text->trigger();
    QCOMPARE(w.boxes.size(), std::size_t(1));
    QCOMPARE(w.boxes[0].icon, MsgIcon::error);
    QVERIFY(w.boxes[0].text.contains(w.export_name));
    QCOMPARE(w.log().back(), logged);
    QVERIFY(!s.run_failed);
}

void TestMainForm::print_refused() {
    Window w;
    TMainForm& f = *w.form;
    // Before any run the table is 2 x 2: no dialog, a box and the same log line.
    for (QAction* item : {f.em_print, f.em_printc}) {
        // Cleared for every menu entry, so the count of one applies to this entry alone.
        w.boxes.clear();
        item->trigger();
        QCOMPARE(w.boxes.size(), std::size_t(1));
        QCOMPARE(w.boxes[0].caption, QStringLiteral("Ошибка"));
        QCOMPARE(w.boxes[0].text, QStringLiteral("Нет данных для печати!"));
        QCOMPARE(w.boxes[0].icon, MsgIcon::error);
        QCOMPARE(w.log().back(), QStringLiteral("Нет данных для печати!"));
    }
    QCOMPARE(w.print_dialogs, 0);
    QVERIFY(!f.session().run_failed);
    QVERIFY(!f.logtext->toPlainText().contains(QStringLiteral("Ошибка: ")));

    // A laid-out table asks for the printer; cancelling there prints and logs nothing.
    build_axes(f.session(), false);
    const int lines = f.logtext->blockCount();
    // Having axes is enough to get as far as the printer dialog, although no cell holds a value
    // yet. on_print is not set, so the dialog is answered with a refusal.
    f.em_print->trigger();
    QCOMPARE(w.print_dialogs, 1);
    QCOMPARE(f.logtext->blockCount(), lines);
}

void TestMainForm::print_to_pdf_data() {
    QTest::addColumn<bool>("colour");
    QTest::addColumn<QString>("first_line");
    QTest::newRow("black and white") << false << "Печать карты изменений ч/б...";
    QTest::newRow("colour") << true << "Печать карты изменений в цвете...";
}

void TestMainForm::print_to_pdf() {
    QFETCH(bool, colour);
    QFETCH(QString, first_line);
    Window w;
    TMainForm& f = *w.form;
    w.chosen = {example("trip1.txt")};
    f.file_button->click();
    f.go_button->click();
    QVERIFY(w.boxes.empty());

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("map.pdf"));
    // Stands in for the person at the dialog: it redirects the printer to a PDF file and accepts,
    // so no printer is needed.
    w.on_print = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    // The log already holds the lines of the run. Remembering its length lets the check below
    // compare just the lines that printing adds.
    const int before = w.log().size();
    (colour ? f.em_printc : f.em_print)->trigger();
    QVERIFY(w.boxes.empty());
    QCOMPARE(w.print_dialogs, 1);
    QCOMPARE(w.log().mid(before),
             (QStringList{first_line, "Подготовка к печати таблицы...", "Печать...", "Готово."}));
    const QByteArray bytes = read_bytes(pdf);
    // Every PDF file begins with this signature. The size limit below rules out a file with little
    // more than a header.
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY(bytes.size() > 1000);
}

void TestMainForm::method5_real_detection_and_run() {
    Window w;
    TMainForm& f = *w.form;
    f.alg_select->setCurrentIndex(5);
    const QString gas = example("drive3_gas.txt"), ecu = example("drive3_ecu.csv");
    // The engine computer's log first: the detection sorts them by kind.
    w.chosen = {ecu, gas};
    f.file_button->click();
    // Under method 5 the files go to their own two labels and the trip list stays empty.
    QCOMPARE(f.files_list->count(), 0);
    QCOMPARE(f.file_gas->text(), gas);
    QCOMPARE(f.file_cont->text(), ecu);
    // The long-term list keeps "Отключено" first and adds the column found, which is then selected
    // as index 1. The short-term list has no such entry, so its found column is index 0.
    QCOMPARE(texts_of(f.ltft_list), (QStringList{"Отключено", "Long term fuel trim (%)"}));
    QCOMPARE(f.ltft_list->currentIndex(), 1);
    QCOMPARE(texts_of(f.stft_list), QStringList{"Short term fuel trim (%)"});
    QCOMPARE(f.stft_list->currentIndex(), 0);

    f.go_button->click();
    QVERIFY(w.boxes.empty());
    QVERIFY(!f.session().run_failed);
    QVERIFY(w.log().back().startsWith(QStringLiteral("Завершение: ")));
    // Before a run these fields show 1 and 0. The new texts are results worked out from the two
    // logs, so a change to the calculation shows up here.
    QCOMPARE(f.ds_k_text->text(), QStringLiteral("2,20"));
    QCOMPARE(f.ds_b_text->text(), QStringLiteral("12"));

    const auto series = f.ds_chart->chart()->series();
    QCOMPARE(series.size(), 2);
    // The order matters: the red trace is added first and the blue one second, and the loop
    // compares by position.
    const QColor colours[] = {QColor(255, 0, 0), QColor(0, 0, 255)};
    for (int i = 0; i < 2; ++i) {
        auto* line = qobject_cast<QLineSeries*>(series[i]);
        QVERIFY(line != nullptr);
        QCOMPARE(line->color(), colours[i]);
        QVERIFY(line->count() > 100);
    }
    int values = 0;
    QAbstractItemModel* m = f.g_kor->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString t = m->index(r, c).data().toString();
            // Unlike in method 0, a cell may stay empty here, so both an empty text and "-" are
            // left out of the count.
            values += !t.isEmpty() && t != QLatin1String("-") ? 1 : 0;
        }
    }
    QVERIFY(values > 5);
}

// Pictures of the windows for a person to look at: FUELKART_SHOTS=dir.
void TestMainForm::screenshots() {
    const QString dir = qEnvironmentVariable("FUELKART_SHOTS");
    // In an ordinary test run the variable is not set and the pictures are skipped. The folder
    // must already exist, since saving a pixmap does not create it.
    if (dir.isEmpty()) {
        QSKIP("FUELKART_SHOTS not set");
    }
    Window w;
    TMainForm& f = *w.form;
    w.chosen = {example("trip1.txt"), example("trip2.txt")};
    f.file_button->click();
    // Lets pending layout and paint events finish, so the picture shows the settled window. The
    // same call stands before the other grabs for this reason.
    QCoreApplication::processEvents();
    f.grab().save(dir + "/setup.png");
    f.go_button->click();
    QCoreApplication::processEvents();
    f.grab().save(dir + "/kmap.png");
    f.resize(1280, 780);
    QCoreApplication::processEvents();
    f.grab().save(dir + "/kmap_big.png");
    f.PageControl1->setCurrentWidget(f.t_benzmap);
    QCoreApplication::processEvents();
    f.grab().save(dir + "/benz_big.png");
    f.PageControl1->setCurrentWidget(f.t_setup);
    f.alg_select->setCurrentIndex(5);
    std::vector<ChartPoint> red, blue;
    for (int n = 0; n < 400; ++n) {
        // Made-up traces that look like two logs of one drive: both swing by 900, and the blue one
        // runs 2 samples later and 20 lower so that the lines can be told apart.
        red.push_back({double(n), 1500 + 900 * std::sin(n / 25.0)});
        blue.push_back({double(n), 1480 + 900 * std::sin((n - 2) / 25.0)});
    }
    f.chart_add_series({255, 0, 0}, red);
    f.chart_add_series({0, 0, 255}, blue);
    QCoreApplication::processEvents();
    f.grab().save(dir + "/method5_big.png");
    f.resize(640, 460);
    QCoreApplication::processEvents();
    f.grab().save(dir + "/method5.png");
    f.em_aboutClick();
    QCoreApplication::processEvents();
    f.about_form()->grab().save(dir + "/about.png");
    f.alg_select->setCurrentIndex(0);
    // Choosing "Вручную" is what opens the fill dialog, so this line is needed before its picture
    // can be taken.
    f.s_vprysk->setCurrentIndex(0);
    QCoreApplication::processEvents();
    f.zvv_form()->grab().save(dir + "/zvv.png");
    f.zvv_form()->hide();

    // Method 5 on the example drive: the detected files and the traces of a real run.
    Window w5;
    TMainForm& f5 = *w5.form;
    f5.alg_select->setCurrentIndex(5);
    w5.chosen = {example("drive3_gas.txt"), example("drive3_ecu.csv")};
    f5.file_button->click();
    f5.go_button->click();
    QCoreApplication::processEvents();
    f5.grab().save(dir + "/method5_run_kmap.png");
    // A finished run switches to the correction map. The chart with the traces is on the settings
    // tab, so that tab has to be brought back first.
    f5.PageControl1->setCurrentWidget(f5.t_setup);
    QCoreApplication::processEvents();
    f5.grab().save(dir + "/method5_run.png");
    f5.resize(1100, 700);
    QCoreApplication::processEvents();
    f5.grab().save(dir + "/method5_run_big.png");
}

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMainForm)
#include "test_main_form.moc"
