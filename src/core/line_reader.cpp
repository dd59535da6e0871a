// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_reader.h"

#include "core/log_text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <sys/stat.h>

#ifndef _WIN32
#include <cerrno>
#include <unistd.h>
#endif

#ifdef _WIN32
#include <windows.h>
#endif

namespace fuelkart {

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

bool is_folder(const std::string& path) {
#ifdef _WIN32
    struct _stat64 st;
    return _wstat64(widen(path).c_str(), &st) == 0 && (st.st_mode & _S_IFDIR) != 0;
#else
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
#endif
}

std::optional<std::uint64_t> regular_file_size(const std::string& path) {
#ifdef _WIN32
    struct _stat64 st;
    if (_wstat64(widen(path).c_str(), &st) == 0 && (st.st_mode & _S_IFREG) != 0) {
        return static_cast<std::uint64_t>(st.st_size);
    }
#else
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        return static_cast<std::uint64_t>(st.st_size);
    }
#endif
    return std::nullopt;
}

namespace {

bool is_line_end(char c) {
    return c == '\n' || c == '\r';
}

// The first LF or CR in [p, end), or end; eight bytes at a time.
const char* find_line_end(const char* p, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
        while (end - p >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            const std::uint64_t lf = w ^ (ones * '\n'), cr = w ^ (ones * '\r');
            // A zero byte of lf or cr sets its high bit; bits above the first zero byte
            // may be false hits, the lowest one never is.
            const std::uint64_t hit = ((lf - ones) & ~lf & highs) | ((cr - ones) & ~cr & highs);
            if (hit != 0) {
                return p + std::countr_zero(hit) / 8;
            }
            p += 8;
        }
    }
    while (p < end && !is_line_end(*p)) {
        ++p;
    }
    return p;
}

} // namespace

std::string_view next_line(const char*& p, const char* end, std::size_t max_line) {
    const char* stop = find_line_end(p, end);
    const std::string_view line(p, std::min(static_cast<std::size_t>(stop - p), max_line));
    p = stop;
    if (p < end) {
        ++p;
        if (*stop == '\r' && p < end && *p == '\n') {
            ++p;
        }
    }
    return line;
}

void LineBlock::reserve(std::size_t n) {
    if (n <= capacity_) {
        return;
    }
    const std::size_t cap = std::max(n, capacity_ + capacity_ / 2);
    std::unique_ptr<char[]> grown(new char[cap]);
    if (size_ > 0) {
        std::memcpy(grown.get(), data_, size_);
    }
    data_ = grown.get();
    own_ = std::move(grown);
    capacity_ = cap;
}

void LineBlock::use(char* room, std::size_t n) {
    own_.reset();
    data_ = room;
    capacity_ = n;
    size_ = begin_ = 0;
}

LineReader::LineReader(LineLimits limits) : limits_(limits) {
    limits_.max_line = std::max<std::size_t>(limits_.max_line, 1);
    limits_.block = std::max<std::size_t>(limits_.block, 1);
}

LineReader::LineReader(LineLimits limits, std::shared_ptr<const std::string> standard_input)
    : LineReader(limits) {
    standard_input_ = std::move(standard_input);
}

LineReader::~LineReader() {
    close();
}

bool LineReader::open(const std::string& path) {
    close();
    size_.reset();
    read_ = start_ = 0;
    lines_read_ = 0;
    cur_.size_ = cur_.begin_ = 0;
    pending_.size_ = pending_.begin_ = 0;
    skipping_ = after_cr_ = eof_ = failed_ = false;
    if (path == "-" && standard_input_) {
        read_as_text(*standard_input_);
        return true;
    }
    file_ = open_file_utf8(path, "rb");
    if (file_ == nullptr) {
        return false;
    }
#ifndef _WIN32
    // A directory opens on POSIX but cannot be read as a log.
    struct stat st;
    if (::fstat(fileno(file_), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            close();
            return false;
        }
        if (S_ISREG(st.st_mode)) {
            size_ = static_cast<std::uint64_t>(st.st_size);
        }
    }
#else
    struct _stat64 st;
    if (_fstat64(_fileno(file_), &st) == 0 && (st.st_mode & _S_IFREG) != 0) {
        size_ = static_cast<std::uint64_t>(st.st_size);
    }
#endif
    std::setvbuf(file_, nullptr, _IONBF, 0); // the blocks are the buffer
    prepare();
    return true;
}

void LineReader::close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    in_memory_ = false;
    text_ = std::string();
    text_at_ = 0;
}

// Only a regular file is looked at first: the bytes of anything else could not be read
// again.
void LineReader::prepare() {
    if (!size_) {
        return;
    }
    char head[log_head_bytes];
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(*size_, sizeof head));
    std::size_t got = 0;
