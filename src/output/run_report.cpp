// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/run_report.h"

#include "core/run_driver.h"
#include "core/safe_write.h"
#include "core/text.h"
#include "methods/ecu_trim.h"
#include "methods/log_counts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace fuelkart {

namespace {

// A JSON string: UTF-8 passes as it is, quotes, backslashes and control characters are
// escaped.
void put_string(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        const auto u = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        } else {
            out += ch;
        }
    }
    out += '"';
}

// A number in the shortest form that reads back as the same double; null when not finite.
void put_number(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    // The shortest form of a double is at most 24 characters, so the conversion always fits and
    // its error code needs no test.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

// A 32-bit value (the axis points) as the shortest text that reads back as it.
void put_number(std::string& out, float v) {
    // Converting the float itself matters: widened to double first, 0.1f would be written as
    // 0.10000000149011612 instead of 0.1.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

// Writes the key and its colon and no comma; separators are left to the callers, here and in the
// functions below.
void put_key(std::string& out, std::string_view key) {
    put_string(out, key);
    out += ": ";
}

// A cell's petrol and gas sample counts, null where the run recorded none.
void put_counts(std::string& out, const CellEvidence& e, bool known, std::size_t k) {
    put_key(out, "petrol_n");
    // The count is read when the cell is known and the run kept petrol, so neither an invalid k
    // nor an absent petrol array is touched.
    out += known && e.has_petrol ? std::to_string(e.petrol_n[k]) : "null";
    out += ", ";
    put_key(out, "gas_n");
    out += known ? std::to_string(e.gas_n[k]) : "null";
}

// The logs that gave the cell samples, with how many of each fuel.
void put_log_counts(std::string& out, const CellEvidence& e, std::size_t k) {
    // The per-log counts lie log after log, one whole grid each. With 16 x 12 cells a grid is 192
    // long, and cell 5 of log 2 is at 389.
    const std::size_t cells = static_cast<std::size_t>(e.cols) * static_cast<std::size_t>(e.rows);
    put_key(out, "logs");
    out += "[";
    bool first = true;
    for (std::size_t log = 0; log < e.log_count; ++log) {
        const std::size_t at = log * cells + k;
        const std::uint32_t np = e.has_petrol ? e.log_petrol_n[at] : 0, ng = e.log_gas_n[at];
        // Logs without samples in this cell are left out, so the comma depends on `first` and not
        // on the log's index. A listed log keeps its own number, counted from zero.
        if (np == 0 && ng == 0) {
            continue;
        }
        out += first ? "{" : ", {";
        first = false;
        put_key(out, "log");
        out += std::to_string(log);
        out += ", ";
        put_key(out, "petrol_n");
        out += e.has_petrol ? std::to_string(np) : "null";
        out += ", ";
        put_key(out, "gas_n");
        out += std::to_string(ng);
        out += "}";
    }
    out += "]";
}

// The engine computer's learning of a trim method's run; null for the other methods.
void put_ecu_learning(std::string& out, const Session& s, const EcuLearning& l) {
    // The key is written before the early return, so the object stays valid JSON when the value is
    // null.
    put_key(out, "ecu_learning");
    if (!l.trim_method) {
        out += "null";
        return;
    }
    // Writes one group of means as an object, or null when the group does not apply or has no
    // samples. This keeps means of nothing out of the report.
    const auto means = [&out](const char* key, const TrimMeans& m, bool known) {
        put_key(out, key);
        if (!known || m.n == 0) {
            out += "null";
            return;
        }
        out += "{";
        put_key(out, "n");
        out += std::to_string(m.n);
        out += ", ";
        put_key(out, "ltft");
        put_number(out, m.ltft);
        out += ", ";
        put_key(out, "stft");
        put_number(out, m.stft);
        out += "}";
    };
    // The differences are gas minus petrol and need samples of both fuels: an ltft of 6 on gas and
    // 2 on petrol gives 4. Otherwise NaN is passed on, which put_number turns into null.
    const bool both = l.by_fuel && l.petrol.n > 0 && l.gas.n > 0;
    out += "{";
    put_key(out, "limit");
    put_number(out, l.limit);
    out += ", ";
    put_key(out, "by_fuel");
    out += l.by_fuel ? "true" : "false";
    out += ", ";
    means("all", l.all, true);
    out += ", ";
    means("petrol", l.petrol, l.by_fuel);
    out += ", ";
    means("gas", l.gas, l.by_fuel);
    out += ", ";
    put_key(out, "ltft_difference");
    put_number(out, both ? l.gas.ltft - l.petrol.ltft : std::nan(""));
    out += ", ";
    put_key(out, "stft_difference");
    put_number(out, both ? l.gas.stft - l.petrol.stft : std::nan(""));
    out += ", ";
    put_key(out, "near_limit");
    out += "[";
    for (std::size_t i = 0; i < l.near_limit.size(); ++i) {
        const EcuLearning::Cell& c = l.near_limit[i];
        out += i ? ", {" : "{";
        put_key(out, "rpm");
        // col and row count from zero along the axes, so they index the points directly, without
        // the shift that the correction table needs.
        out += std::to_string(s.axes.rpm_points[static_cast<std::size_t>(c.col)]);
        out += ", ";
        put_key(out, "inj");
        put_number(out, s.axes.injection_points[static_cast<std::size_t>(c.row)]);
        out += ", ";
        put_key(out, "trim");
        put_number(out, c.trim);
        out += "}";
    }
    out += "]}";
}

// One check: its kind, whether the logs allowed a verdict and what it is, the estimate
// with its 95 % interval (null without a verdict), its unit, p-value and message.
void put_diagnostic(std::string& out, const Diagnostic& d) {
    // All keys are written whether or not the check was tested, so a reader finds the same shape
    // each time. `tested` decides which of the values are null.
    out += "{";
    put_key(out, "kind");
    put_string(out, diagnostic_kind_name(d.kind));
    out += ", ";
    put_key(out, "tested");
    out += d.tested ? "true" : "false";
    out += ", ";
    put_key(out, "detected");
    out += d.detected ? "true" : "false";
    out += ", ";
    put_key(out, "estimate");
    put_number(out, d.tested ? d.estimate : std::nan(""));
    out += ", ";
    put_key(out, "interval");
    // The interval is an array, so passing NaN to put_number would give [null, null]; the branch
    // makes the whole value null.
    if (d.tested) {
        out += "[";
        put_number(out, d.low);
        out += ", ";
        put_number(out, d.high);
        out += "]";
    } else {
        out += "null";
    }
    out += ", ";
    put_key(out, "unit");
    put_string(out, d.unit);
    out += ", ";
    put_key(out, "p_value");
    put_number(out, d.tested ? d.p_value : std::nan(""));
    out += ", ";
    put_key(out, "message");
    put_string(out, d.message);
    out += "}";
}

// Takes a cell counted from zero and skips the table's heading row and column. Callers must not
// add the 1 themselves.
bool has_value(const ResultTable& t, int c, int r) {
    return t.value(c + 1, r + 1).has_value();
}

} // namespace

// Lists the cells still to be driven, those with more complete neighbours first. A cell is
// complete when it has a correction and, for a positive `wide`, a ci95 no larger than that.
std::vector<DriveNextCell> drive_next(const Session& s, double wide) {
    const int cols = s.axes.rpm_count, rows = s.axes.injection_count;
    const CellEvidence& e = s.evidence;
    const auto complete = [&](int c, int r) {
        if (!has_value(s.correction, c, r)) {
            return false;
        }
        // Written as a negation so that a NaN limit, like zero or a negative one, switches the
        // interval test off.
        if (!(wide > 0)) {
            return true;
        }
        const std::size_t k = e.at(c, r);
        // The evidence grid can be smaller than the axes, and ci95 shorter than the grid; a cell
        // outside either is incomplete. So is one whose ci95 is NaN, as the comparison is then
        // false.
        return c < e.cols && r < e.rows && k < e.ci95.size() && e.ci95[k] <= wide;
    };
    std::vector<DriveNextCell> out;
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            if (complete(c, r)) {
                continue;
            }
            int n = 0;
            for (int dc = -1; dc <= 1; ++dc) {
                for (int dr = -1; dr <= 1; ++dr) {
                    const int cc = c + dc, rr = r + dr;
                    // Counts the complete cells among the up to eight around this one, diagonals
                    // included. The cell itself is excluded, and the bounds leave a corner cell at
                    // most three.
                    n += (dc != 0 || dr != 0) && cc >= 0 && rr >= 0 && cc < cols && rr < rows &&
                         complete(cc, rr);
                }
            }
            const bool valued = has_value(s.correction, c, r);
            // An incomplete cell is listed when it borders a complete one or already has a value
            // with too wide an interval. Empty cells away from complete ones are left out.
            if (n > 0 || valued) {
                out.push_back({c, r, n, valued});
            }
        }
    }
    // Stability keeps cells with equal counts in the order of the loops, by RPM column and then by
    // injection row, so the same session gives the same list.
    std::stable_sort(out.begin(), out.end(), [](const DriveNextCell& a, const DriveNextCell& b) {
        return a.neighbours > b.neighbours;
    });
    return out;
}

