// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings_file.h"

#include "core/line_reader.h"
#include "core/run_driver.h"
#include "core/safe_write.h"
#include "core/session.h"
#include "core/text.h"

#include <array>
#include <cstring>
#include <limits>

namespace fuelkart {

namespace {

// The largest table this program lays out: 255 points on each axis plus the headings.
constexpr std::int64_t max_own_table_side = max_axis_points + 1;
// Every stored text takes at least its 4-byte count.
constexpr std::size_t min_text_bytes = 4;

// Builds the file image field by field in memory. The wider integers and the floats end up in u8,
// low byte first, so the byte order does not depend on the machine: -1024 comes out as 00 FC FF
// FF.
class ByteWriter {
  public:
    void u8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8) {
            u8(static_cast<std::uint8_t>(v >> shift));
        }
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    // Copies the bit pattern instead of converting the value, so 1.5 is stored as 00 00 C0 3F and
    // comes back bit for bit through ByteReader::f32.
    void f32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
    // The count comes before the bytes, without a terminator: "ab" becomes 02 00 00 00 61 62, and
    // an empty text is just four zero bytes.
    void text(std::string_view t) {
        i32(saturate_i32(static_cast<std::int64_t>(t.size())));
        out_.append(t);
    }
    void raw(std::string_view t) { out_.append(t); }
    // Moves the buffer out, so this is the last call on a writer.
    std::string take() { return std::move(out_); }

  private:
    std::string out_;
};

// A forward-only cursor over bytes it does not own; the viewed buffer must outlive the reader and
// the views raw hands out. The other reads go through raw, which holds the one bounds check, and
// report a short input by returning false.
class ByteReader {
  public:
    explicit ByteReader(std::string_view bytes) : b_(bytes) {}

    std::size_t remaining() const { return b_.size() - pos_; }

