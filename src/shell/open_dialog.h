// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog that adds trip files: several files at once, filtered by kind.
#pragma once

#include <QCoreApplication>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace fuelkart {

// Made but not run; the caller shows it and deletes it.
QFileDialog* make_open_dialog(QWidget* parent);

// The patterns of a filter text such as "Все файлы данных (*.txt; *.csv)". Qt splits
// them at blanks only, so "*.txt;" would keep its semicolon and match nothing.
QStringList filter_patterns(const QString& filter);

} // namespace fuelkart
