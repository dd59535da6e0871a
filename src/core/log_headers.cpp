// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log_headers.h"

namespace fuelkart {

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
        if (contains(u, "RPM")) {
            h.rpm_col = i;
        }
        if ((contains(u, "FUEL") && contains(u, "TRIM")) || contains(u, "SHRTFT") ||
            contains(u, "LONGFT") || contains(u, "LFT") || contains(u, "LTFT")) {
            h.trim_col = i;
        }
    }
    return h;
}

} // namespace fuelkart
