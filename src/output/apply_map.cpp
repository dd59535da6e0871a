// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/apply_map.h"

#include "core/run_driver.h"
#include "core/safe_write.h"
#include "core/session.h"
#include "core/text.h"

#include <algorithm>
#include <cmath>

namespace fuelkart {

namespace {

std::string axis_text(double v) {
    std::string t = fixed(v, 3, ',');
    while (t.back() == '0') {
        t.pop_back();
    }
    if (t.back() == ',') {
        t.pop_back();
    }
    return t;
}

// The first point where the map's axis and the run's differ, as a message; "" if equal.
std::string axis_difference(const std::vector<double>& map, const std::vector<double>& run,
                            std::string_view what, std::string_view where,
                            const std::vector<int>& positions) {
    const std::string head = "Точки " + std::string(what) + " карты не совпадают с расчётом: ";
    const std::size_t n = std::min(map.size(), run.size());
    for (std::size_t i = 0; i <= n; ++i) {
        const std::string place = std::string(where) + " " + std::to_string(positions[i]);
        if (i == n) {
            if (map.size() < run.size()) {
                return head + "в карте нет точки " + axis_text(run[i]) + " (" + place + ")";
            }
            if (map.size() > run.size()) {
                return head + "в карте лишняя точка " + axis_text(map[i]) + " (" + place + ")";
            }
            return {};
        }
        // The run keeps its points as 32-bit floats.
        if (std::abs(map[i] - run[i]) > 1e-5 * std::max(1.0, std::abs(run[i]))) {
            return head + place + ": в карте " + axis_text(map[i]) + ", в расчёте " +
                   axis_text(run[i]);
        }
    }
    return {};
}

} // namespace

ValueGrid table_values(const ResultTable& t) {
    ValueGrid g;
    g.cols = std::max(t.col_count() - 1, 0);
    g.rows = std::max(t.row_count() - 1, 0);
    g.cells.resize(static_cast<std::size_t>(g.cols * g.rows));
    for (int r = 0; r < g.rows; ++r) {
        for (int c = 0; c < g.cols; ++c) {
            g.at(c, r) = t.value(c + 1, r + 1);
        }
    }
    return g;
}

ValueGrid smooth_values(const ValueGrid& g) {
    ValueGrid out = g;
    for (int r = 0; r < g.rows; ++r) {
        for (int c = 0; c < g.cols; ++c) {
            if (!g.at(c, r)) {
                continue;
            }
            double sum = 2 * *g.at(c, r);
            double weight = 2;
            const int around[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
            for (const auto& [nc, nr] : around) {
                if (nc >= 0 && nr >= 0 && nc < g.cols && nr < g.rows && g.at(nc, nr)) {
                    sum += *g.at(nc, nr);
                    weight += 1;
                }
            }
            out.at(c, r) = sum / weight;
        }
    }
    return out;
}

std::optional<double> parse_cap(std::string_view text) {
    if (text.empty() || text[0] == '-' || text[0] == '+') {
        return std::nullopt;
    }
    const std::optional<double> v = parse_typed_number(text);
    if (v && *v > 100) {
        return std::nullopt;
    }
    return v;
}

ApplyResult apply_correction(const CurrentMap& map, const ResultTable& correction,
                             const std::vector<double>& rpm_axis,
                             const std::vector<double>& inj_axis, const ApplySettings& settings) {
    ApplyResult res;
    // Where each point stands in the file, also one past the map's last point.
    std::vector<int> columns, lines;
    for (std::size_t i = 0; i <= std::max(map.rpm_points.size(), rpm_axis.size()); ++i) {
        columns.push_back(static_cast<int>(i) + 2);
    }
    const int last_line = map.lines[map.table_lines.back()].number;
    for (std::size_t i = 0; i <= std::max(map.inj_points.size(), inj_axis.size()); ++i) {
        lines.push_back(i < map.inj_points.size()
                            ? map.lines[map.table_lines[i + 1]].number
                            : last_line + static_cast<int>(i - map.inj_points.size()) + 1);
    }
    res.error = axis_difference(map.rpm_points, rpm_axis, "оборотов", "столбец", columns);
    if (res.error.empty()) {
        res.error = axis_difference(map.inj_points, inj_axis, "времени впрыска", "строка", lines);
    }
    if (!res.error.empty()) {
        res.error += ". Задайте точки расчёта по сетке контроллера (набор «Вручную»)";
        return res;
    }
    ValueGrid corr = table_values(correction);
    if (corr.cols != static_cast<int>(rpm_axis.size()) ||
        corr.rows != static_cast<int>(inj_axis.size())) {
        res.error = "Нет карты изменений для этих точек: сначала выполните расчёт";
        return res;
    }
    if (settings.smooth) {
        corr = smooth_values(corr);
    }
    res.cols = map.cols();
    res.rows = map.rows();
    res.cells.resize(static_cast<std::size_t>(res.cols * res.rows));
    std::vector<std::optional<double>> written(res.cells.size());
    const double cap = std::clamp(settings.cap_percent, 0.0, 100.0);
    for (int r = 0; r < res.rows; ++r) {
        for (int c = 0; c < res.cols; ++c) {
            AppliedCell& cell = res.cells[static_cast<std::size_t>(r * res.cols + c)];
            const MapField& f = map.cell(c, r);
            cell.before = f.value;
            cell.correction = corr.at(c, r);
            cell.after = f.value;
            if (!f.value || !cell.correction) {
                continue;
            }
            const double k = *cell.correction;
            cell.capped = k > cap || k < -cap;
            const double v = *f.value * (1 + std::clamp(k, -cap, cap) / 100);
            // Changed is what is written differently; the value as it will read in the file.
            cell.changed =
                map_number_text(f, v) != std::string_view(f.raw).substr(f.num_pos, f.num_size);
            cell.after = cell.changed ? shown_number(v, f.decimals) : f.value;
            cell.change = *f.value != 0 ? (*cell.after / *f.value - 1) * 100 : 0;
            written[static_cast<std::size_t>(r * res.cols + c)] = v;
        }
    }
    res.text = current_map_text(map, written);
    return res;
}

ApplyResult apply_correction(const Session& s, const CurrentMap& map,
                             const ApplySettings& settings) {
    std::vector<double> rpm, inj;
    for (int i = 0; i < s.axes.rpm_count; ++i) {
        rpm.push_back(s.axes.rpm_points[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < s.axes.injection_count; ++i) {
        inj.push_back(s.axes.injection_points[static_cast<std::size_t>(i)]);
    }
    return apply_correction(map, s.correction, rpm, inj, settings);
}

ApplySummary summarize(const ApplyResult& res) {
    ApplySummary sum;
    for (const AppliedCell& c : res.cells) {
        sum.changed += c.changed;
        sum.capped += c.capped;
    }
    return sum;
}

Outcome save_new_map(Session& s, const ApplyResult& res, const ApplySettings& settings,
                     const std::string& path) {
    Outcome written = write_file_replacing(path, res.text);
    if (!written.ok()) {
        return written;
    }
    const ApplySummary sum = summarize(res);
    const double cap = settings.cap_percent;
    log_line(s, "Новая карта газа сохранена в файл " + path + ": изменено ячеек " +
                    std::to_string(sum.changed) + ", ограничено ±" +
                    fixed(cap, cap == std::round(cap) ? 0 : 1, ',') +
                    " %: " + std::to_string(sum.capped) +
                    (settings.smooth ? ", карта изменений сглажена" : ""));
    return written;
}

} // namespace fuelkart
