// SPDX-License-Identifier: GPL-3.0-or-later
#include "map_titles.h"

#include "core/method_facts.h"

#include <QCoreApplication>

namespace fuelkart {

// Chooses the captions of the petrol and gas maps from the method index, which is cast straight to
// CalcMethod. Methods that fill the maps return two titles with units, while those that leave them
// empty return one reason for both and set empty_maps. An index that matches no case leaves the
// switch and gives empty texts.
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
    case CalcMethod::ecu_trim: {
        // What stands over the maps these methods leave empty: why they are empty.
        const QString why = QCoreApplication::translate(
            "Window", "Метод 4 считает поправку по коррекциям топлива (LTFT, STFT) журнала "
                      "контроллера двигателя: эту карту он не заполняет.");
        // The third value is empty_maps; it tells the caller that the texts are a reason, not
        // titles.
        return {why, why, true};
    }
    case CalcMethod::two_controllers: {
        const QString why = QCoreApplication::translate(
            "Window", "Метод 5 считает поправку по паре журналов одной поездки - газового "
                      "контроллера и контроллера двигателя: эту карту он не заполняет.");
        return {why, why, true};
    }
    }
    // empty_maps stays false here, so no selection differs from a method that fills no maps.
    return {};
}

} // namespace fuelkart
