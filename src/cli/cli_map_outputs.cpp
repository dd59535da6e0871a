// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_map_outputs.h"

#include "core/run_driver.h"
#include "core/safe_write.h"
#include "core/session.h"
#include "core/text.h"

#include <algorithm>
#include <cmath>

namespace fuelkart::cli {

// Carries out the extra outputs of a command-line request: CSV, PNG, a corrected controller map
// and the comparison of two maps. Before the run, prepare_map_outputs judges the options and reads
// the map files into a MapOutputs; after it, write_new_map applies the session's correction to
// that map and saves it. write_new_map reads current_map without a test, so it needs a successful
// preparation with --apply given. The comparison takes its own path: compare_map_files reads both
// maps, and comparison_table turns the result into a ResultTable, the type write_table_png draws.
const ResultTable& chosen_table(const Session& s, TableChoice t) {
    switch (t) {
    case TableChoice::petrol:
        return s.petrol;
    case TableChoice::gas:
        return s.gas;
    case TableChoice::petrol_n:
        return s.petrol_counts;
    case TableChoice::gas_n:
        return s.gas_counts;
    case TableChoice::correction_ci:
        return s.correction_ci;
    case TableChoice::correction:
        break;
    }
    return s.correction;
}

CompareFiles compare_map_files(const std::string& a, const std::string& b, Language lang) {
    CompareFiles res;
    CurrentMap first, second;
    // The second map is read only when the first gave no error, so with two bad files the message
    // is about the first.
    res.error = read_map_file(a, first, lang);
    if (res.error.empty()) {
        res.error = read_map_file(b, second, lang);
    }
    if (!res.error.empty()) {
        return res;
    }
    res.comparison =
        compare_maps(first, second,
                     {tr_in(lang, FK_TR("cli", "карт ")) + a + tr_in(lang, FK_TR("cli", " и ")) +
                          b + tr_in(lang, FK_TR("cli", " не совпадают")),
                      tr_in(lang, FK_TR("cli", "в ")) + a, tr_in(lang, FK_TR("cli", "в ")) + b});
    res.error = res.comparison.error;
    return res;
}

ResultTable comparison_table(const MapComparison& m, char separator) {
    ResultTable t;
    // Column 0 and row 0 hold the headings, so point n of an axis stands at n + 1.
    t.set_col_count(static_cast<int>(m.rpm_points.size()) + 1);
    t.set_row_count(static_cast<int>(m.inj_points.size()) + 1);
    t.set_cell(0, 0, std::string(menu_cell_text));
    for (std::size_t c = 0; c < m.rpm_points.size(); ++c) {
        t.set_cell(static_cast<int>(c) + 1, 0, point_text(m.rpm_points[c], separator));
    }
    for (std::size_t r = 0; r < m.inj_points.size(); ++r) {
        // Injection-time points keep at least the one decimal the correction map shows.
        std::string label = point_text(m.inj_points[r], separator);
        // With a comma as separator 3 becomes "3,0", while "2,5" already has its decimal and stays
        // as it is.
        if (label.find(separator) == std::string::npos) {
            label += std::string(1, separator) + "0";
        }
        t.set_cell(0, static_cast<int>(r) + 1, std::move(label));
    }
    for (int r = 0; r < m.change.rows; ++r) {
        for (int c = 0; c < m.change.cols; ++c) {
            // The change grid has no headings, hence the shift by one in both directions. An empty
            // value means there is no change to show and becomes a missing cell, not a zero.
            if (const std::optional<double>& v = m.change.at(c, r)) {
                t.set_value(c + 1, r + 1, *v, 2, separator);
            } else {
                t.set_missing(c + 1, r + 1, CellState::no_samples);
            }
        }
    }
    return t;
}

namespace {

// Marks the cells of --lock in the map; a usage error names a point the map lacks.
std::string lock_cells(const std::vector<LockPoint>& locks, const CurrentMap& map,
                       const std::string& path, std::vector<bool>& locked, Language lang) {
    // Set by the call below to the index of the lock that was not found; it is read only when the
    // returned text is not empty.
    std::size_t bad = 0;
    const std::string lacks = fuelkart::lock_cells(locks, map, locked, bad);
    return lacks.empty() ? lacks
                         : tr_in(lang, FK_TR("cli", "неизвестная точка в --lock: ")) +
                               locks[bad].text + tr_in(lang, FK_TR("cli", " (в ")) + path +
                               tr_in(lang, FK_TR("cli", " нет ")) + lacks + ")";
}

} // namespace

// Options that contradict each other are refused before a map file is opened. The flag in the
// result separates the two kinds of error: true for wrong options, left false when a map file
// cannot be used.
PrepareResult prepare_map_outputs(const Request& r, MapOutputs& out) {
    const Language lang = r.options.lang;
    const Options& o = r.options;
    // True when exactly one of the two was given; the message then asks for the other.
    if (o.apply_file.has_value() != o.apply_out.has_value()) {
        return {o.apply_file
                    ? tr_in(lang, FK_TR("cli", "параметр --apply требует --apply-out ФАЙЛ"))
                    : tr_in(lang, FK_TR("cli", "параметр --apply-out требует --apply КАРТА")),
                true};
    }
    if (o.csv_format && !o.csv_file) {
        return {tr_in(lang, FK_TR("cli", "параметр --csv-format требует --csv ФАЙЛ")), true};
    }
    if ((o.cap || o.smooth) && !o.apply_file) {
        return {std::string(tr_in(lang, FK_TR("cli", "параметр "))) +
                    (o.cap ? "--cap" : "--smooth") + tr_in(lang, FK_TR("cli", " требует --apply")),
                true};
    }
    if (o.cap) {
        const std::optional<double> cap = parse_cap(*o.cap);
        if (!cap) {
            return {tr_in(lang, FK_TR("cli", "недопустимое значение --cap: ")) + *o.cap +
                        tr_in(lang, FK_TR("cli", " (процент от 0 до 100)")),
                    true};
        }
        out.settings.cap_percent = *cap;
    }
    out.settings.smooth = o.smooth;
    if (!o.apply_file) {
        return {};
    }
    // Writing the new map over the one it is made from would lose the current map. same_file is
    // asked as well, for paths that are spelled differently.
    if (*o.apply_out == *o.apply_file || same_file(*o.apply_out, *o.apply_file)) {
        return {tr_in(lang, FK_TR("cli", "файл --apply-out ")) + *o.apply_out +
                    tr_in(lang, FK_TR("cli", " - это карта --apply ")) + *o.apply_file,
                true};
    }
    CurrentMap map;
    if (std::string e = read_map_file(*o.apply_file, map, lang); !e.empty()) {
        return {std::move(e)};
    }
    out.current_map = std::move(map);
    if (o.limit_from) {
        CurrentMap original;
        if (std::string e = read_map_file(*o.limit_from, original, lang); !e.empty()) {
            return {std::move(e)};
        }
        const std::string& from = *o.limit_from;
        // The limit compares the two maps cell by cell, which has a meaning only when both have
        // the same points.
        if (std::string e = map_points_difference(
                original, *out.current_map,
                {tr_in(lang, FK_TR("cli", "исходной карты ")) + from +
                     tr_in(lang, FK_TR("cli", " не совпадают с картой ")) + *o.apply_file,
                 tr_in(lang, FK_TR("cli", "в ")) + from,
                 tr_in(lang, FK_TR("cli", "в ")) + *o.apply_file});
            !e.empty()) {
            return {std::move(e)};
        }
        out.original = std::move(original);
        // This points into out itself, so it must be taken after the move above. Copying or moving
        // the MapOutputs later would leave the pointer at the old object.
        out.holds.original = &*out.original;
        out.holds.limit_percent = r.limit_percent.value_or(0);
    }
    if (!r.locks.empty()) {
        // A lock is checked against the points of the map just read, so this has to follow the
        // reading. It counts as a usage error, since the option names the wrong point.
        if (std::string e =
                lock_cells(r.locks, *out.current_map, *o.apply_file, out.holds.locked, lang);
            !e.empty()) {
            return {std::move(e), true};
        }
    }
    return {};
}

Outcome write_csv(Session& s, const Options& o) {
    // The caller must have seen --csv, as csv_file is read without a test. Without --csv-format
    // the semicolon form is written.
    return save_table_csv(s, chosen_table(s, o.table), o.csv_format.value_or(CsvFormat::semicolon),
                          *o.csv_file);
}

Outcome write_png(Session& s, const Options& o, QtOutputsModule& qt) {
    return write_table_png(s, s.correction, *o.png_file, qt);
}

Outcome write_table_png(Session& s, const ResultTable& t, const std::string& path,
                        QtOutputsModule& qt) {
    const Language lang = s.language;
#ifdef FUELKART_HAVE_PDF
    // The module has to be loaded before table() is used; when that fails, the reason is passed on
    // together with the path.
    if (const Outcome loaded = qt.load(); !loaded.ok()) {
        return Outcome::failed(tr_in(lang, FK_TR("cli", "Файл ")) + path +
                               tr_in(lang, FK_TR("cli", " не записан: ")) + loaded.reason());
    }
    Outcome res = qt.table().write_map_png(t, s.map_output.colour_scale, path);
    if (res.ok()) {
        log_line(s, std::string(png_saved_log) + path);
    }
    return res;
#else
    (void)s;
    (void)t;
    (void)qt;
    return Outcome::failed(tr_in(lang, FK_TR("cli", "Файл ")) + path +
                           tr_in(lang, FK_TR("cli", " не записан: в этой сборке нет вывода PNG")));
#endif
}

Outcome write_new_map(Session& s, const Options& o, MapOutputs& m) {
    const ApplyResult res = apply_correction(s, *m.current_map, m.settings, m.holds);
    if (!res.error.empty()) {
        // Tells the caller that the failure comes from the map's points and not from writing the
        // file.
        m.points_differ = true;
        return Outcome::failed(*o.apply_file + ": " + res.error);
    }
    return save_new_map(s, res, m.settings, *o.apply_out, m.holds);
}

} // namespace fuelkart::cli
