// SPDX-License-Identifier: GPL-3.0-or-later
// The two-controller method: pairing of engine-computer records with gas-controller
// records by position (record n with round(n * K) + B), the search of K and B, the
// synchronisation chart and the map.
#pragma once

#include "core/session.h"

#include <cstdint>
#include <span>
#include <vector>

namespace fuelkart {

inline constexpr int sync_steps = 101;        // B from -50 to 50, K from K0 - 0.50 to K0 + 0.50
inline constexpr float sync_start_d = 999999; // any real D is below it
inline constexpr double sync_limit = 200;     // rev/min of mean difference

// The gas-controller record paired with engine-computer record n; needs gas_count >= 1.
std::uint32_t match_index(std::uint32_t n, float k, std::int32_t b, std::uint32_t gas_count);

// Mean engine-speed difference D of the pairing: the differences summed as a 32-bit
// float in record order. Needs both record sets non-empty.
float mean_rpm_difference(const EcuRecords& ecu, const GasRecords& gas, float k, std::int32_t b);

// Candidate K of search step k (-50 to 50) around K0.
float sync_candidate_k(float k0, int k);

// D of every candidate pair, at [(b + 50) * sync_steps + (k + 50)]. Work is spread over
// `threads` threads (0: one per core); each D is computed whole by one thread, so the
// table does not depend on the thread count. Needs ecu_count >= 1 and gas_count >= 1.
std::vector<float> sync_search_table(const EcuRecords& ecu, const GasRecords& gas, float k0,
                                     unsigned threads = 0);

struct SyncChoice {
    float k;
    std::int32_t b;
    float d;
};
// The first pair, B outer and K inner, with the strictly smallest D.
SyncChoice pick_sync_pair(std::span<const float> table, float k0);

// Whether K and B as typed are the user's (the search is skipped): any B but 0, or a K
// outside 0.99-1.01.
bool sync_coefficients_typed(const SetupControls& c);

void load_sync_logs(Session& s);
void fit_sync_coefficients(Session& s);
void show_sync_chart(Session& s);
void build_two_controller_map(Session& s);

} // namespace fuelkart
