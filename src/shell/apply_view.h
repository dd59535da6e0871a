// SPDX-License-Identifier: GPL-3.0-or-later
// «Применить к карте»: the controller's current gas map (a file or pasted text) beside
// the new map and the change in percent, the cap and the optional smoothing, and saving
// or copying the new map for the controller's software.
#pragma once

#include "output/apply_map.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace fuelkart {

struct DialogHooks;
struct Session;

struct ApplyWidgets {
    QPushButton *open = nullptr, *paste = nullptr, *save = nullptr, *copy = nullptr;
    QDoubleSpinBox* cap = nullptr;
    QCheckBox* smooth = nullptr;
    QLabel *source = nullptr, *status = nullptr;
    QTableWidget *before = nullptr, *after = nullptr, *change = nullptr;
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
    // Applies again: after a run, or a change of the cap or smoothing.
    void recompute();
    const ApplyResult* result() const { return result_ ? &*result_ : nullptr; }

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void show_tables();
    void set_status(const QString& text, bool error);
    QString choose_file(bool save, const QString& caption, const QString& start);

    Session& session_;
    const DialogHooks& hooks_;
    ApplyWidgets ui_;
    std::optional<CurrentMap> map_;
    std::optional<ApplyResult> result_;
    QString map_path_; // the file the map came from; empty when pasted
};

} // namespace fuelkart
