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

void detect_log_file(Session& s, const std::string& path) {
    DetectedLogs& d = s.detected;
    if (d.gas_detected() && d.ecu_detected()) {
        return;
    }
    LineReader in(s.reading.limits);
    if (!in.open(path)) {
        return;
    }
    LineFields f;
    std::string_view line;
    // Lines past the end would be empty and can never be a header.
    for (std::int32_t n = 0; n < 9 && in.next(line); ++n) {
        if (line.size() < 10) {
            continue;
        }
        if (const GasHeader g = gas_header_test(line, f); g.ok()) {
            if (!d.gas_detected()) {
                d.ds_gas_line = n;
                d.ds_giri_col = g.giri_col;
                d.ds_gas_col = g.gas_col;
                d.ds_benz_col = g.benz_col;
                s.controls.file_gas = path;
                s.ui->controls_changed();
                log_line(s, "Определён файл данных газового контроллера:");
                log_line(s, path);
            }
            return;
        }
        if (const EcuHeader e = ecu_header_test(line, f); e.ok()) {
            if (!d.ecu_detected()) {
                d.ds_cont_line = n;
                d.ds_rpm_col = e.rpm_col;
                fill_trim_lists(s.controls, f);
                s.controls.file_cont = path;
                s.ui->controls_changed();
                log_line(s, "Определён файл данных контроллера двигателя:");
                log_line(s, path);
            }
            return;
        }
    }
}

} // namespace fuelkart
