// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log_headers.h"

#include "core/column_names.h"

namespace fuelkart {

// Recognises the header line of a gas-controller or engine-computer log and finds the columns the
// readers need. Each test splits the line into the caller's LineFields, matches the upper-cased
// fields against known names and records column indexes counted from 0. The fields are overwritten
// by each split, so afterwards they hold the last separator tried. The engine tests go from strict
// to lenient, and two helpers at the end word the messages about a log.
GasKeyword gas_keyword(const std::string& upper_field) {
    const std::string& u = upper_field;
    // Whole fields are compared, not parts: "INJ.BNZ" is petrol although it starts with the gas
    // name "INJ.".
    if (u == "GIRI") {
        return GasKeyword::rpm;
    }
    if (u == "GAS" || u == "INJ." || u == "INJ,") {
        return GasKeyword::gas;
    }
    if (u == "BENZ" || u == "INJ.BNZ" || u == "INJ,BNZ") {
        return GasKeyword::petrol;
    }
    if (u == "MAP") {
        return GasKeyword::map;
    }
    return GasKeyword::none;
}

// Only tabs separate the fields here. With fewer than three the header comes back with no column
// set, and when a name occurs twice the last column wins.
GasHeader gas_header_test(std::string_view line, LineFields& f) {
    GasHeader h;
    split_line(line, '\t', f);
    if (f.count() < 3) {
        return h;
    }
    for (int i = 0; i < f.count(); ++i) {
        switch (gas_keyword(upper_ascii(f[i]))) {
        case GasKeyword::rpm:
            h.rpm_col = i;
            break;
        case GasKeyword::gas:
            h.gas_col = i;
            break;
        case GasKeyword::petrol:
            h.petrol_col = i;
            break;
        case GasKeyword::map:
        case GasKeyword::none:
            break; // the detection does not ask for MAP
        }
    }
    return h;
}

// Semicolon is the fallback and is returned even when it gives fewer than three fields, so callers
// check the count themselves. "a,b;c;d" gives two fields by comma, then three by semicolon.
char split_comma_then_semicolon(std::string_view line, LineFields& f) {
    split_line(line, ',', f);
    if (f.count() >= 3) {
        return ',';
    }
    split_line(line, ';', f);
    return ';';
}

// Matches anywhere in the field, with FUEL and TRIM in either order. "LTFT" needs its own test
// because it does not contain "LFT".
bool trim_keyword(const std::string& upper_field) {
    const std::string& u = upper_field;
    return (contains(u, "FUEL") && contains(u, "TRIM")) || contains(u, "SHRTFT") ||
           contains(u, "LONGFT") || contains(u, "LFT") || contains(u, "LTFT");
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
        if (trim_keyword(u)) {
            h.trim_col = i;
        }
    }
    return h;
}

char split_comma_semicolon_tab(std::string_view line, LineFields& f) {
    // The count is read after the split in the initialiser has refilled f. Tab is tried only when
    // both other separators gave fewer than three fields.
    if (const char sep = split_comma_then_semicolon(line, f); f.count() >= 3) {
        return sep;
    }
    split_line(line, '\t', f);
    return '\t';
}

EcuHeader ecu_header_by_names(std::string_view line, LineFields& f) {
    EcuHeader h;
    h.separator = split_comma_semicolon_tab(line, f);
    if (f.count() < 3) {
        return h;
    }
    for (int i = 0; i < f.count(); ++i) {
        const std::optional<EcuQuantity> q = ecu_quantity_of(f[i]);
        const std::string u = upper_ascii(f[i]);
        // A recognised quantity decides alone; the keyword is asked only when the name is unknown.
        // A field known as something else is therefore not taken for RPM just because its name
        // contains those letters.
        if (q ? q == EcuQuantity::rpm : contains(u, "RPM")) {
            h.rpm_col = i;
        }
        if (q ? (q == EcuQuantity::ltft || q == EcuQuantity::stft) : trim_keyword(u)) {
            h.trim_col = i;
        }
    }
    return h;
}

// The lenient test runs only when the strict one fails, so a header the strict test accepts keeps
// its columns. The rule says names even when both tests fail, so it means something only together
// with ok().
EcuHeader ecu_header_either(std::string_view line, LineFields& f, EcuHeaderRule* rule) {
    EcuHeader h = ecu_header_test(line, f);
    EcuHeaderRule r = EcuHeaderRule::keywords;
    if (!h.ok()) {
        h = ecu_header_by_names(line, f);
        r = EcuHeaderRule::names;
    }
    if (rule != nullptr) {
        *rule = r;
    }
    return h;
}

// not_found is joined to the path as it stands, so it must bring its own trailing space or
// punctuation.
std::string trip_log_refusal(bool opened, std::string_view not_found, const std::string& path,
                             Language lang) {
    return opened ? std::string(not_found) + path
                  : tr_in(lang, FK_TR("core", "Ошибка доступа к файлу ")) + path;
}

void log_loading(Session& s, const std::string& path, std::initializer_list<int> columns) {
    std::string text = s.text(FK_TR("core", "Загрузка \"")) + path + "\" (";
    // The gap is empty before the first number only: columns 0, 3 and 5 print as "(0 3 5)...", and
    // an empty list as "()...".
    const char* gap = "";
    for (const int c : columns) {
        text += gap + std::to_string(c);
        gap = " ";
    }
    s.reading_log = path;
    log_line(s, text + ")...");
}

} // namespace fuelkart
