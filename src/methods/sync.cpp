// SPDX-License-Identifier: GPL-3.0-or-later
#include "methods/sync.h"

#include "core/line_reader.h"
#include "core/log_headers.h"
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "core/text.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>

namespace fuelkart {

namespace {

constexpr int sync_half = sync_steps / 2; // 50

// Any |p| beyond this clamps to an end of the gas set whatever B is, and keeps p + B
// far from the limits of 64 bits.
constexpr std::int64_t max_pair_offset = std::int64_t{1} << 40;

std::int64_t rounded_position(std::uint32_t n, float k) {
    return std::clamp(round_half_even_i64(static_cast<double>(n) * static_cast<double>(k)),
                      -max_pair_offset, max_pair_offset);
}

// B values summed side by side. Every lane keeps its own sum in record order, so the
// lanes change nothing about a sum, and the compiler can put them into vector registers.
constexpr int lanes = 16;
constexpr int lane_blocks = (sync_steps + lanes - 1) / lanes;
// The gas speeds padded at both ends with the end values, so that a clamped position
// plus any lane's B needs no clamping of its own.
// Positions are clamped into [-sync_half - 1, gas_count + sync_half] first; the lanes
// reach B from -sync_half to max_lane_b.
constexpr std::int64_t max_lane_b = lanes * lane_blocks - 1 - sync_half;
constexpr std::int64_t pad_low = 2 * sync_half + 1;
constexpr std::int64_t pad_high = sync_half + max_lane_b + 1;

// Built for 256-bit vectors too, unless FUELKART_NO_TARGET_CLONES (see curve_fit.cpp).
#if !defined(FUELKART_NO_TARGET_CLONES) && defined(__GNUC__) && defined(__x86_64__) &&             \
    defined(__linux__) && !defined(__clang__)
#define FUELKART_SEARCH_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define FUELKART_SEARCH_CLONES
#endif

// Sums |ecu[n] - gas[pos[n] + j]| over n for the lanes j = 0 .. lanes - 1.
FUELKART_SEARCH_CLONES
void sum_lanes(const std::uint16_t* ecu, const std::int32_t* pos, std::uint32_t count,
               const std::uint16_t* gas, float* out) {
    float acc[lanes] = {};
    for (std::uint32_t n = 0; n < count; ++n) {
        const std::uint16_t* g = gas + pos[n];
        const int e = ecu[n];
        for (int j = 0; j < lanes; ++j) {
            acc[j] += static_cast<float>(std::abs(e - static_cast<int>(g[j])));
        }
    }
    std::copy(acc, acc + lanes, out);
}

} // namespace

std::uint32_t match_index(std::uint32_t n, float k, std::int32_t b, std::uint32_t gas_count) {
    const std::int64_t m = rounded_position(n, k) + b;
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(m, 0, std::int64_t{gas_count} - 1));
}

float mean_rpm_difference(const EcuRecords& ecu, const GasRecords& gas, float k, std::int32_t b) {
    float sum = 0;
    for (std::uint32_t n = 0; n < ecu.ecu_count; ++n) {
        const int diff = ecu.rpm[n] - gas.rpm[match_index(n, k, b, gas.gas_count)];
        sum += static_cast<float>(std::abs(diff));
    }
    return sum / static_cast<float>(ecu.ecu_count);
}

float sync_candidate_k(float k0, int k) {
    return to_f32(static_cast<double>(k0) + k / 100.0);
}

