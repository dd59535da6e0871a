// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file writes that never leave a half-written file in place of a good one, and
// never turn what the path names into something else.
#pragma once

#include "core/language.h"
#include "core/outcome.h"

#include <string>
#include <string_view>
#include <vector>

namespace fuelkart {

// Writes the bytes as a whole and reports a failure as «Не удалось записать файл PATH:
// cause». What the path names decides how:
// - a regular file or a new name: the bytes go to PATH.fk~ (the name cut to fit the
//   file system) in the folder of the real file, are flushed to the disk and then
//   renamed over it (MoveFileExW on Windows); a symbolic link stays a link and its
//   target is replaced; the mode, and the owner where the process may set it, are
//   kept. A temporary file left by an earlier, killed write is removed first.
// - a file without write permission is refused, also for root (no write bit at all);
// - a folder where the temporary file cannot be created is refused, even when the file
//   itself is writable: writing in place could lose the old file on a full disk;
// - a character device or a FIFO with a reader (/dev/stdout, a pipe) is written
//   directly, as are names under /dev and /proc/self/fd; other kinds of file (a
//   folder, a socket, a block device) are refused and never removed.
// On failure the old file is as it was and no temporary file is left.
Outcome write_file_replacing(const std::string& path, std::string_view bytes,
                             Language lang = Language::ru);

// Writes the bytes as a new file and never replaces one: when PATH exists already
// (under any kind, a link included) the write fails with «файл уже есть». The bytes
// go to a temporary file beside it first and reach the name whole, so a name that
// exists always holds every byte. The file is made read-only (no write bits), so that
// a later replacing write refuses it too. For records that are kept for good.
Outcome write_file_new(const std::string& path, std::string_view bytes,
                       Language lang = Language::ru);

// Makes the folder PATH when it is not there; fails naming it when that cannot be done
// or PATH is something else.
Outcome make_folder(const std::string& path, Language lang = Language::ru);

// The names (without folder) in the folder PATH, sorted; empty when it cannot be read.
std::vector<std::string> folder_names(const std::string& path);

// The temporary name beside `base` (a name without folder) that fits `name_max` bytes.
std::string temporary_name(const std::string& base, std::size_t name_max);

// The cause of a system error in Russian for the common cases (нет доступа, нет места на
// диске, это папка, только для чтения, не найден), else as the system words it.
std::string system_reason(int err, Language lang = Language::ru);

// Whether two names reach the same file: an existing one also through links or other
// paths, one not made yet by the same absolute path once the links of its folders are
// resolved ("./x.txt" and "sub/../x.txt" are "x.txt").
bool same_file(const std::string& a, const std::string& b);

// Why a file cannot be read, in Russian: нет такого файла, это папка, это не обычный
// файл, нет доступа, or the system's words for the error that opening it gives.
std::string unreadable_reason(const std::string& path, Language lang = Language::ru);

enum class ReadResult { ok, failed, too_large };
// The whole content of a regular file, refusing files larger than `max_bytes`. Anything
// else (a FIFO, a device, a folder) fails without blocking.
ReadResult read_whole_file(const std::string& path, std::string& out, std::size_t max_bytes);

} // namespace fuelkart
