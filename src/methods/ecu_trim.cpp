// SPDX-License-Identifier: GPL-3.0-or-later
// Method 4: per cell, the mean total fuel trim that the engine computer logged there.
#include "methods/ecu_trim.h"

#include "core/log_readers.h"
#include "core/run_driver.h"
#include "methods/cell_windows.h"
#include "methods/methods.h"

namespace fuelkart {

void build_ecu_trim_map(Session& s) {
    const AxisSettings& ax = s.axes;
    const GasRecords& gas = s.store.gas_records;
    // In these records map holds the pulse width, petrol_inj LTFT and gas_inj STFT.
    CellSums<float> cells(ax.rpm_count, ax.injection_count);
    accumulate_by_inj_rpm(
        ax, std::span(gas.rpm).first(gas.gas_count), std::span(gas.map).first(gas.gas_count),
        cells.keep_spread(s.evidence.enabled),
        [&](float& sum, std::size_t i) { add_trim_f32(sum, gas.petrol_inj[i], gas.gas_inj[i]); },
        [&](std::size_t i) { return total_trim(gas.petrol_inj[i], gas.gas_inj[i]); },
        s.method_threads);
    write_trim_cells(s, cells, 1, [&](float sum, std::uint32_t n) {
        return to_f32(static_cast<double>(sum) / n);
    });
}

void calc_ecu_trim(Session& s) {
    log_line(s, s.text(FK_TR("methods", "Расчёт по коррекциям контроллера двигателя...")));
    load_ecu_trim_logs(s);
    if (s.run_failed) {
        return; // a filter's column is in no log
    }
    const GasRecords& gas = s.store.gas_records;
    log_line(s, s.text(FK_TR("methods", "Загружено записей движения: ")) +
                    std::to_string(gas.gas_count) +
                    (gas.full() ? s.text(FK_TR("methods", " (!максимум!)")) : ""));
    if (gas.gas_count < 3) {
        report_error(s, s.text(FK_TR("methods", "Недостаточно данных!")));
    }
    if (s.run_failed) {
        return;
    }
    log_line(s, s.text(FK_TR("methods", "Построение таблицы...")));
    s.ui->show_tab(Tab::correction);
    build_ecu_trim_map(s);
}

} // namespace fuelkart
