// SPDX-License-Identifier: GPL-3.0-or-later
// The window at its first start and the About window.
#include "support/main_window.h"

#include <QDialogButtonBox>
#include <QPushButton>

using namespace fuelkart;
using namespace fuelkart::test;

// Pins down what a new window shows before the user touches it, as literal texts, counts and
// numbers, so a changed default or wording fails here. The three slots build their own Window,
// read widgets through its ui, setup and about() handles, and read calculation state through the
// main window's session. The first slot reads the main window, the second opens and closes the
// About window, and the third reads tooltips. A failed check leaves its slot at once, so size
// checks placed before indexed reads protect those reads.
class TestStartup : public WindowTestCase {
    Q_OBJECT

  private slots:
    void first_start_state();
    void about_window();
    void setup_controls_explain_themselves();
};

void TestStartup::first_start_state() {
    Window w;
    MainWindow& f = *w.window;
    QCOMPARE(f.windowTitle(), QStringLiteral("Настройка карты ГБО 4 поколения"));
    QCOMPARE(w.ui.pages->currentWidget(), w.ui.setup_tab);
    QCOMPARE(w.ui.pages->tabText(0), QStringLiteral("Настройки"));
    QCOMPARE(w.ui.pages->tabText(1), QStringLiteral("Карта изменений"));
    QCOMPARE(w.ui.pages->tabText(2), QStringLiteral("Карта бензина"));
    QCOMPARE(w.ui.pages->tabText(3), QStringLiteral("Карта газа"));

    QCOMPARE(texts_of(w.setup.method_choice).size(), 6);
    QCOMPARE(w.setup.method_choice->itemText(1), QStringLiteral("1 — среднему значению MAP"));
    QCOMPARE(w.setup.method_choice->itemText(3), QStringLiteral("3 — таблице МАР"));
    QCOMPARE(w.setup.method_choice->currentIndex(), 0);
    QCOMPARE(texts_of(w.setup.injection_preset),
             (QStringList{"Вручную", "OMVL, Lovato", "2-10 шаг 0,5", "2-18 шаг 0,5"}));
    QCOMPARE(w.setup.injection_preset->currentIndex(), 2);
    // Preset 2 runs from 2 to 10 in steps of 0,5, which gives (10 - 2) / 0,5 + 1 = 17 lines. The
    // two checks below pin both ends, written with a decimal comma.
    QCOMPARE(w.lines().size(), 17);
    QCOMPARE(w.lines().front(), QStringLiteral("2,0"));
    QCOMPARE(w.lines().back(), QStringLiteral("10,0"));
    QVERIFY(w.setup.injection_lines->isReadOnly());
    QVERIFY(!f.fill_points_dialog()->isVisible());

    // The widgets here and the texts in want are matched by position, and the loop bound repeats
    // their count. A new field has to go into both lists at the same place, and the 9 has to grow
    // with them.
    const QLineEdit* edits[] = {w.setup.rpm_from,        w.setup.rpm_to,         w.setup.rpm_every,
                                w.setup.injection_minus, w.setup.injection_plus, w.setup.rpm_minus,
                                w.setup.rpm_plus,        w.setup.map_minus,      w.setup.map_plus};
    const QStringList want = {"500", "4500", "500", "0,05", "0,05", "100", "100", "0,01", "0,01"};
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(edits[i]->text(), want[i]);
    }
    QCOMPARE(w.setup.start_button->text(), QStringLiteral("СТАРТ"));
    QCOMPARE(w.setup.windows_group->title(), QStringLiteral("Данные для расчёта"));
    QCOMPARE(w.setup.ecu_group->title(), QStringLiteral("Настройка данных контроллера двигателя"));

    QCOMPARE(w.ui.log_view->toPlainText(), QStringLiteral("Fuelkart v. 0.4.1 (сборка 2019/01/02)"));
    QCOMPARE(w.setup.files_list->count(), 0);
    // isVisible() is true only when all the parents are shown too, so this also needs the fixture
    // to have shown the window with the setup page in front. The gas file line is hidden at this
    // point, yet its text is already set.
    QVERIFY(w.setup.files_list->isVisible());
    QVERIFY(!w.setup.gas_file->isVisible());
    QCOMPARE(w.setup.gas_file->text(),
             QStringLiteral("Файл данных газового контроллера не открыт"));
    QCOMPARE(w.setup.ecu_file->text(),
             QStringLiteral("Файл данных контроллера двигателя не открыт"));
    QCOMPARE(w.setup.sync_k_text->text(), QStringLiteral("1"));
    QCOMPARE(w.setup.sync_b_text->text(), QStringLiteral("0"));
    // The long-term list holds its "off" entry even with no file open, while the short-term list
    // starts with nothing in it.
    QCOMPARE(texts_of(w.setup.ltft_list), QStringList{"Отключено"});
    QCOMPARE(w.setup.stft_list->count(), 0);
    // Minus one means that no column has been found; zero could not say that, being a valid column
    // index.
    QCOMPARE(f.session().detected.gas_rpm_col, -1);
    QCOMPARE(f.session().detected.ecu_rpm_col, -1);
    QVERIFY(!f.session().run_failed);

    // The correction map: a 2 x 2 grid with "[Меню]" in its corner.
    QCOMPARE(f.session().correction.col_count(), 2);
    QCOMPARE(f.session().correction.row_count(), 2);
    // The grid's model is one smaller each way than the table, 2 - 1 = 1, because the table's
    // first row and column are not among the model's cells.
    QCOMPARE(w.ui.correction_grid->model()->rowCount(), 1);
    QCOMPARE(w.ui.correction_grid->model()->columnCount(), 1);
    QCOMPARE(QString::fromStdString(f.session().correction.cell(0, 0)), QStringLiteral("[Меню]"));
    QCOMPARE(f.session().petrol.cell(0, 0), std::string());

    // Labels end on the same line as the drop-down list beside them.
    QCOMPARE(w.setup.method_label->geometry().bottom(), w.setup.method_choice->geometry().bottom());
    QCOMPARE(w.setup.ltft_label->y(), w.setup.stft_label->y());
}

