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

const ResultTable& chosen_table(const Session& s, TableChoice t) {
    return t == TableChoice::benz ? s.g_benz : t == TableChoice::gaz ? s.g_gaz : s.g_kor;
}

std::string percent(double v) {
    return fixed(v, v == static_cast<double>(static_cast<long long>(v)) ? 0 : 1, ',');
}

} // namespace

PrepareResult prepare_map_outputs(const Options& o, MapOutputs& out) {
    if (o.apply_file.has_value() != o.apply_out.has_value()) {
        return {o.apply_file ? "option --apply needs --apply-out FILE"
                             : "option --apply-out needs --apply MAPFILE",
                true};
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
        return {"Не удалось прочитать файл " + *o.apply_file};
    }
    MapParseResult parsed = parse_current_map(text);
    if (!parsed.error.empty()) {
        return {*o.apply_file + ": " + parsed.error};
    }
    out.current_map = std::move(parsed.map);
    return {};
}

Outcome write_csv(Session& s, const Options& o) {
    Outcome res =
        write_file_replacing(*o.csv_file, csv_text(chosen_table(s, o.table), o.csv_format));
    if (res.ok()) {
        log_line(s, "Таблица сохранена в файл CSV " + *o.csv_file);
    }
    return res;
}

Outcome write_png(Session& s, const Options& o, QtOutputsModule& qt) {
#ifdef FUELKART_HAVE_PDF
    std::string error;
    const QtOutputs* m = qt.get(error);
    if (m == nullptr) {
        return Outcome::failed("Файл " + *o.png_file + " не записан: " + error);
    }
    Outcome res = m->write_map_png(s.g_kor, *o.png_file);
    if (res.ok()) {
        log_line(s, "Карта изменений сохранена в рисунок " + *o.png_file);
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
    Outcome written = write_file_replacing(*o.apply_out, res.text);
    if (!written.ok()) {
        return written;
    }
    int changed = 0, capped = 0;
    for (const AppliedCell& c : res.cells) {
        changed += c.before && c.after && *c.after != *c.before;
        capped += c.capped;
    }
    log_line(s, "Новая карта газа сохранена в файл " + *o.apply_out + ": изменено ячеек " +
                    std::to_string(changed) + ", ограничено ±" + percent(m.settings.cap_percent) +
                    " %: " + std::to_string(capped) +
                    (m.settings.smooth ? ", карта изменений сглажена" : ""));
    return written;
}

} // namespace fuelkart::cli
