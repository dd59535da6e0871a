// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/column_names.h"

#include <array>

namespace fuelkart {

namespace {

using Q = EcuQuantity;

// Names as written by OBD apps (Torque, Car Scanner, BlueDriver, OBD loggers), engine
// management software and their Russian translations, normalised.
constexpr ColumnAlias aliases[] = {
    {Q::rpm, "rpm"},
    {Q::rpm, "engine rpm"},
    {Q::rpm, "engine speed"},
    {Q::rpm, "obd engine rpm"},
    {Q::rpm, "обороты"},
    {Q::rpm, "обороты двигателя"},
    {Q::rpm, "частота вращения"},
    {Q::rpm, "частота вращения двигателя"},
    {Q::rpm, "частота вращения коленчатого вала"},
    {Q::rpm, "частота вращения коленвала"},
    {Q::ltft, "ltft"},
    {Q::ltft, "ltft1"},
    {Q::ltft, "ltft b1"},
    {Q::ltft, "ltft bank 1"},
    {Q::ltft, "long term fuel trim"},
    {Q::ltft, "long term fuel trim bank 1"},
    {Q::ltft, "long term fuel trim b1"},
    {Q::ltft, "long term ft bank 1"},
    {Q::ltft, "fuel trim bank 1 long term"},
    {Q::ltft, "долговременная коррекция"},
    {Q::ltft, "долговременная коррекция блок 1"},
    {Q::ltft, "долговременная коррекция банк 1"},
    {Q::ltft, "долговременная коррекция топлива"},
    {Q::ltft, "долговременная коррекция топлива блок 1"},
    {Q::ltft, "долговременная коррекция топлива банк 1"},
    {Q::ltft, "долговременная коррекция (топлива) блок 1"},
    {Q::ltft, "долговременная топливная коррекция блок 1"},
    {Q::ltft, "долгосрочная коррекция топлива блок 1"},
    {Q::ltft, "долгосрочная коррекция топлива банк 1"},
    {Q::stft, "stft"},
    {Q::stft, "stft1"},
    {Q::stft, "stft b1"},
    {Q::stft, "stft bank 1"},
    {Q::stft, "short term fuel trim"},
    {Q::stft, "short term fuel trim bank 1"},
    {Q::stft, "short term fuel trim b1"},
    {Q::stft, "short term ft bank 1"},
    {Q::stft, "fuel trim bank 1 short term"},
    {Q::stft, "кратковременная коррекция"},
    {Q::stft, "кратковременная коррекция блок 1"},
    {Q::stft, "кратковременная коррекция банк 1"},
    {Q::stft, "кратковременная коррекция топлива"},
    {Q::stft, "кратковременная коррекция топлива блок 1"},
    {Q::stft, "кратковременная коррекция топлива банк 1"},
    {Q::stft, "кратковременная коррекция (топлива) блок 1"},
    {Q::stft, "кратковременная топливная коррекция блок 1"},
    {Q::stft, "краткосрочная коррекция топлива блок 1"},
    {Q::stft, "краткосрочная коррекция топлива банк 1"},
    {Q::injection_time, "fuel pw"},
    {Q::injection_time, "fuel pw1"},
    {Q::injection_time, "fuel pulse width"},
    {Q::injection_time, "injector pulse width"},
    {Q::injection_time, "injector pw"},
    {Q::injection_time, "inj pw"},
    {Q::injection_time, "ipw"},
    {Q::injection_time, "pulse width"},
    {Q::injection_time, "injection time"},
    {Q::injection_time, "injection pulse width"},
    {Q::injection_time, "fuel injection time"},
    {Q::injection_time, "время впрыска"},
    {Q::injection_time, "время впрыска топлива"},
    {Q::injection_time, "длительность впрыска"},
    {Q::injection_time, "длительность импульса впрыска"},
    {Q::injection_time, "время открытия форсунки"},
    {Q::injection_time, "время открытия форсунок"},
};

// All of these are single ASCII bytes, so no byte of a Cyrillic letter can match. Brackets are
// left out on purpose of the table: some aliases contain a bracketed word in the middle.
bool is_gap(char c) {
    return c == ' ' || c == '\t' || c == '_' || c == '-' || c == ',' || c == ':' || c == '.' ||
           c == '/' || c == '%' || c == '"';
}

// Capitals of ASCII and of the Cyrillic alphabet in UTF-8 to small letters.
std::string lower_letters(std::string_view s) {
    // The result has as many bytes as the input, since every capital is replaced by a small letter
    // of the same length: one byte for ASCII, two for Cyrillic.
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
            continue;
        }
        // A Cyrillic letter takes two bytes, so the second is looked at only if there is one. A
        // lead byte at the very end of the field is copied as it stands.
        if (i + 1 < s.size() && (c == 0xD0 || c == 0xD1)) {
            const auto d = static_cast<unsigned char>(s[i + 1]);
            // The small letters а-п share the lead byte 0xD0: П is D0 9F and becomes D0 BF.
            if (c == 0xD0 && d >= 0x90 && d <= 0x9F) { // А-П
                out += static_cast<char>(0xD0);
                out += static_cast<char>(d + 0x20);
                ++i;
                continue;
            }
            // From р on the small letters move to lead byte 0xD1, so the second byte goes down
            // instead of up: Р is D0 A0 and becomes D1 80.
            if (c == 0xD0 && d >= 0xA0 && d <= 0xAF) { // Р-Я
                out += static_cast<char>(0xD1);
                out += static_cast<char>(d - 0x20);
                ++i;
                continue;
            }
            // Ё is D0 81 and becomes D1 91. It stays distinct from е, so a name spelled with ё
            // matches only an alias spelled the same way.
            if (c == 0xD0 && d >= 0x80 && d <= 0x8F) { // Ѐ-Џ, Ё among them
                out += static_cast<char>(0xD1);
                out += static_cast<char>(d + 0x10);
                ++i;
                continue;
            }
        }
        // Small Cyrillic letters arrive here one byte at a time. Their second byte lies in
        // 0x80-0xBF, so the next turn cannot mistake it for an ASCII capital or for a lead byte.
        out += static_cast<char>(c);
    }
    return out;
}

} // namespace