    bool raw(std::size_t n, std::string_view& out) {
        // Compares with what is left instead of computing pos_ + n, which could wrap for a huge n.
        // pos_ therefore stays within the buffer and remaining() cannot underflow. On failure
        // neither pos_ nor out changes.
        if (n > remaining()) {
            return false;
        }
        out = b_.substr(pos_, n);
        pos_ += n;
        return true;
    }
    bool u8(std::uint8_t& v) {
        std::string_view p;
        if (!raw(1, p)) {
            return false;
        }
        v = static_cast<std::uint8_t>(p[0]);
        return true;
    }
    bool u16(std::uint16_t& v) {
        std::string_view p;
        if (!raw(2, p)) {
            return false;
        }
        v = static_cast<std::uint16_t>(byte(p, 0) | byte(p, 1) << 8);
        return true;
    }
    bool u32(std::uint32_t& v) {
        std::string_view p;
        if (!raw(4, p)) {
            return false;
        }
        v = byte(p, 0) | byte(p, 1) << 8 | byte(p, 2) << 16 | byte(p, 3) << 24;
        return true;
    }
    bool i32(std::int32_t& v) {
        std::uint32_t u;
        if (!u32(u)) {
            return false;
        }
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool f32(float& v) {
        std::uint32_t bits;
        if (!u32(bits)) {
            return false;
        }
        std::memcpy(&v, &bits, sizeof v);
        return true;
    }
    // A count below 1 stands for the empty text with no bytes. A count beyond the end
    // of the file, or beyond what a text may hold, fails like any other field the file
    // ends inside.
    bool text(std::string& out) {
        std::int32_t n;
        if (!i32(n)) {
            return false;
        }
        // Clearing first gives the empty result for a count below 1, and also lets a caller pass
        // in a string it has just moved from.
        out.clear();
        // Has to come before the casts to size_t below: a negative count would turn into a huge
        // unsigned one and be refused instead of meaning the empty text.
        if (n < 1) {
            return true;
        }
        if (static_cast<std::size_t>(n) > max_settings_text_bytes) {
            return false;
        }
        std::string_view p;
        if (!raw(static_cast<std::size_t>(n), p)) {
            return false;
        }
        out.assign(p);
        return true;
    }

  private:
    static std::uint32_t byte(std::string_view p, std::size_t i) {
        // Plain char may be signed: without this cast a byte such as FC would widen to FFFFFFFC,
        // and OR-ing it in would overwrite the higher bytes of the result.
        return static_cast<unsigned char>(p[i]);
    }

    std::string_view b_;
    std::size_t pos_ = 0;
};

// A count that neither this program could have written nor the rest of the file can
// hold would only make the table allocate for cells that are not there.
bool plausible_cells(std::int64_t cells, std::int64_t cols, std::int64_t rows,
                     std::size_t remaining) {
    // A table within the program's own limits passes whatever is left in the file; if its texts
    // then run out, the reading ends there. Beyond the limits, 300 columns by 1000 rows means
    // 299999 texts and passes only with at least 1199996 bytes left.
    if (cols <= max_own_table_side && rows <= max_own_table_side) {
        return true;
    }
    return cells <= static_cast<std::int64_t>(remaining / min_text_bytes);
}

// Fields 2 to 11: the RPM axis, the windows and the method; then the window edits get
// their texts.
bool decode_axes_and_windows(ByteReader& r, SettingsApplier& apply) {
    std::int32_t i = 0;
    using IntField = void (SettingsApplier::*)(std::int32_t);
    // The order of the member pointers is the order of the fields in the file. Swapping two
    // entries would still read without an error but put the numbers into the wrong settings.
    for (IntField field :
         {&SettingsApplier::rpm_from, &SettingsApplier::rpm_to, &SettingsApplier::rpm_every}) {
        if (!r.i32(i)) {
            return false;
        }
        (apply.*field)(i);
    }
    float f = 0;
    using FloatField = void (SettingsApplier::*)(float);
    for (FloatField field : {&SettingsApplier::injection_minus, &SettingsApplier::injection_plus,
                             &SettingsApplier::map_minus, &SettingsApplier::map_plus}) {
        if (!r.f32(f)) {
            return false;
        }
        (apply.*field)(f);
    }
    std::uint8_t b = 0;
    if (!r.u8(b)) {
        return false;
    }
    apply.method(b);
    std::uint16_t h = 0;
    if (!r.u16(h)) {
        return false;
    }
    apply.rpm_minus(h);
    if (!r.u16(h)) {
        return false;
    }
    apply.rpm_plus(h);
    // Reached only when all ten fields were read. If the file ends earlier, the axis values
    // already applied stay, but the window edits do not get new texts.
    apply.window_edits_done();
    return true;
}

// Field 12, and for the preset "Вручную" the injection-time points.
bool decode_injection_points(ByteReader& r, SettingsApplier& apply) {
    std::uint8_t preset = 0;
    if (!r.u8(preset)) {
        return false;
    }
    apply.preset(preset);
    // Whether points follow depends on the raw byte, not on what the applier selected, because the
    // file's layout must be followed even when the applier ignores the value.
    if (preset == 0) {
        std::uint8_t n = 0;
        if (!r.u8(n)) {
            return false;
        }
        apply.injection_count(n);
        std::array<float, 256> points{};
        std::string_view p;
        // Takes all the points as one block, so a file that ends among them delivers none. With n
        // = 3 this is 12 bytes, and the reads from the sub-reader below cannot fail. n is at most
        // 255, which the array of 256 holds.
        if (!r.raw(4u * n, p)) {
            return false;
        }
        ByteReader pr(p);
        for (std::size_t k = 0; k < n; ++k) {
            pr.f32(points[k]);
        }
        apply.injection_points(points.data(), n);
    }
    return true;
}

bool decode_trip_files(ByteReader& r, SettingsApplier& apply) {
    std::int32_t files = 0;
    // A negative count passes this test: the list is then emptied and the loop does not run. A
    // count above the limit fails before files_cleared, so the present list survives.
    if (!r.i32(files) || files > max_settings_files) {
        return false;
    }
    apply.files_cleared();
    // Every name consumes at least its count, so a count beyond the file's end just
    // runs into the end.
    std::string text;
    for (std::int32_t k = 0; k < files; ++k) {
        if (!r.text(text)) {
            return false;
        }
        if (!text.empty()) {
            apply.file_added(std::move(text));
        }
    }
    return true;
}

// The correction map's size, then its texts column by column without cell (0, 0).
bool decode_correction_map(ByteReader& r, SettingsApplier& apply) {
    std::int32_t cols = 0, rows = 0;
    // Checked with a single row, before the row count is known, because the column count is
    // applied at once. For 300 columns at least 299 texts, so 1196 bytes, must still be possible.
    if (!r.i32(cols) || cols < 1 || !plausible_cells(cols - 1, cols, 1, r.remaining())) {
        return false;
    }
    apply.correction_col_count(cols);
    if (!r.i32(rows) || rows < 1 ||
        !plausible_cells(std::int64_t{cols} * rows - 1, cols, rows, r.remaining())) {
        return false;
    }
    apply.correction_row_count(rows);
    std::string text;
    for (int col = 0; col < cols; ++col) {
        // Must skip the same cell as the loop in encode_settings; otherwise every later text would
        // land one cell off and the window fields would be read from the wrong place.
        for (int row = col == 0 ? 1 : 0; row < rows; ++row) {
            if (!r.text(text)) {
                return false;
            }
            if (!text.empty()) {
                apply.correction_cell(col, row, std::move(text));
            }
        }
    }
    return true;
}

// The window's place and size, each applied only within the screen; or the marker of a
// maximised window.
bool decode_window(ByteReader& r, SettingsApplier& apply) {
    std::int32_t i = 0;
    if (!r.i32(i)) {
        return false;
    }
    // Tested before the range check, which would just drop -1024 as out of range. The three
    // repeated markers that follow are left unread.
    if (i == maximized_marker) {
        apply.window_maximized();
        return true;
    }
    const std::int64_t sw = apply.screen_width();
    const std::int64_t sh = apply.screen_height();
    // On a 1920 by 1080 screen, left is accepted from -31 to 1887 and top from -31 to 1047. A
    // value outside is skipped, yet its bytes are consumed, so the next field is still read from
    // its own place.
    if (i > -32 && i < sw - 32) {
        apply.window_left(i);
    }
    if (!r.i32(i)) {
        return false;
    }
    if (i > -32 && i < sh - 32) {
        apply.window_top(i);
    }
    if (!r.i32(i)) {
        return false;
    }
    if (i >= 640 && i <= sw) {
        apply.window_width(i);
    }
    if (!r.i32(i)) {
        return false;
    }
    if (i >= 400 && i <= sh) {
        apply.window_height(i);
    }
    return true;
}

} // namespace

// The calls below are the file layout and must match decode_settings step by step: no field
// carries a tag, so one added or moved on one side only shifts everything after it. The magic and
// fields 2 to 12 take 39 bytes; from there on the lengths vary.
std::string encode_settings(const Session& s, const WindowGeometry& window) {
    const SetupControls& c = s.controls;
    const AxisSettings& ax = s.axes;
    ByteWriter w;
    w.raw(settings_magic);
    // Stores the number, not the text. parse_int skips characters that are neither digits nor a
    // minus, so an edit holding "7a5" is saved as 75 and an empty one as 0.
    w.i32(low32(parse_int(c.rpm_from)));
    w.i32(low32(parse_int(c.rpm_to)));
    w.i32(low32(parse_int(c.rpm_every)));
    w.f32(ax.injection_minus);
    w.f32(ax.injection_plus);
    w.f32(ax.map_minus);
    w.f32(ax.map_plus);
    w.u8(static_cast<std::uint8_t>(c.method_choice));
    w.u16(ax.rpm_minus);
    w.u16(ax.rpm_plus);
    const auto preset = static_cast<std::uint8_t>(c.injection_preset);
    w.u8(preset);
    // Tests the same byte that was just written, so the writer and the reader agree on whether the
    // point count and the points are present.
    if (preset == 0) {
        w.u8(ax.injection_count);
        for (std::size_t i = 0; i < ax.injection_count; ++i) {
            w.f32(ax.injection_points[i]);
        }
    }
    w.i32(saturate_i32(static_cast<std::int64_t>(c.files_list.size())));
    for (const std::string& name : c.files_list) {
        w.text(name);
    }
    const ResultTable& t = s.correction;
    w.i32(t.col_count());
    w.i32(t.row_count());
    for (int col = 0; col < t.col_count(); ++col) {
        // A map of 3 columns and 2 rows gives five texts, in the order (0, 1), (1, 0), (1, 1), (2,
        // 0), (2, 1).
        for (int row = col == 0 ? 1 : 0; row < t.row_count(); ++row) {
            w.text(t.cell(col, row));
        }
    }
    if (window.maximized) {
        // Four markers take the same 16 bytes as ordinary bounds, although the reader stops at the
        // first.
        for (int i = 0; i < 4; ++i) {
            w.i32(maximized_marker);
        }
    } else {
        w.i32(window.left);
        w.i32(window.top);
        w.i32(window.width);
        w.i32(window.height);
    }
    return w.take();
}

bool decode_settings(std::string_view bytes, SettingsApplier& apply) {
    ByteReader r(bytes);
    std::string_view magic;
    // An empty, short or foreign file fails here, before the applier has been called at all.
    if (!r.raw(settings_magic.size(), magic) || magic != settings_magic) {
        return false;
    }
    // Field by field in the file's order; each part stops at a field the file ends in.
    return decode_axes_and_windows(r, apply) && decode_injection_points(r, apply) &&
           decode_trip_files(r, apply) && decode_correction_map(r, apply) &&
           decode_window(r, apply);
}

void SessionSettingsApplier::rpm_from(std::int32_t v) {
    s_.controls.rpm_from = std::to_string(v);
}
void SessionSettingsApplier::rpm_to(std::int32_t v) {
    s_.controls.rpm_to = std::to_string(v);
}
void SessionSettingsApplier::rpm_every(std::int32_t v) {
    s_.controls.rpm_every = std::to_string(v);
}
void SessionSettingsApplier::injection_minus(float v) {
    s_.axes.injection_minus = v;
}
void SessionSettingsApplier::injection_plus(float v) {
    s_.axes.injection_plus = v;
}
void SessionSettingsApplier::map_minus(float v) {
    s_.axes.map_minus = v;
}
void SessionSettingsApplier::map_plus(float v) {
    s_.axes.map_plus = v;
}

// An index past the known methods keeps the present choice, but the events are processed either
// way.
void SessionSettingsApplier::method(std::uint8_t v) {
    if (v < calc_method_count) {
        s_.controls.method_choice = v;
    }
    s_.ui->process_events();
}

void SessionSettingsApplier::rpm_minus(std::uint16_t v) {
    s_.axes.rpm_minus = v;
}
void SessionSettingsApplier::rpm_plus(std::uint16_t v) {
    s_.axes.rpm_plus = v;
}

// Formats from s_.axes, which the earlier setters have filled, so it must run after them: three
// decimals for the injection window, two for the map window, whole numbers for RPM.
void SessionSettingsApplier::window_edits_done() {
    SetupControls& c = s_.controls;
    const AxisSettings& ax = s_.axes;
    c.injection_minus = s_.fixed(ax.injection_minus, 3);
    c.injection_plus = s_.fixed(ax.injection_plus, 3);
    c.map_minus = s_.fixed(ax.map_minus, 2);
    c.map_plus = s_.fixed(ax.map_plus, 2);
    c.rpm_minus = std::to_string(ax.rpm_minus);
    c.rpm_plus = std::to_string(ax.rpm_plus);
}

void SessionSettingsApplier::preset(std::uint8_t v) {
    if (v < injection_preset_count) {
        s_.controls.injection_preset = v;
    }
}

void SessionSettingsApplier::injection_count(std::uint8_t n) {
    s_.axes.injection_count = n;
}

// Fills the numeric points and their displayed lines together so that both keep the same order.
// The old lines go first, so n = 0 leaves an empty list.
void SessionSettingsApplier::injection_points(const float* points, std::size_t n) {
    s_.controls.injection_lines.clear();
    for (std::size_t k = 0; k < n; ++k) {
        s_.axes.injection_points[k] = points[k];
        s_.controls.injection_lines.push_back(one_decimal(points[k], s_.decimal_separator));
    }
}

void SessionSettingsApplier::files_cleared() {
    s_.controls.files_list.clear();
}
void SessionSettingsApplier::file_added(std::string name) {
    s_.controls.files_list.push_back(std::move(name));
}
void SessionSettingsApplier::correction_col_count(std::int32_t n) {
    s_.correction.set_col_count(n);
}
void SessionSettingsApplier::correction_row_count(std::int32_t n) {
    s_.correction.set_row_count(n);
}
void SessionSettingsApplier::correction_cell(int col, int row, std::string text) {
    s_.correction.set_cell(col, row, std::move(text));
}

SettingsLoad load_settings(Session& s, SettingsApplier& apply, const std::string& path) {
    if (!file_exists(path)) {
        return SettingsLoad::missing;
    }
    std::string bytes;
    const ReadResult read = read_whole_file(path, bytes, max_settings_file_bytes);
    if (read == ReadResult::failed) {
        log_line(s, s.text(settings_error));
        return SettingsLoad::unreadable;
    }
    // Too large to be ours: read like a file that ends before its first field.
    const bool complete = read == ReadResult::ok && decode_settings(bytes, apply);
    // Called for a damaged file too, because the fields before the damage have already changed the
    // controls.
    s.ui->controls_changed();
    if (!complete) {
        log_line(s, s.text(settings_error));
        return SettingsLoad::damaged;
    }
    return SettingsLoad::loaded;
}

namespace {

// Lets the ordinary decoder run without touching a session. The geometry is the last part, behind
// texts and lists of varying length, so everything before it has to be decoded to find it. The
// empty overrides drop those fields.
class WindowFieldsOnly final : public SettingsApplier {
  public:
    WindowFieldsOnly(WindowGeometry current, std::int32_t screen_w, std::int32_t screen_h)
        : screen_w_(screen_w), screen_h_(screen_h) {
        stored.window = current;
    }
    void rpm_from(std::int32_t) override {}
    void rpm_to(std::int32_t) override {}
    void rpm_every(std::int32_t) override {}
    void injection_minus(float) override {}
    void injection_plus(float) override {}
    void map_minus(float) override {}
    void map_plus(float) override {}
    void method(std::uint8_t) override {}
    void rpm_minus(std::uint16_t) override {}
    void rpm_plus(std::uint16_t) override {}
    void window_edits_done() override {}
    void preset(std::uint8_t) override {}
    void injection_count(std::uint8_t) override {}
    void injection_points(const float*, std::size_t) override {}
    void files_cleared() override {}
    void file_added(std::string) override {}
    void correction_col_count(std::int32_t) override {}
    void correction_row_count(std::int32_t) override {}
    void correction_cell(int, int, std::string) override {}
    void window_left(std::int32_t v) override {
        stored.window.left = v;
        // Set only when a coordinate was read and lay in range, so the caller can tell a stored
        // position from the current one that the constructor put in.
        stored.left_read = true;
    }
    void window_top(std::int32_t v) override {
        stored.window.top = v;
        stored.top_read = true;
    }
    void window_width(std::int32_t v) override { stored.window.width = v; }
    void window_height(std::int32_t v) override { stored.window.height = v; }
    void window_maximized() override { stored.window.maximized = true; }
    std::int32_t screen_width() const override { return screen_w_; }
    std::int32_t screen_height() const override { return screen_h_; }

    StoredWindow stored;

  private:
    std::int32_t screen_w_, screen_h_;
};

} // namespace

StoredWindow read_stored_window(const std::string& path, WindowGeometry current,
                                std::int32_t screen_w, std::int32_t screen_h) {
    WindowFieldsOnly apply(current, screen_w, screen_h);
    std::string bytes;
    if (file_exists(path) &&
        read_whole_file(path, bytes, max_settings_file_bytes) == ReadResult::ok) {
        // The result is not needed: if the reading ends early, the bounds not reached keep their
        // current values and the flags for left and top show what was read.
        decode_settings(bytes, apply);
    }
    return apply.stored;
}

Outcome save_settings(const Session& s, const WindowGeometry& window, const std::string& path) {
    // The whole image is built in memory before the write starts, so the writing function receives
    // complete contents.
    return write_file_replacing(path, encode_settings(s, window), s.language);
}

} // namespace fuelkart
