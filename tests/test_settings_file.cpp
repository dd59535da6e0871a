// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/axes.h"
#include "core/run_driver.h"
#include "core/settings_file.h"
#include "core/text.h"
#include "support/recording_ui.h"
#include "support/temp_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fuelkart {
namespace {

using test::TempDir;
using test::TestSession;

// Compares what the settings writer puts into bytes with what the reader applies from them. Data
// runs from a ClosedState through prepare into a source session, then through encode_settings into
// bytes that decode_settings replays into an applier. SessionSettingsApplier puts the fields into
// a second session, which is compared with the first, while RecordingApplier logs the calls so
// that their order can be checked against the offsets from golden_fields. prepare has to run
// before encoding, because it builds the axes and the table that are written. The tests by path
// add the results and log lines of load_settings and save_settings.
constexpr std::int32_t screen_w = 1920, screen_h = 1080;
// The geometry each applier starts from. It differs in every number from the default ClosedState
// window, so a coordinate that was not taken from the file shows up as 10, 20, 1000 or 700.
const WindowGeometry start_window{10, 20, 1000, 700, false};

// Reads the stored reference bytes from the test data folder. They do not come from the writer
// under test, so they can show a change that the writer and the reader share.
std::string golden_manual7() {
    return test::read_file_bytes(std::string(FUELKART_TEST_DATA) + "/settings_manual7.bcfg");
}

// Every call of the reader as a line, to compare what was applied and in which order.
class RecordingApplier : public SettingsApplier {
  public:
    std::vector<std::string> calls;

    void rpm_from(std::int32_t v) override { add("ob_min", v); }
    void rpm_to(std::int32_t v) override { add("ob_max", v); }
    void rpm_every(std::int32_t v) override { add("ob_step", v); }
    void injection_minus(float v) override { add("dm_vprysk", v); }
    void injection_plus(float v) override { add("dp_vprysk", v); }
    void map_minus(float v) override { add("dm_map", v); }
    void map_plus(float v) override { add("dp_map", v); }
    // A uint8_t would be streamed as a character, so method 0 would put a NUL byte into the line.
    // Widening to int gives "method 0".
    void method(std::uint8_t v) override { add("method", int{v}); }
    void rpm_minus(std::uint16_t v) override { add("dm_oboroty", int{v}); }
    void rpm_plus(std::uint16_t v) override { add("dp_oboroty", int{v}); }
    void window_edits_done() override { calls.push_back("window_edits_done"); }
    void preset(std::uint8_t v) override { add("preset", int{v}); }
    void injection_count(std::uint8_t n) override { add("vprysk_count", int{n}); }
    // The points arrive as one call and become one line, so an array that is cut short must leave
    // no line at all.
    void injection_points(const float* p, std::size_t n) override {
        std::ostringstream ss;
        ss << "vprysk_points";
        for (std::size_t i = 0; i < n; ++i) {
            ss << ' ' << p[i];
        }
        calls.push_back(ss.str());
    }
    void files_cleared() override { calls.push_back("files_cleared"); }
    void file_added(std::string name) override { calls.push_back("file " + name); }
    void correction_col_count(std::int32_t n) override { add("cols", n); }
    void correction_row_count(std::int32_t n) override { add("rows", n); }
    void correction_cell(int col, int row, std::string text) override {
        calls.push_back("cell " + std::to_string(col) + "," + std::to_string(row) + " " + text);
    }
    void window_left(std::int32_t v) override { add("left", v); }
    void window_top(std::int32_t v) override { add("top", v); }
    void window_width(std::int32_t v) override { add("width", v); }
    void window_height(std::int32_t v) override { add("height", v); }
    void window_maximized() override { calls.push_back("maximized"); }
    // The screen size is a question from the reader, not an applied field, so it leaves no line in
    // calls.
    std::int32_t screen_width() const override { return screen_w; }
    std::int32_t screen_height() const override { return screen_h; }

