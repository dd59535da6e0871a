// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a text file line by line; a line ends with LF, CR LF or CR.
//
// Memory stays bounded on any input: a line longer than max_line bytes reads as its
// first max_line bytes, and the rest of it up to its line end is skipped without being
// kept. Where the line ends does not change (its first LF or CR, CR LF counting as
// one), so every later line reads exactly as without the bound, and every line of at
// most max_line bytes reads as it stands. For the log readers a cut line is a line
// that ends there: a field the bound cuts reads as its kept part, fields wholly past
// it are missing (the line has fewer fields).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace fuelkart {

struct LineLimits {
    std::size_t max_line = std::size_t{1} << 20; // bytes kept of one line, at least 1
    std::size_t block = std::size_t{1} << 16;    // bytes read from the file at a time
};

// How logs are read: the bound of a line, the block size, and the threads that parse
// blocks (0: as many as the machine has). Tests make blocks tiny to cross their edges.
struct ReadSettings {
    LineLimits limits;
    unsigned threads = 0;
    // The bytes that the path "-" names (the command line's standard input, read once);
    // none: "-" is a file name like any other.
    std::shared_ptr<const std::string> standard_input;
};

// Whole lines of a file, each with its line end as it stands (the last line of a file
// may have none). A line that did not fit in one read is already cut to its kept part;
// next_line cuts the others.
class LineBlock {
  public:
    const char* begin() const { return data_ + begin_; }
    const char* end() const { return data_ + size_; }
    bool empty() const { return begin_ >= size_; }
    void clear() { size_ = begin_ = 0; } // keeps the room
    // Empties the block and gives it n bytes of room that the caller keeps for as long
    // as the block is used; the block takes room of its own only to grow past them.
    void use(char* room, std::size_t n);

  private:
    friend class LineReader;
    friend class FilePieces;

    void reserve(std::size_t n); // keeps the bytes; new room is left uninitialised

    char* data_ = nullptr;
    std::unique_ptr<char[]> own_; // data_ when the room is the block's own
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
    std::size_t begin_ = 0;
};

// The first line of [p, end) without its line end, cut to max_line bytes; p moves past
// its line end. p must be below end.
std::string_view next_line(const char*& p, const char* end, std::size_t max_line);

class LineReader {
  public:
    explicit LineReader(LineLimits limits = {});
    // "-" names standard_input when there is one.
    LineReader(LineLimits limits, std::shared_ptr<const std::string> standard_input);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Opens a file named by a UTF-8 path; false when it cannot be opened. A file in
    // UTF-16, Windows-1251 or Latin-1, or in the long format, is read whole here and
    // its lines are those of its text as log_text.h makes it; a plain UTF-8 or ASCII
    // file is read as it stands, without its byte order mark.
    bool open(const std::string& path);
    void close();
    bool is_open() const { return file_ != nullptr || in_memory_; }

    // The next line without its line end; false at the end of the file or after a read
    // error. The view stays valid until the next call.
    bool next(std::string_view& line);
    // Whether the file has nothing more to read (checked without consuming a line).
    bool at_end();
    bool failed() const { return failed_; }

    // The lines not yet read, a block at a time (for parsing on other threads): the
    // rest of the block next() reads from first. false when nothing is left.
    bool take_block(LineBlock& out);
    const LineLimits& limits() const { return limits_; }
    // The lines next() returned since open.
    std::uint64_t lines_read() const { return lines_read_; }
    // The bytes of the file not yet read into a block, when the file's size is known (a
    // regular file).
    std::optional<std::uint64_t> bytes_left() const;
    // The bytes the reader holds in its buffers: below 3 * (block + max_line) whatever
    // the input (a block and an unfinished line, grown by half at a time).
    std::size_t buffered_bytes() const { return cur_.capacity_ + pending_.capacity_; }

  private:
    friend class FilePieces;
    bool fill(LineBlock& out);
    // Decides how the open file is read: as it stands, past its byte order mark, or as
    // a text made up front.
    void prepare();
    // The lines to come are those of the text made of these bytes.
    void read_as_text(std::string bytes);
    std::size_t read_some(char* dst, std::size_t n);

    LineLimits limits_;
    std::shared_ptr<const std::string> standard_input_;
    std::FILE* file_ = nullptr;
    bool in_memory_ = false; // the lines come from text_, not from file_
    std::string text_;
    std::size_t text_at_ = 0;
    bool text_failed_ = false; // reading the file into text_ ended with an error
    LineBlock cur_;            // the block next() reads from
    LineBlock pending_;        // the unfinished line after the last block handed out
    bool skipping_ = false;    // inside the part of a long line past the bound
    bool after_cr_ = false;    // the last block ended with CR: a leading LF is its pair
    bool eof_ = false;
    bool failed_ = false;
    std::optional<std::uint64_t> size_; // of a regular file
    std::uint64_t read_ = 0;            // bytes read from the file
    std::uint64_t start_ = 0;           // where its lines start: past a byte order mark
    std::uint64_t lines_read_ = 0;
};

// The lines a LineReader has not yet returned, as pieces that several threads can read
// at once from the file itself, without a reader of its own to pass them on: piece k
// holds the lines that start in the k-th `block` bytes of the rest. Each line reads as
// it would through the LineReader, and the pieces together hold every line once, in
// file order. Only for a regular file on a system with positioned reads (else open
// fails and the LineReader reads on); lines written to the file after the opening are
// not seen.
class FilePieces {
  public:
    FilePieces() = default;
    ~FilePieces();
    FilePieces(const FilePieces&) = delete;
    FilePieces& operator=(const FilePieces&) = delete;

    // Takes over the rest of what `in` reads; false (and `in` unchanged) when it cannot.
    bool open(const LineReader& in);
    std::uint64_t count() const { return count_; }

    // Piece k's lines into out, each with its line end as it stands (the last line of the
    // file may have none), so that next_line with max_line gives them as the LineReader
    // does; of a line that runs on past the piece, only its first max_line bytes are
    // kept, followed by an LF. False after a read error: out holds the lines before it.
    bool read(std::uint64_t k, LineBlock& out) const;
    // The room that read() needs in a block unless a line runs on far past its piece.
    static std::size_t room(const LineLimits& limits) { return limits.block + more(limits) + 2; }

  private:
    // Read at a time past a piece for its last line: lines are short, so a piece needs
    // no room for two blocks.
    static std::size_t more(const LineLimits& limits) {
        return std::min<std::size_t>(limits.block, 4096);
    }

    bool read_at(std::uint64_t at, char* dst, std::size_t n, std::size_t& got) const;

    int fd_ = -1;
    LineLimits limits_;
    std::uint64_t from_ = 0, size_ = 0, count_ = 0;
};

std::FILE* open_file_utf8(const std::string& path, const char* mode);
#ifdef _WIN32
// A UTF-8 path as the wide-character file functions take it.
std::wstring widen(const std::string& s);
#endif
bool file_exists(const std::string& path);
bool is_folder(const std::string& path);
// The size of a regular file; nothing for anything else or a path that cannot be read.
std::optional<std::uint64_t> regular_file_size(const std::string& path);

} // namespace fuelkart