std::vector<float> sync_search_table(const EcuRecords& ecu, const GasRecords& gas, float k0,
                                     unsigned threads) {
    const std::uint32_t count = ecu.ecu_count;
    const std::int64_t g = gas.gas_count;
    std::vector<std::uint16_t> padded(static_cast<std::size_t>(pad_low + g + pad_high));
    for (std::size_t i = 0; i < padded.size(); ++i) {
        const std::int64_t src =
            std::clamp<std::int64_t>(static_cast<std::int64_t>(i) - pad_low, 0, g - 1);
        padded[i] = gas.rpm[static_cast<std::size_t>(src)];
    }
    std::vector<float> table(static_cast<std::size_t>(sync_steps) * sync_steps);
    std::atomic<int> next_k{0};

    const auto worker = [&] {
        std::vector<std::int32_t> pos(count);
        float sums[lanes];
        for (int ki = next_k++; ki < sync_steps; ki = next_k++) {
            const float kp = sync_candidate_k(k0, ki - sync_half);
            // Beyond the clamp every B takes the same end record as the position does.
            for (std::uint32_t n = 0; n < count; ++n) {
                const std::int64_t p = std::clamp<std::int64_t>(rounded_position(n, kp),
                                                                -sync_half - 1, g + sync_half);
                pos[n] = static_cast<std::int32_t>(p + pad_low - sync_half);
            }
            for (int blk = 0; blk < lane_blocks; ++blk) {
                sum_lanes(ecu.rpm.data(), pos.data(), count, padded.data() + blk * lanes, sums);
                for (int j = 0; j < lanes; ++j) {
                    const int bi = blk * lanes + j;
                    if (bi < sync_steps) {
                        table[static_cast<std::size_t>(bi * sync_steps + ki)] =
                            sums[j] / static_cast<float>(count);
                    }
                }
            }
        }
    };
    if (threads == 0) {
        threads = std::max(1u, std::thread::hardware_concurrency());
    }
    threads = std::min(threads, static_cast<unsigned>(sync_steps));
    // What ended a worker (its room not to be had) ends the search once all are done.
    std::vector<std::exception_ptr> failed(threads);
    const auto caught = [&](unsigned t) {
        try {
            worker();
        } catch (...) {
            failed[t] = std::current_exception();
        }
    };
    std::vector<std::thread> pool;
    try {
        for (unsigned t = 1; t < threads; ++t) {
            pool.emplace_back(caught, t);
        }
    } catch (const std::system_error&) {
        // No more threads to be had: the workers take their rows from one counter, so
        // those started and this one search them all.
    }
    caught(0);
    for (std::thread& t : pool) {
        t.join();
    }
    for (const std::exception_ptr& e : failed) {
        if (e) {
            std::rethrow_exception(e);
        }
    }
    return table;
}

SyncChoice pick_sync_pair(std::span<const float> table, float k0) {
    SyncChoice best{k0, -sync_half, sync_start_d};
    for (int bi = 0; bi < sync_steps; ++bi) {
        for (int ki = 0; ki < sync_steps; ++ki) {
            const float d = table[static_cast<std::size_t>(bi * sync_steps + ki)];
            if (d < best.d) {
                best = {sync_candidate_k(k0, ki - sync_half), bi - sync_half, d};
            }
        }
    }
    return best;
}

void load_sync_logs(Session& s) {
    const ReadingLogScope reading(s);
    const DetectedLogs& d = s.detected;
    if (!d.gas_detected() || !d.ecu_detected()) {
        log_line(s, missing_log_pair_text(d.gas_detected(), d.ecu_detected(), s.language));
        report_error(s, s.text(FK_TR("methods", "Не определены все необходимые исходные данные.")));
        return;
    }
    const std::string& path = s.controls.gas_file;
    s.reading_log = path;
    s.run_logs.clear();
    LineReader in(s.reading.limits, s.reading.standard_input);
    if (!in.open(path)) {
        report_error(
            s, s.text(FK_TR("methods", "Ошибка доступа к файлу данных газового контроллера.")));
        return;
    }
    GasRecords& gas = s.store.gas_records;
    gas.gas_count = 0;
    gas.limit = s.record_limit;
    std::string header;
    const bool header_read = read_to_header_line(in, d.gas_header_line, header);
    LineFields f;
    // The header is tested again only to refuse a file changed since its detection,
    // whose columns would no longer be where the detection found them.
    const GasHeader h = header_read ? gas_header_test(header, f) : GasHeader{};
    if (!header_read || in.at_end() || h.rpm_col != d.gas_rpm_col || h.gas_col != d.gas_inj_col ||
        h.petrol_col != d.gas_petrol_col) {
        report_error(s,
                     s.text(FK_TR("methods", "Ошибка чтения файла данных газового контроллера.")));
        return;
    }
    const int max_col = std::max({d.gas_rpm_col, d.gas_inj_col, d.gas_petrol_col});
    log_line(s, s.text(FK_TR("methods", "Загрузка: ")) + path + " (" +
                    std::to_string(d.gas_rpm_col) + ' ' + std::to_string(d.gas_inj_col) + ' ' +
                    std::to_string(d.gas_petrol_col) + ")...");
    FilterRun filters(s.filters);
    FileFilter filter(filters, f); // f still holds the header line
    // Every line gives a record of the gas set, on either fuel.
    LogAccount& log = s.run_logs.emplace_back(path, true);
    std::optional<FilteredLines> filtered(std::in_place, log, filters);
    std::string_view line;
    while (in.next(line)) {
        ++log.lines;
        split_line(line, '\t', f);
        if (filter.active() && !filter.keep(f)) {
            continue;
        }
        if (f.count() < max_col || gas.full()) {
            ++log[f.count() < max_col
                      ? (line.empty() ? DropReason::empty_line : DropReason::missing_values)
                      : DropReason::record_limit];
            continue;
        }
        const float gas_inj = to_f32(parse_float(f[d.gas_inj_col]));
        const float petrol_inj = to_f32(parse_float(f[d.gas_petrol_col]));
        // This reader keeps every line; the change of fuel is judged as the other
        // gas-controller reader classifies: no petrol time, no fuel.
        if (filter.active() && petrol_inj != 0 &&
            !filter.keep_classified(gas_inj == 0 ? Fuel::petrol : Fuel::gas)) {
            continue;
        }
        const std::uint32_t i = gas.add();
        gas.gas_inj[i] = gas_inj;
        gas.petrol_inj[i] = petrol_inj;
        gas.rpm[i] = low16(parse_int(f[d.gas_rpm_col]));
    }
    in.close();
    log.gas_end = gas.gas_count;
    filtered.reset();

    load_ecu_log(s, filters);
    if (s.run_failed) {
        return;
    }
    filters.report(s, true);
    if (s.run_failed) {
        return;
    }
    // A set cut at the record limit says so: the pairing would fail on it for a cause
    // the user could not see otherwise.
    log_line(s, s.text(FK_TR("methods", "Записей газового контроллера: ")) +
                    std::to_string(gas.gas_count) +
                    (gas.full() ? s.text(FK_TR("methods", " (!максимум!)")) : ""));
    log_line(s, s.text(FK_TR("methods", "Записей контроллера двигателя: ")) +
                    std::to_string(s.ecu.ecu_count) +
                    (s.ecu.full() ? s.text(FK_TR("methods", " (!максимум!)")) : ""));
}

