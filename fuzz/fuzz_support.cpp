// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_support.h"

#include "core/axes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace fuelkart::fuzz {

// Support for the fuzz targets: it ends the process on a broken invariant, gives readers a path
// for bytes held in memory, puts a session into a known start state and checks what a run left in
// it. A failed FUZZ_CHECK lands here, where the condition and its place are printed before the
// abort, so code after a check may rely on it. A target resets or starts a session, feeds it the
// input and then calls check_session, with the table checks added when the run did not fail.
// Scratch paths share one prefix, and an exit handler removes the files listed under it.
void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "invariant broken: %s (%s:%d)\n", what, file, line);
    std::abort();
}

namespace {

// Scratch files live in memory where the system has a tmpfs: on a disk file system each
// rewrite of a truncated file is flushed at its close, which costs a target more time
// than reading the input does.
const std::string& scratch_prefix() {
    // Worked out on the first call and kept, so the folder stays the same for the whole process.
    // The process number keeps targets that run side by side out of each other's files.
    static const std::string prefix =
        (::access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : std::string("/tmp")) +
        "/fuelkart-fuzz-" + std::to_string(getpid());
    return prefix;
}

// The scratch files of this process, removed when it exits: in memory they would
// otherwise stay until the next boot.
std::vector<std::string>& scratch_files() {
    static std::vector<std::string> files;
    return files;
}

void remove_scratch_files() {
    for (const std::string& f : scratch_files()) {
        std::remove(f.c_str());
    }
}

} // namespace

std::string scratch_file(const std::uint8_t* data, std::size_t size, const char* suffix) {
    std::string path = scratch_prefix() + suffix;
    std::vector<std::string>& files = scratch_files();
    // A path is listed once however often it is rewritten. The handler is registered with the
    // first path, after the list has been constructed, so at exit it runs before the list is
    // destroyed.
    if (std::find(files.begin(), files.end(), path) == files.end()) {
        if (files.empty()) {
            std::atexit(remove_scratch_files);
        }
        files.push_back(path);
    }
    // Opening with "wb" cuts the file to nothing, so a short input is not followed by the tail of
    // a longer one.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(f != nullptr);
    if (size > 0) {
        FUZZ_CHECK(std::fwrite(data, 1, size, f) == size);
    }
    std::fclose(f);
    return path;
}

std::string missing_file() {
    // The folder in this path is not created here, so opening the file fails at the folder
    // already.
    return scratch_prefix() + "-missing/none.csv";
}

void reset_session(Session& s) {
    s.controls = SetupControls{};
    s.detected = DetectedLogs{};
    s.sync = SyncState{};
    s.log_lines.clear();
    s.run_failed = false;
}

void start_run(Session& s, CalcMethod method) {
    reset_session(s);
    s.controls.method_choice = static_cast<int>(method);
    s.controls.injection_lines =
        injection_preset_lines(static_cast<int>(InjectionPreset::range_2_10), ',');
    build_axes(s, true);
    FUZZ_CHECK(!s.run_failed);
    s.log_lines.clear();
}

namespace {

void check_choice(const ChoiceList& l) {
    // An index of -1 stands for no choice, and it is the one value an empty list allows.
    FUZZ_CHECK(l.index >= -1 && l.index < static_cast<int>(l.items.size()));
}

} // namespace

void check_session(const Session& s) {
    FUZZ_CHECK(s.store.petrol_records.petrol_count <= max_records);
    FUZZ_CHECK(s.store.gas_records.gas_count <= max_records);
    FUZZ_CHECK(s.ecu.ecu_count <= max_records);
    FUZZ_CHECK(s.fit.fit_count >= 0 &&
               static_cast<std::uint32_t>(s.fit.fit_count) <= max_fit_points);
    FUZZ_CHECK(s.axes.injection_count <= 255 && s.axes.rpm_count <= 255);
    const DetectedLogs& d = s.detected;
    FUZZ_CHECK(d.gas_rpm_col >= -1 && d.gas_rpm_col <= 255);
    FUZZ_CHECK(d.ecu_rpm_col >= -1 && d.ecu_rpm_col <= 255);
    if (d.gas_detected()) {
        FUZZ_CHECK(d.gas_inj_col >= 0 && d.gas_inj_col <= 255);
        FUZZ_CHECK(d.gas_petrol_col >= 0 && d.gas_petrol_col <= 255);
        // A header is found within the first nine lines, counted from 0.
        FUZZ_CHECK(d.gas_header_line >= 0 && d.gas_header_line < 9);
    }
    if (d.ecu_detected()) {
        FUZZ_CHECK(d.ecu_header_line >= 0 && d.ecu_header_line < 9);
    }
    FUZZ_CHECK(s.sync.sync_ltft_col >= -1 && s.sync.sync_ltft_col <= 255);
    FUZZ_CHECK(s.sync.sync_stft_col >= -1 && s.sync.sync_stft_col <= 255);
    check_choice(s.controls.ltft_list);
    check_choice(s.controls.stft_list);
    FUZZ_CHECK(!s.controls.ltft_list.items.empty() &&
               s.controls.ltft_list.items[0] == ltft_disabled_item);
    // Trim columns come from one header line of at most 256 fields.
    FUZZ_CHECK(s.controls.ltft_list.items.size() + s.controls.stft_list.items.size() <= 257);
    for (const ResultTable* t : {&s.correction, &s.petrol, &s.gas}) {
        FUZZ_CHECK(t->col_count() >= 1 && t->row_count() >= 1);
    }
    // A failed run says why, in the log.
    FUZZ_CHECK(!s.run_failed || !s.log_lines.empty());
}

void check_tables_fit_axes(const Session& s) {
    for (const ResultTable* t : {&s.correction, &s.petrol, &s.gas}) {
        // One column and one row more than the axes have points, for the headings.
        FUZZ_CHECK(t->col_count() == s.axes.rpm_count + 1);
        FUZZ_CHECK(t->row_count() == s.axes.injection_count + 1);
    }
}

void check_same_table(const ResultTable& a, const ResultTable& b) {
    // The shapes are compared first, since the loops take their bounds from a and use them on b.
    FUZZ_CHECK(a.col_count() == b.col_count() && a.row_count() == b.row_count());
    for (int c = 0; c < a.col_count(); ++c) {
        for (int r = 0; r < a.row_count(); ++r) {
            FUZZ_CHECK(a.cell(c, r) == b.cell(c, r));
        }
    }
}

} // namespace fuelkart::fuzz
