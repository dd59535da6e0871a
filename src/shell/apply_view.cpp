// SPDX-License-Identifier: GPL-3.0-or-later
#include "apply_view.h"

#include "core/session.h"
#include "core/text.h"
#include "dialog_hooks.h"
#include "qt_text.h"
#include "table_save.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace fuelkart {

namespace {

// A gas map is a few kilobytes; anything this large is not one.
constexpr qint64 max_map_bytes = 16 << 20;

const QColor capped_fill(255, 214, 214);
const QColor capped_text(160, 0, 0);

QTableWidget* make_table(QWidget* parent) {
    auto* t = new QTableWidget(parent);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    // As wide as a value of the map or of the change: three maps of nine columns side by
    // side want no more than a 1366-pixel screen's width.
    const QFontMetrics fm(t->font());
    t->horizontalHeader()->setDefaultSectionSize(
        std::max(fm.horizontalAdvance(QStringLiteral("-10,00")),
                 fm.horizontalAdvance(QStringLiteral("4500"))) +
        12);
    t->verticalHeader()->setDefaultSectionSize(22);
    return t;
}

QWidget* titled(const QString& title, QTableWidget* table) {
    auto* box = new QWidget;
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(title);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    l->addWidget(caption);
    l->addWidget(table);
    return box;
}

QString trimmed_raw(const MapField& f) {
    QString t = qs(f.raw).trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"'))) {
        t = t.mid(1, t.size() - 2);
    }
    return t;
}

} // namespace