  private:
    // Default stream formatting keeps six significant digits, so the float nearest to 0.05 is
    // logged as "0.05" and can be compared as text.
    template <class T> void add(const char* name, T v) {
        std::ostringstream ss;
        ss << name << ' ' << v;
        calls.push_back(ss.str());
    }
};

// The state a close leaves: the controls as the user set them, build_axes(false) run.
struct ClosedState {
    int method = 0;
    int preset = static_cast<int>(InjectionPreset::range_2_10);
    // Matters for the manual preset, whose points are written to the file. With another preset the
    // lines come from the preset itself.
    std::vector<std::string> points;
    std::vector<std::string> files;
    WindowGeometry window{120, 80, 1024, 768, false};
    // 500 to 4500 in steps of 500 gives nine speeds, which with the label column make the 10 table
    // columns the tests below expect.
    std::string rpm_from = "500", rpm_to = "4500", rpm_every = "500";
};

// Brings a session to the state that gets saved. The order counts: defaults go first so that they
// do not overwrite the test's values, the lines are in place before apply_injection_preset, and
// build_axes comes last because it works from the finished controls.
void prepare(Session& s, const ClosedState& u) {
    set_startup_defaults(s);
    SetupControls& c = s.controls;
    c.method_choice = u.method;
    c.injection_preset = u.preset;
    c.injection_lines = u.points;
    apply_injection_preset(s);
    c.files_list = u.files;
    c.rpm_from = u.rpm_from;
    c.rpm_to = u.rpm_to;
    c.rpm_every = u.rpm_every;
    build_axes(s, false);
}

// The outcome of one load: the session written to, whether the reader reached the end of the data,
// and the window geometry, which the session itself does not receive here.
struct Loaded {
    TestSession t;
    bool complete = false;
    WindowGeometry window;
};

void load_into(Loaded& out, std::string_view bytes) {
    set_startup_defaults(out.t.s);
    // The applier writes into out.t.s while decoding but keeps the geometry to itself, so the
    // window is copied out before the applier goes out of scope.
    SessionSettingsApplier apply(out.t.s, start_window, screen_w, screen_h);
    out.complete = decode_settings(bytes, apply);
    out.window = apply.window;
}

// The ASSERTs on the shape leave this function before a cell outside the smaller table is asked
// for. They do not end the calling test, which goes on with its next check.
void expect_same_table(const ResultTable& a, const ResultTable& b) {
    ASSERT_EQ(a.col_count(), b.col_count());
    ASSERT_EQ(a.row_count(), b.row_count());
    for (int c = 0; c < a.col_count(); ++c) {
        for (int r = 0; r < a.row_count(); ++r) {
            EXPECT_EQ(a.cell(c, r), b.cell(c, r)) << "cell " << c << "," << r;
        }
    }
}

// Writes a session, reads it into a fresh one and compares the controls. Values are expected as
// the reader formats them, not as they were typed, so some texts differ after the trip.
TEST(SettingsFile, RoundTripRestoresEveryField) {
    struct Case {
        const char* name;
        ClosedState setup;
    };
    ClosedState two_controllers;
    two_controllers.method = static_cast<int>(CalcMethod::two_controllers);
    two_controllers.preset = static_cast<int>(InjectionPreset::omvl_lovato);
    two_controllers.files = {"/logs/a.txt", "/logs/b.csv", "/logs/c.txt"};
    two_controllers.rpm_from = "600";
    two_controllers.rpm_to = "4600";
    ClosedState manual;
    manual.preset = static_cast<int>(InjectionPreset::manual);
    manual.points = {"2,0", "2,5", "3,1", "4,0", "6,0", "8,5", "12,0"};
    manual.method = 3;
    ClosedState maximised;
    maximised.window = {1, 2, 3, 4, true};
    ClosedState cyrillic;
    cyrillic.files = {"C:\\Логи\\поездка.txt", "", "ё"};
    cyrillic.method = 4;
    const Case cases[] = {{"method 5, preset 1, three files", two_controllers},
                          {"manual, 7 points", manual},
                          {"maximised", maximised},
                          {"cyrillic names", cyrillic}};

    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestSession src;
        prepare(src.s, k.setup);
        SetupControls& c = src.s.controls;
        c.injection_minus = "0,05";
        c.injection_plus = "0,125";
        c.map_minus = "0,01";
        c.map_plus = "0,256";
        c.rpm_minus = "150";
        c.rpm_plus = "70000"; // kept as its low 16 bits, as the run reads it
        // The tolerances above were typed after prepare had built the axes, so the axes are built
        // again before encoding. The cell edits follow, so that they go into the finished table.
        build_axes(src.s, false);
        src.s.correction.set_cell(2, 3, "12,5");
        src.s.correction.set_cell(1, 1, "нет данных");

        Loaded dst;
        load_into(dst, encode_settings(src.s, k.setup.window));
        const SetupControls& d = dst.t.s.controls;
        EXPECT_TRUE(dst.complete);
        EXPECT_EQ(d.rpm_from, std::to_string(parse_int(c.rpm_from)));
        EXPECT_EQ(d.rpm_to, c.rpm_to);
        EXPECT_EQ(d.rpm_every, c.rpm_every);
        // Injection tolerances come back with three decimals and map tolerances with two: "0,05"
        // turns into "0,050", and "0,256" is rounded to "0,26".
        EXPECT_EQ(d.injection_minus, "0,050");
        EXPECT_EQ(d.injection_plus, "0,125");
        EXPECT_EQ(d.map_minus, "0,01");
        EXPECT_EQ(d.map_plus, "0,26");
        EXPECT_EQ(d.rpm_minus, "150");
        // 70000 - 65536 = 4464, the part that fits the 16-bit field.
        EXPECT_EQ(d.rpm_plus, "4464");
        EXPECT_EQ(dst.t.s.axes.injection_minus, 0.05f);
        EXPECT_EQ(dst.t.s.axes.rpm_plus, 4464);
        EXPECT_EQ(d.method_choice, k.setup.method);
        EXPECT_EQ(d.injection_preset, k.setup.preset);
        std::vector<std::string> files;
        // An empty name does not survive the trip, so the three names of the cyrillic case come
        // back as two, in their old order.
        std::copy_if(k.setup.files.begin(), k.setup.files.end(), std::back_inserter(files),
                     [](const std::string& f) { return !f.empty(); });
        EXPECT_EQ(d.files_list, files);
        // Preset 0 is the manual one, and its points are in the file, so the lines can be checked
        // without applying a preset.
        if (k.setup.preset == 0) {
            EXPECT_EQ(d.injection_lines, k.setup.points);
            EXPECT_EQ(dst.t.s.axes.injection_count, k.setup.points.size());
            EXPECT_EQ(dst.t.s.axes.injection_points[2], 3.1f);
        } else {
            // The file holds no lines: the lines come from the preset applied next.
            EXPECT_TRUE(d.injection_lines.empty());
            EXPECT_FALSE(apply_injection_preset(dst.t.s));
            EXPECT_EQ(d.injection_lines, injection_preset_lines(k.setup.preset, ','));
        }
        expect_same_table(dst.t.s.correction, src.s.correction);
        if (k.setup.window.maximized) {
            EXPECT_TRUE(dst.window.maximized);
            // With a maximised window the stored 1, 2, 3, 4 are not used: left stays at the
            // starting 10, which leaves a normal geometry to go back to.
            EXPECT_EQ(dst.window.left, start_window.left);
        } else {
            EXPECT_FALSE(dst.window.maximized);
            EXPECT_EQ(dst.window.left, k.setup.window.left);
            EXPECT_EQ(dst.window.top, k.setup.window.top);
            EXPECT_EQ(dst.window.width, k.setup.window.width);
            EXPECT_EQ(dst.window.height, k.setup.window.height);
        }
    }
}

