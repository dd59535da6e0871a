// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue made from translations/fuelkart_en.ts: its texts as the .ts writes them
// (entities, semicolons, brackets, line ends), and the lookups on it.
#include "core/language.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace fuelkart {
namespace {

struct Lookup {
    Text text;
    const char* english;
};

// Entries whose XML escapes or CMake-special characters the generated table must undo.
const Lookup lookups[] = {
    {FK_TR("Window", "мало <"), "few <"},          // &lt;
    {FK_TR("Window", "&Файл"), "&File"},           // &amp;
    {FK_TR("Window", "\nЯчейка: "), "\nCell: "},   // a line end
    {FK_TR("Window", "Таблица (*."), "Table (*."}, // an unbalanced parenthesis
    {FK_TR("Window", "CSV: разделитель «;», десятичная запятая (*.csv)"),
     "CSV: separator «;», decimal comma (*.csv)"}, // a semicolon
    {FK_TR("Window", "Фильтры (%1)…"), "Filters (%1)…"},
};

TEST(Language, EnglishCatalogueGivesTheTranslation) {
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(std::string(l.text.source));
        EXPECT_EQ(text_in(Language::en, l.text), l.english);
        EXPECT_EQ(text_in(Language::ru, l.text), l.text.source);
    }
}

TEST(Language, UnknownTextOrContextStaysRussian) {
    EXPECT_EQ(text_in(Language::en, FK_TR("Window", "нет такого текста")), "нет такого текста");
    // The same source in another context is another entry.
    EXPECT_EQ(text_in(Language::en, FK_TR("нет контекста", "&Файл")), "&Файл");
}

TEST(Language, CatalogueIsSortedWithoutDuplicates) {
    const auto entries = english_catalogue();
    ASSERT_FALSE(entries.empty());
    const auto less = [](const CatalogueEntry& a, const CatalogueEntry& b) {
        return a.context != b.context ? a.context < b.context : a.source < b.source;
    };
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), less));
    EXPECT_EQ(std::adjacent_find(entries.begin(), entries.end(),
                                 [](const CatalogueEntry& a, const CatalogueEntry& b) {
                                     return a.context == b.context && a.source == b.source;
                                 }),
              entries.end());
    for (const CatalogueEntry& e : entries) {
        EXPECT_FALSE(e.translation.empty()) << e.source;
    }
}

TEST(Language, FillReplacesNumberedPlaceholders) {
    const struct {
        const char* pattern;
        const char* filled;
    } cases[] = {
        {"%1 из %2", "3 из 7"},
        {"%2, %1", "7, 3"},
        {"%3 нет", "%3 нет"},        // no third argument
        {"100 % и %1", "100 % и 3"}, // a percent sign without a digit
        {"%1%2", "37"},
        {"конец %", "конец %"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fill(c.pattern, {"3", "7"}), c.filled) << c.pattern;
    }
    // An argument's own %n is not filled again.
    EXPECT_EQ(fill("%1 и %2", {"%2", "x"}), "%2 и x");
}

TEST(Language, NamesOfTheLanguages) {
    EXPECT_EQ(language_named("ru"), Language::ru);
    EXPECT_EQ(language_named("en"), Language::en);
    for (const char* bad : {"", "EN", "de", "en_US", "english"}) {
        EXPECT_FALSE(language_named(bad).has_value()) << bad;
    }
    EXPECT_EQ(language_code(Language::ru), "ru");
    EXPECT_EQ(language_code(Language::en), "en");
}

} // namespace
} // namespace fuelkart
