// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/temp_files.h"

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fuelkart::test {

// Gives a test its own directory under the system's temporary path, puts files into it byte for
// byte and deletes the whole tree with the object. In the directory name the random number sets
// processes apart and the atomic serial sets apart objects within one process.
TempDir::TempDir() {
    static std::atomic<unsigned> serial{0};
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("fuelkart-test-" + std::to_string(rd()) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(dir_);
}

TempDir::~TempDir() {
    // The error_code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::string TempDir::write(std::string_view name, std::string_view bytes) const {
    const auto p = dir_ / std::filesystem::u8path(name);
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + p.string());
    }
    return p.string();
}

std::string read_file_bytes(const std::string& path) {
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace fuelkart::test
