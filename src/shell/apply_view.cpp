// SPDX-License-Identifier: GPL-3.0-or-later
#include "apply_view.h"

#include "core/run_driver.h"
#include "core/session.h"
#include "core/text.h"
#include "dialog_hooks.h"
#include "map_tables.h"
#include "output/map_locks.h"
#include "qt_text.h"
#include "table_save.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QTimeZone>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace fuelkart {

namespace {

// Applies the session's correction map to a current gas map, shows the old map, the new one and
// the change side by side, and saves or undoes the rounds made so. A map enters through load_text,
// from a file or the clipboard; a changed setting, lock or limit then ends in recompute, which
// makes result_ and redraws tables and status. Saving and copying need a result_ without an error.
// Locks and limits are kept in the session by map path, while cap and smoothing are shared by all
// maps. history_path_ names the file whose rounds are listed and differs from map_path_ after
// saving under another name.
constexpr qint64 max_map_file = static_cast<qint64>(max_map_bytes);

const QColor capped_fill(255, 214, 214);
// Also marks damaged records in the history list.
const QColor capped_text(160, 0, 0);

// Rows of the history shown before the split is moved.
constexpr int history_rows = 4;

// A path fuelkart.ini can keep on one line between tabs.
bool storable(const QString& path) {
    // An empty path is refused as well, so the locks and limit of a pasted map stay out of the
    // session's lists.
    return !path.isEmpty() && !path.contains(QLatin1Char('\t')) &&
           !path.contains(QLatin1Char('\n')) && !path.contains(QLatin1Char('\r'));
}

// A percentage as the history lists it: two decimals, with its sign.
QString signed_percent(double v, char sep) {
    // Only a value above zero gets a plus put before it: with a point as sep, 1.5 becomes +1.50,
    // while 0 carries no sign.
    return (v > 0 ? QStringLiteral("+") : QString()) + qs(fixed(v, 2, sep));
}

// The date of a round in the user's time zone.
QString local_date(const std::string& utc) {
    QString t = qs(utc);
    // The suffix has to go first, since the format below must match the whole string. A text that
    // does not fit even then is returned as it came.
    t.remove(QStringLiteral(" UTC"));
    QDateTime d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid()) {
        return qs(utc);
    }
    // fromString takes the text for local time. setTimeZone keeps the clock reading and only
    // declares it to be UTC, so that toLocalTime can shift it: 10:00 becomes 13:00 in a zone three
    // hours ahead.
    d.setTimeZone(QTimeZone::utc());
    return d.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// Drops what fuelkart.ini keeps for the map file at path.
template <class Kept> void forget_map(std::vector<Kept>& kept, const std::string& path) {
    // Works on an entry type with a map member, here MapLocks and MapLimit. Each entry with this
    // path goes, so a caller that then adds one leaves no duplicate.
    std::erase_if(kept, [&](const Kept& k) { return k.map == path; });
}

} // namespace

