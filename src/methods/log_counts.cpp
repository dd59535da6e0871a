// SPDX-License-Identifier: GPL-3.0-or-later
#include "methods/log_counts.h"

#include "core/text.h"
#include "methods/cell_windows.h"
#include "methods/evidence.h"
#include "methods/sync.h"

#include <cmath>
#include <optional>

namespace fuelkart {

namespace {

// The cells a record goes to, as the methods' passes find them; each adds the record to
// every cell it falls into in n (when given) and says whether there was any.
class CellFinder {
  public:
    explicit CellFinder(const AxisSettings& ax)
        : rpm_(ax), inj_(injection_rows(ax)), rows_(ax.injection_count) {}

    // By the injection-time and RPM windows.
    bool by_injection(std::uint16_t rpm, float inj, std::uint32_t* n) const {
        const IndexRange cr = rpm_.of(rpm);
        const IndexRange rr = inj_.of(inj);
        if (cr.empty() || rr.empty()) {
            return false;
        }
        for (int c = cr.first; n != nullptr && c <= cr.last; ++c) {
            for (int r = rr.first; r <= rr.last; ++r) {
                ++n[at(c, r)];
            }
        }
        return true;
    }
    // By the MAP windows around the cells' centres and the RPM windows.
    bool by_map(const MapWindows& w, std::uint16_t rpm, float map, std::uint32_t* n) const {
        const IndexRange cr = rpm_.of(rpm);
        bool any = false;
        for (int c = cr.first; c <= cr.last; ++c) {
            const IndexRange pr = w.positions(c, map);
            any = any || !pr.empty();
            if (any && n == nullptr) {
                return true; // only whether a cell takes it
            }
            for (int pos = pr.first; n != nullptr && pos <= pr.last; ++pos) {
                ++n[at(c, w.row(c, pos))];
            }
        }
        return any;
    }
    // The RPM columns that take rpm (method 2's columns, every row of each).
    IndexRange columns(std::uint16_t rpm) const { return rpm_.of(rpm); }
    std::size_t at(int c, int r) const {
        return static_cast<std::size_t>(c) * static_cast<std::size_t>(rows_) +
               static_cast<std::size_t>(r);
    }