ApplyView::ApplyView(Session& session, const DialogHooks& hooks, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), hooks_(hooks) {
    setWindowTitle(QCoreApplication::translate("Window", "Применить к карте газа"));

    ui_.open = new QPushButton(QCoreApplication::translate("Window", "Открыть карту..."));
    ui_.paste = new QPushButton(QCoreApplication::translate("Window", "Вставить из буфера"));
    ui_.source = new QLabel;
    ui_.cap = new QDoubleSpinBox;
    ui_.cap->setRange(0, 100);
    ui_.cap->setDecimals(1);
    ui_.cap->setSingleStep(1);
    ui_.cap->setSuffix(QStringLiteral(" %"));
    ui_.cap->setPrefix(QStringLiteral("±"));
    ui_.smooth = new QCheckBox(QCoreApplication::translate("Window", "Сгладить карту изменений"));
    ui_.smooth->setToolTip(QCoreApplication::translate(
        "Window", "Каждая ячейка с данными - среднее из неё (вес 2) и соседних ячеек с данными "
                  "слева, справа, сверху и снизу (вес 1); пустые ячейки остаются пустыми"));
    ui_.status = new QLabel;
    ui_.status->setWordWrap(true);
    ui_.before = make_table(this);
    ui_.after = make_table(this);
    ui_.change = make_table(this);
    ui_.save = new QPushButton(QCoreApplication::translate("Window", "Сохранить новую карту..."));
    ui_.copy = new QPushButton(QCoreApplication::translate("Window", "Копировать новую карту"));
    auto* close = new QPushButton(QCoreApplication::translate("Window", "Закрыть"));
    // The three tables show the same cells: scrolling one scrolls the others, so the
    // cells side by side stay the same cell.
    for (QTableWidget* from : {ui_.before, ui_.after, ui_.change}) {
        for (QTableWidget* to : {ui_.before, ui_.after, ui_.change}) {
            if (from != to) {
                connect(from->horizontalScrollBar(), &QScrollBar::valueChanged,
                        to->horizontalScrollBar(), &QScrollBar::setValue);
                connect(from->verticalScrollBar(), &QScrollBar::valueChanged,
                        to->verticalScrollBar(), &QScrollBar::setValue);
            }
        }
    }

    auto* top = new QHBoxLayout;
    top->addWidget(ui_.open);
    top->addWidget(ui_.paste);
    top->addWidget(ui_.source, 1);
    auto* settings_row = new QHBoxLayout;
    settings_row->addWidget(
        new QLabel(QCoreApplication::translate("Window", "Ограничение поправки:")));
    settings_row->addWidget(ui_.cap);
    settings_row->addSpacing(16);
    settings_row->addWidget(ui_.smooth);
    settings_row->addStretch(1);
    auto* tables = new QHBoxLayout;
    tables->addWidget(titled(QCoreApplication::translate("Window", "Текущая карта"), ui_.before));
    tables->addWidget(titled(QCoreApplication::translate("Window", "Новая карта"), ui_.after));
    tables->addWidget(titled(QCoreApplication::translate("Window", "Изменение, %"), ui_.change));
    auto* note = new QLabel(QCoreApplication::translate(
        "Window", "Красным - ячейки, где поправка больше ограничения и взято ограничение; "
                  "ячейки без поправки («-») не меняются."));
    note->setWordWrap(true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(note, 1);
    bottom->addWidget(ui_.copy);
    bottom->addWidget(ui_.save);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(settings_row);
    layout->addWidget(ui_.status);
    layout->addLayout(tables, 1);
    layout->addLayout(bottom);
    // Three default maps side by side without scrolling, within the screen less a frame.
    const int table_w = ui_.before->verticalHeader()->sizeHint().width() +
                        9 * ui_.before->horizontalHeader()->defaultSectionSize() +
                        ui_.before->verticalScrollBar()->sizeHint().width() +
                        2 * ui_.before->frameWidth();
    QSize size(
        3 * table_w + 2 * layout->spacing() + layout->contentsMargins().left() +
            layout->contentsMargins().right(),
        layout->sizeHint().height() + 17 * ui_.before->verticalHeader()->defaultSectionSize() -
            ui_.before->sizeHint().height() + ui_.before->horizontalHeader()->sizeHint().height() +
            ui_.before->horizontalScrollBar()->sizeHint().height() + 2 * ui_.before->frameWidth());
    if (const QScreen* sc = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(sc->availableGeometry().size() - QSize(16, 48));
    }
    resize(size.expandedTo(layout->minimumSize()));

    const ApplySettings& settings = session_.map_output.apply;
    ui_.cap->setValue(settings.cap_percent);
    ui_.smooth->setChecked(settings.smooth);
    connect(ui_.open, &QPushButton::clicked, this, &ApplyView::open_file);
    connect(ui_.paste, &QPushButton::clicked, this, &ApplyView::paste);
    connect(ui_.save, &QPushButton::clicked, this, &ApplyView::save_new_map);
    connect(ui_.copy, &QPushButton::clicked, this, &ApplyView::copy_new_map);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Esc closes it, as it closes the program's dialogs.
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this,
            &QWidget::close);
    connect(ui_.cap, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        session_.map_output.apply.cap_percent = v;
        recompute();
    });
    connect(ui_.smooth, &QCheckBox::toggled, this, [this](bool on) {
        session_.map_output.apply.smooth = on;
        recompute();
    });
    recompute();
}

void ApplyView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The correction map may have changed since the view was last open.
    const ApplySettings& settings = session_.map_output.apply;
    ui_.cap->setValue(settings.cap_percent);
    ui_.smooth->setChecked(settings.smooth);
    recompute();
}

void ApplyView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Back from the main window, perhaps after a new run.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        recompute();
    }
}

