// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/sync_pairs.h"

#include "core/text.h"
#include "oracle/literal_methods.h"
#include "support/random_records.h"

#include <algorithm>
#include <cmath>

namespace fuelkart::test {

// Builds two logs of one drive in a session, gas-controller and engine-computer records, and
// prints either as text. One fill walks the gas speeds first and then lets each engine-computer
// record read the gas record paired with it, so the gas loop has to run before the other. The
// resampling goes the opposite way, from a speed trace to gas records. Neither fill sets the gas
// map values; the gas log prints a constant in that column.
void fill_sync_pair(Session& s, std::uint64_t seed, const SyncPairOptions& opts) {
    SplitMix rng(seed);
    GasRecords& g = s.store.gas_records;
    EcuRecords& e = s.ecu;
    g.gas_count = opts.gas;
    e.ecu_count = opts.ecu;
    double rpm = 900, target = 900;
    for (std::uint32_t m = 0; m < opts.gas; ++m) {
        if (rng.between(0, 60) == 0) {
            target = static_cast<double>(rng.between(700, 5600));
        }
        rpm += (target - rpm) * 0.05 + static_cast<double>(rng.between(-20, 20));
        g.rpm[m] = static_cast<std::uint16_t>(std::clamp(rpm, 300.0, 6000.0));
        g.petrol_inj[m] = rng.between(0, 40) == 0 ? 0.0f : rng.on_grid(1.5f, 11.0f, 0.05f);
        g.gas_inj[m] = rng.on_grid(1.5f, 14.0f, 0.05f);
    }
    for (std::uint32_t n = 0; n < opts.ecu; ++n) {
        const std::uint32_t m = oracle::literal_match_index(n, opts.k, opts.b, opts.gas);
        const auto noise = opts.rpm_noise ? rng.between(-opts.rpm_noise, opts.rpm_noise) : 0;
        e.rpm[n] = static_cast<std::uint16_t>(g.rpm[m] + noise);
        e.ltft[n] = static_cast<float>(rng.between(-10, 10)) * 0.5f;
        e.stft[n] = static_cast<float>(rng.between(-20, 20)) * 0.5f;
    }
}

// The trace needs at least one speed and k must not be 0: the code takes size - 1 and divides by
// k.
void resample_gas_from_ecu(Session& s, std::span<const double> ecu_rpm, double k, std::int32_t b,
                           std::uint32_t gas_count) {
    EcuRecords& e = s.ecu;
    GasRecords& g = s.store.gas_records;
    e.ecu_count = static_cast<std::uint32_t>(ecu_rpm.size());
    for (std::size_t n = 0; n < ecu_rpm.size(); ++n) {
        e.rpm[n] = low16(round_half_even_i64(ecu_rpm[n]));
        e.ltft[n] = 0;
        e.stft[n] = 0;
    }
    g.gas_count = gas_count;
    const double last = static_cast<double>(ecu_rpm.size() - 1);
    for (std::uint32_t m = 0; m < gas_count; ++m) {
        // Gas records logged before or after the trace are held at its ends. With k = 2 and b =
        // 12, record 15 falls at t = 1.5, halfway between trace speeds 1 and 2.
        const double t = std::clamp((static_cast<double>(m) - b) / k, 0.0, last);
        const auto i = static_cast<std::size_t>(t);
        const double f = t - static_cast<double>(i);
        // At the last trace point there is no next speed to blend with, so it is taken as it
        // stands.
        const double v =
            i + 1 < ecu_rpm.size() ? ecu_rpm[i] * (1 - f) + ecu_rpm[i + 1] * f : ecu_rpm[i];
        g.rpm[m] = low16(round_half_even_i64(v));
        g.petrol_inj[m] = 3.0f;
        g.gas_inj[m] = 3.5f;
    }
}

std::string gas_log_text(const Session& s) {
    const GasRecords& g = s.store.gas_records;
    std::string out = "TIME\tGIRI\tGAS\tBENZ\tMAP\r\n";
    for (std::uint32_t m = 0; m < g.gas_count; ++m) {
        out += std::to_string(m) + '\t' + std::to_string(g.rpm[m]) + '\t' +
               fixed(g.gas_inj[m], 2, ',') + '\t' + fixed(g.petrol_inj[m], 2, ',') + "\t0,5\r\n";
    }
    return out;
}

std::string ecu_log_text(const Session& s) {
    const EcuRecords& e = s.ecu;
    std::string out = "Time,RPM,LTFT,STFT\r\n";
    for (std::uint32_t n = 0; n < e.ecu_count; ++n) {
        // The comma separates fields here, so the trims carry a decimal point.
        out += std::to_string(n) + ',' + std::to_string(e.rpm[n]) + ',' + fixed(e.ltft[n], 2, '.') +
               ',' + fixed(e.stft[n], 2, '.') + "\r\n";
    }
    return out;
}

} // namespace fuelkart::test