TEST(SettingsFile, TwoControllerExampleHasNoPointsAndTheShapeOfItsAxes) {
    TestSession src;
    ClosedState u;
    u.method = 5;
    u.preset = 1;
    u.files = {"a", "b", "c"};
    prepare(src.s, u);
    // The preset byte sits at offset 38: 5 bytes of magic, three 4-byte speeds, four 4-byte
    // floats, 1 byte of method and two 2-byte tolerances, so 5 + 12 + 16 + 1 + 4.
    const std::string bytes = encode_settings(src.s, u.window);
    // Preset byte 1 is followed directly by the file count 3.
    EXPECT_EQ(bytes.substr(38, 5), std::string("\x01\x03\x00\x00\x00", 5));
    Loaded dst;
    load_into(dst, bytes);
    // Ten columns are the labels and nine speeds. Thirteen rows are the speed header and twelve
    // injection labels, the last of which is "18,0" in row 12.
    EXPECT_EQ(dst.t.s.correction.col_count(), 10);
    EXPECT_EQ(dst.t.s.correction.row_count(), 13);
    EXPECT_EQ(dst.t.s.correction.cell(0, 0), "[Меню]");
    EXPECT_EQ(dst.t.s.correction.cell(9, 0), "4500");
    EXPECT_EQ(dst.t.s.correction.cell(0, 12), "18,0");
    EXPECT_EQ(dst.t.s.correction.cell(5, 5), "");
}

