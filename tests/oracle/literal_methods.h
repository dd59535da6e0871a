// SPDX-License-Identifier: GPL-3.0-or-later
// The methods written straight from their algorithms: a full scan of the record sets
// for every cell. Slow on purpose; they are what the real methods must equal.
#pragma once

#include "core/session.h"

namespace fuelkart::oracle {

// The per-cell record counts of the two passes, nb and ng, column-major like the
// evidence (c * rows + r), can be handed out as the scan finds them.
struct LiteralCounts {
    std::vector<std::uint32_t> nb, ng;
};
void literal_avg_inj_time(Session& s);
void literal_avg_inj_time_counted(Session& s, LiteralCounts* counts);
void literal_avg_map(Session& s);
void literal_approximation(Session& s);
void literal_map_table(Session& s);

// The ECU trim method (its reader is the real one) and its cells alone.
void literal_calc_ecu_trim(Session& s);
void literal_build_ecu_trim_map(Session& s);

// The two-controller method: pairing, D, the full search, the chart and the map. The
// whole method uses the real loaders.
std::uint32_t literal_match_index(std::uint32_t n, float k, std::int32_t b,
                                  std::uint32_t gas_count);
float literal_mean_difference(const Session& s, float k, std::int32_t b);
void literal_fit_sync_coefficients(Session& s);
void literal_show_sync_chart(Session& s);
void literal_build_two_controller_map(Session& s);
void literal_calc_two_controllers(Session& s);

} // namespace fuelkart::oracle
