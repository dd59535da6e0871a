// SPDX-License-Identifier: GPL-3.0-or-later
// fuelkart.ini text, then a gas-controller log: the filters the text sets are read
// back unchanged from the text they are written as, and a filtered read of the log
// keeps the session sound. The two parts are split at the first line "--".
#include "core/ini_settings.h"
#include "core/log_readers.h"
#include "fuzz_support.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuelkart;
    static NullUi ui;
    static Session s(ui);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto cut = input.find("\n--\n");
    const std::string_view ini = input.substr(0, cut);
    const std::string_view log =
        cut == std::string_view::npos ? std::string_view{} : input.substr(cut + 4);
    fuzz::start_run(s, CalcMethod::avg_inj_time);
    decode_ini(s, ini);
    const std::string written = encode_ini(s);
    decode_ini(s, written);
    FUZZ_CHECK(encode_ini(s) == written);

    s.controls.files_list = {fuzz::scratch_file(log)};
    load_gas_logs(s);
    fuzz::check_session(s);
    const std::size_t lines = static_cast<std::size_t>(std::count(log.begin(), log.end(), '\n') +
                                                       std::count(log.begin(), log.end(), '\r')) +
                              1;
    FUZZ_CHECK(s.store.petrol_records.petrol_count + s.store.gas_records.gas_count <= lines);
    return 0;
}
