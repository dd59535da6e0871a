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

// A percentage of the log: whole, else with one decimal.
std::string percent_text(double p) {
    // A percentage equal to its rounded self gets no decimals: 15 is logged as "15" and 7.5 as
    // "7,5".
    return fixed(p, p == std::round(p) ? 0 : 1, ',');
}

} // namespace

// The bound is rounded first and moved afterwards, because rounding alone can leave the band. With
// original 3.33, limit 10 and one decimal the band is 2.997 to 3.663; v = 5 takes the bound 3.663,
// which is written 3.7 and lies outside, so one step back gives 3.6.
double limited_value(double v, double original, double limit_percent, int decimals) {
    const double a = original * (1 - limit_percent / 100);
    const double b = original * (1 + limit_percent / 100);
    // A negative original turns the two products round: -10 with limit 5 gives a = -9.5 and b =
    // -10.5.
    const double lo = std::min(a, b), hi = std::max(a, b);
    // Tolerance for floating-point error at the edges, relative to the original above 1 and a flat
    // 1e-9 below it, so that a value meant to lie on the edge is not taken for one beyond it.
    const double eps = 1e-9 * std::max(1.0, std::abs(original));
    if (v >= lo - eps && v <= hi + eps) {
        return v;
    }
    const double bound = v > hi ? hi : lo;
    const double written = shown_number(bound, decimals);
    if (written >= lo - eps && written <= hi + eps) {
        return written;
    }
    // Rounded beyond the band: one step of the last decimal back in, when that fits.
    const double step = std::pow(10.0, -decimals);
    const double inside = shown_number(v > hi ? written - step : written + step, decimals);
    if (inside >= lo - eps && inside <= hi + eps) {
        return inside;
    }
    // No written number fits in the band: the nearest to it.
    const auto outside = [lo, hi](double x) { return x < lo ? lo - x : x - hi; };
    // Reached when the band is narrower than the spacing of written numbers. With original 3.36,
    // limit 1 and one decimal it is 3.3264 to 3.3936: for v = 5 the candidates are 3.4, outside by
    // 0.0064, and 3.3, outside by 0.0264, so 3.4 is returned. A tie keeps the rounded bound.
    return outside(inside) < outside(written) ? inside : written;
}

