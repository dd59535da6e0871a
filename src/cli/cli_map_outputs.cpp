// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_map_outputs.h"

#include "core/run_driver.h"
#include "core/safe_write.h"
#include "core/session.h"
#include "core/text.h"

namespace fuelkart::cli {

namespace {

// A gas map is a few kilobytes; anything this large is not one.
constexpr std::size_t max_map_bytes = 16u << 20;

} // namespace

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

PrepareResult prepare_map_outputs(const Options& o, MapOutputs& out) {
    if (o.apply_file.has_value() != o.apply_out.has_value()) {
        return {o.apply_file ? "option --apply needs --apply-out FILE"
                             : "option --apply-out needs --apply MAPFILE",
                true};
    }
    if (o.csv_format && !o.csv_file) {
        return {"option --csv-format needs --csv FILE", true};
    }
    if ((o.cap || o.smooth) && !o.apply_file) {
        return {std::string("option ") + (o.cap ? "--cap" : "--smooth") + " needs --apply", true};
    }
    if (o.cap) {
        const std::optional<double> cap = parse_cap(*o.cap);
        if (!cap) {
            return {"invalid value for --cap: " + *o.cap + " (a percentage from 0 to 100)", true};
        }
        out.settings.cap_percent = *cap;
    }
    out.settings.smooth = o.smooth;
    if (!o.apply_file) {
        return {};
    }
    if (*o.apply_out == *o.apply_file || same_file(*o.apply_out, *o.apply_file)) {
        return {"the --apply-out file " + *o.apply_out + " is the MAPFILE " + *o.apply_file, true};
    }
    std::string text;
    switch (read_whole_file(*o.apply_file, text, max_map_bytes)) {
    case ReadResult::ok:
        break;
    case ReadResult::too_large:
        return {"Файл " + *o.apply_file + " слишком велик для карты газа"};
    case ReadResult::failed:
        return {"Не удалось прочитать файл " + *o.apply_file + ": " +
                unreadable_reason(*o.apply_file)};
    }
    MapParseResult parsed = parse_current_map(text);
    if (!parsed.error.empty()) {
        return {*o.apply_file + ": " + parsed.error};
    }
    out.current_map = std::move(parsed.map);
    return {};
}

Outcome write_csv(Session& s, const Options& o) {
    return save_table_csv(s, chosen_table(s, o.table), o.csv_format.value_or(CsvFormat::semicolon),
                          *o.csv_file);
}

Outcome write_png(Session& s, const Options& o, QtOutputsModule& qt) {
#ifdef FUELKART_HAVE_PDF
    if (const Outcome loaded = qt.load(); !loaded.ok()) {
        return Outcome::failed("Файл " + *o.png_file + " не записан: " + loaded.reason());
    }
    Outcome res = qt.table().write_map_png(s.correction, s.map_output.colour_scale, *o.png_file);
    if (res.ok()) {
        log_line(s, std::string(png_saved_log) + *o.png_file);
    }
    return res;
#else
    (void)s;
    (void)qt;
    return Outcome::failed("Файл " + *o.png_file + " не записан: в этой сборке нет вывода PNG");
#endif
}

Outcome write_new_map(Session& s, const Options& o, MapOutputs& m) {
    const ApplyResult res = apply_correction(s, *m.current_map, m.settings);
    if (!res.error.empty()) {
        m.points_differ = true;
        return Outcome::failed(*o.apply_file + ": " + res.error);
    }
    return save_new_map(s, res, m.settings, *o.apply_out);
}

} // namespace fuelkart::cli
