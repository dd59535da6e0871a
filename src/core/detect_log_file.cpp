// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_reader.h"
#include "core/log_headers.h"
#include "core/log_readers.h"
#include "core/run_driver.h"

namespace fuelkart {

namespace {

// The lists offer more than the header test counts (STFT, for one), and never the
// engine speed unless its name also looks like a trim.
void fill_trim_lists(SetupControls& c, const LineFields& f) {
    c.ltft_list = ChoiceList{{std::string(ltft_disabled_item)}, -1};
    c.stft_list = ChoiceList{};
    for (int i = 0; i < f.count(); ++i) {
        const std::string u = upper_ascii(f[i]);
        if (!(contains(u, "FT") || (contains(u, "FUEL") && contains(u, "TRIM")))) {
            continue;
        }
        const bool long_term = contains(u, "LONG") || (contains(u, "LT") && !contains(u, "ELT"));
        (long_term ? c.ltft_list : c.stft_list).items.emplace_back(f[i]);
    }
    c.ltft_list.index = c.ltft_list.items.size() > 1 ? 1 : 0;
    c.stft_list.index = c.stft_list.items.empty() ? -1 : 0;
}

} // namespace

DetectResult detect_log_file(Session& s, const std::string& path) {
    DetectedLogs& d = s.detected;
    if (d.gas_detected() && d.ecu_detected()) {
        return DetectResult::pair_complete;
    }
    LineReader in(s.reading.limits);
    if (!in.open(path)) {
        return DetectResult::unreadable;
    }
    LineFields f;
    std::string_view line;
    // Lines past the end would be empty and can never be a header.
    for (std::int32_t n = 0; n < 9 && in.next(line); ++n) {
        if (line.size() < 10) {
            continue;
        }
        if (const GasHeader g = gas_header_test(line, f); g.ok()) {
            if (d.gas_detected()) {
                return DetectResult::gas_already;
            }
            d.gas_header_line = n;
            d.gas_rpm_col = g.rpm_col;
            d.gas_inj_col = g.gas_col;
            d.gas_petrol_col = g.petrol_col;
            s.controls.gas_file = path;
            s.ui->controls_changed();
            log_line(s, "Определён файл данных газового контроллера:");
            log_line(s, path);
            return DetectResult::gas_taken;
        }
        if (const EcuHeader e = ecu_header_test(line, f); e.ok()) {
            if (d.ecu_detected()) {
                return DetectResult::ecu_already;
            }
            d.ecu_header_line = n;
            d.ecu_rpm_col = e.rpm_col;
            fill_trim_lists(s.controls, f);
            s.controls.ecu_file = path;
            s.ui->controls_changed();
            log_line(s, "Определён файл данных контроллера двигателя:");
            log_line(s, path);
            return DetectResult::ecu_taken;
        }
    }
    return DetectResult::not_recognised;
}

std::string_view detect_refusal(DetectResult r) {
    switch (r) {
    case DetectResult::gas_taken:
    case DetectResult::ecu_taken:
        return {};
    case DetectResult::pair_complete:
        return "файлы обоих контроллеров уже определены, для выбора других нажмите «Очистить»";
    case DetectResult::gas_already:
        return "файл данных газового контроллера уже определён, для выбора другого нажмите "
               "«Очистить»";
    case DetectResult::ecu_already:
        return "файл данных контроллера двигателя уже определён, для выбора другого нажмите "
               "«Очистить»";
    case DetectResult::unreadable:
        return "файл не открывается";
    case DetectResult::not_recognised:
        return "в первых строках нет заголовка журнала газового контроллера или контроллера "
               "двигателя";
    }
    return {};
}

} // namespace fuelkart
