// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file "fuelkart.bcfg": the RPM numbers, the six windows, the method, the
// injection-time preset (and its points for "Вручную"), the trip file list, every cell
// of the correction map and the main window's geometry. Binary, little-endian, no padding;
// f32 is an IEEE single, a text is an i32 byte count and then the bytes (a count below 1:
// empty).
//
//   field  type            contents
//   1      5 bytes         "BCFG2"
//   2-4    i32 x 3         rpm_from, rpm_to, rpm_every: the numbers of the three RPM edits
//   5-8    f32 x 4         injection_minus, injection_plus, map_minus, map_plus
//   9      u8              method, as the index of the chosen item
//   10-11  u16 x 2         rpm_minus, rpm_plus
//   12     u8              injection-time preset, as the index of the chosen item
//   13     u8              only with preset 0 ("Вручную"): the number of points n
//   14     f32 x n         only with preset 0: the points
//   15     i32             the number of trip files m
//   16     text x m        the trip file names
//   17-18  i32 x 2         the correction map's column and row counts, each >= 1
//   19     text x cells-1  the correction map column by column, each from the top; cell
//                          (0, 0) is left out
//   20-23  i32 x 4         the window's left, top, width and height; a maximised window
//                          writes -1024 four times, and the reading stops at the first
#pragma once

#include "core/language.h"
#include "core/outcome.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace fuelkart {

struct Session;

inline constexpr std::string_view settings_magic = "BCFG2";
inline constexpr std::string_view settings_file_name = "fuelkart.bcfg";
inline constexpr std::int32_t maximized_marker = -1024;
inline constexpr Text settings_error = FK_TR("core", "Ошибка загрузки файла настроек!");
inline constexpr std::string_view settings_error_line = settings_error.source;
// A settings file is a few kilobytes; anything this large is not one of ours, and
// reading it whole would only waste memory.
inline constexpr std::size_t max_settings_file_bytes = 64u << 20;
// What one field may hold: a name no longer than a path can be (PATH_MAX of Linux), a
// file list of a few thousand logs, a cell text of the same bound as a name. A field
// beyond its bound ends the reading as a damaged file does.
inline constexpr std::size_t max_settings_text_bytes = 4096;
inline constexpr std::int32_t max_settings_files = 4096;

// The main window's bounds as the toolkit reports and accepts them.
struct WindowGeometry {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    bool maximized = false;
};

// What the reader does with each field as soon as it is read. Fields arrive in file
// order; the reading stops at the first field that cannot be read, so every call made
// stays in effect.
class SettingsApplier {
  public:
    virtual ~SettingsApplier() = default;
    virtual void rpm_from(std::int32_t v) = 0;
    virtual void rpm_to(std::int32_t v) = 0;
    virtual void rpm_every(std::int32_t v) = 0;
    virtual void injection_minus(float v) = 0;
    virtual void injection_plus(float v) = 0;
    virtual void map_minus(float v) = 0;
    virtual void map_plus(float v) = 0;
    // The raw byte: selecting only a value below 6 is the applier's business, as are
    // the event processing and apply_method_controls that follow whatever the value.
    virtual void method(std::uint8_t v) = 0;
    virtual void rpm_minus(std::uint16_t v) = 0;
    virtual void rpm_plus(std::uint16_t v) = 0;
    // After field 11 (rpm_plus): the six window edits get their texts.
    virtual void window_edits_done() = 0;
    // The raw byte; a value that names no preset leaves the selection unchanged.
    virtual void preset(std::uint8_t v) = 0;
    // Only for preset 0: the count and then, once all are read, the points.
    virtual void injection_count(std::uint8_t n) = 0;
    virtual void injection_points(const float* points, std::size_t n) = 0;
    virtual void files_cleared() = 0;
    virtual void file_added(std::string name) = 0;         // only names of length >= 1
    virtual void correction_col_count(std::int32_t n) = 0; // >= 1
    virtual void correction_row_count(std::int32_t n) = 0; // >= 1
    // Only texts of length >= 1.
    virtual void correction_cell(int col, int row, std::string text) = 0;
    // Called with each of the four fields only when it lies in its range: left and top
    // above -32 and below the screen's width / height less 32, width from 640 and
    // height from 400 up to the screen's width / height.
    virtual void window_left(std::int32_t v) = 0;
    virtual void window_top(std::int32_t v) = 0;
    virtual void window_width(std::int32_t v) = 0;
    virtual void window_height(std::int32_t v) = 0;
    virtual void window_maximized() = 0;
    // The screen size that bounds the geometry fields.
    virtual std::int32_t screen_width() const = 0;
    virtual std::int32_t screen_height() const = 0;
};