// Fixes the layout itself. A round trip would still pass if writer and reader changed together,
// but files already on disk would then be misread; comparing with stored bytes catches that.
TEST(SettingsFile, ManualPresetMatchesGoldenBytes) {
    TestSession src;
    ClosedState u;
    u.preset = 0;
    u.points = {"2,0", "2,5", "3,1", "4,0", "6,0", "8,5", "12,0"};
    u.files = {"C:\\Логи\\поездка 1.txt", "b.txt"};
    prepare(src.s, u);
    const std::string golden = golden_manual7();
    ASSERT_EQ(golden.size(), 514u);
    EXPECT_EQ(encode_settings(src.s, u.window), golden);

    Loaded dst;
    load_into(dst, golden);
    EXPECT_TRUE(dst.complete);
    EXPECT_EQ(dst.t.s.controls.injection_lines, u.points);
    EXPECT_EQ(dst.t.s.controls.files_list, u.files);
    expect_same_table(dst.t.s.correction, src.s.correction);
}

TEST(SettingsFile, MaximisedIsFourMarkersAndOnlyTheFirstIsRead) {
    TestSession src;
    prepare(src.s, ClosedState{});
    std::string bytes = encode_settings(src.s, {5, 5, 800, 600, true});
    // As a little-endian 32-bit number these bytes are -1024, far below the lowest left edge that
    // is accepted, so the marker cannot be mistaken for a position.
    const std::string marker("\x00\xFC\xFF\xFF", 4);
    EXPECT_EQ(bytes.substr(bytes.size() - 16), marker + marker + marker + marker);
    // Drops the last three of the four markers. The reader must still report a complete file,
    // since it stops after a marker in the place of left.
    bytes.resize(bytes.size() - 12);
    RecordingApplier rec;
    EXPECT_TRUE(decode_settings(bytes, rec));
    EXPECT_EQ(rec.calls.back(), "maximized");
}

TEST(SettingsFile, GeometryOutsideItsRangeIsIgnoredPerCoordinate) {
    struct Case {
        WindowGeometry stored, expected;
    };
    const WindowGeometry s = start_window;
    // On the 1920 by 1080 screen, left is accepted from -31 to 1887 and top from -31 to 1047, that
    // is up to 33 short of the screen size. Width runs from 640 to 1920 and height from 400 to
    // 1080. The rows test both sides of these limits. In the last row the marker stands in top,
    // where it is just a number out of range, so the window is not maximised.
    const Case cases[] = {
        {{-100, 50, 500, 600}, {s.left, 50, s.width, 600}},
        {{-31, -31, 640, 400}, {-31, -31, 640, 400}},
        {{-32, -32, 639, 399}, {s.left, s.top, s.width, s.height}},
        {{1887, 1047, 1920, 1080}, {1887, 1047, 1920, 1080}},
        {{1888, 1048, 1921, 1081}, {s.left, s.top, s.width, s.height}},
        {{maximized_marker + 1, maximized_marker, 700, 500}, {s.left, s.top, 700, 500}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stored.left);
        TestSession src;
        prepare(src.s, ClosedState{});
        Loaded dst;
        load_into(dst, encode_settings(src.s, k.stored));
        EXPECT_TRUE(dst.complete);
        EXPECT_FALSE(dst.window.maximized);
        EXPECT_EQ(dst.window.left, k.expected.left);
        EXPECT_EQ(dst.window.top, k.expected.top);
        EXPECT_EQ(dst.window.width, k.expected.width);
        EXPECT_EQ(dst.window.height, k.expected.height);
    }
}

