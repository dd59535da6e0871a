// SPDX-License-Identifier: GPL-3.0-or-later
// Method 4: per cell, the mean total fuel trim that the engine computer logged there.
#include "methods/ecu_trim.h"

#include "core/log_readers.h"
#include "core/run_driver.h"
#include "methods/cell_windows.h"
#include "methods/methods.h"
#include "methods/sync.h"

#include <cmath>

namespace fuelkart {

// Averages the engine computer's logged trims per cell of injection time and RPM, then sums up
// what that computer learnt over the run. The calculation loads the logs into gas_records, stops
// on failure or too few records, and fills the correction map from the cell means. Afterwards
// ecu_learning reads the records, the pairing factors and the finished map back from the session,
// so it has to follow a run, and ecu_learning_lines turns its result into text. Nothing but the
// session links the two stages.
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
    // A method minimum of 1 lets a single sample give a cell its value, unless the user's own
    // minimum is higher. The mean is divided in double and rounded to 32 bits once: a sum of 10
    // over 4 samples gives 2.5.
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
    // The tab comes up before the build, which lets the window process events at each cell.
    s.ui->show_tab(Tab::correction);
    build_ecu_trim_map(s);
}

namespace {

// Sums of the two trims, turned into means.
struct TrimSums {
    std::uint32_t n = 0;
    double ltft = 0, stft = 0;
    void add(float l, float st) {
        ++n;
        ltft += l;
        stft += st;
    }
    // Without samples the result is the zeroed default, which avoids a 0/0 that would print as
    // NaN.
    TrimMeans means() const { return n ? TrimMeans{n, ltft / n, stft / n} : TrimMeans{}; }
};

constexpr Text by_fuel_line =
    FK_TR("methods", "%1 ЭБУ: на бензине %2 %, на газе %3 % (разница %4)");
constexpr Text one_fuel_line =
    FK_TR("methods", "LTFT ЭБУ %1 %, STFT ЭБУ %2 % (записи на одном топливе)");
constexpr Text no_fuel_line =
    FK_TR("methods", "LTFT ЭБУ %1 %, STFT ЭБУ %2 % (топливо в журнале не записано)");
constexpr Text none_near_line = FK_TR("methods", "Ячеек у предела адаптации ±%1 %: нет");
constexpr Text near_line =
    FK_TR("methods", "Ячеек у предела адаптации ±%1 %: %2, их число занижает ошибку: %3");

// Adds the plus sign that a plain number lacks; negative values bring their own minus and zero
// stays unsigned.
std::string signed_number(double v, char decimal) {
    return (v > 0 ? "+" : "") + fixed(v, 1, decimal);
}

} // namespace

// For a failed run or another method, returns with just the limit set and trim_method false, which
// ecu_learning_lines answers with no lines.
EcuLearning ecu_learning(const Session& s) {
    EcuLearning out;
    out.limit = s.trim_limit;
    const int method = s.evidence.method;
    if (s.run_failed || (method != static_cast<int>(CalcMethod::ecu_trim) &&
                         method != static_cast<int>(CalcMethod::two_controllers))) {
        return out;
    }
    const GasRecords& gas = s.store.gas_records;
    TrimSums all, petrol, on_gas;
    if (method == static_cast<int>(CalcMethod::ecu_trim)) {
        // In these records petrol_inj holds LTFT and gas_inj STFT.
        for (std::uint32_t i = 0; i < gas.gas_count; ++i) {
            all.add(gas.petrol_inj[i], gas.gas_inj[i]);
        }
    } else {
        out.by_fuel = true;
        const EcuRecords& ecu = s.ecu;
        // With no gas-controller records there is nothing to pair with, so no engine-computer
        // record is read and the means stay empty.
        const std::uint32_t paired = gas.gas_count > 0 ? ecu.ecu_count : 0;
        for (std::uint32_t i = 0; i < paired; ++i) {
            all.add(ecu.ltft[i], ecu.stft[i]);
            const std::uint32_t g = match_index(i, s.sync.sync_k, s.sync.sync_b, gas.gas_count);
            // Gas is tested first because a record on gas can carry a petrol time as well. A
            // record with neither time counts in the overall means alone, so petrol.n + gas.n can
            // be less than all.n.
            if (gas.gas_inj[g] > 0) {
                on_gas.add(ecu.ltft[i], ecu.stft[i]);
            } else if (gas.petrol_inj[g] > 0) {
                petrol.add(ecu.ltft[i], ecu.stft[i]);
            }
        }
    }
    out.all = all.means();
    out.petrol = petrol.means();
    out.gas = on_gas.means();
    out.trim_method = out.all.n > 0;
    // With a limit of 15 the threshold is 13, so cells of 13.2 and -14 are both listed and 12.9 is
    // not.
    const double near = s.trim_limit - trim_limit_margin;
    for (int c = 0; c < s.axes.rpm_count; ++c) {
        for (int r = 0; r < s.axes.injection_count; ++r) {
            // Row 0 and column 0 of the table hold the axis labels, hence the + 1; cells without a
            // value are skipped.
            const std::optional<double> v = s.correction.value(c + 1, r + 1);
            if (v && std::fabs(*v) >= near) {
                out.near_limit.push_back({c, r, *v});
            }
        }
    }
    return out;
}

std::vector<std::string> ecu_learning_lines(const Session& s, const EcuLearning& l) {
    std::vector<std::string> out;
    if (!l.trim_method) {
        return out;
    }
    const char d = s.decimal_separator;
    const auto pct = [d](double v) { return fixed(v, 1, d); };
    // The comparison needs samples on both fuels; otherwise a single line gives the overall means.
    if (l.by_fuel && l.petrol.n > 0 && l.gas.n > 0) {
        for (const auto& [name, p, g] : {std::tuple{"LTFT", l.petrol.ltft, l.gas.ltft},
                                         std::tuple{"STFT", l.petrol.stft, l.gas.stft}}) {
            // The difference is gas minus petrol, taken before rounding: 2.0 on petrol and 6.5 on
            // gas give +4.5.
            out.push_back(
                fill(s.text(by_fuel_line), {name, pct(p), pct(g), signed_number(g - p, d)}));
        }
    } else {
        out.push_back(fill(s.text(l.by_fuel ? one_fuel_line : no_fuel_line),
                           {pct(l.all.ltft), pct(l.all.stft)}));
    }
    // A whole limit prints without decimals (15), a fractional one with a single decimal (12.5).
    const std::string limit = fixed(l.limit, l.limit == std::floor(l.limit) ? 0 : 1, d);
    if (l.near_limit.empty()) {
        out.push_back(fill(s.text(none_near_line), {limit}));
        return out;
    }
    std::string cells;
    for (const EcuLearning::Cell& c : l.near_limit) {
        cells += cells.empty() ? "" : "; ";
        // Each entry reads injection time@RPM: trim, with both labels taken from the table's own
        // headings.
        cells += s.correction.cell(0, c.row + 1) + "@" + s.correction.cell(c.col + 1, 0) + ": " +
                 pct(c.trim);
    }
    out.push_back(fill(s.text(near_line), {limit, std::to_string(l.near_limit.size()), cells}));
    return out;
}

} // namespace fuelkart