// Builds the widgets, measures a start size, and fills cap and smoothing from the session before
// connecting their signals, so that filling them neither writes back nor recomputes. The closing
// recompute and show_history put the window into its state without a map: empty tables, the prompt
// in the status and the save, copy and undo buttons off.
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
    ui_.limit = new QDoubleSpinBox;
    ui_.limit->setRange(0, 100);
    ui_.limit->setDecimals(1);
    ui_.limit->setSingleStep(1);
    ui_.limit->setSuffix(QStringLiteral(" %"));
    ui_.limit->setPrefix(QStringLiteral("±"));
    // Stands until the user or a limit kept for a map sets another percentage.
    ui_.limit->setValue(default_cap_percent);
    ui_.limit_open = new QPushButton(QCoreApplication::translate("Window", "Исходная карта..."));
    ui_.limit_open->setToolTip(QCoreApplication::translate(
        "Window",
        "Карта, с которой машина ушла из мастерской: каждая ячейка новой карты остаётся в "
        "пределах стольких процентов от её ячейки, сколько бы раундов ни прошло"));
    ui_.limit_clear = new QPushButton(QCoreApplication::translate("Window", "Без предела"));
    ui_.limit_source = new QLabel;
    ui_.limit_source->setWordWrap(true);
    ui_.status = new QLabel;
    ui_.status->setWordWrap(true);
    ui_.before = make_map_table(this);
    ui_.after = make_map_table(this);
    ui_.change = make_map_table(this);
    scroll_together({ui_.before, ui_.after, ui_.change});
    ui_.save = new QPushButton(QCoreApplication::translate("Window", "Сохранить новую карту..."));
    ui_.copy = new QPushButton(QCoreApplication::translate("Window", "Копировать новую карту"));
    auto* close = new QPushButton(QCoreApplication::translate("Window", "Закрыть"));
    ui_.history_title = new QLabel;
    ui_.history = new QTreeWidget;
    ui_.history->setRootIsDecorated(false);
    ui_.history->setHeaderLabels({QCoreApplication::translate("Window", "Раунд"),
                                  QCoreApplication::translate("Window", "Дата"),
                                  QCoreApplication::translate("Window", "Что"),
                                  QCoreApplication::translate("Window", "Изменено ячеек"),
                                  QCoreApplication::translate("Window", "Среднее изменение, %"),
                                  QCoreApplication::translate("Window", "Наибольшее, %"),
                                  QCoreApplication::translate("Window", "Логи")});
    ui_.undo = new QPushButton(QCoreApplication::translate("Window", "Отменить"));
    ui_.undo->setToolTip(QCoreApplication::translate(
        "Window", "Вернуть файл карты, каким он был до последнего раунда (Ctrl+Z); отмена тоже "
                  "остаётся в истории"));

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
    auto* limit_row = new QHBoxLayout;
    limit_row->addWidget(
        new QLabel(QCoreApplication::translate("Window", "Предел от исходной карты:")));
    limit_row->addWidget(ui_.limit);
    limit_row->addWidget(ui_.limit_open);
    limit_row->addWidget(ui_.limit_source, 1);
    limit_row->addWidget(ui_.limit_clear);
    auto* tables_box = new QWidget;
    auto* tables = new QHBoxLayout(tables_box);
    tables->setContentsMargins(0, 0, 0, 0);
    tables->addWidget(
        titled_table(QCoreApplication::translate("Window", "Текущая карта"), ui_.before));
    tables->addWidget(
        titled_table(QCoreApplication::translate("Window", "Новая карта"), ui_.after));
    tables->addWidget(
        titled_table(QCoreApplication::translate("Window", "Изменение, %"), ui_.change));
    auto* history_box = new QWidget;
    auto* history = new QVBoxLayout(history_box);
    history->setContentsMargins(0, 0, 0, 0);
    auto* history_head = new QHBoxLayout;
    history_head->addWidget(ui_.history_title, 1);
    history_head->addWidget(ui_.undo);
    history->addLayout(history_head);
    history->addWidget(ui_.history);
    ui_.split = new QSplitter(Qt::Vertical);
    ui_.split->addWidget(tables_box);
    ui_.split->addWidget(history_box);
    // Extra height goes to the tables, the history keeps its own; the user can still move the
    // split, though not fold either part away.
    ui_.split->setStretchFactor(0, 1);
    ui_.split->setStretchFactor(1, 0);
    ui_.split->setChildrenCollapsible(false);
    auto* note = new QLabel(
        QCoreApplication::translate(
            "Window", "Красным - ячейки, где поправка больше ограничения и взято ограничение; "
                      "ячейки без поправки («-») не меняются.") +
        QCoreApplication::translate(
            "Window",
            " Щелчок или пробел закрепляет ячейку (замок): она сохраняет значение текущей "
            "карты. Треугольник - ячейка, удержанная пределом от исходной карты."));
    note->setWordWrap(true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(note, 1);
    bottom->addWidget(ui_.copy);
    bottom->addWidget(ui_.save);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(settings_row);
    layout->addLayout(limit_row);
    layout->addWidget(ui_.status);
    layout->addWidget(ui_.split, 1);
    layout->addLayout(bottom);
    // Header, first rows and the undo button's line. A row is taken as one and a half font
    // heights, so a font 16 pixels high gives 4 * 16 * 3 / 2 = 96 pixels of rows.
    const int history_h = ui_.history->header()->sizeHint().height() +
                          history_rows * ui_.history->fontMetrics().height() * 3 / 2 +
                          ui_.undo->sizeHint().height();
    ui_.history->setMinimumHeight(ui_.history->header()->sizeHint().height() +
                                  ui_.history->fontMetrics().height() * 3 / 2 + 4);
    // Three default maps side by side without scrolling, and the history's first rows,
    // within the screen less a frame.
    ui_.before->setColumnCount(9);
    // This grid of 9 by 17 exists only to be measured; it is emptied again below, because no map
    // is loaded yet.
    ui_.before->setRowCount(17);
    const int table_h = 17 * ui_.before->verticalHeader()->defaultSectionSize() +
                        ui_.before->horizontalHeader()->sizeHint().height() +
                        ui_.before->horizontalScrollBar()->sizeHint().height() +
                        2 * ui_.before->frameWidth();
    const QMargins m = layout->contentsMargins();
    // The height taken by what stands around the splitter. The status counts as two text lines,
    // since it wraps.
    const int rest_h = m.top() + m.bottom() + 4 * layout->spacing() + top->sizeHint().height() +
                       settings_row->sizeHint().height() + limit_row->sizeHint().height() +
                       bottom->sizeHint().height() + 2 * fontMetrics().lineSpacing();
    QSize size(3 * whole_width(ui_.before) + 2 * layout->spacing() + m.left() + m.right(),
               rest_h + fontMetrics().height() + tables->spacing() + table_h +
                   ui_.split->handleWidth() + history_h);
    ui_.before->setColumnCount(0);
    ui_.before->setRowCount(0);
    if (const QScreen* sc = QGuiApplication::primaryScreen()) {
        // An available area of 1920 by 1040 leaves at most 1904 by 992.
        size = size.boundedTo(sc->availableGeometry().size() - QSize(16, 48));
    }
    // The layout's minimum is applied after the screen's bound and so wins over it: on a very
    // small screen the window is larger than the bound rather than squeezed.
    resize(size.expandedTo(layout->minimumSize()));
    // The splitter scales the two numbers to its real height, so they matter as a proportion. max
    // keeps the first at one or more when the screen's bound left less than history_h.
    ui_.split->setSizes({std::max(size.height() - history_h, 1), history_h});

    const ApplySettings& settings = session_.map_output.apply;
    ui_.cap->setValue(settings.cap_percent);
    ui_.smooth->setChecked(settings.smooth);
    connect(ui_.open, &QPushButton::clicked, this, &ApplyView::open_file);
    connect(ui_.paste, &QPushButton::clicked, this, &ApplyView::paste);
    connect(ui_.save, &QPushButton::clicked, this, &ApplyView::save_new_map);
    connect(ui_.copy, &QPushButton::clicked, this, &ApplyView::copy_new_map);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(ui_.limit_open, &QPushButton::clicked, this, &ApplyView::choose_original);
    // An empty path removes the limit, and its stored entry with it.
    connect(ui_.limit_clear, &QPushButton::clicked, this, [this] { set_original({}); });
    connect(ui_.undo, &QPushButton::clicked, this, &ApplyView::undo);
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this, &ApplyView::undo);
    // Esc closes it, as it closes the program's dialogs.
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this,
            &QWidget::close);
    connect(ui_.cap, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        // Written to the session at once, so the value holds for the next map too and is there
        // when the view is shown again.
        session_.map_output.apply.cap_percent = v;
        recompute();
    });
    connect(ui_.smooth, &QCheckBox::toggled, this, [this](bool on) {
        session_.map_output.apply.smooth = on;
        recompute();
    });
    connect(ui_.limit, &QDoubleSpinBox::valueChanged, this, [this] {
        // Without an original map the percentage limits nothing, so there is nothing to store or
        // recompute; holds and keep_limit read the box once a map is chosen.
        if (original_) {
            keep_limit();
            recompute();
        }
    });
    for (QTableWidget* t : {ui_.before, ui_.after, ui_.change}) {
        // The signal gives the row first and toggle_lock takes the column first, hence the swap.
        connect(t, &QTableWidget::cellClicked, this,
                [this](int row, int col) { toggle_lock(col, row); });
        // Lets eventFilter see the space key before the table handles it.
        t->installEventFilter(this);
    }
    recompute();
    show_history();
}

