// SPDX-License-Identifier: GPL-3.0-or-later
// The gas-controller reader, then method 0, on a file made of the input.
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "fuzz_support.h"
#include "methods/methods.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuelkart;
    static NullUi ui;
    static Session s(ui); // reused, as a program run reuses its record sets
    s.run_failed = false;
    s.logtext.clear();
    s.controls.l_vprysk = vprysk_preset_lines(2, ',');
    build_axes(s, true);
    FUZZ_CHECK(!s.run_failed);
    s.controls.files_list = {fuzz::scratch_file(data, size)};
    load_gas_logs(s);
    fuzz::check_session(s);
    if (!s.run_failed) {
        calc_avg_inj_time(s);
        FUZZ_CHECK(s.g_kor.col_count() == s.axes.oboroty_count + 1);
        FUZZ_CHECK(s.g_kor.row_count() == s.axes.vprysk_count + 1);
    }
    return 0;
}
