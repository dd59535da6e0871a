// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/run_driver.h"

#include "core/log_readers.h"
#include "core/text.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace fuelkart {

// Holds the session services around a run: logging, progress with cancellation, error reports,
// resetting the set-up and formatting times. Each change to the session is made first and then
// passed on to the user interface, which is told through its callbacks. Cancelling leaves by an
// exception, whereas a reported error only sets a flag and returns.
std::string program_banner(Language lang) {
    return "Fuelkart v. " FUELKART_VERSION + tr_in(lang, FK_TR("core", " (сборка ")) +
           FUELKART_BUILD_DATE ")";
}

std::string Session::fixed(double v, int decimals) const {
    // The qualification is needed: inside the class the member's own name hides the namespace
    // function.
    return fuelkart::fixed(v, decimals, decimal_separator);
}

void log_line(Session& s, std::string_view text) {
    s.log_lines.emplace_back(text);
    s.ui->log_appended(s.log_lines.back());
    s.ui->process_events();
}

void cell_progress(Session& s, int done, int total) {
    // Negative counts are clamped before the cast, since -1 as an unsigned size would become a
    // huge number. A false answer from the interface means cancel, and the exception unwinds the
    // run.
    if (!s.ui->progress({static_cast<std::size_t>(std::max(done, 0)),
                         static_cast<std::size_t>(std::max(total, 0))})) {
        throw RunCancelled{};
    }
}

void check_cancel(Session& s) {
    // Zero of zero reports no real progress; the call is made for its cancel test.
    cell_progress(s, 0, 0);
}

void report_error(Session& s, std::string_view message) {
    s.ui->message_box(s.text(FK_TR("core", "Ошибка")), message, MsgIcon::error, MsgButtons::ok);
    log_line(s, std::string(s.text(FK_TR("core", "Ошибка: "))).append(message));
    // Nothing is thrown here, so a caller that cannot go on has to return by itself.
    s.run_failed = true;
}

void clear_log(Session& s) {
    s.log_lines.clear();
    s.ui->log_cleared();
}

void clear_trip_files(Session& s) {
    SetupControls& c = s.controls;
    c.files_list.clear();
    c.files_left_out.clear();
    c.gas_file = no_gas_file_text;
    c.ecu_file = no_ecu_file_text;
    s.detected.gas_rpm_col = -1;
    s.detected.ecu_rpm_col = -1;
    c.sync_k_text = "1";
    c.sync_b_text = "0";
    // The trim columns belong to the engine-computer log that goes with the list.
    c.ltft_list = ChoiceList{{std::string(ltft_disabled_item)}, 0};
    c.stft_list = ChoiceList{};
    s.ui->chart_clear();
    // Sent once all the fields above are reset, so the interface does not read a half-cleared
    // set-up.
    s.ui->controls_changed();
}

void set_startup_defaults(Session& s) {
    // The log is emptied before the banner is written, which makes the banner its first line.
    clear_log(s);
    log_line(s, program_banner(s.language));
    clear_trip_files(s);
    SetupControls& c = s.controls;
    c.injection_preset = static_cast<int>(InjectionPreset::range_2_10);
    c.rpm_from = "500";
    c.rpm_to = "4500";
    c.rpm_every = "500";
    c.injection_minus = "0,05";
    c.injection_plus = "0,05";
    c.rpm_minus = "100";
    c.rpm_plus = "100";
    c.map_minus = "0,01";
    c.map_plus = "0,01";
    c.method_choice = static_cast<int>(CalcMethod::avg_inj_time);
    s.correction.set_cell(0, 0, std::string(menu_cell_text));
    s.run_failed = false;
    // clear_trip_files() has already sent this notice, but before the ranges, widths and method
    // above were set, so it is sent again.
    s.ui->controls_changed();
}

namespace {

// The calendar fields of t in local time, or in UTC.
std::tm calendar_tm(std::chrono::system_clock::time_point t, bool utc) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
#ifdef _WIN32
    // The Windows functions take the result first and the time second, the POSIX ones the reverse.
    // Both fill the caller's tm instead of a shared static one.
    utc ? gmtime_s(&tm, &tt) : localtime_s(&tm, &tt);
#else
    utc ? gmtime_r(&tt, &tm) : localtime_r(&tt, &tm);
#endif
    return tm;
}

std::tm local_tm(std::chrono::system_clock::time_point t) {
    return calendar_tm(t, false);
}

std::string two(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

} // namespace

std::string format_clock(std::chrono::system_clock::time_point t) {
    const std::tm tm = local_tm(t);
    // Five past nine and seven seconds reads "09:05.07", with a dot before the seconds.
    return two(tm.tm_hour) + ':' + two(tm.tm_min) + '.' + two(tm.tm_sec);
}

std::string format_elapsed(std::chrono::system_clock::duration d) {
    long long secs = std::chrono::duration_cast<std::chrono::seconds>(d).count();
    if (secs < 0) {
        secs = 0; // the clock was set back during the run
    }
    // Minutes are taken modulo 60 and hours are not shown: 3725 seconds is 62 minutes and 5
    // seconds, which gives "02.05".
    return two(static_cast<int>(secs / 60 % 60)) + '.' + two(static_cast<int>(secs % 60));
}

std::string format_date_time(std::chrono::system_clock::time_point t, char time_separator) {
    const std::tm tm = local_tm(t);
    // tm_mon counts from 0 and tm_year from 1900, so 0 prints as 01 and 100 as 2000.
    return two(tm.tm_mday) + '.' + two(tm.tm_mon + 1) + '.' + std::to_string(tm.tm_year + 1900) +
           ' ' + two(tm.tm_hour) + time_separator + two(tm.tm_min);
}

std::string format_utc_date_time(std::chrono::system_clock::time_point t) {
    const std::tm tm = calendar_tm(t, true);
    // The widths in the format are minimums. Six ints of up to 11 characters, 5 separators, " UTC"
    // and the terminator need at most 76 bytes.
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d UTC", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

} // namespace fuelkart