#ifndef _WIN32
    while (got < want) {
        const ssize_t r = ::pread(fileno(file_), head + got, want - got, static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r <= 0) {
            break;
        }
        got += static_cast<std::size_t>(r);
    }
#else
    got = std::fread(head, 1, want, file_);
    std::fseek(file_, 0, SEEK_SET);
#endif
    if (const LogReading r = log_reading(std::string_view(head, got), got >= *size_);
        r.as_it_stands) {
        if (r.skip > 0 && std::fseek(file_, static_cast<long>(r.skip), SEEK_SET) == 0) {
            read_ = start_ = r.skip;
        }
        return;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(*size_));
    char buf[1 << 14];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0) {
        bytes.append(buf, n);
    }
    // What was read is read; the error ends the lines after it.
    const bool failed = std::ferror(file_) != 0;
    std::fclose(file_);
    file_ = nullptr;
    read_as_text(std::move(bytes));
    text_failed_ = failed;
}

void LineReader::read_as_text(std::string bytes) {
    text_ = log_text(std::move(bytes));
    text_at_ = 0;
    text_failed_ = false;
    in_memory_ = true;
    size_ = text_.size();
}

std::size_t LineReader::read_some(char* dst, std::size_t n) {
    if (file_ != nullptr) {
        return std::fread(dst, 1, n, file_);
    }
    n = std::min(n, text_.size() - text_at_);
    if (n > 0) {
        std::memcpy(dst, text_.data() + text_at_, n);
    }
    text_at_ += n;
    return n;
}

// Reads on until `out` holds at least a block of whole lines, or the rest of the file.
// The unfinished line at its end waits in pending_ for the next block; its part past
// the bound is dropped as it is read.
bool LineReader::fill(LineBlock& out) {
    out.size_ = out.begin_ = 0;
    out.reserve(pending_.size_ + limits_.block);
    if (pending_.size_ > 0) {
        std::memcpy(out.data_, pending_.data_, pending_.size_);
    }
    out.size_ = pending_.size_;
    pending_.size_ = 0;
    std::size_t tail = 0; // where the unfinished line starts
    while (is_open() && !eof_ && (tail == 0 || out.size_ < limits_.block)) {
        out.reserve(out.size_ + limits_.block);
        char* const dst = out.data_ + out.size_;
        const std::size_t n = read_some(dst, limits_.block);
        read_ += n;
        if (n == 0) {
            failed_ = file_ != nullptr ? std::ferror(file_) != 0 : text_failed_;
            eof_ = true;
            break;
        }
        const char* d = dst;
        const char* const e = dst + n;
        if (after_cr_) {
            after_cr_ = false;
            d += *d == '\n' ? 1 : 0;
        }
        if (skipping_) {
            d = find_line_end(d, e);
            if (d == e) {
                continue;
            }
            skipping_ = false;
        }
        const auto kept = static_cast<std::size_t>(e - d);
        if (d != dst) {
            std::memmove(dst, d, kept);
        }
        const std::size_t start = out.size_;
        out.size_ += kept;
        for (std::size_t i = out.size_; i > start; --i) {
            if (is_line_end(out.data_[i - 1])) {
                tail = i;
                break;
            }
        }
        if (out.size_ - tail > limits_.max_line) {
            out.size_ = tail + limits_.max_line;
            skipping_ = true;
        }
    }
    if (!eof_ && is_open()) {
        const std::size_t rest = out.size_ - tail;
        pending_.reserve(rest);
        if (rest > 0) {
            std::memcpy(pending_.data_, out.data_ + tail, rest);
        }
        pending_.size_ = rest;
        out.size_ = tail;
        // A CR LF split between two reads: the LF must not start an empty line.
        after_cr_ = rest == 0 && out.data_[tail - 1] == '\r';
    }
    return out.size_ > 0;
}

std::optional<std::uint64_t> LineReader::bytes_left() const {
    if (!size_) {
        return std::nullopt;
    }
    return *size_ > read_ ? *size_ - read_ : 0;
}

bool LineReader::at_end() {
    return cur_.empty() && !fill(cur_);
}

bool LineReader::next(std::string_view& line) {
    if (cur_.empty() && !fill(cur_)) {
        return false;
    }
    const char* p = cur_.begin();
    line = next_line(p, cur_.end(), limits_.max_line);
    cur_.begin_ = static_cast<std::size_t>(p - cur_.data_);
    ++lines_read_;
    return true;
}

bool LineReader::take_block(LineBlock& out) {
    if (!cur_.empty()) {
        std::swap(out, cur_);
        cur_.size_ = cur_.begin_ = 0;
        return true;
    }
    return fill(out);
}

FilePieces::~FilePieces() {
#ifndef _WIN32
    if (fd_ >= 0) {
        ::close(fd_);
    }
#endif
}

