// SPDX-License-Identifier: GPL-3.0-or-later
// The settings reader applied to a session, from memory and from a file, then the
// axes built from what it restored. What a damaged file restored must survive a save
// and a load unchanged.
#include "core/run_driver.h"
#include "core/settings_file.h"
#include "fuzz_support.h"

#include <string_view>

namespace {

using namespace fuelkart;

constexpr WindowGeometry start_window{100, 80, 1024, 700, false};
constexpr std::int32_t screen_w = 1920, screen_h = 1080;

void fresh(Session& s) {
    fuzz::reset_session(s);
    s.axes = AxisSettings{};
    s.correction = ResultTable{};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static NullUi ui;
    static Session s(ui), again(ui);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    fresh(s);
    SessionSettingsApplier apply(s, start_window, screen_w, screen_h);
    const bool complete = decode_settings(bytes, apply);
    fuzz::check_session(s);
    FUZZ_CHECK(s.controls.method_choice >= 0 && s.controls.method_choice < calc_method_count);
    FUZZ_CHECK(s.controls.injection_preset >= 0 &&
               s.controls.injection_preset < injection_preset_count);
    FUZZ_CHECK(s.controls.files_list.size() <= size / 5);
    // Beyond what this program lays out, the cells must have been in the file, 4 bytes
    // each at least.
    FUZZ_CHECK(static_cast<std::size_t>(s.correction.col_count()) * s.correction.row_count() <=
               std::max<std::size_t>(size / 2 + 2, 257 * 257));
    const WindowGeometry& w = apply.window;
    if (!w.maximized) {
        FUZZ_CHECK(w.left > -32 && w.left < screen_w - 32 && w.top > -32 && w.top < screen_h - 32);
        FUZZ_CHECK(w.width >= 640 && w.width <= screen_w && w.height >= 400 &&
                   w.height <= screen_h);
    }

    // What was restored, written and read back, reads the same.
    const std::string saved = encode_settings(s, w);
    fresh(again);
    SessionSettingsApplier apply_again(again, start_window, screen_w, screen_h);
    FUZZ_CHECK(decode_settings(saved, apply_again));
    FUZZ_CHECK(encode_settings(again, apply_again.window) == saved);

    // The same bytes through the file, as the start-up reads them.
    fresh(again);
    SessionSettingsApplier from_file(again, start_window, screen_w, screen_h);
    const SettingsLoad load = load_settings(again, from_file, fuzz::scratch_file(data, size));
    FUZZ_CHECK(load == (complete ? SettingsLoad::loaded : SettingsLoad::damaged));
    FUZZ_CHECK(again.log_lines.size() == (complete ? 0u : 1u));
    if (!complete) {
        FUZZ_CHECK(again.log_lines[0] == settings_error_line);
    }
    FUZZ_CHECK(encode_settings(again, from_file.window) == saved);

    // The axes from the restored texts, as the first run after start-up builds them.
    s.log_lines.clear();
    build_axes(s, true);
    fuzz::check_session(s);
    if (!s.run_failed) {
        fuzz::check_tables_fit_axes(s);
    }
    return 0;
}
