// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cell_bounds.h"
#include "core/column_names.h"
#include "core/line_filters.h"
#include "core/line_reader.h"
#include "core/log_headers.h"
#include "core/log_readers.h"
#include "core/log_refusals.h"
#include "core/run_driver.h"
#include "core/text.h"

#include <algorithm>
#include <vector>

namespace fuelkart {

namespace {

// 0 stands for "not found", so a column in the first field never counts here.
struct TrimColumns {
    // Positions count from 0 and are kept in one byte.
    std::uint8_t rpm_col = 0, ltft_col = 0, stft_col = 0, pw_col = 0;
    char separator = ';'; // of the header line, and so of the data lines

    // The long-term trim is not required: without its column the reader stores 0 for it in each
    // record.
    bool complete() const { return rpm_col && stft_col && pw_col; }
};

// The keyword tests of one field; a later field overrides an earlier one and one field
// may take several columns.
void trim_keywords(TrimColumns& c, std::string_view field, std::uint8_t pos) {
    // The tests below compare with capitals, so the field is raised first. Only ASCII is covered,
    // which is enough for the Latin keywords.
    const std::string u = upper_ascii(field);
    const bool ft_or_trim = contains(u, "FT") || contains(u, "TRIM");
    if (contains(u, "RPM")) {
        c.rpm_col = pos;
    }
    if (contains(u, "LFT")) {
        c.ltft_col = pos;
    }
    // "LONG" alone is too general, so the field must also speak of a trim.
    if (contains(u, "LONG") && ft_or_trim) {
        c.ltft_col = pos;
    }
    if ((contains(u, "SHRT") || contains(u, "FUEL") || contains(u, "SHORT")) && ft_or_trim) {
        c.stft_col = pos;
    }
    if ((contains(u, "FUEL") && (contains(u, "PW") || contains(u, "POW"))) ||
        contains(u, "TIME CORR")) {
        c.pw_col = pos;
    }
}

// Every keyword test is tried on every field.
TrimColumns find_trim_columns(const LineFields& f) {
    TrimColumns c;
    for (int i = 0; i < f.count(); ++i) {
        trim_keywords(c, f[i], static_cast<std::uint8_t>(i)); // at most 255
    }
    return c;
}

// For a file whose lines the keywords do not take: a field that the column-name table
// names is that quantity's column, any other is tested by the keywords.
TrimColumns find_trim_columns_by_names(const LineFields& f) {
    TrimColumns c;
    for (int i = 0; i < f.count(); ++i) {
        const auto pos = static_cast<std::uint8_t>(i);
        // A field the table knows sets that one column and nothing else. Under the keywords alone,
        // a name such as "Long Term Fuel Trim" would also pass the short-term test, because it
        // contains "FUEL" and "TRIM".
        const std::optional<EcuQuantity> q = ecu_quantity_of(f[i]);
        if (!q) {
            trim_keywords(c, f[i], pos);
            continue;
        }
        switch (*q) {
        case EcuQuantity::rpm:
            c.rpm_col = pos;
            break;
        case EcuQuantity::ltft:
            c.ltft_col = pos;
            break;
        case EcuQuantity::stft:
            c.stft_col = pos;
            break;
        case EcuQuantity::injection_time:
            c.pw_col = pos;
            break;
        }
    }
    return c;
}

TrimColumns trim_header_by_keywords(std::string_view header, LineFields& f) {
    // The semicolon goes first because such files may use the comma as decimal sign; the comma is
    // tried only when the semicolon gives fewer than three fields.
    char sep = ';';
    split_line(header, sep, f);
    if (f.count() < 3) {
        sep = ',';
        split_line(header, sep, f);
    }
    // With too few fields the columns stay all 0, so complete() is false and the line is not taken
    // for the header.
    TrimColumns c = f.count() >= 3 ? find_trim_columns(f) : TrimColumns{};
    c.separator = sep;
    return c;
}

TrimColumns trim_header_by_names(std::string_view header, LineFields& f) {
    char sep = 0;
    // The first separator that gives three fields wins. If none does, sep ends as the tab and the
    // columns stay empty.
    for (const char c : {';', ',', '\t'}) {
        sep = c;
        split_line(header, sep, f);
        if (f.count() >= 3) {
            break;
        }
    }
    TrimColumns c = f.count() >= 3 ? find_trim_columns_by_names(f) : TrimColumns{};
    c.separator = sep;
    return c;
}

constexpr Text trim_header_not_found = FK_TR("core", "Подходящих данных не найдено в файле ");

// Appends the rows of one file to the gas records shared by the whole run. A file without a usable
// header is logged and skipped, so the remaining files are still read.
void read_ecu_trim_file(Session& s, LogAccount& log, LineFields& f, FilterRun& filters) {
    const std::string& path = log.path;
    GasRecords& gas = s.store.gas_records;
    // Both ends start at the current count, so a refused file keeps an empty range of records.
    log.gas_first = log.gas_end = gas.gas_count;
    LineReader in(s.reading.limits, s.reading.standard_input);
    std::vector<std::string> tried; // the lines the keyword search read, for the names
    std::optional<TrimColumns> found =
        find_trip_log_header(in, path, 9, [&f, &tried](std::string_view header) {
            // The copies serve twice: for the search by names below and, if that fails too, for
            // the hint in the log.
            tried.emplace_back(header);
            return trim_header_by_keywords(header, f);
        });
    // Only a file that no line's keywords take is searched by names, so that a file the
    // keywords take keeps its header line and columns.
    std::string header;
    // The index k is used as the line number in the file, so the lambda above has to record every
    // line it is given, in order and from the first.
    for (std::size_t k = 0; found && !found->complete() && k < tried.size(); ++k) {
        if (const TrimColumns c = trim_header_by_names(tried[k], f); c.complete()) {
            // The keyword search has already read past this line. Opening the file again and
            // stopping at line k puts the reader right before the first data row.
            if (!in.open(path) || !read_to_header_line(in, static_cast<std::int32_t>(k), header)) {
                break;
            }
            // Repeated on the line just read, because f must hold this header when the filter is
            // built from it below.
            found = trim_header_by_names(header, f); // f holds the header line
        }
    }
    if (!found || !found->complete()) {
        in.close();
        log_line(s, trip_log_refusal(found.has_value(), text_in(s.language, trim_header_not_found),
                                     path, s.language));
        // Without a value there are no header lines to explain, so only a file that was searched
        // and did not match gets the hint.
        if (found) {
            log_line(s, ecu_trim_log_hint(path, LogFirstLines{true, std::move(tried)}, s.language));
        }
        return;
    }
    log.read = true;
    const TrimColumns cols = *found;
    log_loading(s, path, {cols.rpm_col, cols.ltft_col, cols.stft_col, cols.pw_col});
    const int max_col = std::max({cols.rpm_col, cols.ltft_col, cols.stft_col, cols.pw_col});
    // The lower edge of the first injection window; a shorter injection time is not worth a
    // record.
    const double lowest = inj_lo(s.axes.injection_points[0], s.axes.injection_minus);
    // Has to be built before the loop, whose first split_line overwrites the header fields.
    FileFilter filter(filters, f); // f still holds the header line
    FilteredLines filtered(log, filters);

    std::string_view line;
    while (in.next(line)) {
        ++log.lines;
        split_line(line, cols.separator, f);
        // A filtered row is included in log.lines but gets no drop reason here.
        if (filter.active() && !filter.keep(f)) {
            continue;
        }
        if (f.count() < max_col) {
            ++log[line.empty() ? DropReason::empty_line : DropReason::missing_values];
            continue;
        }
        const float pw = to_f32(parse_float(f[cols.pw_col]));
        // A full store does not end the loop: the remaining rows are still read and counted, so
        // the account covers the whole file. A row that is also below the windows is counted under
        // that reason.
        if (pw < lowest || gas.full()) {
            ++log[pw < lowest ? DropReason::below_windows : DropReason::record_limit];
            continue;
        }
        // The slot is taken only after every check has passed, and all four fields are then
        // written, so no record keeps values from an earlier run.
        const std::uint32_t i = gas.add();
        // The record fields are reused for the trims: map holds the injection time, petrol_inj the
        // long-term trim and gas_inj the short-term trim. Code that reads these records after this
        // loader must use them in that sense.
        gas.map[i] = pw;
        gas.petrol_inj[i] = cols.ltft_col ? to_f32(parse_float(f[cols.ltft_col])) : 0.0f;
        gas.gas_inj[i] = to_f32(parse_float(f[cols.stft_col]));
        gas.rpm[i] = low16(parse_int(f[cols.rpm_col]));
    }
    // A read error ends this file silently; what was read stays.
    log.gas_end = gas.gas_count;
}

} // namespace

// Loads all files of the run into one set of gas records, each log keeping its own range from
// gas_first to gas_end.
void load_ecu_trim_logs(Session& s) {
    const ReadingLogScope reading(s);
    // This loader fills no petrol records, so those of an earlier run must be emptied too.
    s.store.petrol_records.petrol_count = 0;
    s.store.gas_records.gas_count = 0;
    // The limit applies to all files together: once an early file fills the store, rows of the
    // later ones are dropped as over the limit.
    s.store.gas_records.limit = s.record_limit;
    LineFields fields;
    FilterRun filters(s.filters);
    s.run_logs.clear();
    // All accounts are created before the first file is read, because adding to the vector later
    // could move the account that a reader holds by reference.
    for (std::string& path : run_files(s.controls)) {
        s.run_logs.emplace_back(std::move(path));
    }
    for (LogAccount& log : s.run_logs) {
        read_ecu_trim_file(s, log, fields, filters);
    }
    // One FilterRun serves every file, so its report comes once, after the last.
    filters.report(s, false);
}

// The entry for reading this log alone: it clears the accounts and reports the filters itself. The
// overload below only adds its account and leaves both to its caller.
void load_ecu_log(Session& s) {
    const ReadingLogScope reading(s);
    s.run_logs.clear();
    FilterRun filters(s.filters);
    load_ecu_log(s, filters);
    // After a failure the error is already reported, and a filter summary of a log that was not
    // loaded would say nothing.
    if (!s.run_failed) {
        filters.report(s, false);
    }
}

void load_ecu_log(Session& s, FilterRun& filters) {
    const std::string& path = s.controls.ecu_file;
    s.reading_log = path;
    LineReader in(s.reading.limits, s.reading.standard_input);
    if (!in.open(path)) {
        report_error(s,
                     s.text(FK_TR("core", "Ошибка доступа к файлу данных контроллера двигателя.")));
        return;
    }
    EcuRecords& ecu = s.ecu;
    // Emptied before the header checks, so a refusal further down leaves no records of an earlier
    // run.
    ecu.ecu_count = 0;
    ecu.limit = s.record_limit;
    std::string header;
    // A header with nothing after it is refused like a read error, since there would be no row to
    // load.
    if (!read_to_header_line(in, s.detected.ecu_header_line, header) || in.at_end()) {
        report_error(s, s.text(FK_TR("core", "Ошибка чтения файла данных контроллера двигателя.")));
        return;
    }
    LineFields f;
    // The header tests of the detection, run again: they also make the 3-field check, and
    // a file changed since its detection no longer has its engine speed where recorded.
    const EcuHeader h = ecu_header_either(header, f);
    const char sep = h.separator;
    if (f.count() < 3 || !h.ok() || h.rpm_col != s.detected.ecu_rpm_col) {
        report_error(
            s,
            s.text(FK_TR("core", "Ошибка чтения заголовка файла данных контроллера двигателя.")));
        return;
    }
    SyncState& sync = s.sync;
    sync.sync_ltft_col = -1;
    sync.sync_stft_col = -1;
    const std::string ltft_name = s.controls.ltft_list.shown();
    const std::string stft_name = s.controls.stft_list.shown();
    // The trims are found by the names chosen in the lists, not by stored positions. The loop does
    // not stop at a match, so of two columns with the same name the last is used.
    for (int k = 0; k < f.count(); ++k) {
        if (f[k] == ltft_name) {
            sync.sync_ltft_col = k;
        }
        if (f[k] == stft_name) {
            sync.sync_stft_col = k;
        }
    }
    // Only the short-term trim is mandatory. A missing long-term column stays -1 and is read as 0,
    // which is how the disabling entry of its list takes effect.
    if (sync.sync_stft_col == -1) {
        report_error(s, s.text(FK_TR("core", "Ошибка данных STFT контроллера двигателя.")));
        return;
    }
    const std::int32_t rpm_col = s.detected.ecu_rpm_col;
    log_line(s, s.text(FK_TR("core", "Загрузка: ")) + path + " (" +
                    std::to_string(sync.sync_ltft_col) + ' ' + std::to_string(sync.sync_stft_col) +
                    ' ' + std::to_string(rpm_col) + ")...");
    const int max_col = std::max({std::max(sync.sync_ltft_col, 0), sync.sync_stft_col, rpm_col});
    FileFilter filter(filters, f); // f still holds the header line
    // The reference stays valid because nothing is added to run_logs while this file is read.
    LogAccount& log = s.run_logs.emplace_back(path, true);
    FilteredLines filtered(log, filters);

    std::string_view line;
    while (in.next(line)) {
        ++log.lines;
        split_line(line, sep, f);
        if (filter.active() && !filter.keep(f)) {
            continue;
        }
        if (f.count() < max_col || ecu.full()) {
            // A short row is counted as such even when the store is full; record_limit is left for
            // rows that have enough fields.
            ++log[f.count() < max_col
                      ? (line.empty() ? DropReason::empty_line : DropReason::missing_values)
                      : DropReason::record_limit];
            continue;
        }
        const std::uint32_t i = ecu.add();
        // Read as a decimal number and rounded half to even, so 2500.5 is stored as 2500 and
        // 2501.5 as 2502.
        ecu.rpm[i] = low16(round_half_even_i64(parse_float(f[rpm_col])));
        ecu.stft[i] = to_f32(parse_float(f[sync.sync_stft_col]));
        ecu.ltft[i] = sync.sync_ltft_col != -1 ? to_f32(parse_float(f[sync.sync_ltft_col])) : 0.0f;
    }
    // Here gas_end counts engine-computer records, not gas records, because this log fills the
    // store in s.ecu.
    log.gas_end = ecu.ecu_count;
}

} // namespace fuelkart
