// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tests share: a shown main window whose dialogs are answered by the
// test, the access to the windows' private widgets, and small file and widget helpers.
#pragma once

#include "about_dialog.h"
#include "core/axes.h"
#include "core/method_facts.h"
#include "fill_points_dialog.h"
#include "result_grid.h"
#include "setup_tab.h"
#include "shell/main_window.h"
#include "stale_note.h"
#include "sync_chart.h"
#include "trip_file_list.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace fuelkart::test {

// The tests' only way to the widgets the windows keep private.
struct ShellAccess {
    static const MainWindowWidgets& ui(const MainWindow& f) { return f.ui_; }
    static const SetupWidgets& setup(const MainWindow& f) { return f.ui_.setup_tab->widgets(); }
    static const FillPointsWidgets& ui(const FillPointsDialog& z) { return z.ui_; }
    static const AboutWidgets& ui(const AboutDialog& a) { return a.ui_; }
};

struct Box {
    QString caption, text;
    MsgIcon icon;
};

// A shown main window whose message boxes and dialogs are answered by the test.
struct Window {
    Window() {
        DialogHooks& hooks = window->dialog_hooks();
        hooks.message_box = [this](std::string_view caption, std::string_view text, MsgIcon icon,
                                   MsgButtons) {
            boxes.push_back({QString::fromUtf8(caption.data(), qsizetype(caption.size())),
                             QString::fromUtf8(text.data(), qsizetype(text.size())), icon});
            if (on_box) {
                on_box();
            }
            return answer;
        };
        hooks.open_files = [this] {
            ++open_calls;
            return chosen;
        };
        hooks.save_file = [this] { return export_name; };
        // A real print dialog would wait for a person: refused unless a test answers.
        hooks.print_dialog = [this](QPrinter& printer) {
            ++print_dialogs;
            return on_print ? on_print(printer) : false;
        };
        window->show();
    }
    ~Window() {
        window->fill_points_dialog()->hide();
        window->about_dialog()->hide();
    }
    QStringList lines() const {
        const QString t = setup.injection_lines->toPlainText();
        return t.isEmpty() ? QStringList{} : t.split(QLatin1Char('\n'));
    }
    QStringList files() const {
        QStringList out;
        for (int i = 0; i < setup.files_list->count(); ++i) {
            out << setup.files_list->item(i)->text();
        }
        return out;
    }
    QStringList log() const { return ui.log_view->toPlainText().split(QLatin1Char('\n')); }
    // As the user picks an item of the method or the preset list.
    void choose(CalcMethod method) const {
        setup.method_choice->setCurrentIndex(static_cast<int>(method));
    }
    void choose(InjectionPreset preset) const {
        setup.injection_preset->setCurrentIndex(static_cast<int>(preset));
    }
    const FillPointsWidgets& fill_points_dialog() const {
        return ShellAccess::ui(*window->fill_points_dialog());
    }
    const AboutWidgets& about() const { return ShellAccess::ui(*window->about_dialog()); }

    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
    const MainWindowWidgets& ui = ShellAccess::ui(*window);
    const SetupWidgets& setup = ShellAccess::setup(*window);
    std::vector<Box> boxes;
    std::function<void()> on_box;
    MsgResult answer = MsgResult::ok;
    QStringList chosen;
    int open_calls = 0;
    QString export_name; // the save dialog's answer; empty cancels
    std::function<bool(QPrinter&)> on_print;
    int print_dialogs = 0;
};

// How many of the four notes that ask for a new run show: the status bar's and the
// one over each map.
inline int stale_notes(const Window& w) {
    int shown = 0;
    for (QWidget* where : {static_cast<QWidget*>(w.ui.status_bar), w.ui.correction_tab,
                           w.ui.petrol_tab, w.ui.gas_tab}) {
        for (const QLabel* l : where->findChildren<QLabel*>()) {
            shown += l->text() == StaleNote::text() && !l->isHidden() ? 1 : 0;
        }
    }
    return shown;
}

inline QString settings_path() {
    return QDir::current().filePath(QStringLiteral("fuelkart.bcfg"));
}

inline void remove_settings() {
    const QFileInfo info(settings_path());
    if (info.isDir()) {
        QDir(info.filePath()).removeRecursively();
    } else {
        QFile::remove(info.filePath());
    }
    QFile::remove(QDir::current().filePath(QStringLiteral("fuelkart.ini"))); // the newer settings
}

// The base of every window test class: Russian number formats, and a fresh working
// folder, so that no settings file of an earlier start leaks into a first start. Every
// window closed by a test writes its settings: each test starts without them.
class WindowTestCase : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QVERIFY(work_dir_.isValid());
        QDir::setCurrent(work_dir_.path());
    }
    void init() { remove_settings(); }

  private:
    QTemporaryDir work_dir_;
};

inline QByteArray read_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

inline void append_le32(QByteArray& b, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        b.append(static_cast<char>((v >> shift) & 0xff));
    }
}

inline void append_f32(QByteArray& b, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    append_le32(b, bits);
}

inline QString example(const char* name) {
    return QStringLiteral(FUELKART_EXAMPLES "/") + QLatin1String(name);
}

inline QStringList texts_of(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) {
        out << box->itemText(i);
    }
    return out;
}

inline QColor pixel_in_cell(ResultGrid* grid, int row, int col, QPoint offset) {
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    const QImage img = grid->viewport()->grab().toImage();
    return img.pixelColor(cell.topLeft() + offset);
}

} // namespace fuelkart::test