// An unknown choice must not end the reading. The control keeps its value, and the fields after
// it, here the file list and the window, are still applied.
TEST(SettingsFile, UnknownMethodAndPresetBytesAreSkippedAndReadingGoesOn) {
    TestSession src;
    ClosedState u;
    u.files = {"x.txt"};
    prepare(src.s, u);
    src.s.controls.method_choice = -1; // written as its low byte, 255
    src.s.controls.injection_preset = 9;
    Loaded dst;
    set_startup_defaults(dst.t.s);
    // These values differ from both the stored bytes and each other, so a skipped field can be
    // told from one that was applied. They are set after the defaults, which is why load_into is
    // not used here.
    dst.t.s.controls.method_choice = 3;
    dst.t.s.controls.injection_preset = 1;
    SessionSettingsApplier apply(dst.t.s, start_window, screen_w, screen_h);
    const int events_before = dst.t.ui.events;
    EXPECT_TRUE(decode_settings(encode_settings(src.s, u.window), apply));
    EXPECT_EQ(dst.t.s.controls.method_choice, 3);
    EXPECT_EQ(dst.t.s.controls.injection_preset, 1);
    EXPECT_EQ(dst.t.s.controls.files_list, u.files);
    EXPECT_EQ(apply.window.width, u.window.width);
    // The method field lets the window catch up whatever its value.
    EXPECT_GT(dst.t.ui.events, events_before);
}

// Where each field of the golden file ends, and what reading it applies.
std::vector<std::pair<std::size_t, std::string>> golden_fields() {
    std::vector<std::pair<std::size_t, std::string>> f;
    // The first field starts after the 5 bytes of the magic, and reading the magic applies
    // nothing.
    std::size_t off = 5;
    // Moves the offset past a field and notes the call that is due once its last byte has been
    // read. An empty call moves the offset alone.
    const auto field = [&](std::size_t size, std::string call) {
        off += size;
        if (!call.empty()) {
            f.emplace_back(off, std::move(call));
        }
    };
    field(4, "ob_min 500");
    field(4, "ob_max 4500");
    field(4, "ob_step 500");
    field(4, "dm_vprysk 0.05");
    field(4, "dp_vprysk 0.05");
    field(4, "dm_map 0.01");
    field(4, "dp_map 0.01");
    field(1, "method 0");
    field(2, "dm_oboroty 100");
    field(2, "dp_oboroty 100");
    // Takes no bytes, so it shares its end offset with dp_oboroty: a file cut right there must
    // already show both calls.
    field(0, "window_edits_done");
    field(1, "preset 0");
    field(1, "vprysk_count 7");
    // Seven floats of 4 bytes, matching the count byte before them.
    field(28, "vprysk_points 2 2.5 3.1 4 6 8.5 12");
    field(4, "files_cleared");
    const std::string name1 = "C:\\Логи\\поездка 1.txt";
    // A name is a 4-byte length followed by its bytes. The Cyrillic letters take two bytes each in
    // UTF-8, so this name is 32 bytes and the field 36.
    field(4 + name1.size(), "file " + name1);
    field(4 + 5, "file b.txt");
    field(4, "cols 10");
    field(4, "rows 8");
    const char* labels[] = {"2,0", "2,5", "3,1", "4,0", "6,0", "8,5", "12,0"};
    for (int c = 0; c < 10; ++c) {
        // Cells are stored column by column. The corner cell 0,0 is not in the file, so column 0
        // starts at row 1 and 79 cells are stored instead of 80.
        for (int r = c == 0 ? 1 : 0; r < 8; ++r) {
            std::string text = c == 0 ? labels[r - 1] : r == 0 ? std::to_string(500 * c) : "";
            const std::size_t size = 4 + text.size();
            // An empty cell still takes the 4 bytes of its length, though the reader makes no call
            // for it.
            field(size, text.empty()
                            ? std::string{}
                            : "cell " + std::to_string(c) + "," + std::to_string(r) + " " + text);
        }
    }
    field(4, "left 120");
    field(4, "top 80");
    field(4, "width 1024");
    field(4, "height 768");
    return f;
}

