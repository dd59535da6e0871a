// SPDX-License-Identifier: GPL-3.0-or-later
// Scratch files for tests, removed with the object.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace fuelkart::test {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return dir_; }
    // Writes the bytes as they stand (no line-end translation); returns the full path.
    std::string write(std::string_view name, std::string_view bytes) const;

  private:
    std::filesystem::path dir_;
};

// The bytes of a file as they stand; empty when it cannot be read.
std::string read_file_bytes(const std::string& path);

} // namespace fuelkart::test
