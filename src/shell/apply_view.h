// SPDX-License-Identifier: GPL-3.0-or-later
// «Применить к карте»: the controller's current gas map (a file or pasted text) beside
// the new map and the change in percent, the cap and the optional smoothing, cells
// locked at the map's value and a limit from the original map, saving or copying the
// new map for the controller's software, and the map's rounds with their undo.
#pragma once

#include "output/apply_map.h"
#include "output/map_history.h"

#include <QWidget>

#include <optional>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSplitter;
class QTableWidget;
class QTreeWidget;

namespace fuelkart {

struct DialogHooks;
struct Session;

struct ApplyWidgets {
    QPushButton *open = nullptr, *paste = nullptr, *save = nullptr, *copy = nullptr;
    QDoubleSpinBox* cap = nullptr;
    QCheckBox* smooth = nullptr;
    QLabel *source = nullptr, *status = nullptr;
    QTableWidget *before = nullptr, *after = nullptr, *change = nullptr;
    // The limit from the original map: its percent, the map, and taking it away.
    QDoubleSpinBox* limit = nullptr;
    QPushButton *limit_open = nullptr, *limit_clear = nullptr;
    QLabel* limit_source = nullptr;
    // The rounds of the map file shown, newest last, and undoing the newest.
    QLabel* history_title = nullptr;
    QTreeWidget* history = nullptr;
    QPushButton* undo = nullptr;
    QSplitter* split = nullptr; // the tables above the history
};

class ApplyView : public QWidget {
    Q_OBJECT
  public:
    ApplyView(Session& session, const DialogHooks& hooks, QWidget* parent = nullptr);

    const ApplyWidgets& widgets() const { return ui_; }
    // The current map from a file's bytes or pasted text; `source` names it for the user.
    void load_text(const QByteArray& text, const QString& source, const QString& path = {});
    void open_file();
    void paste();
    void save_new_map();
    void copy_new_map();
    // Applies again: after a run, or a change of the cap, smoothing, locks or limit.
    void recompute();
    const ApplyResult* result() const { return result_ ? &*result_ : nullptr; }
    // Locks or frees the cell (col, row) of the map; a cell without a number is left.
    void toggle_lock(int col, int row);
    // The original map of the limit, from a file; `path` empty takes the limit away.
    void set_original(const QString& path);
    void choose_original();
    // Puts back the map file of the history shown as it was before its newest round.
    void undo();
    // The map file whose rounds are listed; empty when none is.
    const QString& history_path() const { return history_path_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void show_tables();
    void show_history();
    void fit_to_maps();
    void set_status(const QString& text, bool error);
    QString choose_file(bool save, const QString& caption, const QString& start);
    CellHolds holds() const;
    void keep_locks();
    void keep_limit();
    void read_kept_settings();

    Session& session_;
    const DialogHooks& hooks_;
    ApplyWidgets ui_;
    std::optional<CurrentMap> map_;
    std::optional<ApplyResult> result_;
    QString map_path_;    // the file the map came from; empty when pasted
    QByteArray map_text_; // the map as read, kept as the round's map before
    std::vector<bool> locked_;
    std::optional<CurrentMap> original_;
    QString original_path_;
    QString history_path_;
};

} // namespace fuelkart
