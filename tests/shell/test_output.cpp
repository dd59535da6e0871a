// SPDX-License-Identifier: GPL-3.0-or-later
// The output menu: the text export and printing.
#include "colour_legend.h"
#include "core/axes.h"
#include "evidence_view.h"
#include "qtprint/map_png.h"

#include "support/fixed_clock.h"
#include "support/main_window.h"
#include <QPageLayout>

#include <QFileDialog>
#include <QSpinBox>

using namespace fuelkart;
using namespace fuelkart::test;

class TestOutput : public WindowTestCase {
    Q_OBJECT

  private slots:
    void export_through_menu();
    void save_dialogs_start_at_the_last_output();
    void print_refused();
    void print_to_pdf_data();
    void print_to_pdf();
    void png_is_painted_as_the_view_data();
    void png_is_painted_as_the_view();
};

void TestOutput::export_through_menu() {
    Window w;
    MainWindow& f = *w.window;
    Session& s = f.session();
    s.clock = [] { return test::jan_2_2019_1405(); };
    std::unique_ptr<QFileDialog> dlg(f.make_save_dialog());
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Экспорт данных в текстовый файл"));
    QCOMPARE(dlg->acceptMode(), QFileDialog::AcceptSave);
    QVERIFY(dlg->testOption(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(dlg->defaultSuffix(), QStringLiteral("txt"));
    QCOMPARE(dlg->nameFilters(), QStringList{QStringLiteral("Текст с табуляцией (*.txt)")});

    // The table of the export fixture, laid out by the window's own axes.
    w.setup.rpm_to->setText(QStringLiteral("1000"));
    w.choose(InjectionPreset::manual);
    f.fill_points_dialog()->hide();
    w.setup.injection_lines->setPlainText(QStringLiteral("2,0\n2,5"));
    build_axes(s, false);
    s.correction.set_cell(1, 1, "-3,25");
    s.correction.set_cell(2, 1, "-");
    s.correction.set_cell(2, 2, "12,50");
    const QByteArray expected = read_bytes(QStringLiteral(FUELKART_TEST_DATA "/export_2x2.txt"));
    QVERIFY(!expected.isEmpty());

    QTemporaryDir dir;
    // The name as the dialog gives it: the hook stands in for the whole dialog.
    const QString name = dir.filePath(QStringLiteral("карта"));
    const QString logged = QStringLiteral("Данные сохранены в текстовый файл ") + name;
    w.export_name = name;
    w.ui.output_text->trigger();
    QVERIFY(w.boxes.empty());
    QCOMPARE(read_bytes(name), expected);
    QCOMPARE(w.log().back(), logged);

    // Cancelling the dialog, then the overwrite question, leaves the file alone.
    write_bytes(name, "old");
    w.export_name.clear();
    w.ui.output_text->trigger();
    w.export_name = name;
    w.answer = MsgResult::cancel;
    w.ui.output_text->trigger();
    QCOMPARE(w.boxes.size(), std::size_t(1));
    QCOMPARE(w.boxes[0].caption, QStringLiteral("Сохранение данных"));
    QCOMPARE(w.boxes[0].text, QStringLiteral("Файл существует. Переписать?"));
    QCOMPARE(w.boxes[0].icon, MsgIcon::none);
    QCOMPARE(read_bytes(name), QByteArray("old"));
    QCOMPARE(w.log().count(logged), 1);
    w.answer = MsgResult::ok;
    w.ui.output_text->trigger();
    QCOMPARE(read_bytes(name), expected);
    QCOMPARE(w.log().count(logged), 2);

    // A file that cannot be written: its reason in a message box, nothing logged.
    w.boxes.clear();
    w.export_name = dir.filePath(QStringLiteral("нет/карта.txt"));
    w.ui.output_text->trigger();
    QCOMPARE(w.boxes.size(), std::size_t(1));
    QCOMPARE(w.boxes[0].icon, MsgIcon::error);
    QVERIFY(w.boxes[0].text.contains(w.export_name));
    QCOMPARE(w.log().back(), logged);
    QVERIFY(!s.run_failed);
}

// Each save dialog opens in the folder of the last file written, not of the logs, and a
// name typed without an extension gets its filter's.
void TestOutput::save_dialogs_start_at_the_last_output() {
    Window w;
    w.chosen = {example("trip1.txt")};
    w.setup.open_button->click();
    w.setup.start_button->click();
    QVERIFY(w.boxes.empty());
    w.window->dialog_hooks().save_file = nullptr; // the export's own dialog, through file_dialog
    QTemporaryDir tables, texts;
    QString start, suggested;
    QString typed = tables.filePath(QStringLiteral("таблица"));
    w.window->dialog_hooks().file_dialog = [&](QFileDialog& dlg) {
        start = dlg.directory().absolutePath();
        suggested = QFileInfo(dlg.selectedFiles().value(0)).fileName();
        return typed;
    };
    w.ui.menu.save_table->trigger();
    QVERIFY(w.boxes.empty());
    QVERIFY(start != QFileInfo(example("trip1.txt")).absolutePath());
    QCOMPARE(suggested, QStringLiteral("Карта изменений.csv"));
    QVERIFY(QFileInfo::exists(typed + QStringLiteral(".csv")));

    typed = texts.filePath(QStringLiteral("export"));
    w.ui.output_text->trigger();
    QVERIFY(w.boxes.empty());
    QCOMPARE(start, QDir(tables.path()).absolutePath());
    QCOMPARE(suggested, QStringLiteral("карта_изменений.txt"));
    const QString written = typed + QStringLiteral(".txt");
    QVERIFY(!read_bytes(written).isEmpty());
    QCOMPARE(w.log().back(), QStringLiteral("Данные сохранены в текстовый файл ") + written);
    QVERIFY(!QFileInfo::exists(typed));

    // The next export starts where this one went, with its name.
    typed.clear(); // cancels
    w.ui.output_text->trigger();
    QCOMPARE(start, QDir(texts.path()).absolutePath());
    QCOMPARE(suggested, QStringLiteral("export.txt"));
}

void TestOutput::print_refused() {
    Window w;
    MainWindow& f = *w.window;
    // Before any run the table is 2 x 2: no dialog, a box and the same log line.
    for (QAction* item : {w.ui.output_print_mono, w.ui.output_print_colour}) {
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
    QVERIFY(!w.ui.log_view->toPlainText().contains(QStringLiteral("Ошибка: ")));

    // A laid-out table asks for the printer; cancelling there prints and logs nothing.
    build_axes(f.session(), false);
    const int lines = w.ui.log_view->blockCount();
    w.ui.output_print_mono->trigger();
    QCOMPARE(w.print_dialogs, 1);
    QCOMPARE(w.ui.log_view->blockCount(), lines);
}

void TestOutput::print_to_pdf_data() {
    QTest::addColumn<bool>("colour");
    QTest::addColumn<QString>("first_line");
    QTest::newRow("black and white") << false << "Печать карты изменений ч/б...";
    QTest::newRow("colour") << true << "Печать карты изменений в цвете...";
}

void TestOutput::print_to_pdf() {
    QFETCH(bool, colour);
    QFETCH(QString, first_line);
    Window w;
    w.chosen = {example("trip1.txt")};
    w.setup.open_button->click();
    w.setup.start_button->click();
    QVERIFY(w.boxes.empty());

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("map.pdf"));
    QPageLayout::Orientation offered = QPageLayout::Landscape;
    w.on_print = [&](QPrinter& printer) {
        offered = printer.pageLayout().orientation();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    const int before = w.log().size();
    (colour ? w.ui.output_print_colour : w.ui.output_print_mono)->trigger();
    QVERIFY(w.boxes.empty());
    QCOMPARE(w.print_dialogs, 1);
    // The default map has more rows than columns: the dialog offers a portrait page.
    QCOMPARE(offered, QPageLayout::Portrait);
    QCOMPARE(w.log().mid(before),
             (QStringList{first_line, "Подготовка к печати таблицы...", "Печать...", "Готово."}));
    const QByteArray bytes = read_bytes(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY(bytes.size() > 1000);
    // The window prints in a sans-serif font.
    QVERIFY(bytes.contains("Sans") || bytes.contains("Arial"));
}

void TestOutput::png_is_painted_as_the_view_data() {
    QTest::addColumn<int>("range_index"); // in the legend's list: ±100, ±50, ±20, ±10 %
    QTest::addColumn<int>("few_hits");
    QTest::newRow("defaults") << 0 << 0;
    QTest::newRow("±20 %") << 2 << 0;
    QTest::newRow("±10 %, few samples marked") << 3 << 20;
}

// The PNG saved from the window fills every value cell with the colour the view paints
// it in: the chosen colour range, and pale where the cell rests on few samples. With
// the defaults it is the command line's image, byte for byte.
void TestOutput::png_is_painted_as_the_view() {
    QFETCH(int, range_index);
    QFETCH(int, few_hits);
    Window w;
    w.window->resize(900, 700);
    w.chosen = {example("trip1.txt"), example("trip2.txt")};
    w.setup.open_button->click();
    QTest::mouseClick(w.setup.start_button, Qt::LeftButton);
    QVERIFY(w.boxes.empty());
    QComboBox* ranges = w.ui.legend->range_list();
    ranges->setCurrentIndex(range_index);
    emit ranges->activated(range_index);
    w.ui.evidence[0]->few_hits()->setValue(few_hits);
    w.ui.pages->setCurrentWidget(w.ui.correction_tab);
    w.ui.correction_grid->clearSelection();
    QCoreApplication::processEvents();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kor.png"));
    w.window->dialog_hooks().file_dialog = [&](QFileDialog& dlg) {
        dlg.selectNameFilter(dlg.nameFilters().filter(QStringLiteral("(*.png)")).value(0));
        return path;
    };
    w.ui.menu.save_table->trigger();
    QVERIFY(w.boxes.empty());
    const QImage png(path);
    QVERIFY(!png.isNull());
    if (range_index == 0 && few_hits == 0) {
        const QString plain = dir.filePath(QStringLiteral("plain.png"));
        QVERIFY(write_map_png(w.window->session().correction, plain.toStdString()).ok());
        QCOMPARE(read_bytes(path), read_bytes(plain));
    }

    // At 150 dpi: 5 mm margins, a 9 mm title, cells of 15 x 6 mm (30, 53, 89 x 35 dots).
    const int margin = 30, title = 53, cell_w = 89, cell_h = 35;
    const ResultTable& correction = w.window->session().correction;
    int compared = 0, pale = 0;
    for (int r = 1; r < correction.row_count(); ++r) {
        for (int c = 1; c < correction.col_count(); ++c) {
            if (correction.cell(c, r) == "-") {
                continue;
            }
            // Low in the cell, left: clear of the text and of the corner mark.
            const QRect view_cell = w.ui.correction_grid->visualRect(
                w.ui.correction_grid->model()->index(r - 1, c - 1));
            const QColor in_view = pixel_in_cell(w.ui.correction_grid, r - 1, c - 1,
                                                 QPoint(4, view_cell.height() - 4));
            const QColor in_png =
                png.pixelColor(margin + c * cell_w + 6, margin + title + r * cell_h + cell_h - 6);
            QCOMPARE(in_png.name(), in_view.name());
            ++compared;
            pale += w.ui.correction_grid->model()->index(r - 1, c - 1).data(FewSamplesRole).toBool()
                        ? 1
                        : 0;
        }
    }
    QVERIFY(compared > 20);
    QCOMPARE(pale > 0, few_hits > 0);
}

QTEST_MAIN(TestOutput)
#include "test_output.moc"
