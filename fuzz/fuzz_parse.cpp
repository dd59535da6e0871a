// SPDX-License-Identifier: GPL-3.0-or-later
// split_line with each separator, and both number readers on every field.
#include "core/text.h"
#include "fuzz_support.h"

#include <cmath>
#include <string_view>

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
        FUZZ_CHECK(f[f.count()].empty());
    }
    FUZZ_CHECK(std::isfinite(parse_float(line)));
    (void)fixed(parse_float(line), 3, ',');
    return 0;
}
