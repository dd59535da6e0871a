// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace fuelkart::fuzz {

void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "invariant broken: %s (%s:%d)\n", what, file, line);
    std::abort();
}

const std::string& scratch_file(const std::uint8_t* data, std::size_t size, const char* suffix) {
    static std::string path;
    const std::string want = "/tmp/fuelkart-fuzz-" + std::to_string(getpid()) + suffix;
    path = want;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(f != nullptr);
    if (size > 0) {
        FUZZ_CHECK(std::fwrite(data, 1, size, f) == size);
    }
    std::fclose(f);
    return path;
}

void check_session(const Session& s) {
    FUZZ_CHECK(s.store.benz_records.benz_count <= max_records);
    FUZZ_CHECK(s.store.gaz_records.gaz_count <= max_records);
    FUZZ_CHECK(s.ecu.ecu_count <= max_records);
    FUZZ_CHECK(s.fit.fit_count >= 0 &&
               static_cast<std::uint32_t>(s.fit.fit_count) <= max_fit_points);
    FUZZ_CHECK(s.axes.vprysk_count <= 255 && s.axes.oboroty_count <= 255);
    FUZZ_CHECK(s.detected.ds_giri_col <= 255 && s.detected.ds_gas_col <= 255);
    FUZZ_CHECK(s.detected.ds_benz_col <= 255 && s.detected.ds_rpm_col <= 255);
    FUZZ_CHECK(s.sync.ds_ltft_col <= 255 && s.sync.ds_stft_col <= 255);
    // A run that got past the axes leaves every table with the shape they give.
    for (const ResultTable* t : {&s.g_kor, &s.g_benz, &s.g_gaz}) {
        FUZZ_CHECK(t->col_count() >= 1 && t->row_count() >= 1);
    }
}

} // namespace fuelkart::fuzz
