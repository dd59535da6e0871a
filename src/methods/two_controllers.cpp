// SPDX-License-Identifier: GPL-3.0-or-later
// Method 5: the ECU's total trim per cell, at the petrol injection time that the gas
// controller logged for the paired record.
#include "core/run_driver.h"
#include "core/text.h"
#include "methods/cell_windows.h"
#include "methods/ecu_trim.h"
#include "methods/methods.h"
#include "methods/sync.h"

namespace fuelkart {

void build_two_controller_map(Session& s) {
    const AxisSettings& ax = s.axes;
    const EcuRecords& ecu = s.ecu;
    const GasRecords& gas = s.store.gas_records;
    s.ui->show_tab(Tab::correction);
    // Without gas records no engine-computer record has a pair: every cell shows "-".
    const std::uint32_t paired = gas.gas_count > 0 ? ecu.ecu_count : 0;
    std::vector<float> inj(paired);
    for (std::uint32_t n = 0; n < paired; ++n) {
        inj[n] = gas.petrol_inj[match_index(n, s.sync.sync_k, s.sync.sync_b, gas.gas_count)];
    }
    CellSums<double> cells(ax.rpm_count, ax.injection_count);
    accumulate_by_inj_rpm(
        ax, std::span(ecu.rpm).first(paired), std::span<const float>(inj),
        cells.keep_spread(s.evidence.enabled),
        [&](double& sum, std::size_t i) { sum += total_trim(ecu.ltft[i], ecu.stft[i]); },
        [&](std::size_t i) { return total_trim(ecu.ltft[i], ecu.stft[i]); }, s.method_threads);
    write_trim_cells(s, cells, 2, [](double sum, std::uint32_t n) { return sum / n; });
}

void calc_two_controllers(Session& s) {
    s.sync.sync_k = to_f32(parse_float(s.controls.sync_k_text));
    log_line(s, s.text(FK_TR("methods", "Расчёт по данным двух контроллеров...")));
    if (!(s.sync.sync_k > 0)) {
        report_error(s, s.text(FK_TR("methods", "Задан некорректный коэффициент \"К\" !")));
    }
    if (s.run_failed) {
        return;
    }
    load_sync_logs(s);
    if (s.run_failed) {
        return;
    }
    fit_sync_coefficients(s);
    show_sync_chart(s); // also after a failed search: the chart shows what the edits hold
    if (s.run_failed) {
        return;
    }
    build_two_controller_map(s);
}

} // namespace fuelkart
