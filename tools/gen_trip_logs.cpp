// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a synthetic gas-controller trip log: a warm engine driven first on petrol and
// then on gas across the RPM and load range, with idle, transients, fuel cut-off and
// sensor noise. The gas map is mis-tuned by a known error, so the engine computer
// commands more (or less) petrol time on gas than on petrol at the same load and
// speed: a correct correction map shows that error. Deterministic for a given seed on
// every platform (own random numbers, no std distributions).
//
// With --ecu-out it also writes the engine computer's log of the same drive
// (comma-separated: time, RPM, long-term and short-term fuel trim, pulse width): its
// record n was logged with gas-controller record round(n * K) + B, so the two-controller
// synchronisation has a known answer. The gas log does not change with it.
//
// gen_trip_logs --out FILE [--seed N] [--samples N] [--petrol-share F] [--mbar]
//               [--ecu-out FILE [--ecu-k K] [--ecu-b B] [--ecu-records N]]
//               [--error-shape 0|1|2] [--manoeuvres 0|1|2] [--sensors varied]
//               [--fault KIND]...
//
// --error-shape picks another known error (drive_model.h); --manoeuvres drives in town
// (1: more idle, lower speeds, short holds) or on a motorway (2: high speeds, long holds,
// gentle throttle) instead of the mixed drive (0).
//
// --sensors varied lets the gas temperature and the reducer's temperature wander over the
// drive, independently of the load, instead of warming up once. --fault adds an
// installation fault on gas (and varies the sensors): gas_temperature (a temperature
// compensation off by 0,4 %/°C), gas_pressure (a reducer whose pressure sags under load,
// the mixture leaning with it), reducer_temperature (0,3 %/°C of the reducer's
// temperature), injector_offset (gas injectors that open 0,2 ms later than set: an error
// constant in ms), map_reference (the gas controller's MAP read 0,04 high: a reference
// hose on the wrong side).
#include "drive_model.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class Rng {
  public:
    explicit Rng(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next() { // splitmix64
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double normal() { // Box-Muller
        const double u1 = std::max(uniform(), 1e-300);
        const double u2 = uniform();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    }

  private:
    std::uint64_t s_;
};

using drive_model::base_injection;
using drive_model::gas_map_error;

std::string num(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    for (char* p = buf; *p; ++p) {
        if (*p == '.') {
            *p = ',';
        }
    }
    return buf;
}

int usage() {
    std::fprintf(stderr, "usage: gen_trip_logs --out FILE [--seed N] [--samples N] "
                         "[--petrol-share F] [--mbar]\n"
                         "       [--ecu-out FILE [--ecu-k K] [--ecu-b B] [--ecu-records N]]\n"
                         "       [--error-shape 0|1|2] [--manoeuvres 0|1|2] [--sensors varied]\n"
                         "       [--fault gas_temperature|gas_pressure|reducer_temperature|\n"
                         "                injector_offset|map_reference]...\n");
    return 2;
}

// Decimal point, as diagnostic programs of engine computers write it. The engine speed
// is written whole: the ECU trim method reads every digit of it, decimals too.
std::string num_point(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Gas-controller record with which engine-computer record n was logged.
long ecu_step(long n, double k, long b) {
    return std::lrint(static_cast<double>(n) * k) + b; // ties to even, like the pairing
}

} // namespace

int main(int argc, char** argv) {
    std::string out;
    std::uint64_t seed = 1;
    long samples = 12000;
    double petrol_share = 0.4;
    bool mbar = false;
    std::string ecu_out;
    double ecu_k = 2.2;
    long ecu_b = 12;
    long ecu_records = -1;
    int shape = 0;
    int manoeuvres = 0;
    bool varied = false;
    drive_model::Faults faults;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has = i + 1 < argc;
        if (a == "--out" && has) {
            out = argv[++i];
        } else if (a == "--seed" && has) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--samples" && has) {
            samples = std::strtol(argv[++i], nullptr, 10);
        } else if (a == "--petrol-share" && has) {
            petrol_share = std::strtod(argv[++i], nullptr);
        } else if (a == "--mbar") {
            mbar = true;
        } else if (a == "--ecu-out" && has) {
            ecu_out = argv[++i];
        } else if (a == "--ecu-k" && has) {
            ecu_k = std::strtod(argv[++i], nullptr);
        } else if (a == "--ecu-b" && has) {
            ecu_b = std::strtol(argv[++i], nullptr, 10);
        } else if (a == "--ecu-records" && has) {
            ecu_records = std::strtol(argv[++i], nullptr, 10);
        } else if (a == "--error-shape" && has) {
            shape = std::atoi(argv[++i]);
        } else if (a == "--manoeuvres" && has) {
            manoeuvres = std::atoi(argv[++i]);
        } else if (a == "--sensors" && has && std::strcmp(argv[i + 1], "varied") == 0) {
            varied = true;
            ++i;
        } else if (a == "--fault" && has) {
            if (!faults.add(argv[++i])) {
                return usage();
            }
            varied = true;
        } else {
            return usage();
        }
    }
    if (out.empty() || samples < 1 || !(ecu_k > 0.01) || ecu_b < 0 || shape < 0 ||
        shape >= drive_model::error_shapes || manoeuvres < 0 || manoeuvres > 2) {
        return usage();
    }
    if (ecu_records < 0) {
        ecu_records = std::lround(static_cast<double>(samples) / ecu_k);
    }
    std::FILE* f = std::fopen(out.c_str(), "wb");
    if (f == nullptr) {
        std::perror(out.c_str());
        return 1;
    }
    std::FILE* ecu = nullptr;
    if (!ecu_out.empty()) {
        ecu = std::fopen(ecu_out.c_str(), "wb");
        if (ecu == nullptr) {
            std::perror(ecu_out.c_str());
            return 1;
        }
        std::fprintf(ecu, "Fuelkart example ECU log, seed %llu\r\n",
                     static_cast<unsigned long long>(seed));
        std::fprintf(ecu, "Time (s),Engine RPM,Long term fuel trim (%%),Short term fuel trim "
                          "(%%),Fuel PW (ms)\r\n");
    }
    // The engine computer's own sensor noise, apart from the gas log's random numbers.
    Rng ecu_rng(seed ^ 0xEC0EC0EC0ull);
    double ltft = 0;
    long ecu_n = 0;
    // The drive goes on as long as either log still records.
    const long steps = ecu == nullptr || ecu_records == 0
                           ? samples
                           : std::max(samples, ecu_step(ecu_records - 1, ecu_k, ecu_b) + 1);
    Rng rng(seed);
    std::fprintf(f, "Fuelkart example trip log, seed %llu\r\n",
                 static_cast<unsigned long long>(seed));
    std::fprintf(f, "TIME\tGIRI\tGAS\tBENZ\tMAP\tT_RID\tT_GAS\tPRESS\r\n");

    double rpm = 850, load = 0.15, target_rpm = 850, target_load = 0.15;
    double hold = 0, enrich = 0;
    const long petrol_samples = static_cast<long>(static_cast<double>(samples) * petrol_share);
    for (long n = 0; n < steps; ++n) {
        const double t = static_cast<double>(n) * 0.1; // 10 samples a second
        if (hold <= 0) {
            // Next manoeuvre: mostly driving, sometimes idle, sometimes a sharp step.
            const double pick = rng.uniform();
            if (pick < (manoeuvres == 1 ? 0.3 : manoeuvres == 2 ? 0.03 : 0.15)) {
                target_rpm = 850;
                target_load = 0.12;
            } else if (manoeuvres == 1) {
                target_rpm = rng.uniform(1000, 3500);
                target_load = rng.uniform(0.1, 0.75);
            } else if (manoeuvres == 2) {
                target_rpm = rng.uniform(1800, 4800);
                target_load = rng.uniform(0.3, 1.0);
            } else {
                target_rpm = rng.uniform(1000, 5000);
                target_load = rng.uniform(0.1, 1.0);
            }
            if (std::fabs(target_load - load) > (manoeuvres == 2 ? 0.5 : 0.35)) {
                enrich = 0.2; // acceleration enrichment after a sharp throttle step
            }
            hold = manoeuvres == 1   ? rng.uniform(1, 8)
                   : manoeuvres == 2 ? rng.uniform(10, 40)
                                     : rng.uniform(2, 15);
        }
        hold -= 0.1;
        rpm += (target_rpm - rpm) * (manoeuvres == 2 ? 0.03 : 0.08);
        load += (target_load - load) * (manoeuvres == 2 ? 0.1 : 0.25);
        enrich *= 0.8;
        const bool cranking = n < 20;
        const bool on_gas = n >= petrol_samples && n >= 20;
        const bool cut_off = load < 0.12 && rpm > 1500; // overrun: no fuel
        double map_bar = std::clamp(0.22 + 0.76 * load + 0.004 * rng.normal(), 0.18, 1.02);
        double r = cranking ? 250 + 20 * rng.normal() : rpm + 15 * rng.normal();
        double petrol = base_injection(r, map_bar) * (1 + enrich);
        const drive_model::Sensors sensors =
            drive_model::sensors_at(t, load, varied, faults.has(drive_model::Fault::gas_pressure));
        const double fault = on_gas ? faults.error(sensors, petrol) : 0.0;
        if (on_gas) {
            petrol *= 1 + gas_map_error(shape, r, map_bar, petrol) + fault;
        }
        petrol *= 1 + 0.012 * rng.normal();
        double gas = on_gas ? petrol * 1.15 + 0.3 : 0.0;
        if (cranking || cut_off) {
            petrol = 0;
            gas = 0;
        }
        // The engine computer trims the mixture error of the gas map out; the long-term
        // trim follows the total slowly. Open loop (cranking, cut-off): no trim.
        const bool closed_loop = !cranking && !cut_off;
        const double total_trim =
            closed_loop ? 100 * (on_gas ? gas_map_error(shape, r, map_bar, petrol) + fault : 0.0)
                        : 0.0;
        if (closed_loop) {
            ltft += (total_trim - ltft) * 0.01;
        }
        for (; ecu != nullptr && ecu_n < ecu_records && ecu_step(ecu_n, ecu_k, ecu_b) == n;
             ++ecu_n) {
            const double ecu_rpm =
                cranking ? 250 + 20 * ecu_rng.normal() : rpm + 8 * ecu_rng.normal();
            const double stft = closed_loop ? total_trim - ltft + 1.5 * ecu_rng.normal() : 0.0;
            std::fprintf(ecu, "%s,%s,%s,%s,%s\r\n", num_point(t, 2).c_str(),
                         num_point(std::max(ecu_rpm, 0.0), 0).c_str(),
                         num_point(closed_loop ? ltft : 0.0, 2).c_str(), num_point(stft, 2).c_str(),
                         num_point(petrol, 2).c_str());
        }
        if (n >= samples) {
            continue;
        }
        const double logged_map = map_bar + (on_gas ? faults.map_offset() : 0.0);
        const std::string map_text = mbar ? num(logged_map * 1000, 0) : num(logged_map, 3);
        std::fprintf(f, "%s\t%ld\t%s\t%s\t%s\t%s\t%s\t%s\r\n", num(t, 1).c_str(),
                     std::lround(std::max(r, 0.0)), num(gas, 2).c_str(), num(petrol, 2).c_str(),
                     map_text.c_str(), num(sensors.reducer_temp, 0).c_str(),
                     num(sensors.gas_temp, 0).c_str(),
                     num(on_gas ? sensors.pressure + 0.02 * rng.normal() : 0.0, 2).c_str());
    }
    if (std::fclose(f) != 0) {
        std::perror(out.c_str());
        return 1;
    }
    if (ecu != nullptr && std::fclose(ecu) != 0) {
        std::perror(ecu_out.c_str());
        return 1;
    }
    return 0;
}
