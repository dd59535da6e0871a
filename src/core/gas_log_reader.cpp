// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_filters.h"
#include "core/line_reader.h"
#include "core/log_headers.h"
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "core/text.h"

#include <algorithm>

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
        const std::string u = upper_ascii(f[i]);
        const auto pos = static_cast<std::uint8_t>(i); // at most 255
        if (u == "GIRI") {
            cols.giri_col = pos;
        } else if (u == "GAS" || u == "INJ." || u == "INJ,") {
            cols.gas_col = pos;
        } else if (u == "BENZ" || u == "INJ.BNZ" || u == "INJ,BNZ") {
            cols.benz_col = pos;
        } else if (u == "MAP") {
            cols.map_col = pos;
        }
    }
    return cols;
}

void read_gas_file(Session& s, const std::string& path, LineFields& f, FilterRun& filters) {
    LineReader in;
    if (!in.open(path)) {
        log_line(s, "Ошибка доступа к файлу " + path);
        return;
    }
    const GasColumns cols = search_header(in, 4, [&f](std::string_view header) {
        split_line(header, '\t', f);
        return find_gas_columns(f);
    });
    if (!cols.complete()) {
        in.close();
        log_line(s, "Не найдено данных в файле " + path);
        return;
    }
    log_line(s, "Загрузка \"" + path + "\" (" + std::to_string(cols.giri_col) + ' ' +
                    std::to_string(cols.gas_col) + ' ' + std::to_string(cols.benz_col) + ' ' +
                    std::to_string(cols.map_col) + ")...");
    const int max_col = std::max({cols.giri_col, cols.gas_col, cols.benz_col, cols.map_col});
    FileFilter filter(filters, f); // f still holds the header line
    // The fields up to max_col are all it reads, unless a filter looks further.
    const int fields = std::max(max_col + 1, filter.fields_needed());

    BenzRecords& benz = s.store.benz_records;
    GazRecords& gaz = s.store.gaz_records;
    std::string_view line;
    while (in.next(line)) {
        split_line(line, '\t', f, fields);
        if (filter.active() && !filter.keep(f)) {
            continue;
        }
        if (f.count() < max_col) {
            continue;
        }
        const float benz_inj = to_f32(parse_float(f[cols.benz_col]));
        if (benz_inj == 0) {
            continue;
        }
        const float gas_inj = to_f32(parse_float(f[cols.gas_col]));
        if (filter.active() && !filter.keep_classified(gas_inj == 0 ? Fuel::petrol : Fuel::gas)) {
            continue;
        }
        if (gas_inj == 0) {
            if (!benz.full()) {
                const std::uint32_t i = benz.benz_count++;
                benz.benz_inj[i] = benz_inj;
                benz.rpm[i] = low16(parse_int(f[cols.giri_col]));
                benz.map[i] = to_f32(parse_float(f[cols.map_col]));
            }
        } else if (!gaz.full()) {
            const std::uint32_t i = gaz.gaz_count++;
            gaz.gaz_inj[i] = gas_inj;
            gaz.benz_inj[i] = benz_inj;
            gaz.rpm[i] = low16(parse_int(f[cols.giri_col]));
            gaz.map[i] = to_f32(parse_float(f[cols.map_col]));
        }
    }
    // A read error ends this file silently; what was read stays.
}

std::uint32_t count_positive_map(const FixedColumn<float>& map, std::uint32_t count) {
    return static_cast<std::uint32_t>(
        std::count_if(map.begin(), map.begin() + count, [](float m) { return m > 0; }));
}

} // namespace

void load_gas_logs(Session& s) {
    BenzRecords& benz = s.store.benz_records;
    GazRecords& gaz = s.store.gaz_records;
    benz.benz_count = 0;
    gaz.gaz_count = 0;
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
