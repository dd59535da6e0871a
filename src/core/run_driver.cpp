// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/run_driver.h"

#include "core/log_readers.h"
#include "core/text.h"

#include <cstdio>
#include <ctime>

namespace fuelkart {

// Carries the session's shared steps: the log, the error report, the reset of the trip files and
// the start-up values, along with the time texts. Each state change is made in the Session first
// and then told to the interface through s.ui. Errors pass through log_line too, so the stored log
// and the displayed one receive the same lines.
std::string Session::fixed(double v, int decimals) const {
    return fuelkart::fixed(v, decimals, decimal_separator);
}

void log_line(Session& s, std::string_view text) {
    s.logtext.emplace_back(text);
    // The interface is handed the stored copy, not text, so the line has to be in logtext before
    // this call.
    s.ui->log_appended(s.logtext.back());
    s.ui->process_events();
}

void report_error(Session& s, std::string_view message) {
    s.ui->message_box("Ошибка", message, MsgIcon::error, MsgButtons::ok);
    log_line(s, std::string("Ошибка: ").append(message));
    // Set last: while the box is shown and the line is logged, run_failed still has its earlier
    // value.
    s.run_failed = true;
}

void clear_log(Session& s) {
    s.logtext.clear();
    s.ui->log_cleared();
}

void clear_trip_files(Session& s) {
    SetupControls& c = s.controls;
    c.files_list.clear();
    c.file_gas = file_gas_none;
    c.file_cont = file_cont_none;
    // -1 marks a column as not named; a position kept from the previous logs would point into
    // files that are no longer chosen.
    s.detected.ds_giri_col = -1;
    s.detected.ds_rpm_col = -1;
    c.ds_k_text = "1";
    c.ds_b_text = "0";
    // The trim columns belong to the engine-computer log that goes with the list.
    c.ltft_list = ChoiceList{{std::string(ltft_disabled_item)}, 0};
    // Index 0 selects the only item, the one for disabled trim.
    c.stft_list = ChoiceList{};
    s.ui->chart_clear();
    s.ui->controls_changed();
}

void set_startup_defaults(Session& s) {
    // Clearing comes before the banner, which therefore is the first line of the log.
    clear_log(s);
    log_line(s, program_banner);
    // Runs before the defaults below and already announces the controls once; the call at the end
    // announces the values set after it.
    clear_trip_files(s);
    SetupControls& c = s.controls;
    c.s_vprysk = static_cast<int>(VpryskPreset::range_2_10);
    c.ob_min = "500";
    c.ob_max = "4500";
    c.ob_step = "500";
    c.dm_vprysk = "0,05";
    c.dp_vprysk = "0,05";
    c.dm_oboroty = "100";
    c.dp_oboroty = "100";
    c.dm_map = "0,01";
    c.dp_map = "0,01";
    c.alg_select = static_cast<int>(CalcMethod::avg_inj_time);
    s.g_kor.set_cell(0, 0, std::string(menu_cell_text));
    s.run_failed = false;
    s.ui->controls_changed();
}

namespace {

std::tm local_tm(std::chrono::system_clock::time_point t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
#ifdef _WIN32
    // The two functions take their arguments in opposite order. Both fill the caller's tm rather
    // than a static one shared between threads.
    localtime_s(&tm, &tt);
#else
    localtime_r(&tt, &tm);
#endif
    return tm;
}

std::string two(int v) {
    char buf[16];
    // Pads to at least two digits, so 7 gives "07"; a longer number is not cut.
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

} // namespace

std::string format_clock(std::chrono::system_clock::time_point t) {
    const std::tm tm = local_tm(t);
    // A colon follows the hours and a dot the minutes: 9 h 5 min 7 s reads "09:05.07".
    return two(tm.tm_hour) + ':' + two(tm.tm_min) + '.' + two(tm.tm_sec);
}

std::string format_elapsed(std::chrono::system_clock::duration d) {
    long long secs = std::chrono::duration_cast<std::chrono::seconds>(d).count();
    if (secs < 0) {
        secs = 0; // the clock was set back during the run
    }
    // Minutes, then seconds, each taken modulo 60: 125 s gives "02.05".
    return two(static_cast<int>(secs / 60 % 60)) + '.' + two(static_cast<int>(secs % 60));
}

std::string format_date_time(std::chrono::system_clock::time_point t, char time_separator) {
    const std::tm tm = local_tm(t);
    // tm_mon counts from 0 and tm_year from 1900, so 2 and 124 read as month 03 of 2024.
    return two(tm.tm_mday) + '.' + two(tm.tm_mon + 1) + '.' + std::to_string(tm.tm_year + 1900) +
           ' ' + two(tm.tm_hour) + time_separator + two(tm.tm_min);
}

} // namespace fuelkart