void ApplyView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The correction map may have changed since the view was last open.
    const ApplySettings& settings = session_.map_output.apply;
    // setValue signals only if the number differs from the one shown. In that case the connected
    // handler recomputes already; the call at the end covers a correction map that changed while
    // these settings did not.
    ui_.cap->setValue(settings.cap_percent);
    ui_.smooth->setChecked(settings.smooth);
    recompute();
}

void ApplyView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Back from the main window, perhaps after a new run.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Also runs when one of this view's own dialogs closes. recompute starts afresh from the
        // session and map_, so a repeated call with nothing changed gives the same result.
        recompute();
    }
}

// Makes the space key lock the current cell of a table as a click does. Returning true keeps the
// key from the table itself. With no current cell currentRow is -1, and the key takes its usual
// way; the same goes for space with a modifier.
bool ApplyView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        if (auto* t = qobject_cast<QTableWidget*>(watched); t != nullptr && t->currentRow() >= 0) {
            toggle_lock(t->currentColumn(), t->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Replaces the loaded map by the one in text; source is the name shown to the user, path the file
// it came from. A text that does not parse also drops the old map with its result, locks and
// original, so that the error never stands beside another map's tables. For a good one the order
// counts: read_kept_settings looks up by map_path_ and needs the size of map_, recompute needs the
// locks it restores, and fit_to_maps needs the filled tables.
void ApplyView::load_text(const QByteArray& text, const QString& source, const QString& path) {
    MapParseResult parsed = parse_current_map(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    ui_.source->setText(source);
    // Set before the error check, so that a file that no longer parses still shows its history and
    // can have its last round undone.
    history_path_ = path;
    if (!parsed.error.empty()) {
        map_.reset();
        map_path_.clear();
        result_.reset();
        locked_.clear();
        original_.reset();
        original_path_.clear();
        show_tables();
        show_history();
        // Comes last because set_status looks at result_: reset above, it turns saving and copying
        // off.
        set_status(source + QStringLiteral(": ") + qs(parsed.error), true);
        return;
    }
    map_ = std::move(parsed.map);
    map_path_ = path;
    // The bytes as they were read, before parsing; save_new_map passes them on as the state before
    // the round.
    map_text_ = text;
    read_kept_settings();
    recompute();
    show_history();
    fit_to_maps();
}

// Looks up what the session keeps under this map's path, so map_ and map_path_ must be set
// already. Lock points the map does not have are skipped, gathered in notes and shown in one
// message at the end. They stay in the session's entry until the next toggle_lock writes that
// entry anew from locked_.
void ApplyView::read_kept_settings() {
    // One flag a cell, row by row, at row * cols + column: with 9 columns, row 2 and column 3
    // share flag 21. toggle_lock and show_tables count the same way.
    locked_.assign(static_cast<std::size_t>(map_->cols() * map_->rows()), false);
    original_.reset();
    original_path_.clear();
    const std::string path = map_path_.toStdString();
    const MapOutputSettings& kept = session_.map_output;
    QStringList notes;
    for (const MapLocks& l : kept.locks) {
        if (l.map != path) {
            continue;
        }
        // Each point on its own, so one the map no longer has leaves the others.
        for (const LockPoint& p : parse_lock_points(l.points).value_or(std::vector<LockPoint>{})) {
            std::vector<bool> one;
            std::size_t bad = 0;
            const std::string lacks = lock_cells({p}, *map_, one, bad, session_.language);
            if (!lacks.empty()) {
                notes << QCoreApplication::translate(
                             "Window", "закреплённая ячейка %1 не взята: в карте нет %2")
                             .arg(qs(p.text), qs(lacks));
                continue;
            }
            // The or keeps the locks set by earlier points, where a plain copy would leave just
            // the last one. transform writes one.size() flags, so locked_ must be no shorter.
            std::transform(one.begin(), one.end(), locked_.begin(), locked_.begin(),
                           [](bool a, bool b) { return a || b; });
        }
    }
    for (const MapLimit& l : kept.limits) {
        if (l.map == path) {
            const QSignalBlocker quiet(ui_.limit);
            ui_.limit->setValue(l.percent);
            set_original(qs(l.original));
        }
    }
    if (!notes.isEmpty()) {
        session_.ui->message_box("Fuelkart", notes.join(QStringLiteral("\n")).toStdString(),
                                 MsgIcon::none, MsgButtons::ok);
    }
}

// Runs the file dialog for both directions. start is the suggestion: a full file name when saving,
// a file or folder when opening, empty for none. The callers take an empty result as a cancel and
// change nothing.
QString ApplyView::choose_file(bool save, const QString& caption, const QString& start) {
    QFileDialog dlg(this, caption);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) {
        // The new map keeps the current map's format, so its extension.
        const QFileInfo info(start.isEmpty()
                                 ? QCoreApplication::translate("Window", "карта_газа_новая.txt")
                                 : start);
        // One suffix serves both the filter and the default: with map.csv as start both are csv,
        // so a name typed without an extension gets .csv.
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
    // The size is looked at before reading, so a huge file picked by mistake is not pulled into
    // memory. A file that has vanished reports size 0 and fails in open instead.
    if (f.size() > max_map_file || !f.open(QIODevice::ReadOnly)) {
        // The map loaded before stays as it is, and with a good result_ it can still be saved and
        // copied under this message.
        set_status(QCoreApplication::translate("Window", "Не удалось прочитать файл ") + name,
                   true);
        return;
    }
    load_text(f.readAll(), QFileInfo(name).fileName(), name);
}

void ApplyView::paste() {
    // Passes no path: there is no file whose locks, limit or history could be looked up.
    load_text(QGuiApplication::clipboard()->text().toUtf8(),
              QCoreApplication::translate("Window", "буфер обмена"));
}

void ApplyView::choose_original() {
    // Starts at the original in use, or in the folder of the current map when none is set.
    const QString name =
        choose_file(false, QCoreApplication::translate("Window", "Исходная карта газа"),
                    original_path_.isEmpty() ? QFileInfo(map_path_).path() : original_path_);
    if (!name.isEmpty()) {
        set_original(name);
    }
}

// Sets, replaces or, with an empty path, removes the original map the limit is measured from. The
// old one is dropped before the new one is tried, so a file that cannot be read or does not match
// leaves the map without a limit; the label then gives the reason in red in place of the file
// name.
void ApplyView::set_original(const QString& path) {
    original_.reset();
    original_path_.clear();
    ui_.limit_source->clear();
    ui_.limit_source->setStyleSheet(QString());
    if (!path.isEmpty() && map_) {
        CurrentMap original;
        QString error = qs(read_map_file(path.toStdString(), original));
        if (error.isEmpty()) {
            // QT_TRANSLATE_NOOP only marks a literal for the translation tools and returns it
            // unchanged; the lookup happens here at run time.
            const auto text = [](const char* t) {
                return QCoreApplication::translate("Window", t).toStdString();
            };
            // The limit sets cell against cell, so an original with other points than the current
            // map has to be refused.
            error = qs(map_points_difference(
                original, *map_,
                {text(QT_TRANSLATE_NOOP("Window", "исходной карты не совпадают с текущей картой")),
                 QCoreApplication::translate("Window", "в %1")
                     .arg(QFileInfo(path).fileName())
                     .toStdString(),
                 text(QT_TRANSLATE_NOOP("Window", "в текущей карте"))}));
        }
        if (error.isEmpty()) {
            original_ = std::move(original);
            original_path_ = path;
        }
        ui_.limit_source->setText(error.isEmpty() ? QFileInfo(path).fileName() : error);
        ui_.limit_source->setToolTip(QDir::toNativeSeparators(path));
        if (!error.isEmpty()) {
            ui_.limit_source->setStyleSheet(QStringLiteral("color: #a00000"));
        }
    }
    // A map the limit cannot read keeps its entry, so that a file put right takes again.
    if (original_ || path.isEmpty()) {
        keep_limit();
    }
    // Needed after a failure as well: the previous original is gone, and the tables must be worked
    // out again without it.
    recompute();
}

// Gathers what holds cells back, for apply_correction and for the record of a round. What is not
// in use stays empty: no mask without a locked cell, a null original without a limit, and
// recompute tests exactly these for its status text. original points into original_, so the
// returned value must not be used after original_ changes.
CellHolds ApplyView::holds() const {
    CellHolds h;
    if (std::find(locked_.begin(), locked_.end(), true) != locked_.end()) {
        h.locked = locked_;
    }
    if (original_) {
        h.original = &*original_;
        h.limit_percent = ui_.limit->value();
    }
    return h;
}

// Replaces the session's entry for this map by the present locks. The old entry goes first in any
// case, so an empty list of points leaves the map with no entry at all.
void ApplyView::keep_locks() {
    if (!storable(map_path_) || !map_) {
        return;
    }
    const std::string path = map_path_.toStdString();
    std::vector<MapLocks>& kept = session_.map_output.locks;
    forget_map(kept, path);
    const std::string points = lock_points_text(*map_, locked_);
    if (!points.empty()) {
        kept.push_back({path, points});
    }
}

// The counterpart of keep_locks for the limit. It stores the percentage in the box at this moment,
// so the box must be right before the call; with no original set it only removes the entry.
void ApplyView::keep_limit() {
    if (!storable(map_path_) || !map_) {
        return;
    }
    const std::string path = map_path_.toStdString();
    std::vector<MapLimit>& kept = session_.map_output.limits;
    forget_map(kept, path);
    // An original under a path fuelkart.ini cannot hold still limits the map now but is not
    // remembered.
    if (original_ && storable(original_path_)) {
        kept.push_back({path, original_path_.toStdString(), ui_.limit->value()});
    }
}

// Flips the lock of one cell, stores the locks and recomputes. Only a cell with a number can be
// locked; without a map, outside it or on an empty cell nothing happens. The range check also
// keeps the index into locked_ valid.
void ApplyView::toggle_lock(int col, int row) {
    if (!map_ || col < 0 || row < 0 || col >= map_->cols() || row >= map_->rows() ||
        !map_->cell(col, row).value) {
        return;
    }
    const std::size_t i = static_cast<std::size_t>(row * map_->cols() + col);
    locked_[i] = !locked_[i];
    keep_locks();
    recompute();
}

// Works out result_ anew, then sets the buttons, the tables and the status in this order, because
// show_tables and set_status both read result_. It ends with one of three texts: the prompt when
// there is no map, the error of the result, or the summary. Call it after each change of map_,
// locked_, original_ or the settings, or the view shows an outdated result.
void ApplyView::recompute() {
    result_.reset();
    const CellHolds h = map_ ? holds() : CellHolds{};
    if (map_) {
        result_ = apply_correction(session_, *map_, session_.map_output.apply, h);
    }
    const bool limit_ready = map_.has_value();
    for (QWidget* w : std::initializer_list<QWidget*>{ui_.limit, ui_.limit_open}) {
        w->setEnabled(limit_ready);
    }
    // Looks at the label and not at original_, so that a limit whose file could not be used can be
    // cleared too.
    ui_.limit_clear->setEnabled(limit_ready && !ui_.limit_source->text().isEmpty());
    show_tables();
    if (!map_) {
        // An error left by load_text stays in view. Without this test the prompt would replace it
        // as soon as the window is activated again.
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
    QString text =
        QCoreApplication::translate("Window", "Изменено ячеек: %1, из них ограничено: %2.")
            .arg(sum.changed)
            .arg(sum.capped);
    // The counts of locked and of limited cells appear only while such a hold is in force, so an
    // ordinary round keeps a short status.
    if (!h.locked.empty()) {
        text += QCoreApplication::translate("Window", " Закреплено ячеек: %1.").arg(sum.locked);
    }
    if (h.original != nullptr) {
        text +=
            QCoreApplication::translate("Window", " Удержано пределом ±%1 % от исходной карты: %2.")
                .arg(qs(fixed(h.limit_percent, 1, session_.decimal_separator)))
                .arg(sum.limited);
    }
    set_status(text, false);
}

// Also decides whether the new map can be saved or copied, so result_ must be settled before the
// call. The error property records the kind of the message, which recompute needs later and could
// not tell from the text.
void ApplyView::set_status(const QString& text, bool error) {
    ui_.status->setText(text);
    ui_.status->setProperty("error", error);
    ui_.status->setStyleSheet(error ? QStringLiteral("color: #a00000") : QString());
    const bool ready = result_ && result_->error.empty();
    ui_.save->setEnabled(ready);
    ui_.copy->setEnabled(ready);
}

// Redraws the three tables from map_ and, where the correction could be applied, from result_.
// With an error in the result the current map still shows its values and locks, while the other
// two keep only their headings. clear deletes the old items, so new ones are made each time, and
// setItem hands them to their table.
void ApplyView::show_tables() {
    for (QTableWidget* t : {ui_.before, ui_.after, ui_.change}) {
        t->clear();
        t->setRowCount(map_ ? map_->rows() : 0);
        t->setColumnCount(map_ ? map_->cols() : 0);
    }
    if (!map_) {
        return;
    }
    set_map_headings(*map_, {ui_.before, ui_.after, ui_.change});
    const bool applied = result_ && result_->error.empty();
    const char sep = session_.decimal_separator;
    for (int r = 0; r < map_->rows(); ++r) {
        for (int c = 0; c < map_->cols(); ++c) {
            const MapField& f = map_->cell(c, r);
            auto* before = new QTableWidgetItem(f.value ? field_text(f) : QStringLiteral("-"));
            before->setTextAlignment(Qt::AlignCenter);
            // Read from the mask and not from the result, since a lock has to show even when there
            // is no result.
            const bool locked = locked_[static_cast<std::size_t>(r * map_->cols() + c)];
            if (locked) {
                before->setData(locked_role, true);
                before->setToolTip(QCoreApplication::translate("Window", "закреплена"));
            }
            ui_.before->setItem(r, c, before);
            if (!applied) {
                continue;
            }
            const AppliedCell& cell = result_->at(c, r);
            // Takes the decimals and the mark of the current map's field, so that old and new
            // compare at sight: with two decimals and a comma, 1.3 reads 1,30. A mark of 0 falls
            // back to the point.
            auto* after = new QTableWidgetItem(
                cell.after ? qs(fixed(*cell.after, f.decimals, f.mark != 0 ? f.mark : '.'))
                           : QStringLiteral("-"));
            // The limit can move a cell that has no correction, so either of the two makes a
            // change to show. With neither, the cell gets a dash and the colour of 0.
            const bool has_change = cell.before && (cell.correction || cell.limited);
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
                // Extends the tip with the correction set just above, so the user sees both the
                // full correction and that it was cut.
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
            // Comes after the capping because it works on the tips made so far: a lock replaces
            // the tip, while the limit is added after a comma or, on an empty tip, stands alone.
            for (QTableWidgetItem* item : {after, change}) {
                if (cell.locked) {
                    item->setData(locked_role, true);
                    item->setToolTip(QCoreApplication::translate(
                        "Window", "закреплена: значение текущей карты"));
                }
                if (cell.limited) {
                    item->setData(limited_role, true);
                    item->setToolTip(
                        (item->toolTip().isEmpty() ? QString() : item->toolTip() + u',' + u' ') +
                        QCoreApplication::translate("Window",
                                                    "удержана пределом от исходной карты"));
                }
            }
            after->setTextAlignment(Qt::AlignCenter);
            change->setTextAlignment(Qt::AlignCenter);
            ui_.after->setItem(r, c, after);
            ui_.change->setItem(r, c, change);
        }
    }
    fit_columns({ui_.before, ui_.after, ui_.change});
}

void ApplyView::fit_to_maps() {
    // Wide enough for the three maps when the screen allows; it never shrinks here.
    const QMargins m = layout()->contentsMargins();
    int want = whole_width(ui_.before) + whole_width(ui_.after) + whole_width(ui_.change) +
               2 * layout()->spacing() + m.left() + m.right();
    // Measured on the screen the window is on: of 1920 available pixels at most 1904 are asked
    // for.
    if (const QScreen* sc = screen()) {
        want = std::min(want, sc->availableGeometry().width() - 16);
    }
    if (want > width()) {
        resize(want, height());
    }
}

// Lists the rounds of history_path_ in the order read_history gives them, and sets the undo
// button. The history is read from disk at each call, so saving and undoing have to be followed by
// one.
void ApplyView::show_history() {
    ui_.history->clear();
    const bool shown = !history_path_.isEmpty();
    ui_.history_title->setText(
        shown ? QCoreApplication::translate("Window", "История карты %1 (папка %2)")
                    .arg(QFileInfo(history_path_).fileName(),
                         QFileInfo(history_path_).fileName() + qs(history_suffix))
              : QCoreApplication::translate("Window", "История: карта не из файла"));
    // Off until the rounds are known, which also covers the early return for a map that is not
    // from a file.
    ui_.undo->setEnabled(false);
    if (!shown) {
        return;
    }
    const std::vector<HistoryRound> rounds =
        read_history(history_path_.toStdString(), session_.language);
    const char sep = session_.decimal_separator;
    for (const HistoryRound& r : rounds) {
        auto* item = new QTreeWidgetItem(ui_.history);
        item->setText(0, QString::number(r.number));
        // A damaged record keeps its row, with its number and the reason, so the gap is visible;
        // its other fields are not used.
        if (!r.error.empty()) {
            item->setText(
                2, QCoreApplication::translate("Window", "запись повреждена: %1").arg(qs(r.error)));
            item->setForeground(2, capped_text);
            item->setToolTip(2, qs(r.error));
            continue;
        }
        item->setText(1, local_date(r.date));
        QString what;
        if (r.kind == RoundKind::undo) {
            what = QCoreApplication::translate("Window", "отмена раунда %1").arg(r.undoes);
        } else {
            what = QCoreApplication::translate("Window", "±%1 %")
                       .arg(qs(fixed(r.options.cap_percent, 1, sep)));
            if (r.options.smooth) {
                what += QCoreApplication::translate("Window", ", сглажено");
            }
            if (!r.options.locks.empty()) {
                // The points are separated by semicolons, so there is one more cell than
                // semicolons: two of them mean three cells.
                const auto cells =
                    std::count(r.options.locks.begin(), r.options.locks.end(), ';') + 1;
                what += QCoreApplication::translate("Window", ", закреплено: %1").arg(cells);
            }
            if (!r.options.limit_from.empty()) {
                what += QCoreApplication::translate("Window", ", предел ±%1 % от %2")
                            .arg(qs(fixed(r.options.limit_percent, 1, sep)),
                                 QFileInfo(qs(r.options.limit_from)).fileName());
            }
        }
        item->setText(2, what);
        item->setText(3, QString::number(r.stats.changed));
        // With no changed cell there is no mean and no largest change, so the columns stay blank
        // instead of showing 0.
        item->setText(4, r.stats.changed > 0 ? signed_percent(r.stats.mean, sep) : QString());
        item->setText(5, r.stats.changed > 0 ? signed_percent(r.stats.largest, sep) : QString());
        QStringList logs;
        for (const RoundLog& log : r.logs) {
            logs << QFileInfo(qs(log.path)).fileName();
        }
        item->setText(6, logs.join(QStringLiteral(", ")));
        QStringList tip;
        // The column holds bare file names; the tip gives whole paths, each with the size in bytes
        // or, where no size is recorded, a note that the log was not read.
        for (const RoundLog& log : r.logs) {
            tip << QDir::toNativeSeparators(qs(log.path)) +
                       (log.size
                            ? QCoreApplication::translate("Window", " (%1 байт)").arg(*log.size)
                            : QCoreApplication::translate("Window", " (не прочитан)"));
        }
        item->setToolTip(6, tip.join(u'\n'));
    }
    for (int c = 0; c < ui_.history->columnCount(); ++c) {
        ui_.history->resizeColumnToContents(c);
    }
    // Brings the last row into view, which an empty list does not have.
    if (!rounds.empty()) {
        ui_.history->scrollToItem(ui_.history->topLevelItem(ui_.history->topLevelItemCount() - 1));
    }
    // round_to_undo wants a place for its reason, but the button only shows whether there is a
    // round to undo.
    std::string why;
    ui_.undo->setEnabled(round_to_undo(rounds, why, session_.language).has_value());
}

// Asks for a name and stores the new map there as a round, with the map before it, the settings,
// the logs and the time. The loaded map stays the current one: only history_path_ moves to the
// saved file, so a second save without loading anything starts from the same map again.
void ApplyView::save_new_map() {
    if (!result_ || !result_->error.empty()) {
        return;
    }
    QString start;
    if (!map_path_.isEmpty()) {
        const QFileInfo info(map_path_);
        // In the folder of the current map gas.csv suggests gas_новая.csv. completeBaseName drops
        // only the last suffix, so gas.v2.csv becomes gas.v2_новая.csv.
        start = info.dir().filePath(
            info.completeBaseName() + QCoreApplication::translate("Window", "_новая.") +
            (info.suffix().isEmpty() ? QStringLiteral("txt") : info.suffix()));
    }
    const QString name = choose_file(
        true, QCoreApplication::translate("Window", "Сохранить новую карту газа"), start);
    if (name.isEmpty()) {
        return;
    }
    // Gathered from the same members recompute used, so the record names the locks and the limit
    // that shaped result_.
    const CellHolds h = holds();
    NewRound round;
    round.before = map_text_.toStdString();
    round.after = result_->text;
    // show_history later describes the round from these: cap, smoothing, locked points, original
    // file and its limit.
    round.options = {session_.map_output.apply.cap_percent, session_.map_output.apply.smooth,
                     lock_points_text(*map_, h.locked), original_path_.toStdString(),
                     h.limit_percent};
    round.logs = session_logs(session_);
    round.when = session_.clock();
    const Outcome res = save_round(name.toStdString(), round, session_.language);
    // Moves even if saving failed, so the list shows how the chosen file stands now. From here
    // undo works on this file and not on map_path_.
    history_path_ = name;
    show_history();
    if (res.is_failed()) {
        session_.ui->message_box("Fuelkart", res.reason(), MsgIcon::error, MsgButtons::ok);
        return;
    }
    log_new_map(session_, *result_, session_.map_output.apply, name.toStdString(), h);
    note_output(session_, name);
    // Said here too: the main window's log stands behind the view.
    ui_.status->setText(ui_.status->text() +
                        QCoreApplication::translate("Window", "\nНовая карта сохранена в файл ") +
                        QDir::toNativeSeparators(name));
}

// Takes back the last round of history_path_ that can be undone and, when the loaded map is that
// same file, loads it again. A new call after a failure starts from the history as it then is on
// disk.
void ApplyView::undo() {
    // The shortcut reaches this method even while the undo button is disabled.
    if (history_path_.isEmpty()) {
        return;
    }
    const std::string path = history_path_.toStdString();
    std::string why;
    // Found before undo_round runs, because the messages below name this round and the undo then
    // becomes part of the history itself.
    const std::optional<HistoryRound> last =
        round_to_undo(read_history(path, session_.language), why, session_.language);
    const Outcome res = undo_round(path, session_.clock(), session_.language);
    if (res.is_failed()) {
        show_history();
        session_.ui->message_box("Fuelkart", res.reason(), MsgIcon::error, MsgButtons::ok);
        return;
    }
    log_line(session_,
             QCoreApplication::translate(
                 "Window", "Раунд %1 карты %2 отменён: файл карты возвращён к виду до него")
                 .arg(last ? last->number : 0)
                 .arg(history_path_)
                 .toStdString());
    // The map shown is the file put back: the next round starts from it.
    const QString shown = history_path_;
    // QFileInfo compares the files and not the spelling of their paths. After saving under another
    // name the loaded map is a different file, which the undo did not touch, so it stays.
    if (QFileInfo(map_path_) == QFileInfo(shown)) {
        QFile f(shown);
        if (f.size() <= max_map_file && f.open(QIODevice::ReadOnly)) {
            load_text(f.readAll(), QFileInfo(shown).fileName(), shown);
        }
    }
    history_path_ = shown;
    show_history();
    // Added only now, since load_text ends in a recompute that writes the status anew.
    ui_.status->setText(ui_.status->text() +
                        QCoreApplication::translate("Window",
                                                    "\nРаунд %1 отменён: файл %2 возвращён к виду "
                                                    "до него")
                            .arg(last ? last->number : 0)
                            .arg(QDir::toNativeSeparators(shown)));
}

// Puts the new map on the clipboard. It works on a copy of map_, so the loaded map keeps its own
// separator for saving.
void ApplyView::copy_new_map() {
    if (!result_ || !result_->error.empty()) {
        return;
    }
    // Tab-separated, as a calibration program's grid takes a paste.
    CurrentMap tsv = *map_;
    tsv.separator = '\t';
    // A byte order mark has a use at the start of a file; in a paste it would end up in the first
    // cell.
    tsv.bom.clear();
    std::vector<std::optional<double>> values(result_->cells.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const AppliedCell& cell = result_->cells[i];
        // The same test as for the change table: a cell with neither a correction nor a limit at
        // work passes no new value.
        if (cell.before && (cell.correction || cell.limited)) {
            values[i] = cell.after;
        }
    }
    QGuiApplication::clipboard()->setText(qs(current_map_text(tsv, values)));
}

} // namespace fuelkart