ValueGrid table_values(const ResultTable& t) {
    ValueGrid g;
    // Row 0 and column 0 of the table hold the headings, hence one less here and the + 1 when
    // reading. A table without any cells gives 0 instead of a negative size for resize.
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
            // A cell of 10 whose one neighbour with a value is 4 becomes (2 * 10 + 4) / 3 = 8;
            // with no such neighbour it keeps its own value.
            double sum = 2 * *g.at(c, r);
            double weight = 2;
            const int around[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
            for (const auto& [nc, nr] : around) {
                // The bounds must be tested before at(), which computes row * cols + col
                // unchecked: column -1 would read the last cell of the row above.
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
    // Signs are refused before parsing, which also keeps out "+5" and "-0" and leaves just the
    // upper bound to test below.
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
                             const std::vector<double>& inj_axis, const ApplySettings& settings,
                             const CellHolds& holds) {
    ApplyResult res;
    // The points are compared before anything is computed: the cells are later matched by position
    // alone, so a map on other points would get corrections meant for different cells.
    res.error = points_difference(map, rpm_axis, inj_axis,
                                  {"карты не совпадают с расчётом", "в карте", "в расчёте"});
    if (!res.error.empty()) {
        res.error += ". Задайте точки расчёта по сетке контроллера (набор «Вручную»)";
        return res;
    }
    ValueGrid corr = table_values(correction);
    // The grid is indexed with the map's columns and rows below, without a bounds check, so a
    // table of another shape must stop here.
    if (corr.cols != static_cast<int>(rpm_axis.size()) ||
        corr.rows != static_cast<int>(inj_axis.size())) {
        res.error = "Нет карты изменений для этих точек: сначала выполните расчёт";
        return res;
    }
    if (settings.smooth) {
        // Smoothing comes before the cap, so an outlier enters its neighbours' means at full size
        // and the cap then holds the smoothed result.
        corr = smooth_values(corr);
    }
    res.cols = map.cols();
    res.rows = map.rows();
    res.cells.resize(static_cast<std::size_t>(res.cols * res.rows));
    // An entry left empty makes current_map_text copy that field's text as it stands.
    std::vector<std::optional<double>> written(res.cells.size());
    // A negative cap would make the range -cap to cap below run backwards, which std::clamp does
    // not allow.
    const double cap = std::clamp(settings.cap_percent, 0.0, 100.0);
    for (int r = 0; r < res.rows; ++r) {
        for (int c = 0; c < res.cols; ++c) {
            AppliedCell& cell = res.cells[static_cast<std::size_t>(r * res.cols + c)];
            const MapField& f = map.cell(c, r);
            cell.before = f.value;
            cell.correction = corr.at(c, r);
            // Starts as the old value, so that cells skipped below report no change.
            cell.after = f.value;
            const std::size_t i = static_cast<std::size_t>(r * res.cols + c);
            // When not empty, the lock list is indexed like the cells and needs an entry for each
            // of them.
            cell.locked = !holds.locked.empty() && holds.locked[i];
            if (!f.value || cell.locked) {
                continue;
            }
            double v = *f.value;
            if (cell.correction) {
                const double k = *cell.correction;
                // A correction exactly at the cap does not count as capped. With cap 10, a cell of
                // 20 and a correction of 12 becomes 20 * 1.10 = 22.
                cell.capped = k > cap || k < -cap;
                v = *f.value * (1 + std::clamp(k, -cap, cap) / 100);
            }
            // The limit holds every cell, also one this round has no correction for.
            if (holds.original != nullptr) {
                // The original map is read at the same column and row, so it must have the current
                // map's points; where it has no value, no limit applies.
                if (const std::optional<double>& o = holds.original->cell(c, r).value) {
                    const double held = limited_value(v, *o, holds.limit_percent, f.decimals);
                    // Compared as written text: a shift too small to show in the cell's decimals
                    // does not count as limited.
                    cell.limited = map_number_text(f, held) != map_number_text(f, v);
                    v = held;
                }
            }
            if (!cell.correction && !cell.limited) {
                continue;
            }
            // Changed is what is written differently; the value as it will read in the file.
            cell.changed =
                map_number_text(f, v) != std::string_view(f.raw).substr(f.num_pos, f.num_size);
            cell.after = cell.changed ? shown_number(v, f.decimals) : f.value;
            // A percentage of zero is undefined, so a cell that was 0 reports a change of 0.
            cell.change = *f.value != 0 ? (*cell.after / *f.value - 1) * 100 : 0;
            written[i] = v;
        }
    }
    res.text = current_map_text(map, written);
    // A value grown past the digits a map cell may hold would make a file that no reader
    // takes back, the controller's program included: nothing is written then.
    if (const MapParseResult again = parse_current_map(res.text); !again.error.empty()) {
        // Discards the text and the cells too, so a caller finds nothing but the error.
        res = ApplyResult{};
        res.error = "Новая карта не записана: она не читалась бы (" + again.error +
                    "). Уменьшите поправку или проверьте значения текущей карты";
    }
    return res;
}

ApplyResult apply_correction(const Session& s, const CurrentMap& map, const ApplySettings& settings,
                             const CellHolds& holds) {
    std::vector<double> rpm, inj;
    // Just the first rpm_count and injection_count points are in use. Their conversion from the
    // run's type is covered by the tolerance of points_difference.
    for (int i = 0; i < s.axes.rpm_count; ++i) {
        rpm.push_back(s.axes.rpm_points[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < s.axes.injection_count; ++i) {
        inj.push_back(s.axes.injection_points[static_cast<std::size_t>(i)]);
    }
    return apply_correction(map, s.correction, rpm, inj, settings, holds);
}

ApplySummary summarize(const ApplyResult& res) {
    ApplySummary sum;
    for (const AppliedCell& c : res.cells) {
        // The flags add as 0 or 1, and one cell may count under several: a capped correction can
        // also be limited and change the text. A locked cell counts as locked alone, since
        // apply_correction skips it before setting the others.
        sum.changed += c.changed;
        sum.capped += c.capped;
        sum.locked += c.locked;
        sum.limited += c.limited;
    }
    return sum;
}

Outcome save_new_map(Session& s, const ApplyResult& res, const ApplySettings& settings,
                     const std::string& path, const CellHolds& holds) {
    Outcome written = write_file_replacing(path, res.text, s.language);
    // A failed write leaves no log line; its outcome goes back to the caller.
    if (written.ok()) {
        log_new_map(s, res, settings, path, holds);
    }
    return written;
}

void log_new_map(Session& s, const ApplyResult& res, const ApplySettings& settings,
                 const std::string& path, const CellHolds& holds) {
    // Counted anew from the cells. The parts on locks and on the original map are left out when
    // holds does not carry them, so a missing part differs from a count of 0.
    const ApplySummary sum = summarize(res);
    const double cap = settings.cap_percent;
    log_line(s,
             s.text(FK_TR("output", "Новая карта газа сохранена в файл ")) + path +
                 s.text(FK_TR("output", ": изменено ячеек ")) + std::to_string(sum.changed) +
                 s.text(FK_TR("output", ", ограничено ±")) + percent_text(cap) +
                 " %: " + std::to_string(sum.capped) +
                 (settings.smooth ? s.text(FK_TR("output", ", карта изменений сглажена")) : "") +
                 (holds.locked.empty() ? ""
                                       : s.text(FK_TR("output", ", закреплено ячеек: ")) +
                                             std::to_string(sum.locked)) +
                 (holds.original == nullptr ? ""
                                            : s.text(FK_TR("output", ", удержано в пределах ±")) +
                                                  percent_text(holds.limit_percent) +
                                                  s.text(FK_TR("output", " % исходной карты: ")) +
                                                  std::to_string(sum.limited)));
}

} // namespace fuelkart