void ApplyView::load_text(const QByteArray& text, const QString& source, const QString& path) {
    MapParseResult parsed = parse_current_map(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    ui_.source->setText(source);
    if (!parsed.error.empty()) {
        map_.reset();
        map_path_.clear();
        result_.reset();
        show_tables();
        set_status(source + QStringLiteral(": ") + qs(parsed.error), true);
        return;
    }
    map_ = std::move(parsed.map);
    map_path_ = path;
    recompute();
}

QString ApplyView::choose_file(bool save, const QString& caption, const QString& start) {
    QFileDialog dlg(this, caption);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) {
        // The new map keeps the current map's format, so its extension.
        const QFileInfo info(start.isEmpty()
                                 ? QCoreApplication::translate("Window", "карта_газа_новая.txt")
                                 : start);
        const QString suffix = info.suffix().isEmpty() ? QStringLiteral("txt") : info.suffix();
        dlg.setNameFilters({QCoreApplication::translate("Window", "Таблица (*.") + suffix + u')'});
        dlg.setDefaultSuffix(suffix);
        start_save_dialog(session_, dlg, info.fileName(),
                          start.isEmpty() ? QString() : info.path());
    } else {
        dlg.setNameFilters({QCoreApplication::translate("Window", "Таблицы (*.txt *.csv *.tsv)"),
                            QCoreApplication::translate("Window", "Все файлы (*)")});
        if (!start.isEmpty()) {
            dlg.selectFile(start);
        }
    }
    return chosen_file(hooks_, dlg);
}

void ApplyView::open_file() {
    const QString name =
        choose_file(false, QCoreApplication::translate("Window", "Текущая карта газа"), map_path_);
    if (name.isEmpty()) {
        return;
    }
    QFile f(name);
    if (f.size() > max_map_bytes || !f.open(QIODevice::ReadOnly)) {
        set_status(QCoreApplication::translate("Window", "Не удалось прочитать файл ") + name,
                   true);
        return;
    }
    load_text(f.readAll(), QFileInfo(name).fileName(), name);
}

void ApplyView::paste() {
    load_text(QGuiApplication::clipboard()->text().toUtf8(),
              QCoreApplication::translate("Window", "буфер обмена"));
}

void ApplyView::recompute() {
    result_.reset();
    if (map_) {
        result_ = apply_correction(session_, *map_, session_.map_output.apply);
    }
    show_tables();
    if (!map_) {
        if (ui_.status->text().isEmpty() || !ui_.status->property("error").toBool()) {
            set_status(QCoreApplication::translate(
                           "Window", "Откройте текущую карту газа (файл TSV или CSV) или вставьте "
                                     "её из буфера обмена: первая строка - точки оборотов, первый "
                                     "столбец - точки времени впрыска, как в таблицах Fuelkart."),
                       false);
        }
        return;
    }
    if (!result_->error.empty()) {
        set_status(qs(result_->error), true);
        return;
    }
    const ApplySummary sum = summarize(*result_);
    set_status(QCoreApplication::translate("Window", "Изменено ячеек: %1, из них ограничено: %2.")
                   .arg(sum.changed)
                   .arg(sum.capped),
               false);
}

void ApplyView::set_status(const QString& text, bool error) {
    ui_.status->setText(text);
    ui_.status->setProperty("error", error);
    ui_.status->setStyleSheet(error ? QStringLiteral("color: #a00000") : QString());
    const bool ready = result_ && result_->error.empty();
    ui_.save->setEnabled(ready);
    ui_.copy->setEnabled(ready);
}

