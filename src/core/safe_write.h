// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file writes that never leave a half-written file in place of a good one.
#pragma once

#include <string>
#include <string_view>

namespace fuelkart {

// Writes the bytes to a temporary file beside `path`, flushes it to the disk and only
// then puts it in place of `path` (rename on POSIX, MoveFileExW on Windows). Returns
// the empty text on success, else the reason; on failure `path` is left as it was and
// the temporary file is removed.
std::string write_file_replacing(const std::string& path, std::string_view bytes);

enum class ReadResult { ok, failed, too_large };
// The whole content of a file, refusing files larger than `max_bytes`.
ReadResult read_whole_file(const std::string& path, std::string& out, std::size_t max_bytes);

} // namespace fuelkart