// Builds the whole report as one string, appended in the order of the keys. Each section closes
// its own brackets and adds the comma before the next key, so a section that is moved or added has
// to keep that pattern.
std::string report_json(const Session& s, const Diagnostics* diagnostics) {
    const CellEvidence& e = s.evidence;
    const AxisSettings& ax = s.axes;
    const MethodFacts* facts = find_method_facts(e.method);
    std::string out = "{\n  ";
    put_key(out, "program");
    put_string(out, "Fuelkart");
    out += ",\n  ";
    put_key(out, "version");
    put_string(out, FUELKART_VERSION);
    out += ",\n  ";
    put_key(out, "method");
    out += "{";
    put_key(out, "index");
    // A method that is not found leaves index and name null, and the rest of the report is still
    // written.
    out += facts != nullptr ? std::to_string(e.method) : "null";
    out += ", ";
    put_key(out, "name");
    if (facts != nullptr) {
        put_string(out, text_in(s.language, facts->caption));
    } else {
        out += "null";
    }
    out += "},\n  ";
    put_key(out, "options");
    const SetupControls& c = s.controls;
    // Points at the session's own strings, which outlive this call. They are written as JSON
    // strings and not parsed, so an empty or odd entry cannot break the report.
    const std::pair<const char*, const std::string*> texts[] = {
        {"rpm_from", &c.rpm_from},
        {"rpm_to", &c.rpm_to},
        {"rpm_every", &c.rpm_every},
        {"injection_minus", &c.injection_minus},
        {"injection_plus", &c.injection_plus},
        {"rpm_minus", &c.rpm_minus},
        {"rpm_plus", &c.rpm_plus},
        {"map_minus", &c.map_minus},
        {"map_plus", &c.map_plus},
    };
    out += "{";
    for (const auto& [key, text] : texts) {
        put_key(out, key);
        put_string(out, *text);
        // The comma is unconditional because min_hits follows in any case.
        out += ", ";
    }
    put_key(out, "min_hits");
    out += std::to_string(s.min_hits);
    out += ", ";
    put_key(out, "filters");
    // A single number: two `where` filters, one max_step and a settle time above zero make 4.
    out += std::to_string(s.filters.where.size() + s.filters.max_step.size() +
                          (s.filters.settle > 0 ? 1u : 0u));
    out += "},\n  ";
    put_key(out, "logs");
    out += "[";
    // The trim methods keep no petrol records.
    const bool by_fuel = facts == nullptr || facts->input == MethodInput::trip_gas_logs;
    const std::vector<FilterName> filters = filter_names(s.filters);
    for (std::size_t i = 0; i < s.run_logs.size(); ++i) {
        const LogAccount& log = s.run_logs[i];
        out += i ? ",\n    {" : "\n    {";
        put_key(out, "path");
        put_string(out, log.path);
        out += ", ";
        put_key(out, "read");
        out += log.read ? "true" : "false";
        out += ", ";
        put_key(out, "lines");
        out += std::to_string(log.lines);
        out += ", ";
        put_key(out, "petrol");
        out += by_fuel ? std::to_string(log.petrol()) : "null";
        out += ", ";
        put_key(out, "gas");
        out += std::to_string(log.gas());
        out += ", ";
        put_key(out, "rejected");
        out += "{";
        bool first_reason = true;
        // Both loops below add to the same object and the first may add nothing, so the comma is
        // tracked across them.
        const auto reason = [&](std::string_view key, std::uint64_t n) {
            out += first_reason ? "" : ", ";
            first_reason = false;
            put_key(out, key);
            out += std::to_string(n);
        };
        // Counts and names are matched by position; the loop stops at the shorter of the two
        // lists.
        for (std::size_t k = 0; k < log.filtered.size() && k < filters.size(); ++k) {
            reason(filters[k].key, log.filtered[k]);
        }
        for (std::size_t r = 0; r < drop_reason_count; ++r) {
            const auto why = static_cast<DropReason>(r);
            // Records outside the cells are reported when the log's cells were counted, since a
            // zero would otherwise look like a result. The other reasons are written even when
            // zero.
            if (why != DropReason::outside_cells || log.cells_counted) {
                reason(drop_reason_key(why), log[why]);
            }
        }
        out += "}}";
    }
    // With no logs the bracket closes on the same line, giving [].
    out += s.run_logs.empty() ? "],\n  " : "\n  ],\n  ";
    put_key(out, "records");
    out += "{";
    put_key(out, "petrol");
    out += std::to_string(s.store.petrol_records.petrol_count);
    out += ", ";
    put_key(out, "gas");
    out += std::to_string(s.store.gas_records.gas_count);
    out += "},\n  ";
    put_key(out, "cells");
    out += "[";
    bool first = true;
    // Cells go column by column: all injection times of one RPM point, then the next. drive_next
    // walks the axes the same way.
    for (int col = 0; col < ax.rpm_count; ++col) {
        for (int row = 0; row < ax.injection_count; ++row) {
            out += first ? "\n    {" : ",\n    {";
            first = false;
            put_key(out, "rpm");
            out += std::to_string(ax.rpm_points[static_cast<std::size_t>(col)]);
            out += ", ";
            put_key(out, "inj");
            put_number(out, ax.injection_points[static_cast<std::size_t>(row)]);
            out += ", ";
            put_key(out, "correction");
            const bool valued = has_value(s.correction, col, row);
            if (valued) {
                // As the map shows it, with a decimal point.
                std::string text = s.correction.cell(col + 1, row + 1);
                // Reuses the table's text, so the report carries the same rounding as the map.
                // JSON needs a point, so "2,5" becomes 2.5.
                std::replace(text.begin(), text.end(), s.decimal_separator, '.');
                out += text;
            } else {
                out += "null";
            }
            // False when the run recorded no evidence or the cell lies outside its grid. k is then
            // a mere 0 and must not be used as an index, which is why each use below tests `known`
            // first.
            const bool known = e.recorded && col < e.cols && row < e.rows;
            const std::size_t k = known ? e.at(col, row) : 0;
            out += ", ";
            put_key(out, "ci95");
            put_number(out, known && k < e.ci95.size() ? e.ci95[k] : std::nan(""));
            out += ", ";
            put_counts(out, e, known, k);
            if (known && e.log_count > 0) {
                out += ", ";
                put_log_counts(out, e, k);
            }
            out += ", ";
            put_key(out, "petrol_sd");
            put_number(out, known && e.has_petrol ? e.petrol_sd[k] : std::nan(""));
            out += ", ";
            put_key(out, "gas_sd");
            put_number(out, known ? e.gas_sd[k] : std::nan(""));
            out += ", ";
            put_key(out, "reason");
            // A reason is asked for when a recorded cell has no correction. An empty answer, like
            // a cell that has its value, is written as null.
            const std::string why = known && !valued
                                        ? dash_reason(e, MapTable::correction, col, row, s.language)
                                        : std::string();
            if (why.empty()) {
                out += "null";
            } else {
                put_string(out, why);
            }
            out += "}";
        }
    }
    out += "\n  ],\n  ";
    put_key(out, "diagnostics");
    // Checks handed in by the caller are used as they are and nothing is computed again. Without
    // them diagnose runs here, except for an unknown method, which gets an empty set. `found` has
    // to be a named object because `checks` may refer to it until the end.
    const Diagnostics found =
        diagnostics != nullptr || facts == nullptr ? Diagnostics{} : diagnose(s, e.method);
    const Diagnostics& checks = diagnostics != nullptr ? *diagnostics : found;
    out += "[";
    // Where the checks do not apply to the method, the list is left empty, not null.
    if (checks.applicable) {
        for (std::size_t i = 0; i < checks.checks.size(); ++i) {
            out += i ? ",\n    " : "\n    ";
            put_diagnostic(out, checks.checks[i]);
        }
        out += "\n  ";
    }
    out += "],\n  ";
    put_ecu_learning(out, s, ecu_learning(s));
    out += ",\n  ";
    put_key(out, "drive_next");
    out += "[";
    first = true;
    for (const DriveNextCell& d : drive_next(s)) {
        out += first ? "\n    {" : ",\n    {";
        first = false;
        // The same guard as in the cells section: drive_next goes by the axes, so a listed cell
        // may have no evidence, and its counts are then null.
        const bool known = e.recorded && d.col < e.cols && d.row < e.rows;
        const std::size_t k = known ? e.at(d.col, d.row) : 0;
        put_key(out, "rpm");
        out += std::to_string(ax.rpm_points[static_cast<std::size_t>(d.col)]);
        out += ", ";
        put_key(out, "inj");
        put_number(out, ax.injection_points[static_cast<std::size_t>(d.row)]);
        out += ", ";
        put_counts(out, e, known, k);
        out += "}";
    }
    // `first` is still true when no cell was listed, and the bracket then closes on its own line.
    out += first ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

// ensure_log_counts comes first because report_json takes the session as const and writes the
// logs' counts as it finds them. The text is complete before the file is touched. The log line
// follows a successful write, and a failed one is returned to the caller.
Outcome save_report(Session& s, const std::string& path, const Diagnostics* diagnostics) {
    ensure_log_counts(s);
    Outcome res = write_file_replacing(path, report_json(s, diagnostics), s.language);
    if (res.ok()) {
        log_line(s, s.text(FK_TR("output", "Отчёт сохранён в файл ")) + path);
    }
    return res;
}

} // namespace fuelkart
