// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/safe_write.h"
#include "support/temp_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifdef __linux__
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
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

#ifdef __linux__
mode_t mode_of(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode;
}

// What the path names decides how it is written; nothing that is there is lost.
TEST(SafeWrite, RespectsWhatThePathNames) {
    TempDir dir;
    const std::filesystem::path& d = dir.path();
    std::filesystem::create_directory(d / "real");
    const std::string target = dir.write("real/target.txt", "old");
    ::chmod(target.c_str(), 0600);
    std::filesystem::create_symlink("real/target.txt", d / "link.txt");
    std::filesystem::create_symlink("real/new.txt", d / "dangling.txt");
    const std::string read_only = dir.write("ro.txt", "keep");
    ::chmod(read_only.c_str(), 0444);
    const std::string fifo = (d / "fifo").string();
    ::mkfifo(fifo.c_str(), 0600);
    const std::string sock = (d / "sock").string();
    const int sfd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, sock.c_str(), sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(sfd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const std::string long_name = (d / "real" / std::string(255, 'm')).string();
    const std::string stale = dir.write("real/stale.txt.fk~", "left by a kill");

    struct Case {
        std::string path;
        bool ok;
        const char* reason; // part of the failure text
        std::string check;  // the file that must then hold the bytes
    };
    const Case cases[] = {
        {(d / "link.txt").string(), true, "", target},
        {(d / "dangling.txt").string(), true, "", (d / "real" / "new.txt").string()},
        {read_only, false, "нет доступа", ""},
        {d.string(), false, "это папка", ""},
        {fifo, false, "канал никто не читает", ""},
        {sock, false, "это не обычный файл", ""},
        {"/dev/null", true, "", ""},
        {long_name, true, "", long_name},
        {(d / "real" / "stale.txt").string(), true, "", (d / "real" / "stale.txt").string()},
        {(d / "no" / "such.txt").string(), false, "файл или папка не найдены", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        const Outcome res = write_file_replacing(k.path, "new bytes");
        EXPECT_EQ(res.ok(), k.ok) << res.reason();
        if (!k.ok) {
            EXPECT_EQ(res.reason(), "Не удалось записать файл " + k.path + ": " + k.reason);
        }
        if (!k.check.empty()) {
            EXPECT_EQ(test::read_file_bytes(k.check), "new bytes");
        }
    }
    EXPECT_TRUE(S_ISLNK(mode_of((d / "link.txt").string())));
    EXPECT_EQ(mode_of(target) & 07777, 0600u);
    EXPECT_EQ(test::read_file_bytes(read_only), "keep");
    EXPECT_TRUE(S_ISFIFO(mode_of(fifo)));
    EXPECT_TRUE(S_ISSOCK(mode_of(sock)));
    EXPECT_FALSE(std::filesystem::exists(stale));
    // Nothing but the files themselves: no temporary file beside any of them.
    EXPECT_EQ(entries(d / "real"), 4u); // target, new, the long name, stale.txt
    ::close(sfd);
}

// The owner of a replaced file is kept where the process may set it (root may).
TEST(SafeWrite, KeepsTheOwner) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    TempDir dir;
    const std::string path = dir.write("map.txt", "old");
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(path.c_str(), 02640), 0);
    EXPECT_TRUE(write_file_replacing(path, "new").ok());
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 02640u); // the set-group-id bit survives the change of owner
    EXPECT_EQ(test::read_file_bytes(path), "new");
}

// A new file is made whole and read-only; any name that is there already, a link that
// leads nowhere included, is refused and stays as it was.
TEST(SafeWrite, NewFileNeverReplacesWhatIsThere) {
    TempDir dir;
    const std::filesystem::path& d = dir.path();
    const std::string fresh = (d / "fresh.txt").string();
    ASSERT_TRUE(write_file_new(fresh, "kept").ok());
    EXPECT_EQ(test::read_file_bytes(fresh), "kept");
    EXPECT_EQ(mode_of(fresh) & 0222, 0u);
    dir.write("old.txt", "old");
    std::filesystem::create_symlink(d / "nowhere", d / "dangling");
    std::filesystem::create_directory(d / "folder");
    for (const char* name : {"fresh.txt", "old.txt", "dangling", "folder"}) {
        SCOPED_TRACE(name);
        const std::string path = (d / name).string();
        EXPECT_EQ(write_file_new(path, "new").reason(),
                  "Не удалось записать файл " + path + ": файл уже есть");
    }
    EXPECT_EQ(test::read_file_bytes(fresh), "kept");
    EXPECT_EQ(test::read_file_bytes((d / "old.txt").string()), "old");
    EXPECT_FALSE(std::filesystem::exists(d / "nowhere"));
    EXPECT_EQ(entries(d), 4u); // no temporary file left
}

