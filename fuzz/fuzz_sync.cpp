// SPDX-License-Identifier: GPL-3.0-or-later
// The two-controller method end to end. The input is cut at marker bytes into a
// gas-controller log, an engine-computer log and, optionally, a line with the K and B
// texts; both logs go through the detection first, as the trip file list does it.
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "fuzz_support.h"
#include "methods/methods.h"
#include "methods/sync.h"

#include <string_view>

namespace {

constexpr char marker = '\x1e';

std::string_view take_part(std::string_view& rest) {
    const std::size_t at = rest.find(marker);
    const std::string_view part = rest.substr(0, at);
    rest = at == std::string_view::npos ? std::string_view{} : rest.substr(at + 1);
    return part;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuelkart;
    static NullUi ui;
    static Session s(ui);
    fuzz::reset_session(s);
    s.controls.alg_select = static_cast<int>(CalcMethod::two_controllers);
    s.controls.l_vprysk = vprysk_preset_lines(2, ',');
    build_axes(s, true);
    FUZZ_CHECK(!s.run_failed);

    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string gas = fuzz::scratch_file(take_part(rest), ".txt");
    const std::string ecu = fuzz::scratch_file(take_part(rest), ".csv");
    if (!rest.empty()) {
        const std::string_view kb = take_part(rest);
        const std::size_t blank = kb.find(' ');
        s.controls.ds_k_text = std::string(kb.substr(0, blank));
        s.controls.ds_b_text =
            blank == std::string_view::npos ? std::string{} : std::string(kb.substr(blank + 1));
    }
    detect_log_file(s, gas);
    detect_log_file(s, ecu);
    fuzz::check_session(s);
    s.logtext.clear();

    calc_two_controllers(s);
    fuzz::check_session(s);
    if (!s.run_failed) {
        // Only a run that loaded both logs and paired them gets to the map.
        FUZZ_CHECK(s.detected.gas_detected() && s.detected.ecu_detected());
        FUZZ_CHECK(s.ecu.ecu_count > 0 && s.store.gaz_records.gaz_count > 0);
        fuzz::check_tables_fit_axes(s);
    }
    return 0;
}
