// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/block_parser.h"
#include "core/line_filters.h"
#include "core/line_reader.h"
#include "core/log_headers.h"
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "core/text.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace fuelkart {

namespace {

// Positions of the four columns of a header line; 0 stands for "not found", so a
// keyword in the first field never counts here.
struct GasColumns {
    std::uint8_t giri_col = 0, gas_col = 0, benz_col = 0, map_col = 0;

    bool complete() const { return giri_col && gas_col && benz_col && map_col; }
};

GasColumns find_gas_columns(const LineFields& f) {
    GasColumns cols;
    if (f.count() <= 3) {
        return cols;
    }
    for (int i = 0; i < f.count(); ++i) {
        const auto pos = static_cast<std::uint8_t>(i); // at most 255
        switch (gas_keyword(upper_ascii(f[i]))) {
        case GasKeyword::giri:
            cols.giri_col = pos;
            break;
        case GasKeyword::gas:
            cols.gas_col = pos;
            break;
        case GasKeyword::benz:
            cols.benz_col = pos;
            break;
        case GasKeyword::map:
            cols.map_col = pos;
            break;
        case GasKeyword::none:
            break;
        }
    }
    return cols;
}

// One data line of a gas-controller log, as it is stored if kept.
struct GasSample {
    float benz_inj, gas_inj, map;
    std::uint16_t rpm;
};

// The record a split data line gives: none when a field up to the last column is
// missing or the petrol injection time is 0.
std::optional<GasSample> gas_sample(const LineFields& f, const GasColumns& cols, int max_col) {
    if (f.count() < max_col) {
        return std::nullopt;
    }
    const float benz_inj = to_f32(parse_float(f[cols.benz_col]));
    if (benz_inj == 0) {
        return std::nullopt;
    }
    return GasSample{benz_inj, to_f32(parse_float(f[cols.gas_col])),
                     to_f32(parse_float(f[cols.map_col])), low16(parse_int(f[cols.giri_col]))};
}

Fuel fuel_of(const GasSample& g) {
    return g.gas_inj == 0 ? Fuel::petrol : Fuel::gas;
}

// Sorts a sample into the petrol or the gas set, in file order; a full set takes no
// more.
void store_gas_sample(BenzRecords& benz, GazRecords& gaz, const GasSample& g) {
    if (fuel_of(g) == Fuel::petrol) {
        if (!benz.full()) {
            const std::uint32_t i = benz.add();
            benz.benz_inj[i] = g.benz_inj;
            benz.rpm[i] = g.rpm;
            benz.map[i] = g.map;
        }
    } else if (!gaz.full()) {
        const std::uint32_t i = gaz.add();
        gaz.gaz_inj[i] = g.gas_inj;
        gaz.benz_inj[i] = g.benz_inj;
        gaz.rpm[i] = g.rpm;
        gaz.map[i] = g.map;
    }
}

void read_gas_file(Session& s, const std::string& path, LineFields& f, FilterRun& filters) {
    LineReader in(s.reading.limits);
    const std::optional<GasColumns> found =
        open_trip_log(s, in, path, 4, "Не найдено данных в файле ", [&f](std::string_view header) {
            split_line(header, '\t', f);
            return find_gas_columns(f);
        });
    if (!found) {
        return;
    }
    const GasColumns cols = *found;
    log_loading(s, path, {cols.giri_col, cols.gas_col, cols.benz_col, cols.map_col});
    const int max_col = std::max({cols.giri_col, cols.gas_col, cols.benz_col, cols.map_col});
    FileFilter filter(filters, f); // f still holds the header line
    BenzRecords& benz = s.store.benz_records;
    GazRecords& gaz = s.store.gaz_records;

    if (filter.active()) {
        // Filters judge each line against the lines before it: one line at a time. The
        // fields up to max_col are all the reader needs, unless a filter looks further.
        const int fields = std::max(max_col + 1, filter.fields_needed());
        std::string_view line;
        while (in.next(line)) {
            split_line(line, '\t', f, fields);
            if (!filter.keep(f)) {
                continue;
            }
            const std::optional<GasSample> g = gas_sample(f, cols, max_col);
            if (g && filter.keep_classified(fuel_of(*g))) {
                store_gas_sample(benz, gaz, *g);
            }
        }
        return;
    }
    // Blocks of lines are parsed on several threads; the samples are then stored one by
    // one in file order, where the record limits apply.
    parse_blocks_in_order<std::vector<GasSample>>(
        in, s.reading.threads,
        [&](const LineBlock& b, std::vector<GasSample>& out) {
            out.clear();
            out.reserve(static_cast<std::size_t>(b.end() - b.begin()) / 32); // lines are longer
            LineFields bf;
            const char* const end = b.end();
            const std::size_t max_line = in.limits().max_line;
            for (const char* p = b.begin(); p < end;) {
                split_line(next_line(p, end, max_line), '\t', bf, max_col + 1);
                if (const std::optional<GasSample> g = gas_sample(bf, cols, max_col)) {
                    out.push_back(*g);
                }
            }
        },
        [&](const std::vector<GasSample>& samples) {
            for (const GasSample& g : samples) {
                store_gas_sample(benz, gaz, g);
            }
        });
    // A read error ends this file silently; what was read stays.
}

std::uint32_t count_positive_map(const RecordColumn<float>& map, std::uint32_t count) {
    return static_cast<std::uint32_t>(
        std::count_if(map.begin(), map.begin() + count, [](float m) { return m > 0; }));
}

} // namespace

void load_gas_logs(Session& s) {
    BenzRecords& benz = s.store.benz_records;
    GazRecords& gaz = s.store.gaz_records;
    benz.benz_count = 0;
    gaz.gaz_count = 0;
    benz.limit = gaz.limit = s.record_limit;
    LineFields fields;
    FilterRun filters(s.filters);
    for (const std::string& path : s.controls.files_list) {
        read_gas_file(s, path, fields, filters);
    }
    filters.report(s, true);
    if (s.run_failed) {
        return;
    }

    log_line(s, "Записей движения на бензине: " + std::to_string(benz.benz_count) +
                    (benz.full() ? " (!максимум!)" : ""));
    log_line(s, "Записей движения на газе: " + std::to_string(gaz.gaz_count) +
                    (gaz.full() ? " (!максимум!)" : ""));
    if (gaz.gaz_count < 2 || benz.benz_count < 2) {
        report_error(s, "Недостаточно данных!");
    }
    if (s.run_failed) {
        return;
    }
    if (count_positive_map(benz.map, benz.benz_count) < 2) {
        report_error(s, "Нет данных MAP для бензина!");
    }
    if (count_positive_map(gaz.map, gaz.gaz_count) < 2) {
        report_error(s, "Нет данных MAP для газа!");
    }
    // The thresholds differ on purpose: gas MAP above 3, petrol MAP above 1 is taken to
    // be in kPa-like units; each value is judged by itself.
    std::uint32_t divided = 0;
    for (std::uint32_t i = 0; i < gaz.gaz_count; ++i) {
        if (gaz.map[i] > 3) {
            gaz.map[i] = to_f32(static_cast<double>(gaz.map[i]) / 1000);
            ++divided;
        }
    }
    for (std::uint32_t i = 0; i < benz.benz_count; ++i) {
        if (benz.map[i] > 1) {
            benz.map[i] = to_f32(static_cast<double>(benz.map[i]) / 1000);
            ++divided;
        }
    }
    if (divided > 0) {
        log_line(s, "Данные MAP нормализованы для " + std::to_string(divided) + " из " +
                        std::to_string(gaz.gaz_count + benz.benz_count) + " точек.");
    }
}

} // namespace fuelkart
