// SPDX-License-Identifier: GPL-3.0-or-later
// The current-map reader on any text: an error names a line, a map writes back byte
// for byte, and applying a correction on its own axes keeps its shape and reads again.
#include "core/text.h"
#include "fuzz_support.h"
#include "output/apply_map.h"
#include "output/current_map.h"

#include <cmath>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuelkart;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const MapParseResult parsed = parse_current_map(text);
    if (!parsed.error.empty()) {
        FUZZ_CHECK(parsed.line >= 1);
        return 0;
    }
    const CurrentMap& m = parsed.map;
    FUZZ_CHECK(m.cols() >= 1 && m.rows() >= 1);
    const std::size_t cells =
        static_cast<std::size_t>(m.cols()) * static_cast<std::size_t>(m.rows());
    FUZZ_CHECK(current_map_text(m, std::vector<std::optional<double>>(cells)) == text);

    // A correction on the map's own points: a different percentage in every cell.
    ResultTable correction;
    correction.set_col_count(m.cols() + 1);
    correction.set_row_count(m.rows() + 1);
    for (int r = 0; r < m.rows(); ++r) {
        for (int c = 0; c < m.cols(); ++c) {
            correction.set_cell(c + 1, r + 1,
                                (r + c) % 3 == 0 ? "-" : fixed((r * 7 - c * 5) % 30, 2, ','));
        }
    }
    ApplySettings settings;
    settings.smooth = size % 2 == 1;
    const ApplyResult res = apply_correction(m, correction, m.rpm_points, m.inj_points, settings);
    if (!res.error.empty()) {
        // Only a value grown past what a cell may hold stops it, and then nothing is written.
        FUZZ_CHECK(res.text.empty() && res.cells.empty());
        return 0;
    }
    FUZZ_CHECK(res.cells.size() == cells);
    for (const AppliedCell& c : res.cells) {
        FUZZ_CHECK(c.before.has_value() == c.after.has_value());
        FUZZ_CHECK(!c.after || std::isfinite(*c.after));
    }
    const MapParseResult again = parse_current_map(res.text);
    FUZZ_CHECK(again.error.empty());
    FUZZ_CHECK(again.map.rpm_points == m.rpm_points && again.map.inj_points == m.inj_points);
    return 0;
}
