// SPDX-License-Identifier: GPL-3.0-or-later
// The gas-controller reader, then method 0, on a file made of the input; the three
// tables must equal the literal method's.
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "fuzz_support.h"
#include "methods/methods.h"
#include "oracle/literal_methods.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuelkart;
    static NullUi ui;
    static Session s(ui); // reused, as a program run reuses its record sets
    fuzz::start_run(s, CalcMethod::avg_inj_time);
    s.controls.files_list = {fuzz::scratch_file(data, size)};
    load_gas_logs(s);
    fuzz::check_session(s);
    if (!s.run_failed) {
        calc_avg_inj_time(s);
        FUZZ_CHECK(s.correction.col_count() == s.axes.rpm_count + 1);
        FUZZ_CHECK(s.correction.row_count() == s.axes.injection_count + 1);
        const ResultTable correction = s.correction, petrol = s.petrol, gas = s.gas;
        oracle::literal_avg_inj_time(s);
        fuzz::check_same_table(correction, s.correction);
        fuzz::check_same_table(petrol, s.petrol);
        fuzz::check_same_table(gas, s.gas);
    }
    return 0;
}
