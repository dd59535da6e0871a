// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a text file line by line; a line ends with LF, CR LF or CR.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace fuelkart {

class LineReader {
  public:
    LineReader() = default;
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Opens a file named by a UTF-8 path; false when it cannot be opened.
    bool open(const std::string& path);
    void close();
    bool is_open() const { return file_ != nullptr; }

    // The next line without its line end; false at the end of the file or after a read
    // error. The view stays valid until the next call.
    bool next(std::string_view& line);
    // Whether the file has nothing more to read (checked without consuming a line).
    bool at_end();
    bool failed() const { return failed_; }

  private:
    bool fill();

    std::FILE* file_ = nullptr;
    std::vector<char> buf_;
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    bool eof_ = false;
    bool failed_ = false;
    std::string line_;
};

std::FILE* open_file_utf8(const std::string& path, const char* mode);
#ifdef _WIN32
// A UTF-8 path as the wide-character file functions take it.
std::wstring widen(const std::string& s);
#endif
bool file_exists(const std::string& path);

} // namespace fuelkart
