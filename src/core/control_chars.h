// SPDX-License-Identifier: GPL-3.0-or-later
// Text from outside (file names, header fields of a log) made safe to show: control
// characters could move a terminal's cursor, change its title or fake log lines.
#pragma once

#include <string>
#include <string_view>

namespace fuelkart {

// For a terminal or a log stream: each C0 control, DEL and byte that is no part of a
// well-formed UTF-8 sequence as \xNN, each C1 control written in UTF-8 (U+0080-U+009F)
// as \u00NN. Everything else stays as it is.
std::string escape_controls(std::string_view text);

// For the window: C0 controls and DEL as their visible symbols (U+2400-U+2421: ␀, ␊,
// ␛, ␡), the C1 controls and stray bytes 0x80-0x9F as escape_controls writes them; other
// invalid UTF-8 stays, for the window's decoding to show.
std::string show_controls(std::string_view text);

} // namespace fuelkart
