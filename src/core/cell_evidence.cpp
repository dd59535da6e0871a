// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cell_evidence.h"

#include "core/session.h"
#include "core/text.h"

#include <algorithm>

namespace fuelkart {

// Keeps the record counts and spreads behind each map cell and turns them into explanations: why a
// cell shows a dash, its tooltip, its counts per log, and the count and interval tables. A run
// starts with reset, which sizes the arrays and clears the recorded flag; finish_evidence sets
// that flag again, and until then the text and count queries return nothing, zero or the bare
// value. Cells are addressed by zero-based column and row through at(), whose result indexes the
// parallel arrays. The reasons are tested in a fixed order, petrol, petrol at the cell's MAP, then
// gas, and the tooltip reuses the first that applies.
void CellEvidence::reset(int col_count, int row_count) {
    recorded = false;
    cols = col_count;
    rows = row_count;
    const std::size_t n = static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    petrol_n.assign(n, 0);
    gas_n.assign(n, 0);
    // Left empty, not zeroed: emptiness tells the readers below that no petrol counts at the
    // cell's MAP exist, whereas a zero would be reported as a lack of records.
    petrol_map_n.clear();
    petrol_map_mean.clear();
    // NaN stands for a spread that was not computed; the tooltip prints it as a dash.
    petrol_sd.assign(n, nan);
    gas_sd.assign(n, nan);
    method = -1;
    ci95.clear();
    log_count = 0;
    log_petrol_n.clear();
    log_gas_n.clear();
    // With a minimum of 1 a count is either zero or sufficient, so the "below minimum" texts
    // cannot appear.
    min_count = 1;
    gas_needs_petrol = true;
    has_petrol = true;
}

namespace {

// With an empty `what` the phrase starts at the noun, without a leading space. In the Russian
// text, "бензиновых" with n = 3 and min = 5 gives "бензиновых записей 3, меньше минимума 5".
std::string below_minimum(std::string_view what, std::uint32_t n, std::uint32_t min,
                          Language lang) {
    const std::string lead = !what.empty()
                                 ? std::string(what) + tr_in(lang, FK_TR("core", " записей "))
                                 : tr_in(lang, FK_TR("core", "записей "));
    return lead + std::to_string(n) + tr_in(lang, FK_TR("core", ", меньше минимума ")) +
           std::to_string(min);
}

// An empty result means petrol is not what holds the cell back, so the caller goes on to the next
// check.
std::string petrol_reason(const CellEvidence& e, std::size_t k, Language lang) {
    if (!e.has_petrol) {
        return {};
    }
    if (e.petrol_n[k] == 0) {
        return tr_in(lang, FK_TR("core", "нет бензиновых записей в окнах ячейки"));
    }
    if (e.petrol_n[k] < e.min_count) {
        return below_minimum(tr_in(lang, FK_TR("core", "бензиновых")), e.petrol_n[k], e.min_count,
                             lang);
    }
    return {};
}

// Method 3's petrol records at the cell's MAP, which its correction also needs.
std::string petrol_at_map_reason(const CellEvidence& e, std::size_t k, Language lang) {
    // Has to come before the indexing below, as the array may have no elements.
    if (e.petrol_map_n.empty()) {
        return {};
    }
    if (e.petrol_map_n[k] == 0) {
        return tr_in(lang, FK_TR("core", "нет бензиновых записей при MAP ячейки"));
    }
    if (e.petrol_map_n[k] < e.min_count) {
        return tr_in(lang, FK_TR("core", "бензиновых записей при MAP ячейки ")) +
               std::to_string(e.petrol_map_n[k]) +
               tr_in(lang, FK_TR("core", ", меньше минимума ")) + std::to_string(e.min_count);
    }
    return {};
}

std::string gas_reason(const CellEvidence& e, std::size_t k, Language lang) {
    if (e.gas_n[k] == 0) {
        return e.has_petrol
                   ? tr_in(lang, FK_TR("core", "нет газовых записей при соответствующем давлении"))
                   : tr_in(lang, FK_TR("core", "нет записей в окнах ячейки"));
    }
    if (e.gas_n[k] < e.min_count) {
        return below_minimum(e.has_petrol ? tr_in(lang, FK_TR("core", "газовых")) : "", e.gas_n[k],
                             e.min_count, lang);
    }
    return {};
}

} // namespace

// Gives the first shortfall only. With a minimum of 5, 3 petrol records and no gas, a correction
// cell reports the petrol count and does not mention gas.
std::string dash_reason(const CellEvidence& e, MapTable t, int c, int r, Language lang) {
    if (!e.recorded || c < 0 || r < 0 || c >= e.cols || r >= e.rows) {
        return {};
    }
    const std::size_t k = e.at(c, r);
    if (t == MapTable::petrol) {
        return petrol_reason(e, k, lang);
    }
    // A gas cell is held to the petrol conditions only when gas_needs_petrol is set; a correction
    // cell always is.
    if (t == MapTable::correction || e.gas_needs_petrol) {
        if (std::string p = petrol_reason(e, k, lang); !p.empty()) {
            return p;
        }
        if (std::string p = petrol_at_map_reason(e, k, lang); !p.empty()) {
            return p;
        }
    }
    return gas_reason(e, k, lang);
}

// Counts cells that have some records but too few; a cell with none is not counted for that
// shortage. With a minimum of 5, petrol 3 and gas 0 counts, petrol 8 and gas 3 counts, petrol 0
// and gas 3 does not.
int cells_below_minimum(const CellEvidence& e) {
    int n = 0;
    for (std::size_t k = 0; e.recorded && k < e.gas_n.size(); ++k) {
        const bool petrol_low = e.has_petrol && e.petrol_n[k] > 0 && e.petrol_n[k] < e.min_count;
        // Gas and at-MAP shortages matter only once petrol suffices, the same precedence as in
        // dash_reason.
        const bool petrol_ok = !e.has_petrol || e.petrol_n[k] >= e.min_count;
        const bool gas_low = petrol_ok && e.gas_n[k] > 0 && e.gas_n[k] < e.min_count;
        // Method 3's correction also needs its petrol records at the cell's MAP.
        const bool at_map_low = petrol_ok && !e.petrol_map_n.empty() && e.petrol_map_n[k] > 0 &&
                                e.petrol_map_n[k] < e.min_count;
        // The conditional covers the whole "or", so a cell short in two ways still adds 1.
        n += petrol_low || gas_low || at_map_low ? 1 : 0;
    }
    return n;
}

std::uint32_t cell_count(const CellEvidence& e, MapTable t, int c, int r) {
    if (!e.recorded || c < 0 || r < 0 || c >= e.cols || r >= e.rows) {
        return 0;
    }
    const std::size_t k = e.at(c, r);
    switch (t) {
    case MapTable::petrol:
        return e.petrol_n[k];
    case MapTable::gas:
        return e.gas_n[k];
    case MapTable::correction:
        break;
    }
    // Only the correction table gets here. It rests on its scarcest input: petrol 40, gas 12 and 7
    // at the cell's MAP give 7.
    if (!e.has_petrol) {
        return e.gas_n[k];
    }
    const std::uint32_t n = std::min(e.petrol_n[k], e.gas_n[k]);
    return e.petrol_map_n.empty() ? n : std::min(n, e.petrol_map_n[k]);
}

// A threshold of zero or less turns the mark off; testing it first also keeps a negative value
// from becoming a huge unsigned one. A count of zero qualifies as few.
bool few_samples(const CellEvidence& e, std::int32_t few, MapTable t, int c, int r) {
    return e.recorded && few > 0 && cell_count(e, t, c, r) < static_cast<std::uint32_t>(few);
}

std::string cell_tooltip(const CellEvidence& e, MapTable t, int c, int r, const std::string& value,
                         char decimal, Language lang) {
    if (!e.recorded || c < 0 || r < 0 || c >= e.cols || r >= e.rows) {
        return value;
    }
    const std::size_t k = e.at(c, r);
    const auto spread = [&](double sd) {
        return std::isnan(sd) ? std::string("—") : fixed(sd, 3, decimal);
    };
    std::string out =
        tr_in(lang, FK_TR("core", "Значение: ")) + (value.empty() ? std::string("—") : value);
    if (e.has_petrol) {
        out += tr_in(lang, FK_TR("core", "\nБензиновых записей: ")) +
               std::to_string(e.petrol_n[k]) + tr_in(lang, FK_TR("core", ", разброс: ")) +
               spread(e.petrol_sd[k]);
        if (!e.petrol_map_n.empty()) {
            out += tr_in(lang, FK_TR("core", "\nБензиновых записей при MAP ячейки: ")) +
                   std::to_string(e.petrol_map_n[k]);
        }
    }
    out += std::string(e.has_petrol ? tr_in(lang, FK_TR("core", "\nГазовых записей: "))
                                    : tr_in(lang, FK_TR("core", "\nЗаписей: "))) +
           std::to_string(e.gas_n[k]) + tr_in(lang, FK_TR("core", ", разброс: ")) +
           spread(e.gas_sd[k]);
    // The size test covers runs without intervals, where ci95 is empty.
    if (t == MapTable::correction && k < e.ci95.size() && std::isfinite(e.ci95[k])) {
        out += tr_in(lang, FK_TR("core", "\nИнтервал: ")) + interval_text(e.ci95[k], decimal);
    }
    // If the counts explain nothing, the records sufficed and the dash is put down to a value
    // outside the permitted range.
    if (value == "-") {
        const std::string why = dash_reason(e, t, c, r, lang);
        out += tr_in(lang, FK_TR("core", "\nПочему «-»: ")) +
               (why.empty()
                    ? std::string(tr_in(lang, FK_TR("core", "значение вне допустимого диапазона")))
                    : why);
    }
    return out;
}

// Each line begins with a line break, so the result can be appended to other text.
std::string cell_log_counts_text(const CellEvidence& e, const std::vector<LogAccount>& logs,
                                 MapTable t, int c, int r, Language lang) {
    // The per-log arrays hold one full grid after another: with 10 columns and 8 rows, the cells
    // of log 2 start at 160.
    const std::size_t cells = static_cast<std::size_t>(e.cols) * static_cast<std::size_t>(e.rows);
    if (!e.recorded || e.log_count == 0 || c < 0 || r < 0 || c >= e.cols || r >= e.rows ||
        e.log_gas_n.size() < e.log_count * cells) {
        return {};
    }
    const bool petrol = e.has_petrol && t != MapTable::gas;
    // Without petrol data the gas counts are shown for whichever table is asked about.
    const bool gas = t != MapTable::petrol || !e.has_petrol;
    std::string out;
    for (std::size_t log = 0; log < e.log_count && log < logs.size(); ++log) {
        const std::size_t k = log * cells + e.at(c, r);
        const std::uint32_t np = e.has_petrol ? e.log_petrol_n[k] : 0, ng = e.log_gas_n[k];
        // Logs that gave this cell nothing of the kinds shown are left out.
        if ((petrol ? np : 0) + (gas ? ng : 0) == 0) {
            continue;
        }
        const std::string& path = logs[log].path;
        // Either separator ends the directory part; a path with neither is shown whole.
        const std::size_t slash = path.find_last_of("/\\");
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        const std::string p = std::to_string(np), g = std::to_string(ng);
        const Text line = !e.has_petrol ? FK_TR("core", "Журнал %1: записей %2")
                          : petrol && gas ? FK_TR("core", "Журнал %1: бензин %2, газ %3")
                          : petrol        ? FK_TR("core", "Журнал %1: бензин %2")
                                          : FK_TR("core", "Журнал %1: газ %3");
        // Without petrol the template's %2 takes the gas count, hence the switch in the second
        // argument.
        out += '\n' + fill(text_in(lang, line), {name, e.has_petrol ? p : g, g});
    }
    return out;
}

// Call once the arrays are filled: from here on the queries trust them. With collection disabled
// the flag stays false and they remain silent.
void finish_evidence(Session& s) {
    s.evidence.recorded = s.evidence.enabled;
}

std::string interval_text(double half_width, char decimal) {
    return "±" + fixed(half_width, 1, decimal) + " % (95 %)";
}

// Does not look at the recorded flag: with ci95 empty each cell is marked as missing, which
// replaces intervals of an earlier run.
void write_interval_table(Session& s) {
    const CellEvidence& e = s.evidence;
    for (int c = 0; c < e.cols; ++c) {
        for (int r = 0; r < e.rows; ++r) {
            const std::size_t k = e.at(c, r);
            const bool has = k < e.ci95.size() && std::isfinite(e.ci95[k]);
            if (has) {
                // Shifted by one, so column 0 and row 0 of the table are not written.
                s.correction_ci.set_value(c + 1, r + 1, e.ci95[k], 2, s.decimal_separator);
            } else {
                s.correction_ci.set_missing(c + 1, r + 1, CellState::no_samples);
            }
        }
    }
}

// Without recorded evidence both tables keep their present contents.
void write_count_tables(Session& s) {
    const CellEvidence& e = s.evidence;
    if (!e.recorded) {
        return;
    }
    for (int c = 0; c < e.cols; ++c) {
        for (int r = 0; r < e.rows; ++r) {
            const std::size_t k = e.at(c, r);
            // Whole counts: no decimals, no separator.
            s.petrol_counts.set_value(c + 1, r + 1, e.petrol_n[k], 0, s.decimal_separator);
            s.gas_counts.set_value(c + 1, r + 1, e.gas_n[k], 0, s.decimal_separator);
        }
    }
}

} // namespace fuelkart
