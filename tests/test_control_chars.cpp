// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/control_chars.h"

#include <gtest/gtest.h>

namespace fuelkart {
namespace {

TEST(ControlChars, EscapedForTheTerminalAndShownInTheWindow) {
    struct Case {
        std::string in, escaped, shown;
    };
    const Case cases[] = {
        {"Загрузка \"trip.txt\"", "Загрузка \"trip.txt\"", "Загрузка \"trip.txt\""},
        {"a\nОшибка: b", "a\\x0aОшибка: b", "a\u240aОшибка: b"},
        {"\x1b]0;PWNED\a", "\\x1b]0;PWNED\\x07", "\u241b]0;PWNED\u2407"},
        {std::string("\0\t\r\x1f", 4), "\\x00\\x09\\x0d\\x1f", "\u2400\u2409\u240d\u241f"},
        {"del\x7f", "del\\x7f", "del\u2421"},
        // C1 controls in UTF-8 (U+009B, the one-character CSI) and as stray bytes.
        {"\xc2\x9b"
         "2J",
         "\\u009b2J", "\\u009b2J"},
        {"\x9b"
         "2J",
         "\\x9b2J", "\\x9b2J"},
        // UTF-8 letters whose bytes lie in 0x80-0x9F stay ("р" is D1 80), as does the
        // no-break space U+00A0; for the terminal an invalid byte above 0x9F is escaped,
        // for the window it stays, for its decoding to show.
        {"р\xc2\xa0\xff", "р\xc2\xa0\\xff", "р\xc2\xa0\xff"},
        {"\xd1", "\\xd1", "\xd1"}, // a letter cut at the end
        // A name in Windows-1251 ("Путь") and an overlong form of '/'.
        {"\xcf\xf3\xf2\xfc", "\\xcf\\xf3\\xf2\\xfc", "\xcf\xf3\xf2\xfc"},
        {"\xc0\xaf", "\\xc0\\xaf", "\xc0\xaf"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.in);
        EXPECT_EQ(escape_controls(k.in), k.escaped);
        EXPECT_EQ(show_controls(k.in), k.shown);
    }
}

} // namespace
} // namespace fuelkart
