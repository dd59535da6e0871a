// SPDX-License-Identifier: GPL-3.0-or-later
// The two-controller method end to end. The input is cut at marker bytes into a
// gas-controller log, an engine-computer log and, optionally, a line with the K and B
// texts; both logs go through the detection first, as the trip file list does it. The
// map must equal the literal one. K and B are always typed here (B 1 when the input
// leaves the search to run): the search costs 10201 pairings per record, which would
// hold this target to a few dozen inputs a second; fuzz_sync_search checks it.
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "fuzz_support.h"
#include "methods/methods.h"
#include "methods/sync.h"
#include "oracle/literal_methods.h"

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
    fuzz::start_run(s, CalcMethod::two_controllers);

    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string gas = fuzz::scratch_file(take_part(rest), ".txt");
    const std::string ecu = fuzz::scratch_file(take_part(rest), ".csv");
    if (!rest.empty()) {
        const std::string_view kb = take_part(rest);
        const std::size_t blank = kb.find(' ');
        s.controls.sync_k_text = std::string(kb.substr(0, blank));
        s.controls.sync_b_text =
            blank == std::string_view::npos ? std::string{} : std::string(kb.substr(blank + 1));
    }
    detect_log_file(s, gas);
    detect_log_file(s, ecu);
    fuzz::check_session(s);
    s.log_lines.clear();
    if (!sync_coefficients_typed(s.controls)) {
        s.controls.sync_b_text = "1";
    }

    calc_two_controllers(s);
    fuzz::check_session(s);
    if (!s.run_failed) {
        // Only a run that loaded both logs and paired them gets to the map.
        FUZZ_CHECK(s.detected.gas_detected() && s.detected.ecu_detected());
        FUZZ_CHECK(s.ecu.ecu_count > 0 && s.store.gas_records.gas_count > 0);
        fuzz::check_tables_fit_axes(s);
        const ResultTable fast = s.correction;
        oracle::literal_build_two_controller_map(s);
        fuzz::check_same_table(fast, s.correction);
    }
    return 0;
}
