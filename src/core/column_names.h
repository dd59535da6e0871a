// SPDX-License-Identifier: GPL-3.0-or-later
// The names that diagnostic software writes for the quantities of an engine-computer
// log, in English and in Russian: one table, looked up by the name as it is normalised.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fuelkart {

enum class EcuQuantity { rpm, ltft, stft, injection_time };

struct ColumnAlias {
    EcuQuantity quantity;
    std::string_view name; // normalised, see normalised_column_name
};

// Every name the readers know, bank 1 only for the trims.
std::span<const ColumnAlias> ecu_column_aliases();

// A header field as the table holds names: quotes dropped, letters small (ASCII and
// Cyrillic), one trailing group in brackets (the unit) dropped, every run of blanks,
// '_', '-', ',', ':', '.', '/' or '%' turned into one blank, no blank at either end.
std::string normalised_column_name(std::string_view field);

// The quantity a header field names, or nothing.
std::optional<EcuQuantity> ecu_quantity_of(std::string_view field);

// The Russian word for a quantity, as the refusals name it ("времени впрыска").
std::string_view quantity_genitive(EcuQuantity q);

} // namespace fuelkart