// The span points at a constant table that lives as long as the program, so a caller may keep it.
std::span<const ColumnAlias> ecu_column_aliases() {
    return aliases;
}

// "Engine_RPM (1/min)" is lowered, loses "(1/min)" and the blank before it, and then has '_'
// turned into a blank, which gives the alias "engine rpm". An alias added to the table must
// already have this form, or the comparison in ecu_quantity_of can never match it.
std::string normalised_column_name(std::string_view field) {
    std::string s = lower_letters(field);
    // Blanks and quotes at the end, then the unit in brackets.
    const auto trim_end = [&s] {
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '"')) {
            s.pop_back();
        }
    };
    // This has to come before the bracket test: in a quoted field the closing quote follows the
    // unit and would hide the bracket.
    trim_end();
    if (!s.empty() && (s.back() == ')' || s.back() == ']')) {
        const char open = s.back() == ')' ? '(' : '[';
        // The search runs from the end, so only the last group goes: "trim (b1) (%)" keeps "(b1)".
        // A bracket at position 0 is left alone, because cutting there would leave an empty name
        // for a field such as "(rpm)".
        if (const auto at = s.rfind(open); at != std::string::npos && at > 0) {
            s.resize(at);
            trim_end();
        }
    }
    std::string out;
    out.reserve(s.size());
    // A gap is only remembered here and written when an ordinary character follows. That merges
    // runs, as in "ltft - b1" to "ltft b1", and drops gaps at both ends without another trim.
    bool gap = false;
    for (const char c : s) {
        if (is_gap(c)) {
            gap = true;
            continue;
        }
        if (gap && !out.empty()) {
            out += ' ';
        }
        gap = false;
        out += c;
    }
    return out;
}

// The whole normalised name must equal an alias; there is no partial match. "LTFT B2" becomes
// "ltft b2", which the table lacks, so the other bank is not taken for bank 1.
std::optional<EcuQuantity> ecu_quantity_of(std::string_view field) {
    const std::string name = normalised_column_name(field);
    for (const ColumnAlias& a : aliases) {
        if (a.name == name) {
            return a.quantity;
        }
    }
    return std::nullopt;
}

std::string_view quantity_genitive(EcuQuantity q) {
    switch (q) {
    case EcuQuantity::rpm:
        return "оборотов двигателя";
    case EcuQuantity::ltft:
        return "долговременной коррекции топлива";
    case EcuQuantity::stft:
        return "кратковременной коррекции топлива";
    case EcuQuantity::injection_time:
        return "времени впрыска";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so that a
    // compiler can warn when a new quantity gets no word here.
    return {};
}

} // namespace fuelkart
