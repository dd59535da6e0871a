// SPDX-License-Identifier: GPL-3.0-or-later
// Between the core's UTF-8 texts and Qt's strings. The setters leave a widget alone when
// it already shows what is asked, so that no change signal fires for nothing.
#pragma once

#include <QString>
#include <QStringList>

#include <span>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QLineEdit;

namespace fuelkart {

QString qs(std::string_view text);
QStringList to_qstrings(std::span<const std::string> items);
std::vector<std::string> to_strings(const QStringList& items);

void set_text_if_different(QLineEdit* edit, const std::string& text);
// Replaces the items of a list that cannot be edited only when they differ.
void set_choices(QComboBox* box, const std::vector<std::string>& items, int index);

} // namespace fuelkart
