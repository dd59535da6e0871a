// SPDX-License-Identifier: GPL-3.0-or-later
#include "map_titles.h"

#include "core/method_facts.h"

#include <QCoreApplication>

namespace fuelkart {

MapTitles map_titles(int method_choice) {
    const QString petrol_map =
        QCoreApplication::translate("Window", "Средний MAP бензиновых записей, бар");
    const QString gas_time =
        QCoreApplication::translate("Window", "Среднее время впрыска бензина на газе, мс");
    switch (static_cast<CalcMethod>(method_choice)) {
    case CalcMethod::avg_inj_time:
    case CalcMethod::map_table:
        return {petrol_map, gas_time};
    case CalcMethod::avg_map:
        return {petrol_map,
                QCoreApplication::translate("Window", "Средний MAP газовых записей, бар")};
    case CalcMethod::approximation:
        return {
            QCoreApplication::translate("Window", "MAP по кривой бензиновых записей, бар"),
            QCoreApplication::translate("Window", "Время впрыска бензина на газе по кривой, мс")};
    case CalcMethod::ecu_trim:
    case CalcMethod::two_controllers:
        break;
    }
    return {};
}

} // namespace fuelkart
