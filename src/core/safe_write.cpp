// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/safe_write.h"

#include "core/line_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fuelkart {

namespace {

#ifdef _WIN32
std::string last_error_text() {
    wchar_t* buf = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, GetLastError(), 0, reinterpret_cast<LPWSTR>(&buf), 0, nullptr);
    std::string out;
    if (n > 0 && buf != nullptr) {
        const int len =
            WideCharToMultiByte(CP_UTF8, 0, buf, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
        out.resize(static_cast<std::size_t>(len));
        WideCharToMultiByte(CP_UTF8, 0, buf, static_cast<int>(n), out.data(), len, nullptr,
                            nullptr);
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ')) {
            out.pop_back();
        }
    }
    LocalFree(buf);
    return out;
}
#endif

std::string errno_text(int err) {
    return std::strerror(err);
}

void remove_file(const std::string& path) {
#ifdef _WIN32
    _wremove(widen(path).c_str());
#else
    std::remove(path.c_str());
#endif
}

// Flushes the C buffers and asks the system to put the data on the disk, so a crash
// right after the replace cannot leave an empty file under the good name.
bool flush_to_disk(std::FILE* f) {
    if (std::fflush(f) != 0) {
        return false;
    }
#ifdef _WIN32
    return _commit(_fileno(f)) == 0;
#else
    return ::fsync(fileno(f)) == 0;
#endif
}

bool replace_file(const std::string& from, const std::string& to, std::string& error) {
#ifdef _WIN32
    if (MoveFileExW(widen(from).c_str(), widen(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        error = last_error_text();
        return false;
    }
#else
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        error = errno_text(errno);
        return false;
    }
#endif
    return true;
}

} // namespace

std::string write_file_replacing(const std::string& path, std::string_view bytes) {
#ifndef _WIN32
    // Refuse a directory up front: rename would report it, but only after the write.
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        return errno_text(EISDIR);
    }
#endif
    // Beside the target, so the replace stays within one file system; a random part
    // and exclusive creation keep it off any file the user has there.
    std::random_device rd;
    std::string temp;
    std::FILE* f = nullptr;
    int open_errno = 0;
    for (int attempt = 0; attempt < 8 && f == nullptr; ++attempt) {
        temp = path + ".~" + std::to_string(rd() % 1000000u) + ".tmp";
        errno = 0;
        f = open_file_utf8(temp, "wbx");
        open_errno = errno;
        if (f == nullptr && open_errno != EEXIST) {
            break;
        }
    }
    if (f == nullptr) {
        return errno_text(open_errno != 0 ? open_errno : EIO);
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const int write_errno = errno;
    const bool flushed = written && flush_to_disk(f);
    const int flush_errno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !flushed || !closed) {
        const int err = !written ? write_errno : !flushed ? flush_errno : errno;
        remove_file(temp);
        return errno_text(err != 0 ? err : EIO);
    }
    std::string error;
    if (!replace_file(temp, path, error)) {
        remove_file(temp);
        return error;
    }
    return {};
}

ReadResult read_whole_file(const std::string& path, std::string& out, std::size_t max_bytes) {
    out.clear();
    std::FILE* f = open_file_utf8(path, "rb");
    if (f == nullptr) {
        return ReadResult::failed;
    }
    char buf[1 << 14];
    ReadResult res = ReadResult::ok;
    for (;;) {
        const std::size_t n = std::fread(buf, 1, sizeof buf, f);
        if (n > max_bytes - out.size()) {
            res = ReadResult::too_large;
            break;
        }
        out.append(buf, n);
        if (n < sizeof buf) {
            if (std::ferror(f) != 0) {
                res = ReadResult::failed;
            }
            break;
        }
    }
    std::fclose(f);
    return res;
}

} // namespace fuelkart
