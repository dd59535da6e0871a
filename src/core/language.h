// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the program's texts, and the catalogue that gives the Qt-free layers'
// texts in it. The texts are written in Russian in the code, marked with FK_TR, and
// translated in translations/fuelkart_en.ts, the file that also feeds the window's
// tr(); the build turns it into the table that text_in looks texts up in.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fuelkart {

enum class Language : std::uint8_t { ru, en };

// A text as written in the code: the part of the program it belongs to (the catalogue's
// context) and its Russian words.
struct Text {
    std::string_view context, source;
};

// Marks a translatable text; lupdate takes it for QT_TRANSLATE_NOOP(context, source).
#define FK_TR(context, source) (::fuelkart::Text{context, source})

// The text in a language: the source itself in Russian; in English its translation, or
// the source where the catalogue has none.
std::string_view text_in(Language lang, Text text);
// The same as a string, to be added to.
inline std::string tr_in(Language lang, Text text) {
    return std::string(text_in(lang, text));
}

// A pattern's %1 to %9 replaced by the arguments, in one pass (an argument's own %n
// stays as it is); a %n without an argument stays too.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args);

// "ru" and "en", as --lang, FUELKART_LANG and fuelkart.ini name them.
std::optional<Language> language_named(std::string_view code);
std::string_view language_code(Language lang);

// One translated text of the catalogue.
struct CatalogueEntry {
    std::string_view context, source, translation;
};
// Every English entry, sorted by context and source.
std::span<const CatalogueEntry> english_catalogue();

} // namespace fuelkart
