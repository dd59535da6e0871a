// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/column_names.h"
#include "core/line_reader.h"
#include "core/log_headers.h"
#include "core/log_readers.h"
#include "core/log_refusals.h"
#include "core/run_driver.h"

#include <utility>
#include <vector>

namespace fuelkart {

namespace {

// The lists offer more than the header test counts (STFT, for one), and never the
// engine speed unless its name also looks like a trim.
void fill_trim_lists(SetupControls& c, const LineFields& f) {
    // The first entry stands for working without a long-term trim, so this list is never empty.
    // The short-term list has no such entry, because load_ecu_log refuses to run without an STFT
    // column.
    c.ltft_list = ChoiceList{{std::string(ltft_disabled_item)}, -1};
    c.stft_list = ChoiceList{};
    for (int i = 0; i < f.count(); ++i) {
        const std::string u = upper_ascii(f[i]);
        if (!(contains(u, "FT") || (contains(u, "FUEL") && contains(u, "TRIM")))) {
            continue;
        }
        // "LT" inside "ELT" does not count as long-term: "FT DELTA" goes to the short-term list,
        // while "LTFT" goes to the long-term one.
        const bool long_term = contains(u, "LONG") || (contains(u, "LT") && !contains(u, "ELT"));
        (long_term ? c.ltft_list : c.stft_list).items.emplace_back(f[i]);
    }
    // Index 1 is the first real trim of the header, preselected when there is one; otherwise the
    // disabling entry at 0 is shown.
    c.ltft_list.index = c.ltft_list.items.size() > 1 ? 1 : 0;
    // -1 means no selection, since an empty list has no item 0.
    c.stft_list.index = c.stft_list.items.empty() ? -1 : 0;
}

// For a header taken by names: a field the column-name table names goes to the list of
// its trim, any other as fill_trim_lists sorts it.
void fill_trim_lists_by_names(SetupControls& c, const LineFields& f) {
    c.ltft_list = ChoiceList{{std::string(ltft_disabled_item)}, -1};
    c.stft_list = ChoiceList{};
    for (int i = 0; i < f.count(); ++i) {
        // The table is asked first because the letter tests below know only Latin words; a Russian
        // trim name would never reach a list through them.
        const std::optional<EcuQuantity> q = ecu_quantity_of(f[i]);
        const std::string u = upper_ascii(f[i]);
        bool long_term = false;
        if (q == EcuQuantity::ltft || q == EcuQuantity::stft) {
            long_term = q == EcuQuantity::ltft;
        } else if (!q && (contains(u, "FT") || (contains(u, "FUEL") && contains(u, "TRIM")))) {
            long_term = contains(u, "LONG") || (contains(u, "LT") && !contains(u, "ELT"));
        } else {
            continue;
        }
        (long_term ? c.ltft_list : c.stft_list).items.emplace_back(f[i]);
    }
    c.ltft_list.index = c.ltft_list.items.size() > 1 ? 1 : 0;
    c.stft_list.index = c.stft_list.items.empty() ? -1 : 0;
}

// Expects f to hold the fields of the header line that e was made from, since the trim lists are
// filled from them. load_ecu_log later finds the trim columns by comparing the chosen list items
// with the header again.
void take_ecu_log(Session& s, const std::string& path, std::int32_t line, const EcuHeader& e,
                  const LineFields& f, EcuHeaderRule rule) {
    DetectedLogs& d = s.detected;
    d.ecu_header_line = line;
    // This column makes ecu_detected() true, and load_ecu_log compares it with the header to
    // notice a file that changed after detection.
    d.ecu_rpm_col = e.rpm_col;
    // The lists are sorted by the same rule that recognised the header, so names known only to the
    // table are offered when the table was needed.
    if (rule == EcuHeaderRule::names) {
        fill_trim_lists_by_names(s.controls, f);
    } else {
        fill_trim_lists(s.controls, f);
    }
    s.controls.ecu_file = path;
    s.ui->controls_changed();
    log_line(s, s.text(FK_TR("core", "Определён файл данных контроллера двигателя:")));
    log_line(s, path);
}

} // namespace

// Looks for a gas header or an engine-computer header line by line with the keyword tests, then
// tries the kept lines by column names. The session changes only when a log is taken; every other
// result leaves the detected pair and the controls as they were.
DetectResult detect_log_file(Session& s, const std::string& path) {
    DetectedLogs& d = s.detected;
    // Answered before the file is opened, so with a complete pair even an unreadable path gives
    // pair_complete.
    if (d.gas_detected() && d.ecu_detected()) {
        return DetectResult::pair_complete;
    }
    LineReader in(s.reading.limits, s.reading.standard_input);
    if (!in.open(path)) {
        return DetectResult::unreadable;
    }
    LineFields f;
    std::string_view line;
    // The lines a header by names may stand on, kept for the second search.
    std::vector<std::pair<std::int32_t, std::string>> candidates;
    // Lines past the end would be empty and can never be a header.
    for (std::int32_t n = 0; n < 9 && in.next(line); ++n) {
        // Too short to be a header, but n still advances, so the stored header line stays the
        // index in the file by which the loaders find it again.
        if (line.size() < 10) {
            continue;
        }
        candidates.emplace_back(n, line);
        // The gas test comes first, so a line that both tests would accept is taken as a gas log.
        if (const GasHeader g = gas_header_test(line, f); g.ok()) {
            // A second log of the same kind is refused instead of replacing the first; the user
            // has to clear the choice before picking another.
            if (d.gas_detected()) {
                return DetectResult::gas_already;
            }
            d.gas_header_line = n;
            d.gas_rpm_col = g.rpm_col;
            d.gas_inj_col = g.gas_col;
            d.gas_petrol_col = g.petrol_col;
            s.controls.gas_file = path;
            s.ui->controls_changed();
            log_line(s, s.text(FK_TR("core", "Определён файл данных газового контроллера:")));
            log_line(s, path);
            return DetectResult::gas_taken;
        }
        // Tested on the same line before moving on, so the earliest line that either keyword test
        // accepts decides the kind of the file.
        if (const EcuHeader e = ecu_header_test(line, f); e.ok()) {
            if (d.ecu_detected()) {
                return DetectResult::ecu_already;
            }
            take_ecu_log(s, path, n, e, f, EcuHeaderRule::keywords);
            return DetectResult::ecu_taken;
        }
    }
    // Only a file that no line's keywords take is searched by names, so that a file
    // the keywords take keeps its header line.
    for (const auto& [n, text] : candidates) {
        // Only engine-computer headers have a search by names. It works on the kept copies, so the
        // file is not read a second time.
        if (const EcuHeader e = ecu_header_by_names(text, f); e.ok()) {
            if (d.ecu_detected()) {
                return DetectResult::ecu_already;
            }
            take_ecu_log(s, path, n, e, f, EcuHeaderRule::names);
            return DetectResult::ecu_taken;
        }
    }
    return DetectResult::not_recognised;
}

// An empty text means there is nothing to refuse, and log_detect_refusal relies on that to stay
// silent for a log that was taken.
std::string_view detect_refusal(DetectResult r, Language lang) {
    switch (r) {
    case DetectResult::gas_taken:
    case DetectResult::ecu_taken:
        return {};
    case DetectResult::pair_complete:
        return text_in(
            lang,
            FK_TR("core",
                  "файлы обоих контроллеров уже определены, для выбора других нажмите «Очистить»"));
    case DetectResult::gas_already:
        return text_in(
            lang,
            FK_TR("core",
                  "файл данных газового контроллера уже определён, для выбора другого нажмите "
                  "«Очистить»"));
    case DetectResult::ecu_already:
        return text_in(
            lang,
            FK_TR("core",
                  "файл данных контроллера двигателя уже определён, для выбора другого нажмите "
                  "«Очистить»"));
    case DetectResult::unreadable:
        return text_in(lang, FK_TR("core", "файл не открывается"));
    case DetectResult::not_recognised:
        return text_in(
            lang,
            FK_TR("core",
                  "в первых строках нет заголовка журнала газового контроллера или контроллера "
                  "двигателя"));
    }
    return {};
}

// May be called with any result, since the taken ones return early. Otherwise the reason and the
// path go to the log as two lines.
void log_detect_refusal(Session& s, DetectResult r, const std::string& path) {
    const std::string_view refusal = detect_refusal(r, s.language);
    if (refusal.empty()) {
        return;
    }
    std::string why(refusal);
    // The hint needs the beginning of the file, which is read again here because detect_log_file
    // does not hand its lines back. The other refusals do not depend on the contents and skip this
    // reading.
    if (r == DetectResult::not_recognised) {
        why += " (" + unrecognised_log_hint(read_first_lines(path, s.reading), s.language) + ")";
    }
    log_line(s, s.text(FK_TR("core", "Файл не принят: ")) + why + ":");
    log_line(s, path);
}

// Meant for when at least one log is absent. Both absent gives a sentence naming the two; the last
// return assumes exactly one is absent and names the one not detected.
std::string missing_log_pair_text(bool gas_detected, bool ecu_detected, Language lang) {
    const std::string gas =
        tr_in(lang, FK_TR("core", "журнал газового контроллера (столбцы GIRI, BENZ и GAS через "
                                  "табуляцию)"));
    const std::string ecu =
        tr_in(lang, FK_TR("core", "журнал контроллера двигателя (столбцы оборотов двигателя и "
                                  "коррекции топлива)"));
    if (!gas_detected && !ecu_detected) {
        return tr_in(lang, FK_TR("core", "Метод 5 читает два журнала одной поездки, а не определён "
                                         "ни один: нужны ")) +
               std::string(gas) + tr_in(lang, FK_TR("core", " и ")) + std::string(ecu) + ".";
    }
    return tr_in(lang, FK_TR("core", "Метод 5 читает два журнала одной поездки, а не определён ")) +
           std::string(gas_detected ? ecu : gas) + ".";
}

} // namespace fuelkart
