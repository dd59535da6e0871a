// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log_headers.h"

namespace fuelkart {

namespace {
bool has(const std::string& u, std::string_view word) {
    return u.find(word) != std::string::npos;
}
} // namespace

GasHeader gas_header_test(std::string_view line, LineFields& f) {
    GasHeader h;
    split_line(line, '\t', f);
    if (f.count() < 3) {
        return h;
    }
    for (int i = 0; i < f.count(); ++i) {
        const std::string u = upper_ascii(f[i]);
        if (u == "GIRI") {
            h.giri_col = i;
        } else if (u == "GAS" || u == "INJ." || u == "INJ,") {
            h.gas_col = i;
        } else if (u == "BENZ" || u == "INJ.BNZ" || u == "INJ,BNZ") {
            h.benz_col = i;
        }
    }
    return h;
}

char split_comma_then_semicolon(std::string_view line, LineFields& f) {
    split_line(line, ',', f);
    if (f.count() >= 3) {
        return ',';
    }
    split_line(line, ';', f);
    return ';';
}

EcuHeader ecu_header_test(std::string_view line, LineFields& f) {
    EcuHeader h;
    h.separator = split_comma_then_semicolon(line, f);
    if (f.count() < 3) {
        return h;
    }
    for (int i = 0; i < f.count(); ++i) {
        const std::string u = upper_ascii(f[i]);
        if (has(u, "RPM")) {
            h.rpm_col = i;
        }
        if ((has(u, "FUEL") && has(u, "TRIM")) || has(u, "SHRTFT") || has(u, "LONGFT") ||
            has(u, "LFT") || has(u, "LTFT")) {
            h.trim_col = i;
        }
    }
    return h;
}

} // namespace fuelkart
