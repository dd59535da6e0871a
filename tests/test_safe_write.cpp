// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/safe_write.h"
#include "support/temp_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifdef __linux__
#include <csignal>
#include <sys/resource.h>
#endif

namespace fuelkart {
namespace {

using test::TempDir;

std::size_t entries(const std::filesystem::path& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir),
                                                  std::filesystem::directory_iterator{}));
}

TEST(SafeWrite, ReplacesTheWholeFileAndLeavesNothingBeside) {
    TempDir dir;
    const std::string path = dir.write("out.txt", std::string(10000, 'x'));
    EXPECT_TRUE(write_file_replacing(path, "short").ok());
    EXPECT_EQ(test::read_file_bytes(path), "short");
    EXPECT_EQ(entries(dir.path()), 1u);
}

#ifdef __linux__
// A write that fails half-way (here: past the file-size limit, as a full disk would)
// must leave the old file as it was and no temporary file behind.
TEST(SafeWrite, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    const std::string path = dir.write("fuelkart.bcfg", "the good old settings");
    rlimit old_limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_limit;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Outcome res = write_file_replacing(path, std::string(100000, 'n'));
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_TRUE(res.is_failed());
    EXPECT_EQ(test::read_file_bytes(path), "the good old settings");
    EXPECT_EQ(entries(dir.path()), 1u);
}
#endif

TEST(SafeWrite, ReadWholeFileRefusesMissingAndOversizedFiles) {
    TempDir dir;
    const std::string path = dir.write("f", std::string(40000, 'a'));
    std::string out;
    EXPECT_EQ(read_whole_file(path, out, 40000), ReadResult::ok);
    EXPECT_EQ(out.size(), 40000u);
    EXPECT_EQ(read_whole_file(path, out, 39999), ReadResult::too_large);
    EXPECT_EQ(read_whole_file((dir.path() / "none").string(), out, 100), ReadResult::failed);
}

} // namespace
} // namespace fuelkart
