// SPDX-License-Identifier: GPL-3.0-or-later
// The file type detection on a file made of the input and, when it finds an
// engine-computer log, the reader of the two-controller method with each offered
// pair of trim columns.
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "fuzz_support.h"

#include <cstring>

namespace {

using namespace fuelkart;

std::size_t lines_in(const std::uint8_t* data, std::size_t size) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n' || data[i] == '\r') {
            ++n;
        }
    }
    return n;
}

void read_with(Session& s, int ltft, int stft, std::size_t max_lines) {
    s.controls.ltft_list.index = ltft;
    s.controls.stft_list.index = stft;
    s.run_failed = false;
    s.log_lines.clear();
    load_ecu_log(s);
    fuzz::check_session(s);
    FUZZ_CHECK(s.ecu.ecu_count <= max_lines);
    if (!s.run_failed) {
        FUZZ_CHECK(s.sync.sync_stft_col >= 0);
        FUZZ_CHECK(s.log_lines.size() == 1 && s.log_lines[0].starts_with("Загрузка: "));
    } else {
        FUZZ_CHECK(s.log_lines.size() == 1 && s.log_lines[0].starts_with("Ошибка: "));
        FUZZ_CHECK(s.ecu.ecu_count == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static NullUi ui;
    static Session s(ui);
    fuzz::reset_session(s);
    const std::string path = fuzz::scratch_file(data, size, ".csv");
    detect_log_file(s, path);
    fuzz::check_session(s);
    const DetectedLogs first = s.detected;
    const SetupControls controls = s.controls;
    FUZZ_CHECK(s.log_lines.size() == (first.gas_detected() || first.ecu_detected() ? 2u : 0u));
    if (first.gas_detected()) {
        FUZZ_CHECK(s.controls.gas_file == path && !first.ecu_detected());
    }

    // A second file of a kind already detected is ignored and changes nothing.
    detect_log_file(s, path);
    FUZZ_CHECK(std::memcmp(&first, &s.detected, sizeof first) == 0);
    FUZZ_CHECK(s.controls.ltft_list.items == controls.ltft_list.items);
    FUZZ_CHECK(s.controls.stft_list.items == controls.stft_list.items);

    if (!first.ecu_detected()) {
        return 0;
    }
    FUZZ_CHECK(s.controls.ecu_file == path);
    const std::size_t max_lines = lines_in(data, size);
    const int ltft_items = static_cast<int>(s.controls.ltft_list.items.size());
    const int stft_items = static_cast<int>(s.controls.stft_list.items.size());
    read_with(s, controls.ltft_list.index, controls.stft_list.index, max_lines);
    read_with(s, ltft_items - 1, stft_items - 1, max_lines);
    read_with(s, 0, -1, max_lines);
    return 0;
}