void TestStartup::about_window() {
    Window w;
    AboutDialog* about = w.window->about_dialog();
    QVERIFY(!about->isVisible());
    QCOMPARE(about->windowTitle(), QStringLiteral("Fuelkart - о программе"));
    // The memo's paragraphs come back joined by line feeds, so splitting there gives one entry per
    // line. The count is checked before memo1 is indexed.
    const QStringList memo1 = w.about().version_memo->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(memo1.size(), 5);
    QCOMPARE(memo1[0], QStringLiteral("Версия: v. 0.4.1"));
    QCOMPARE(memo1[1], QStringLiteral("Дата сборки: 2019/01/02"));
    QCOMPARE(memo1[3], QStringLiteral("Основано на макросе для настройки ГБО 4 поколения:"));
    QCOMPARE(w.about().purpose_memo->toPlainText(),
             QStringLiteral("Программа предназначена для расчёта карты коэффициентов газовых "
                            "контроллеров.\nБолее подробная информация об использовании "
                            "программы в файле readme.txt"));
    QVERIFY(!w.about().map_image->pixmap().isNull());
    QCOMPARE(w.about().map_image->size(), QSize(128, 128));
    QCOMPARE(w.about().tank_image->size(), QSize(96, 58));

    // Shown twice: the texts are set once, at creation.
    w.window->show_about();
    QVERIFY(about->isVisible());
    about->hide();
    w.window->show_about();
    // Had the second showing added the texts again, there would be more than 5 lines here.
    QCOMPARE(w.about().version_memo->toPlainText().split(QLatin1Char('\n')).size(), 5);

    // Laid out: every text within the window at no less than its least size; the close
    // button hides it.
    QCoreApplication::processEvents();
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    // Each geometry is in its parent's coordinates, so comparing it with the dialog's own rect
    // suits direct children of the dialog.
    for (QWidget* c :
         {static_cast<QWidget*>(w.about().title_label),
          static_cast<QWidget*>(w.about().version_memo),
          static_cast<QWidget*>(w.about().purpose_memo), static_cast<QWidget*>(w.about().close)}) {
        QVERIFY(about->rect().contains(c->geometry()));
        QVERIFY(c->width() >= c->minimumSizeHint().width());
    }
    // The button is looked up by its standard role, so a wrong caption fails the text check rather
    // than the lookup.
    QPushButton* close = w.about().close->button(QDialogButtonBox::Close);
    QCOMPARE(close->text(), QStringLiteral("Закрыть"));
    close->click();
    QVERIFY(!about->isVisible());
}

// Every control that feeds a run says what it means; the windows and points name their
// unit.
void TestStartup::setup_controls_explain_themselves() {
    Window w;
    const SetupWidgets& s = w.setup;
    const std::pair<QWidget*, QString> units[] = {
        {s.injection_lines, "мс"}, {s.injection_preset, "мс"}, {s.injection_minus, "мс"},
        {s.injection_plus, "мс"},  {s.rpm_from, "об/мин"},     {s.rpm_to, "об/мин"},
        {s.rpm_every, "об/мин"},   {s.rpm_minus, "об/мин"},    {s.rpm_plus, "об/мин"},
        {s.map_minus, "MAP"},      {s.map_plus, "MAP"},        {s.ltft_list, "%"},
        {s.stft_list, "%"},
    };
    for (const auto& [widget, unit] : units) {
        // The unit may stand anywhere in the tooltip. On failure the message joins the widget's
        // object name and the unit, since the line number is the same for every pair.
        QVERIFY2(widget->toolTip().contains(unit), qPrintable(widget->objectName() + unit));
    }
    // The list type is spelled out so that the different widget classes convert to their common
    // base.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             s.method_choice, s.files_list, s.open_button, s.clear_button, s.start_button,
             s.sync_k_text, s.sync_b_text, s.gas_file, s.ecu_file}) {
        QVERIFY(!widget->toolTip().isEmpty());
    }
}

// Supplies main() with an application object and runs the slots. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestStartup)
#include "test_startup.moc"