  private:
    RpmColumns rpm_;
    FloatWindows inj_;
    int rows_;
};

// For each log, its records [first, end) of one set: add(i, n) adds record i to the
// log's counts n and says whether a cell took it; the others are counted as outside.
template <typename Range, typename Add>
void count_logs(std::vector<LogAccount>& logs, std::size_t cells, std::uint32_t set_count,
                std::vector<std::uint32_t>& out, Range range, Add add) {
    for (std::size_t l = 0; l < logs.size(); ++l) {
        const auto [first, end] = range(logs[l]);
        std::uint32_t* const n = out.data() + l * cells;
        for (std::uint32_t i = first; i < end && i < set_count; ++i) {
            if (!add(i, n)) {
                ++logs[l][DropReason::outside_cells];
            }
        }
        logs[l].cells_counted = true;
    }
}

std::pair<std::uint32_t, std::uint32_t> petrol_range(const LogAccount& log) {
    return {log.petrol_first, log.petrol_end};
}
std::pair<std::uint32_t, std::uint32_t> gas_range(const LogAccount& log) {
    return {log.gas_first, log.gas_end};
}

} // namespace

void ensure_log_counts(Session& s) {
    CellEvidence& e = s.evidence;
    if (!e.recorded || s.run_failed || e.log_count != 0 || s.run_logs.empty() || e.method < 0) {
        return;
    }
    const AxisSettings& ax = s.axes;
    const std::size_t cells = static_cast<std::size_t>(e.cols) * static_cast<std::size_t>(e.rows);
    std::vector<LogAccount>& logs = s.run_logs;
    for (LogAccount& log : logs) {
        log[DropReason::outside_cells] = 0;
    }
    e.log_count = logs.size();
    e.log_petrol_n.assign(e.has_petrol ? logs.size() * cells : 0, 0);
    e.log_gas_n.assign(logs.size() * cells, 0);
    const CellFinder find(ax);
    const PetrolRecords& petrol = s.store.petrol_records;
    const GasRecords& gas = s.store.gas_records;
    const std::uint32_t np = petrol.petrol_count, ng = gas.gas_count;
    const auto petrol_by_injection = [&](std::uint32_t i, std::uint32_t* n) {
        return find.by_injection(petrol.rpm[i], petrol.petrol_inj[i], n);
    };
    const auto method = static_cast<CalcMethod>(e.method);
    switch (method) {
    case CalcMethod::avg_inj_time: {
        count_logs(logs, cells, np, e.log_petrol_n, petrol_range, petrol_by_injection);
        // The gas windows sit around the petrol means of the cells that have enough, as
        // the run kept them (summed again where it kept none).
        std::vector<double> summed;
        const std::vector<double>* means = &e.petrol_map_mean;
        if (means->size() != cells) {
            record_means(petrol_map_by_inj_rpm(ax, petrol, false, s.method_threads), summed);
            means = &summed;
        }
        const MapWindows windows(ax, [&](int c, int r) -> std::optional<double> {
            const std::size_t k = find.at(c, r);
            if (e.petrol_n[k] < e.min_count) {
                return std::nullopt;
            }
            return std::nearbyint((*means)[k] * 100) / 100;
        });
        count_logs(logs, cells, ng, e.log_gas_n, gas_range, [&](std::uint32_t i, std::uint32_t* n) {
            return gas.petrol_inj[i] > 0 && find.by_map(windows, gas.rpm[i], gas.map[i], n);
        });
        break;
    }
    case CalcMethod::avg_map:
        count_logs(logs, cells, np, e.log_petrol_n, petrol_range, petrol_by_injection);
        count_logs(logs, cells, ng, e.log_gas_n, gas_range, [&](std::uint32_t i, std::uint32_t* n) {
            return find.by_injection(gas.rpm[i], gas.petrol_inj[i], n);
        });
        break;
    case CalcMethod::approximation: {
        // A column's fit rests on the records at or above the threshold in its RPM
        // window, and every cell of the column on all of them.
        const float threshold =
            to_f32(static_cast<double>(ax.injection_points[0]) - ax.injection_minus);
        const auto by_column = [&](std::uint16_t rpm, float inj, std::uint32_t* n) {
            const IndexRange cr = find.columns(rpm);
            if (!(inj >= threshold) || cr.empty()) {
                return false;
            }
            for (int c = cr.first; c <= cr.last; ++c) {
                for (int r = 0; r < e.rows; ++r) {
                    ++n[find.at(c, r)];
                }
            }
            return true;
        };
        count_logs(logs, cells, np, e.log_petrol_n, petrol_range,
                   [&](std::uint32_t i, std::uint32_t* n) {
                       return by_column(petrol.rpm[i], petrol.petrol_inj[i], n);
                   });
        count_logs(logs, cells, ng, e.log_gas_n, gas_range, [&](std::uint32_t i, std::uint32_t* n) {
            return by_column(gas.rpm[i], gas.petrol_inj[i], n);
        });
        break;
    }
    case CalcMethod::map_table: {
        // The windows around the petrol map's MAP; a petrol record that only they take
        // is in a cell too.
        const MapWindows windows(ax, [&](int c, int r) -> std::optional<double> {
            const double m = s.petrol.number(c + 1, r + 1).value;
            return m != 0 ? std::optional<double>(m) : std::nullopt;
        });
        count_logs(
            logs, cells, np, e.log_petrol_n, petrol_range, [&](std::uint32_t i, std::uint32_t* n) {
                const bool in_table = petrol_by_injection(i, n);
                return in_table || find.by_map(windows, petrol.rpm[i], petrol.map[i], nullptr);
            });
        count_logs(logs, cells, ng, e.log_gas_n, gas_range, [&](std::uint32_t i, std::uint32_t* n) {
            return find.by_map(windows, gas.rpm[i], gas.map[i], n);
        });
        break;
    }
    case CalcMethod::ecu_trim:
        // The pulse width is kept in map.
        count_logs(logs, cells, ng, e.log_gas_n, gas_range, [&](std::uint32_t i, std::uint32_t* n) {
            return find.by_injection(gas.rpm[i], gas.map[i], n);
        });
        break;
    case CalcMethod::two_controllers: {
        // The samples are the engine computer's records (its log is the second), each at
        // the petrol time of its paired gas record; the gas log's records only pair.
        const EcuRecords& ecu = s.ecu;
        const std::uint32_t paired = ng > 0 ? ecu.ecu_count : 0;
        const auto ecu_range = [&](const LogAccount& log) {
            return &log == &logs.front() ? std::pair<std::uint32_t, std::uint32_t>{0, 0}
                                         : gas_range(log);
        };
        count_logs(logs, cells, ecu.ecu_count, e.log_gas_n, ecu_range,
                   [&](std::uint32_t i, std::uint32_t* n) {
                       if (i >= paired) {
                           return false;
                       }
                       const std::uint32_t g = match_index(i, s.sync.sync_k, s.sync.sync_b, ng);
                       return find.by_injection(ecu.rpm[i], gas.petrol_inj[g], n);
                   });
        logs.front().cells_counted = logs.size() < 2;
        break;
    }
    }
}

} // namespace fuelkart