// Cuts the golden file at each length from 0 to 514. The recorder shows which fields were applied,
// and the same bytes loaded by path show the result and the log.
TEST(SettingsFile, TruncationAppliesExactlyTheFieldsBeforeItAndLogsOnce) {
    const std::string golden = golden_manual7();
    const auto fields = golden_fields();
    ASSERT_EQ(fields.back().first, golden.size());
    TempDir dir;
    TestSession t; // one for all lengths: a session is large, and only the log is checked
    SessionSettingsApplier apply(t.s, start_window, screen_w, screen_h);
    for (std::size_t n = 0; n <= golden.size(); ++n) {
        SCOPED_TRACE(n);
        std::vector<std::string> expected;
        for (const auto& [end, call] : fields) {
            // A field counts once its last byte is there. With 8 bytes nothing is applied, because
            // ob_min ends at 9; with 9 bytes it is.
            if (end <= n) {
                expected.push_back(call);
            }
        }
        RecordingApplier rec;
        EXPECT_EQ(decode_settings(std::string_view(golden).substr(0, n), rec), n == golden.size());
        ASSERT_EQ(rec.calls, expected);

        const std::string path = dir.write("fuelkart.bcfg", golden.substr(0, n));
        // The session is shared by the whole loop, so lines from shorter files would otherwise add
        // up and spoil the count.
        t.s.log_lines.clear();
        const SettingsLoad res = load_settings(t.s, apply, path);
        EXPECT_EQ(res, n == golden.size() ? SettingsLoad::loaded : SettingsLoad::damaged);
        EXPECT_EQ(std::count(t.s.log_lines.begin(), t.s.log_lines.end(), settings_error_line),
                  n == golden.size() ? 0 : 1);
    }
}

// Overwrites four bytes in place, lowest byte first, and leaves the length of the data unchanged.
// At least four bytes must follow at. The value is shifted as unsigned, so -5 becomes FB FF FF FF.
void put_i32(std::string& bytes, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] =
            static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i));
    }
}

