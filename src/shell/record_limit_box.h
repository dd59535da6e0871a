// SPDX-License-Identifier: GPL-3.0-or-later
// «Записей не более»: how many records each record set keeps in a run
// (Session::record_limit), at the right end of the menu bar beside the filters. It offers
// the default and «все» (no limit); any count may be typed. Kept in fuelkart.ini.
#pragma once

#include <QComboBox>

namespace fuelkart {

struct Session;

class RecordLimitBox : public QComboBox {
    Q_OBJECT
  public:
    explicit RecordLimitBox(Session& s, QWidget* parent = nullptr);
    // Shows the session's limit (after the settings file was read).
    void refresh();
    // The shown text into the session; a text that is no limit is put back.
    void commit();

  signals:
    // A typed text that is no limit was put back; note says so and what is kept.
    void put_back(const QString& note);

  private:
    Session& s_;
};

} // namespace fuelkart
