// SPDX-License-Identifier: GPL-3.0-or-later
// split_line with each separator, and both number readers on every field; the input as
// a block of gas-controller data lines, read at once and line by line.
#include "core/gas_lines.h"
#include "core/line_reader.h"
#include "core/text.h"
#include "fuzz_support.h"

#include <cmath>
#include <string_view>

// Checks two things on the same bytes: the field splitter and number readers keep their bounds for
// any text, and the block reader of gas-controller lines yields the same samples as reading line
// by line. The first two bytes also pick the column layout and the line bound, yet they stay part
// of the text parsed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuelkart;
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    LineFields f;
    for (const char sep : {'\t', ';', ','}) {
        split_line(line, sep, f);
        FUZZ_CHECK(f.count() >= 0 && f.count() <= max_line_fields);
        FUZZ_CHECK(line.empty() == (f.count() == 0));
        std::size_t bytes = 0;
        for (int i = 0; i < f.count(); ++i) {
            bytes += f[i].size();
            (void)parse_int(f[i]);
            FUZZ_CHECK(std::isfinite(parse_float(f[i])));
        }
        FUZZ_CHECK(bytes <= line.size());
        // The slot just past the last field must read as empty, even when the line filled all
        // max_line_fields.
        FUZZ_CHECK(f[f.count()].empty());
    }
    FUZZ_CHECK(std::isfinite(parse_float(line)));
    (void)fixed(parse_float(line), 3, ',');

    const GasColumns cols =
        size > 0 && data[0] % 2 ? GasColumns{1, 2, 3, 4} : GasColumns{7, 2, 5, 11};
    // A second byte of '0' (48, divisible by 3) sets the bound to 10, so that lines get cut; '1'
    // (49) leaves it at 1048576.
    const std::size_t max_line = size > 1 && data[1] % 3 == 0 ? 10 : std::size_t{1} << 20;
    GasSamples whole, lines;
    read_gas_lines(line.data(), line.data() + line.size(), cols, max_line, whole);
    for (const char* p = line.data(); p < line.data() + line.size();) {
        if (const auto g = read_gas_line(next_line(p, line.data() + line.size(), max_line), cols)) {
            lines.add(*g);
        }
    }
    FUZZ_CHECK(same_samples(whole, lines));
    return 0;
}