void ApplyView::show_tables() {
    for (QTableWidget* t : {ui_.before, ui_.after, ui_.change}) {
        t->clear();
        t->setRowCount(map_ ? map_->rows() : 0);
        t->setColumnCount(map_ ? map_->cols() : 0);
    }
    if (!map_) {
        return;
    }
    const MapLine& heading = map_->lines[map_->table_lines[0]];
    QStringList cols, rows;
    for (int c = 0; c < map_->cols(); ++c) {
        cols << trimmed_raw(heading.fields[static_cast<std::size_t>(c) + 1]);
    }
    for (int r = 0; r < map_->rows(); ++r) {
        rows << trimmed_raw(
            map_->lines[map_->table_lines[static_cast<std::size_t>(r) + 1]].fields[0]);
    }
    for (QTableWidget* t : {ui_.before, ui_.after, ui_.change}) {
        t->setHorizontalHeaderLabels(cols);
        t->setVerticalHeaderLabels(rows);
    }
    const bool applied = result_ && result_->error.empty();
    const char sep = session_.decimal_separator;
    for (int r = 0; r < map_->rows(); ++r) {
        for (int c = 0; c < map_->cols(); ++c) {
            const MapField& f = map_->cell(c, r);
            auto* before = new QTableWidgetItem(f.value ? trimmed_raw(f) : QStringLiteral("-"));
            before->setTextAlignment(Qt::AlignCenter);
            ui_.before->setItem(r, c, before);
            if (!applied) {
                continue;
            }
            const AppliedCell& cell = result_->at(c, r);
            auto* after = new QTableWidgetItem(
                cell.after ? qs(fixed(*cell.after, f.decimals, f.mark != 0 ? f.mark : '.'))
                           : QStringLiteral("-"));
            const bool has_change = cell.before && cell.correction;
            auto* change = new QTableWidgetItem(has_change ? qs(fixed(cell.change, 1, sep))
                                                           : QStringLiteral("-"));
            // In the colour range the correction map is shown in.
            const Rgb rgb = correction_colour(has_change ? shown_number(cell.change, 2) : 0,
                                              session_.map_output.colour_scale);
            change->setBackground(QColor(rgb.r, rgb.g, rgb.b));
            if (cell.correction) {
                const QString tip = QCoreApplication::translate("Window", "поправка %1 %")
                                        .arg(qs(fixed(*cell.correction, 2, sep)));
                after->setToolTip(tip);
                change->setToolTip(tip);
            }
            if (cell.capped) {
                for (QTableWidgetItem* item : {after, change}) {
                    QFont bold = item->font();
                    bold.setBold(true);
                    item->setFont(bold);
                    item->setForeground(capped_text);
                    item->setToolTip(item->toolTip() +
                                     QCoreApplication::translate("Window", ", взято ограничение"));
                }
                after->setBackground(capped_fill);
            }
            after->setTextAlignment(Qt::AlignCenter);
            change->setTextAlignment(Qt::AlignCenter);
            ui_.after->setItem(r, c, after);
            ui_.change->setItem(r, c, change);
        }
    }
}

void ApplyView::save_new_map() {
    if (!result_ || !result_->error.empty()) {
        return;
    }
    QString start;
    if (!map_path_.isEmpty()) {
        const QFileInfo info(map_path_);
        start = info.dir().filePath(
            info.completeBaseName() + QCoreApplication::translate("Window", "_новая.") +
            (info.suffix().isEmpty() ? QStringLiteral("txt") : info.suffix()));
    }
    const QString name = choose_file(
        true, QCoreApplication::translate("Window", "Сохранить новую карту газа"), start);
    if (name.isEmpty()) {
        return;
    }
    const Outcome res =
        fuelkart::save_new_map(session_, *result_, session_.map_output.apply, name.toStdString());
    if (res.is_failed()) {
        session_.ui->message_box("Fuelkart", res.reason(), MsgIcon::error, MsgButtons::ok);
        return;
    }
    note_output(session_, name);
    // Said here too: the main window's log stands behind the view.
    ui_.status->setText(ui_.status->text() +
                        QCoreApplication::translate("Window", "\nНовая карта сохранена в файл ") +
                        QDir::toNativeSeparators(name));
}

void ApplyView::copy_new_map() {
    if (!result_ || !result_->error.empty()) {
        return;
    }
    // Tab-separated, as a calibration program's grid takes a paste.
    CurrentMap tsv = *map_;
    tsv.separator = '\t';
    tsv.bom.clear();
    std::vector<std::optional<double>> values(result_->cells.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const AppliedCell& cell = result_->cells[i];
        if (cell.before && cell.correction) {
            values[i] = cell.after;
        }
    }
    QGuiApplication::clipboard()->setText(qs(current_map_text(tsv, values)));
}

} // namespace fuelkart