TEST(SettingsFile, HostileCountsEndTheReadingWithoutAllocating) {
    const std::string golden = golden_manual7();
    const auto fields = golden_fields();
    // Gives the offset just past the field that makes this call. The text must match an entry of
    // golden_fields exactly, because the result of the search is used without a check.
    const auto end_of = [&](std::string_view call) {
        return std::find_if(fields.begin(), fields.end(),
                            [&](const auto& f) { return f.second == call; })
            ->first;
    };
    // The list holds end offsets, so the start of a 4-byte count is its end minus 4.
    const std::size_t cols_at = end_of("cols 10") - 4;
    const std::size_t rows_at = end_of("rows 8") - 4;
    // The file count ends where the length of the first name begins, so this end offset is used as
    // it is.
    const std::size_t name_at = end_of("files_cleared");
    struct Case {
        const char* name;
        std::size_t at;
        std::int32_t value;
        const char* last_call; // the last field applied
    };
    // A refused count must not reach the applier, so the last call is the field before it. A
    // refused row count comes after the columns, which are then already applied.
    const Case cases[] = {
        {"huge column count", cols_at, 0x7FFFFFFF, "file b.txt"},
        {"column count just past the own limit", cols_at, 257, "file b.txt"},
        {"zero columns", cols_at, 0, "file b.txt"},
        {"negative columns", cols_at, -5, "file b.txt"},
        {"huge row count", rows_at, 0x7FFFFFFF, "cols 10"},
        {"zero rows", rows_at, 0, "cols 10"},
        {"huge name length", name_at, 0x7FFFFFFF, "files_cleared"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::string bytes = golden;
        put_i32(bytes, k.at, k.value);
        RecordingApplier rec;
        EXPECT_FALSE(decode_settings(bytes, rec));
        EXPECT_EQ(rec.calls.back(), k.last_call);

        TestSession t;
        SessionSettingsApplier apply(t.s, start_window, screen_w, screen_h);
        EXPECT_FALSE(decode_settings(bytes, apply));
        // A refused count must not enlarge the real table either: it stays within the golden
        // file's 10 columns and 8 rows.
        EXPECT_LE(t.s.correction.col_count(), 10);
        EXPECT_LE(t.s.correction.row_count(), 8);
    }

    // Both counts within what the program lays out but past the file's end: read like
    // an honest truncation, the table takes the shape and the reading ends in the cells.
    std::string bytes = golden;
    // 256 by 256 needs 65535 stored cells of at least 4 bytes, while 389 bytes follow the row
    // count, so the reading runs out among the cells.
    put_i32(bytes, cols_at, 256);
    put_i32(bytes, rows_at, 256);
    RecordingApplier rec;
    EXPECT_FALSE(decode_settings(bytes, rec));
    EXPECT_NE(std::find(rec.calls.begin(), rec.calls.end(), "rows 256"), rec.calls.end());

    // A huge file count runs into the end of the file.
    bytes = golden;
    // The four bytes before the first name's length hold the number of files.
    put_i32(bytes, name_at - 4, 0x7FFFFFFF);
    RecordingApplier rec2;
    EXPECT_FALSE(decode_settings(bytes, rec2));
}

// Counterpart to the refused 257 columns above: a count over 256 is accepted when the file really
// contains the cells. The text in the last column shows that the reading got that far.
TEST(SettingsFile, LargeTableThatTheFileHoldsIsRead) {
    TestSession src;
    prepare(src.s, ClosedState{});
    src.s.correction.set_col_count(300);
    src.s.correction.set_cell(299, 0, "last");
    Loaded dst;
    load_into(dst, encode_settings(src.s, {}));
    EXPECT_TRUE(dst.complete);
    EXPECT_EQ(dst.t.s.correction.col_count(), 300);
    EXPECT_EQ(dst.t.s.correction.cell(299, 0), "last");
}

// Goes through the results of load_settings: missing, loaded, damaged and unreadable. A missing
// file is normal on a first start and logs nothing, while damaged and unreadable both log the same
// single line.
TEST(SettingsFile, LoadAndSaveByPath) {
    TempDir dir;
    const std::string path = (dir.path() / "fuelkart.bcfg").string();

    {
        TestSession t;
        SessionSettingsApplier apply(t.s, start_window, screen_w, screen_h);
        EXPECT_EQ(load_settings(t.s, apply, path), SettingsLoad::missing);
        EXPECT_TRUE(t.s.log_lines.empty());
    }

    TestSession src;
    ClosedState u;
    u.method = 2;
    prepare(src.s, u);
    // An older file is put there first, so the save has to replace it whole. The directory count
    // below then shows that no temporary file stays beside it.
    dir.write("fuelkart.bcfg", "an older file");
    EXPECT_TRUE(save_settings(src.s, u.window, path).ok());
    EXPECT_EQ(test::read_file_bytes(path), encode_settings(src.s, u.window));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator{}),
              1);
    {
        TestSession t;
        SessionSettingsApplier apply(t.s, start_window, screen_w, screen_h);
        EXPECT_EQ(load_settings(t.s, apply, path), SettingsLoad::loaded);
        EXPECT_EQ(t.s.controls.method_choice, 2);
        EXPECT_TRUE(t.s.log_lines.empty());
        EXPECT_GT(t.ui.control_changes, 0);
    }

    // Another magic: nothing applied.
    std::string other = test::read_file_bytes(path);
    // Changes the last of the five magic bytes and nothing else. The fields are still well formed,
    // so it must be the magic that stops the reading.
    other[4] = '1';
    const std::string other_path = dir.write("other.bcfg", other);
    {
        TestSession t;
        // Differs from the stored method 2, so applying the file in spite of its magic would be
        // noticed.
        t.s.controls.method_choice = 4;
        SessionSettingsApplier apply(t.s, start_window, screen_w, screen_h);
        EXPECT_EQ(load_settings(t.s, apply, other_path), SettingsLoad::damaged);
        EXPECT_EQ(t.s.controls.method_choice, 4);
        EXPECT_EQ(t.s.log_lines, std::vector<std::string>{std::string(settings_error_line)});
    }

    // A name that exists but cannot be read as a file.
    const std::string dir_path = (dir.path() / "sub").string();
    std::filesystem::create_directory(dir_path);
    {
        TestSession t;
        SessionSettingsApplier apply(t.s, start_window, screen_w, screen_h);
        EXPECT_EQ(load_settings(t.s, apply, dir_path), SettingsLoad::unreadable);
        EXPECT_EQ(t.s.log_lines, std::vector<std::string>{std::string(settings_error_line)});
    }
    // Saving fails both on a name taken by a folder and on a path whose folder does not exist; the
    // missing folder is not created.
    EXPECT_TRUE(save_settings(src.s, u.window, dir_path).is_failed());
    EXPECT_TRUE(save_settings(src.s, u.window, (dir.path() / "no" / "such").string()).is_failed());
}

