// SPDX-License-Identifier: GPL-3.0-or-later
// What a refused log's second line says: what its first lines hold instead of a
// header, or which method reads it.
#include "core/log_refusals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fuelkart {
namespace {

// Checks the explanations given for a refused log, working from its first lines alone and without
// any file. A table of logs is put to both gas_log_hint and ecu_trim_log_hint, because the same
// lines need a different answer depending on which method was asked to read them. Those answers
// are searched for a telling fragment, while the later tests compare the whole text from
// unrecognised_log_hint and quoted_start.
LogFirstLines lines(std::vector<std::string> l) {
    return {true, std::move(l)};
}

struct HintCase {
    const char* name;
    std::vector<std::string> first_lines;
    const char* gas;  // what methods 0 to 3 say
    const char* trim; // what method 4 says
};

TEST(LogRefusals, SayWhatTheFirstLinesHold) {
    // The binary line is built with an explicit length of 7, five letters, a NUL and one more
    // byte, because a plain literal would end at the NUL and look like ordinary text. In the last
    // case the leading empty line is passed over and "x,y,z" is quoted as the first line.
    const HintCase cases[] = {
        {"empty", {}, "В файле нет строк.", "В файле нет строк."},
        {"binary",
         {std::string("MLVLG\0\x01", 7)},
         "Это не текстовый журнал.",
         "Это не текстовый журнал."},
        {"gas log with semicolons",
         {"TIME;GIRI;GAS;BENZ;MAP", "0;900;3;2;0,3"},
         "найден разделитель «;», ожидалась табуляция.",
         "первая строка: «TIME;GIRI;GAS;BENZ;MAP»"},
        {"gas log without MAP",
         {"TIME\tGIRI\tGAS\tBENZ"},
         "в заголовке нет столбца MAP.",
         "Это журнал газового контроллера, а методу 4 нужен журнал контроллера двигателя "
         "(CSV"},
        {"GIRI in the first field",
         {"GIRI\tGAS\tBENZ\tMAP"},
         "столбец заголовка стоит в первом поле, а оно не читается.",
         "Это журнал газового контроллера"},
        {"header on the fifth line",
         {"a", "b", "c", "d", "TIME\tGIRI\tGAS\tBENZ\tMAP"},
         "заголовок найден в строке 5.",
         "Это журнал газового контроллера"},
        {"engine-computer log with injection time",
         {"Time,Engine RPM,Short term fuel trim,Fuel PW"},
         "Это журнал контроллера двигателя: его читают метод 4 и метод 5",
         "первая строка: «Time,Engine RPM,Short term fuel trim,Fuel PW»"},
        {"engine-computer log in Russian without injection time",
         {"Время;Обороты двигателя;Кратковременная коррекция - Блок 1"},
         "Это журнал контроллера двигателя: его читает метод 5 (вместе с журналом газового "
         "контроллера); для метода 4 в нём нет столбца времени впрыска.",
         "В файле f.csv нет столбца времени впрыска: метод 4 его требует; для этого журнала "
         "подходит метод 5 вместе с журналом газового контроллера."},
        {"something else",
         {"", "x,y,z"},
         "первая строка: «x,y,z» (разделитель «,»).",
         "Ожидалась строка заголовка со столбцами оборотов двигателя, кратковременной "
         "коррекции топлива и времени впрыска"},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string gas = gas_log_hint(lines(c.first_lines));
        // Looks for a fragment, so the wording around it may change without breaking the case. The
        // full hint is printed when the fragment is absent.
        EXPECT_NE(gas.find(c.gas), std::string::npos) << gas;
        // The file name matters because this hint can mention it, as in the case of the log
        // without injection time.
        const std::string trim = ecu_trim_log_hint("f.csv", lines(c.first_lines));
        EXPECT_NE(trim.find(c.trim), std::string::npos) << trim;
    }
}

TEST(LogRefusals, DetectionSaysWhatIsMissing) {
    // Once an engine speed column is recognised, the hint names the missing trim column. With no
    // known column, as in the next check, it lists both kinds of log and quotes only the first of
    // the two lines.
    EXPECT_EQ(unrecognised_log_hint(lines({"Time;PLX Engine Speed (rpm);MAP"})),
              "есть столбец оборотов двигателя, но нет столбца коррекции топлива банка 1");
    EXPECT_EQ(unrecognised_log_hint(lines({"%DataLog%", "Software : x"})),
              "ожидался журнал газового контроллера (GIRI, BENZ, GAS через табуляцию) или журнал "
              "контроллера двигателя (обороты и коррекция топлива); первая строка: «%DataLog%»");
}

// The limit is 60 characters, not bytes. Each ж takes two bytes in UTF-8, so a limit counted in
// bytes would keep fewer letters and, at an odd count, split one.
TEST(LogRefusals, QuotedStartIsCutBetweenCharacters) {
    EXPECT_EQ(quoted_start("abc"), "abc");
    std::string word;
    for (int i = 0; i < 70; ++i) {
        word += "ж";
    }
    std::string sixty;
    for (int i = 0; i < 60; ++i) {
        sixty += "ж";
    }
    // Of 70 letters the first 60 are kept and an ellipsis marks the cut. Exactly 60 letters pass
    // unchanged and without the mark, which fixes the boundary.
    EXPECT_EQ(quoted_start(word), sixty + "…");
    EXPECT_EQ(quoted_start(sixty), sixty);
}

} // namespace
} // namespace fuelkart