TEST(SafeWrite, WritesIntoAFifoThatHasAReader) {
    TempDir dir;
    const std::string fifo = (dir.path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(write_file_replacing(fifo, "through the pipe").ok());
    char buf[64] = {};
    EXPECT_EQ(::read(reader, buf, sizeof buf), 16);
    EXPECT_STREQ(buf, "through the pipe");
    ::close(reader);
}

// A folder where no new file can be made: the writable file in it is not written in
// place either. Refused by the folder's bits, so also for root.
TEST(SafeWrite, RefusesAFolderWhereNoTemporaryFileCanBeMade) {
    TempDir dir;
    const std::string path = dir.write("map.txt", "old");
    ::chmod(dir.path().c_str(), 0555);
    const Outcome res = write_file_replacing(path, "new");
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(res.reason(), "Не удалось записать файл " + path + ": нет доступа");
    EXPECT_EQ(test::read_file_bytes(path), "old");
}
#endif

TEST(SafeWrite, TemporaryNameFitsTheFileSystem) {
    struct Case {
        std::string base;
        std::size_t name_max;
        std::string temp;
    };
    const Case cases[] = {
        {"map.txt", 255, "map.txt.fk~"},
        {std::string(255, 'a'), 255, std::string(251, 'a') + ".fk~"},
        // Not cut inside a two-byte letter: "ж" is D0 B6.
        {std::string(250, 'a') + "жж", 255, std::string(250, 'a') + ".fk~"},
        // A cut name that would be the target itself.
        {std::string(251, 'a') + ".fk~", 255, std::string(251, 'a') + ".fk#"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.base.size());
        EXPECT_EQ(temporary_name(k.base, k.name_max), k.temp);
        EXPECT_LE(temporary_name(k.base, k.name_max).size(), k.name_max);
    }
}

#ifndef _WIN32
TEST(SafeWrite, SameFileThroughOtherNames) {
    TempDir dir;
    const std::string a = dir.write("a.txt", "x");
    const std::string b = dir.write("b.txt", "x");
    std::filesystem::create_symlink("a.txt", dir.path() / "link");
    std::filesystem::create_hard_link(a, dir.path() / "hard");
    EXPECT_TRUE(same_file(a, (dir.path() / "link").string()));
    EXPECT_TRUE(same_file(a, (dir.path() / "hard").string()));
    EXPECT_TRUE(same_file(a, (dir.path() / "." / "a.txt").string()));
    EXPECT_FALSE(same_file(a, b));
    EXPECT_FALSE(same_file(a, (dir.path() / "none").string()));
}

// Names of a file not made yet: the same once made absolute, "." and ".." taken out and
// the folders' links resolved, as the system resolves them when the file is made.
TEST(SafeWrite, SameFileNotMadeYet) {
    TempDir dir;
    const std::filesystem::path d = dir.path();
    std::filesystem::create_directories(d / "deep" / "inner");
    std::filesystem::create_directory_symlink("deep/inner", d / "jump");
    struct Case {
        std::filesystem::path a, b;
        bool same;
    };
    const Case cases[] = {
        {d / "new.txt", d / "." / "new.txt", true},
        {d / "new.txt", d / "deep" / ".." / "new.txt", true},
        {d / "deep" / "inner" / "new.txt", d / "jump" / "new.txt", true},
        // ".." after a link leaves the folder the link points into.
        {d / "deep" / "new.txt", d / "jump" / ".." / "new.txt", true},
        {d / "new.txt", d / "jump" / ".." / "new.txt", false},
        {d / "new.txt", d / "deep" / "new.txt", false},
        {d / "new.txt", d / "new.txt.fk~", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(same_file(c.a.string(), c.b.string()), c.same) << c.a << " " << c.b;
    }
    // Relative names are taken from the working folder.
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(d);
    EXPECT_TRUE(same_file("new.txt", "./new.txt"));
    EXPECT_TRUE(same_file("new.txt", (d / "new.txt").string()));
    EXPECT_TRUE(same_file("jump/../new.txt", "deep/new.txt"));
    std::filesystem::current_path(here);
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
