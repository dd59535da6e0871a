// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_reader.h"

#include <cstring>
#include <sys/stat.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fuelkart {

namespace {
constexpr std::size_t chunk = 1 << 16;
} // namespace

#ifdef _WIN32
std::wstring widen(const std::string& s) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}
#endif

std::FILE* open_file_utf8(const std::string& path, const char* mode) {
#ifdef _WIN32
    return _wfopen(widen(path).c_str(), widen(mode).c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

bool file_exists(const std::string& path) {
#ifdef _WIN32
    struct _stat64 st;
    return _wstat64(widen(path).c_str(), &st) == 0;
#else
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
#endif
}

LineReader::~LineReader() {
    close();
}

bool LineReader::open(const std::string& path) {
    close();
    file_ = open_file_utf8(path, "rb");
    if (file_ == nullptr) {
        return false;
    }
#ifndef _WIN32
    // A directory opens on POSIX but cannot be read as a log.
    struct stat st;
    if (::fstat(fileno(file_), &st) == 0 && S_ISDIR(st.st_mode)) {
        close();
        return false;
    }
#endif
    buf_.resize(chunk);
    pos_ = len_ = 0;
    eof_ = failed_ = false;
    return true;
}

void LineReader::close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

bool LineReader::fill() {
    if (eof_ || failed_ || file_ == nullptr) {
        return false;
    }
    len_ = std::fread(buf_.data(), 1, buf_.size(), file_);
    pos_ = 0;
    if (len_ == 0) {
        if (std::ferror(file_)) {
            failed_ = true;
        }
        eof_ = true;
        return false;
    }
    return true;
}

bool LineReader::at_end() {
    return pos_ >= len_ && !fill();
}

bool LineReader::next(std::string_view& line) {
    if (pos_ >= len_ && !fill()) {
        return false;
    }
    line_.clear();
    bool in_buffer = true; // the line lies wholly in buf_, no copy needed
    std::size_t start = pos_;
    for (;;) {
        const char* base = buf_.data() + pos_;
        const std::size_t avail = len_ - pos_;
        const char* lf = static_cast<const char*>(std::memchr(base, '\n', avail));
        const char* cr = static_cast<const char*>(
            std::memchr(base, '\r', lf ? static_cast<std::size_t>(lf - base) : avail));
        const char* stop = cr ? cr : lf;
        if (stop != nullptr) {
            const std::size_t n = static_cast<std::size_t>(stop - base);
            if (in_buffer) {
                line = std::string_view(buf_.data() + start, pos_ - start + n);
            } else {
                line_.append(base, n);
            }
            pos_ += n + 1;
            if (*stop == '\r') {
                // CR LF counts as one line end, also when LF starts the next chunk.
                if (pos_ >= len_) {
                    if (in_buffer) {
                        line_.assign(line.data(), line.size());
                        in_buffer = false;
                    }
                    fill();
                }
                if (pos_ < len_ && buf_[pos_] == '\n') {
                    ++pos_;
                }
            }
            if (!in_buffer) {
                line = line_;
            }
            return true;
        }
        if (in_buffer) {
            line_.assign(buf_.data() + start, len_ - start);
            in_buffer = false;
        } else {
            line_.append(base, avail);
        }
        if (!fill()) {
            line = line_;
            return true; // last line without a line end
        }
        start = 0;
    }
}

} // namespace fuelkart