bool sync_coefficients_typed(const SetupControls& c) {
    const std::int64_t b = parse_int(c.sync_b_text);
    const float k = to_f32(parse_float(c.sync_k_text));
    return b != 0 || k < 0.99 || k > 1.01;
}

void fit_sync_coefficients(Session& s) {
    if (sync_coefficients_typed(s.controls)) {
        return; // set by the user
    }
    const std::uint32_t ecu_count = s.ecu.ecu_count;
    const std::uint32_t gas_count = s.store.gas_records.gas_count;
    if (ecu_count < 50 || gas_count < 110) {
        report_error(s, s.text(FK_TR("methods", "Недостаточно данных!")));
        return;
    }
    log_line(s,
             s.text(FK_TR("methods", "Подбор коэффициентов синхронизации данных. Подождите...")));
    const float k0 = to_f32(static_cast<double>(gas_count) / ecu_count);
    const SyncChoice best = pick_sync_pair(sync_search_table(s.ecu, s.store.gas_records, k0), k0);
    s.controls.sync_b_text = std::to_string(best.b);
    s.controls.sync_k_text = s.fixed(best.k, 2);
    s.ui->controls_changed();
}

void show_sync_chart(Session& s) {
    s.ui->chart_clear();
    SyncState& sync = s.sync;
    sync.sync_k = to_f32(parse_float(s.controls.sync_k_text));
    sync.sync_b = low32(parse_int(s.controls.sync_b_text));
    const EcuRecords& ecu = s.ecu;
    const GasRecords& gas = s.store.gas_records;

    std::vector<ChartPoint> ecu_trace, gas_trace;
    ecu_trace.reserve(ecu.ecu_count);
    for (std::uint32_t n = 0; n < ecu.ecu_count; ++n) {
        ecu_trace.push_back({static_cast<double>(n), static_cast<double>(ecu.rpm[n])});
    }
    if (gas.gas_count > 0) {
        gas_trace.reserve(ecu.ecu_count);
        for (std::uint32_t n = 0; n < ecu.ecu_count; ++n) {
            const std::uint32_t m = match_index(n, sync.sync_k, sync.sync_b, gas.gas_count);
            gas_trace.push_back({static_cast<double>(n), static_cast<double>(gas.rpm[m])});
        }
    }
    s.ui->chart_add_series(Rgb{255, 0, 0}, std::move(ecu_trace));
    s.ui->chart_add_series(Rgb{0, 0, 255}, std::move(gas_trace));

    if (ecu.ecu_count == 0 || gas.gas_count == 0) {
        // No pair, so no mean difference and nothing to build a map from. A failed
        // search has already said so in these words.
        if (!s.run_failed) {
            report_error(s, s.text(FK_TR("methods", "Недостаточно данных!")));
        }
        return;
    }
    const float d = mean_rpm_difference(ecu, gas, sync.sync_k, sync.sync_b);
    log_line(s, s.text(FK_TR("methods", "Коэффициенты: K = ")) + s.fixed(sync.sync_k, 2) +
                    "   B = " + std::to_string(sync.sync_b) +
                    s.text(FK_TR("methods", ".   Средняя разность оборотов: ")) + s.fixed(d, 2));
    if (d > sync_limit && (d > s.axes.rpm_minus || d > s.axes.rpm_plus)) {
        report_error(s, s.text(FK_TR("methods", "Данные не синхронизированы!")));
    }
}

} // namespace fuelkart