// Applies the fields to the session's controls, axes and correction map, and collects the
// window fields in `window` for the shell to apply. The shell derives from it to add
// apply_method_controls after the method and the real window bounds.
class SessionSettingsApplier : public SettingsApplier {
  public:
    SessionSettingsApplier(Session& s, WindowGeometry current, std::int32_t screen_w,
                           std::int32_t screen_h)
        : window(current), s_(s), screen_w_(screen_w), screen_h_(screen_h) {}

    void rpm_from(std::int32_t v) override;
    void rpm_to(std::int32_t v) override;
    void rpm_every(std::int32_t v) override;
    void injection_minus(float v) override;
    void injection_plus(float v) override;
    void map_minus(float v) override;
    void map_plus(float v) override;
    void method(std::uint8_t v) override;
    void rpm_minus(std::uint16_t v) override;
    void rpm_plus(std::uint16_t v) override;
    void window_edits_done() override;
    void preset(std::uint8_t v) override;
    void injection_count(std::uint8_t n) override;
    void injection_points(const float* points, std::size_t n) override;
    void files_cleared() override;
    void file_added(std::string name) override;
    void correction_col_count(std::int32_t n) override;
    void correction_row_count(std::int32_t n) override;
    void correction_cell(int col, int row, std::string text) override;
    void window_left(std::int32_t v) override { window.left = v; }
    void window_top(std::int32_t v) override { window.top = v; }
    void window_width(std::int32_t v) override { window.width = v; }
    void window_height(std::int32_t v) override { window.height = v; }
    void window_maximized() override { window.maximized = true; }
    std::int32_t screen_width() const override { return screen_w_; }
    std::int32_t screen_height() const override { return screen_h_; }

    WindowGeometry window; // starts as the current bounds; coordinates out of range stay

  protected:
    Session& s_;

  private:
    std::int32_t screen_w_, screen_h_;
};

// The file's bytes for the session's state as save_settings writes it: the RPM
// numbers from the control texts, the windows and the manual points from s.axes (so
// build_axes(check = false) must have run), the method and preset item indexes, the
// file list, the correction map, and the window.
std::string encode_settings(const Session& s, const WindowGeometry& window);

// Reads the fields in file order and applies each at once. Returns true when the
// reading got to its end (the window's height, or the maximised marker as its left).
bool decode_settings(std::string_view bytes, SettingsApplier& apply);

enum class SettingsLoad {
    missing,    // no file: nothing applied, nothing logged
    loaded,     // every field read
    damaged,    // the reading ended early; the fields before stay applied; logged
    unreadable, // the file exists but could not be read; logged
};

// load_settings: reads the file (the default name in the working directory) and
// applies it; writes "Ошибка загрузки файла настроек!" when it is damaged or cannot be
// read. With `unreadable` nothing is applied and controls_changed is not called.
SettingsLoad load_settings(Session& s, SettingsApplier& apply,
                           const std::string& path = std::string(settings_file_name));

// The window fields alone, read before the window is first shown so that the window
// system places it where it was: the other fields are read and dropped, nothing is
// logged. A coordinate that is not read (or out of range) keeps the current one.
struct StoredWindow {
    WindowGeometry window; // starts as the current bounds
    bool left_read = false, top_read = false;
};
StoredWindow read_stored_window(const std::string& path, WindowGeometry current,
                                std::int32_t screen_w, std::int32_t screen_h);

// save_settings: writes the file with write_file_replacing, so that a failed write
// leaves the old file intact (and a link, a mode or a read-only file respected).
Outcome save_settings(const Session& s, const WindowGeometry& window,
                      const std::string& path = std::string(settings_file_name));

} // namespace fuelkart