// A field past its bound ends the reading as a damaged file does: the fields before it
// stay applied, the file list keeps what it had when the count itself is too large.
TEST(SettingsFile, FieldsPastTheirBoundEndTheReading) {
    // The bounds are inclusive: a text of exactly max_settings_text_bytes is read, one byte more
    // is refused. The same holds for the number of files, and cell texts share the limit on names.
    const std::string name_at_bound(max_settings_text_bytes, 'n');
    const std::string name_past_bound(max_settings_text_bytes + 1, 'n');
    const std::vector<std::string> many(static_cast<std::size_t>(max_settings_files), "x");
    struct Case {
        const char* name;
        std::vector<std::string> files;
        std::string cell;
        bool complete;
        std::vector<std::string> files_after;
    };
    const Case cases[] = {
        {"name at the bound", {"a.txt", name_at_bound}, "1,0", true, {"a.txt", name_at_bound}},
        {"name past the bound", {"a.txt", name_past_bound, "b.txt"}, "1,0", false, {"a.txt"}},
        {"list at the bound", many, "1,0", true, many},
        {"list past the bound",
         [&] {
             // Takes a copy, so the list at the bound stays as it was for its own case.
             auto v = many;
             v.push_back("x");
             return v;
         }(),
         "1,0",
         false,
         {"keep.txt"}},
        {"cell past the bound", {"a.txt"}, name_past_bound, false, {"a.txt"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestSession src;
        ClosedState u;
        u.files = k.files;
        prepare(src.s, u);
        src.s.correction.set_cell(1, 1, k.cell);
        Loaded dst;
        // Shows when the old list is dropped. A count within the bound clears it, so a bad second
        // name leaves just "a.txt"; a count past the bound stops the reading before the clearing,
        // and "keep.txt" stays.
        dst.t.s.controls.files_list = {"keep.txt"};
        SessionSettingsApplier apply(dst.t.s, start_window, screen_w, screen_h);
        EXPECT_EQ(decode_settings(encode_settings(src.s, u.window), apply), k.complete);
        EXPECT_EQ(dst.t.s.controls.files_list, k.files_after);
        EXPECT_EQ(dst.t.s.controls.rpm_to, "4500"); // a field before stays applied
    }
}

#ifndef _WIN32
// A FIFO or a device under the settings name is not read and does not block.
TEST(SettingsFile, OnlyARegularFileIsRead) {
    TempDir dir;
    const std::string fifo = (dir.path() / "fuelkart.bcfg").string();
    // No one opens this FIFO for writing, so an ordinary blocking open for reading would hang the
    // test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // /dev/zero is the other extreme: it opens at once but has no end, so reading up to the end of
    // the file would not finish.
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        TestSession t;
        SessionSettingsApplier apply(t.s, start_window, screen_w, screen_h);
        EXPECT_EQ(load_settings(t.s, apply, path), SettingsLoad::unreadable);
        EXPECT_EQ(t.s.log_lines, std::vector<std::string>{std::string(settings_error_line)});
    }
}
#endif

} // namespace
} // namespace fuelkart