bool FilePieces::read_at(std::uint64_t at, char* dst, std::size_t n, std::size_t& got) const {
    got = 0;
#ifndef _WIN32
    while (got < n) {
        const ssize_t r = ::pread(fd_, dst + got, n - got, static_cast<off_t>(at + got));
        if (r < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (r == 0) {
            break;
        }
        got += static_cast<std::size_t>(r);
    }
    return true;
#else
    (void)at;
    (void)dst;
    (void)n;
    return false;
#endif
}

bool FilePieces::open(const LineReader& in) {
#ifndef _WIN32
    if (fd_ >= 0 || in.file_ == nullptr || !in.size_ || in.failed_) {
        return false;
    }
    fd_ = ::dup(fileno(in.file_));
    if (fd_ < 0) {
        return false;
    }
    limits_ = in.limits_;
    size_ = *in.size_;
    // Where the lines the reader returned end: after as many line ends (CR LF as one).
    // They are a header and the few lines above it, mostly within the first chunk.
    std::uint64_t lines = 0, pos = in.start_;
    constexpr std::size_t chunk = 4096;
    char buf[chunk];
    while (lines < in.lines_read_) {
        std::size_t got = 0;
        if (!read_at(pos, buf, chunk, got)) {
            ::close(fd_);
            fd_ = -1;
            return false;
        }
        if (got == 0) {
            break;
        }
        std::size_t i = 0;
        for (; i < got && lines < in.lines_read_; ++i) {
            const char c = buf[i];
            if (c != '\n' && c != '\r') {
                continue;
            }
            ++lines;
            if (c == '\r') {
                char next = 0;
                std::size_t one = 0;
                if (i + 1 < got) {
                    next = buf[i + 1];
                } else if (read_at(pos + got, &next, 1, one) && one == 0) {
                    next = 0;
                }
                i += next == '\n' ? 1 : 0;
            }
        }
        pos += i;
    }
    from_ = pos;
    count_ = from_ < size_ ? (size_ - from_ + limits_.block - 1) / limits_.block : 0;
    return true;
#else
    (void)in;
    return false;
#endif
}

bool FilePieces::read(std::uint64_t k, LineBlock& out) const {
    out.size_ = out.begin_ = 0;
    if (k >= count_) {
        return true;
    }
    const std::uint64_t lo = from_ + k * limits_.block;
    const std::uint64_t hi = std::min<std::uint64_t>(size_, lo + limits_.block);
    // From the byte before lo on, which tells whether a line starts at lo.
    const std::uint64_t at = k == 0 ? lo : lo - 1;
    const auto want = static_cast<std::size_t>(hi - at);
    // The room for a little more past the piece is taken at once (growing would copy).
    const std::size_t more = FilePieces::more(limits_);
    out.reserve(want + more + 1);
    std::size_t n = 0;
    if (!read_at(at, out.data_, want, n)) {
        return false; // nothing of the piece counts: its first line is not known
    }
    const char* const d = out.data_;
    std::size_t s = 0; // the first line start at or after lo
    if (k > 0) {
        const char* e = find_line_end(d, d + n);
        if (e == d + n) {
            return true; // a line from an earlier piece goes on past this one
        }
        s = static_cast<std::size_t>(e - d) + 1;
        if (*e == '\r' && s < n && d[s] == '\n') {
            ++s;
        }
    }
    if (s >= n) {
        return true;
    }
    out.begin_ = s;
    out.size_ = n;
    if (n < want || hi == size_) {
        return true; // the end of the file (as it was opened, or shorter now)
    }
    // The start of the last line in the piece; if it has no end here, read on to it.
    std::size_t last = n;
    while (last > s && !is_line_end(d[last - 1])) {
        --last;
    }
    if (last == n) {
        return true;
    }
    std::size_t kept = n - last; // of that line; past max_line bytes only its end matters
    std::uint64_t pos = at + n;
    for (;;) {
        out.reserve(out.size_ + more + 1);
        char* const dst = out.data_ + out.size_;
        std::size_t got = 0;
        const bool ok = read_at(pos, dst, more, got);
        const char* const stop = find_line_end(dst, dst + got);
        const auto len = static_cast<std::size_t>(stop - dst);
        const std::size_t room = kept < limits_.max_line ? limits_.max_line - kept : 0;
        if (stop != dst + got) {
            if (len <= room) {
                out.size_ += len + 1; // with its own line end
            } else {
                dst[room] = '\n'; // a cut line: the rest is never kept
                out.size_ += room + 1;
            }
            return ok;
        }
        const std::size_t keep = std::min(len, room);
        out.size_ += keep;
        kept += keep;
        pos += got;
        if (!ok || got == 0) {
            return ok; // the last line of the file has no end
        }
    }
}

} // namespace fuelkart
