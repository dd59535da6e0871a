// SPDX-License-Identifier: GPL-3.0-or-later
// «Фильтры»: the line filters of the next run. Conditions on a column, largest steps of
// a column from one line to the next, and the lines dropped after a change of fuel. The
// columns offered are those of the listed logs' header lines; any other name may be
// typed. The button that opens it stands at the right end of the menu bar and says how
// many filters are on.
#pragma once

#include "core/line_filters.h"

#include <QDialog>
#include <QPushButton>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QSpinBox;
class QVBoxLayout;

namespace fuelkart {

struct Session;

class FiltersDialog : public QDialog {
    Q_OBJECT
  public:
    FiltersDialog(const LineFilterSet& set, const std::vector<std::string>& columns,
                  QWidget* parent = nullptr);

    // One row of each kind; the tests fill them as a user would.
    struct WhereRow {
        QComboBox* column;
        QComboBox* op;
        QLineEdit* value;
        QWidget* row;
    };
    struct StepRow {
        QComboBox* column;
        QLineEdit* delta;
        QWidget* row;
    };
    WhereRow& add_where_row();
    StepRow& add_step_row();
    const std::vector<WhereRow>& where_rows() const { return where_; }
    const std::vector<StepRow>& step_rows() const { return steps_; }
    QSpinBox* settle() const { return settle_; }

    // The filters as the rows hold them; rows with no column and no value are ignored.
    // The empty text when every row is valid, else what is wrong, in Russian.
    std::string collect(LineFilterSet& out) const;

    // What collect() asks of valid rows last: the empty text, or why they are refused.
    void set_check(std::function<std::string(const LineFilterSet&)> check) {
        check_ = std::move(check);
    }

    void accept() override;
    const LineFilterSet& result() const { return result_; }

  private:
    QComboBox* column_box();
    template <class Row>
    QWidget* make_row(QVBoxLayout* box, std::initializer_list<QWidget*> widgets,
                      std::vector<Row>& rows);

    std::vector<std::string> columns_;
    QVBoxLayout *where_box_ = nullptr, *step_box_ = nullptr;
    std::vector<WhereRow> where_;
    std::vector<StepRow> steps_;
    QSpinBox* settle_ = nullptr;
    LineFilterSet result_;
    std::function<std::string(const LineFilterSet&)> check_;
};

// «Фильтры» or «Фильтры (N)» with the active filters in its tooltip; opens the dialog
// on the session's filter set and the columns of the logs in the trip file list.
class FiltersButton : public QPushButton {
    Q_OBJECT
  public:
    FiltersButton(Session& s, QWidget* parent = nullptr);
    // After the filters changed elsewhere (the settings file was read).
    void refresh();
    void open_dialog();

  private:
    Session& s_;
};

} // namespace fuelkart
