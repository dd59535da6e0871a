// SPDX-License-Identifier: GPL-3.0-or-later
// The ECU trim reader and method 4 on a file made of the input, listed twice around a
// file that cannot be opened: the second copy must load just as the first did. The map
// must equal the literal method's.
#include "core/log_readers.h"
#include "core/run_driver.h"
#include "fuzz_support.h"
#include "methods/cell_windows.h"
#include "methods/methods.h"
#include "oracle/literal_methods.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuelkart;
    static NullUi ui;
    static Session s(ui);
    fuzz::start_run(s, CalcMethod::ecu_trim);
    const std::string path = fuzz::scratch_file(data, size);

    s.controls.files_list = {path};
    load_ecu_trim_logs(s);
    fuzz::check_session(s);
    const std::uint32_t once = s.store.gas_records.gas_count;
    FUZZ_CHECK(s.store.petrol_records.petrol_count == 0);
    // The file's line, and for a refused file the line that says why.
    FUZZ_CHECK(s.log_lines.size() == 1 ||
               (s.log_lines.size() == 2 &&
                s.log_lines[0].rfind("Подходящих данных не найдено в файле ", 0) == 0));
    // Every sample kept has a pulse width at or above the lowest window.
    const double lowest = inj_lo(s.axes.injection_points[0], s.axes.injection_minus);
    for (std::uint32_t i = 0; i < once; ++i) {
        FUZZ_CHECK(s.store.gas_records.map[i] >= lowest);
    }

    s.log_lines.clear();
    s.controls.files_list = {path, fuzz::missing_file(), path};
    calc_ecu_trim(s);
    fuzz::check_session(s);
    FUZZ_CHECK(s.store.gas_records.gas_count == std::min(2 * once, max_records));
    FUZZ_CHECK(std::find(s.log_lines.begin(), s.log_lines.end(),
                         "Ошибка доступа к файлу " + fuzz::missing_file()) != s.log_lines.end());
    FUZZ_CHECK(s.run_failed == (2 * once < 3));
    fuzz::check_tables_fit_axes(s);
    if (!s.run_failed) {
        const ResultTable fast = s.correction;
        oracle::literal_build_ecu_trim_map(s);
        fuzz::check_same_table(fast, s.correction);
    }
    return 0;
}
