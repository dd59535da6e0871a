// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/safe_write.h"

#include "core/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fuelkart {

namespace {

// Writes whole files through a temporary neighbour that is renamed over the target, and holds the
// path and reading helpers that go with this. The public write functions hand over to
// write_replacing or write_new, which exist once for Windows and once for POSIX. Both create the
// temporary file exclusively, write, flush and close it, and only then move it, so an error before
// the move leaves the target name untouched. Error codes are saved right after the failing call,
// because the clean-up that follows may overwrite them, and become text through system_reason or
// last_error_text.
constexpr std::string_view temp_suffix = ".fk~";
constexpr Text already_there = FK_TR("core", "файл уже есть");

// Paths are UTF-8 throughout; Windows needs them widened, as a narrow path there would be read in
// the system code page. Elsewhere the bytes pass unchanged.
std::filesystem::path fs_path(const std::string& utf8) {
#ifdef _WIN32
    return std::filesystem::path(widen(utf8));
#else
    return std::filesystem::path(utf8);
#endif
}

// Takes the path as the caller gave it, not the link target or the temporary name, so the message
// shows a name the user knows.
std::string write_failure(const std::string& path, const std::string& reason, Language lang) {
    return tr_in(lang, FK_TR("core", "Не удалось записать файл ")) + path + ": " + reason;
}

// A folder where the write puts its temporary file (never removed: it may hold files).
std::string temporary_folder_reason(const std::string& temp, Language lang) {
    return tr_in(lang, FK_TR("core", "на месте временного файла ")) + temp +
           tr_in(lang, FK_TR("core", " стоит папка; удалите или переименуйте её"));
}

#ifdef _WIN32
// Reads the thread's last error, so it must run before any other system call, clean-up included,
// can replace that code.
std::string last_error_text(Language lang) {
    const DWORD code = GetLastError();
    switch (code) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return tr_in(lang, FK_TR("core", "нет доступа"));
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return tr_in(lang, FK_TR("core", "нет места на диске"));
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return tr_in(lang, FK_TR("core", "папка или файл не найдены"));
    case ERROR_WRITE_PROTECT:
        return tr_in(lang, FK_TR("core", "только для чтения"));
    default:
        break;
    }
    // With ALLOCATE_BUFFER the system allocates the text and stores its address here, hence the
    // cast of a pointer to the pointer and the LocalFree below. It stays null when there is no
    // text for the code, and the result is then empty.
    wchar_t* buf = nullptr;
    // IGNORE_INSERTS keeps placeholders such as %1 as plain text; without it the system would look
    // for arguments that are not passed.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<LPWSTR>(&buf), 0, nullptr);
    std::string out;
    if (n > 0 && buf != nullptr) {
        // The first conversion only measures, the second fills. The count n leaves out the closing
        // zero, so none ends up in the string.
        const int len =
            WideCharToMultiByte(CP_UTF8, 0, buf, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
        out.resize(static_cast<std::size_t>(len));
        WideCharToMultiByte(CP_UTF8, 0, buf, static_cast<int>(n), out.data(), len, nullptr,
                            nullptr);
        // System messages end with a line break, which would split the one-line failure text.
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ')) {
            out.pop_back();
        }
    }
    LocalFree(buf);
    return out;
}

// The result is dropped on purpose: a name that is not there is the normal case before a write.
void remove_file(const std::string& path) {
    _wremove(widen(path).c_str());
}

Outcome write_replacing(const std::string& path, std::string_view bytes, Language lang) {
    const std::wstring wpath = widen(path);
    const DWORD attrs = GetFileAttributesW(wpath.c_str());
    // Invalid attributes usually mean a new name. Other causes pass here too and show up when the
    // temporary file is created or moved.
    if (attrs != INVALID_FILE_ATTRIBUTES) {
        if ((attrs & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return Outcome::failed(write_failure(path, system_reason(EISDIR, lang), lang));
        }
        if ((attrs & FILE_ATTRIBUTE_READONLY) != 0) {
            return Outcome::failed(
                write_failure(path, tr_in(lang, FK_TR("core", "только для чтения")), lang));
        }
    }
    // Windows accepts both separators. The slash stays with the folder, so "C:\out\map.txt" gives
    // "C:\out\" and the temporary "C:\out\map.txt.fk~"; a bare name gives an empty folder and
    // stays in the current one.
    const std::size_t slash = path.find_last_of("/\\");
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string temp =
        folder + temporary_name(slash == std::string::npos ? path : path.substr(slash + 1), 255);
    remove_file(temp); // left by a write that was killed
    // Cleared so that a failed open that sets no code is told from a stale one and reported as
    // EIO.
    errno = 0;
    // The x in the mode makes creation fail when the name still exists, so whatever could not be
    // removed above is never written into.
    std::FILE* f = open_file_utf8(temp, "wbx");
    if (f == nullptr && is_folder(temp)) {
        return Outcome::failed(write_failure(path, temporary_folder_reason(temp, lang), lang));
    }
    if (f == nullptr) {
        return Outcome::failed(
            write_failure(path, system_reason(errno != 0 ? errno : EIO, lang), lang));
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Saved at once, since the flush and the close below may change errno.
    const int write_errno = errno;
    // fflush only hands the bytes to the system; _commit makes it put them on the disk. Both are
    // skipped after a short write.
    const bool flushed = written && std::fflush(f) == 0 && _commit(_fileno(f)) == 0;
    const int flush_errno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !flushed || !closed) {
        // The first step that failed names the cause. Only when the close alone failed is errno
        // still the current one.
        const int err = !written ? write_errno : !flushed ? flush_errno : errno;
        remove_file(temp);
        return Outcome::failed(
            write_failure(path, system_reason(err != 0 ? err : EIO, lang), lang));
    }
    // Source and target share a folder, so this is a rename and not a copy between volumes.
    // WRITE_THROUGH returns only once the move is on the disk.
    if (MoveFileExW(widen(temp).c_str(), wpath.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        // Taken before remove_file, which could replace the last error.
        const std::string reason = last_error_text(lang);
        remove_file(temp);
        return Outcome::failed(write_failure(path, reason, lang));
    }
    return Outcome::done();
}

Outcome write_new(const std::string& path, std::string_view bytes, Language lang) {
    const std::wstring wpath = widen(path);
    // An early answer that saves writing the bytes. A name that appears after this check is still
    // caught by the move below.
    if (GetFileAttributesW(wpath.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return Outcome::failed(write_failure(path, tr_in(lang, already_there), lang));
    }
    const std::size_t slash = path.find_last_of("/\\");
    const std::string temp =
        (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) +
        temporary_name(slash == std::string::npos ? path : path.substr(slash + 1), 255);
    remove_file(temp);
    errno = 0;
    std::FILE* f = open_file_utf8(temp, "wbx");
    if (f == nullptr) {
        return Outcome::failed(
            write_failure(path, system_reason(errno != 0 ? errno : EIO, lang), lang));
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool flushed = written && std::fflush(f) == 0 && _commit(_fileno(f)) == 0;
    const int err = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !flushed || !closed) {
        remove_file(temp);
        return Outcome::failed(
            write_failure(path, system_reason(err != 0 ? err : EIO, lang), lang));
    }
    // Without MOVEFILE_REPLACE_EXISTING the move fails on a name that exists.
    if (MoveFileExW(widen(temp).c_str(), wpath.c_str(), MOVEFILE_WRITE_THROUGH) == 0) {
        // Both codes mean that the name was taken in the meantime, which gets the same message as
        // the early check.
        const DWORD code = GetLastError();
        const std::string reason = code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS
                                       ? tr_in(lang, already_there)
                                       : last_error_text(lang);
        remove_file(temp);
        return Outcome::failed(write_failure(path, reason, lang));
    }
    // Set after the move, on the final name; write_replacing looks at this attribute and refuses
    // such a file.
    SetFileAttributesW(wpath.c_str(), FILE_ATTRIBUTE_READONLY);
    return Outcome::done();
}

#else

// A zero code becomes EIO, so a failure is never worded as a success.
Outcome failure(const std::string& path, int err, Language lang) {
    return Outcome::failed(write_failure(path, system_reason(err != 0 ? err : EIO, lang), lang));
}

// Loops because write may take only part: of 10 bytes it may accept 4, and the next turn offers
// the other 6. A call interrupted by a signal is repeated. `err` is set only when the result is
// false, and empty input succeeds without a call.
bool write_all(int fd, std::string_view bytes, int& err) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            err = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Names that stand for something already open or for a device: written as they are,
// never replaced.
bool names_a_device(const std::string& path) {
    // rfind with start 0 can match only at the beginning, so this is a prefix test.
    return path.rfind("/dev/", 0) == 0 || path.rfind("/proc/self/fd/", 0) == 0;
}

// Into the file itself: a character device, a FIFO with a reader, or (through /dev/stdout
// and the like) a file the shell has opened, which gets the bytes after what it holds.
Outcome write_directly(const std::string& path, std::string_view bytes, bool regular,
                       Language lang) {
    // O_NONBLOCK makes opening a FIFO without a reader fail with ENXIO instead of waiting for one.
    // O_APPEND puts the bytes after those already in a redirected file, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (regular ? O_APPEND : O_NONBLOCK);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        return errno == ENXIO
                   ? Outcome::failed(write_failure(
                         path, tr_in(lang, FK_TR("core", "канал никто не читает")), lang))
                   : failure(path, errno, lang);
    }
    // Non-blocking mode was wanted for the open only. Left on, a slow reader would make write fail
    // with EAGAIN once the pipe is full.
    if (!regular) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    int err = 0;
    const bool written = write_all(fd, bytes, err);
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        // After a failed write the cause is in `err`, as the close may have changed errno;
        // otherwise the close failed and errno is its own.
        return failure(path, written ? errno : err, lang);
    }
    return Outcome::done();
}

// The file a path finally names, following symbolic links also when the last one
// points to a name that does not exist yet.
std::string final_target(const std::string& path) {
    std::string cur = path;
    // The bound ends a circle of links; the name reached by then is returned.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        // lstat looks at the link itself. A name that does not exist ends the walk as well, which
        // is how a link to a file not made yet yields that file's name.
        if (::lstat(cur.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return cur;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(cur.c_str(), link.data(), link.size());
        if (n <= 0) {
            return cur;
        }
        // readlink adds no closing zero, so its count sets the length.
        link.resize(static_cast<std::size_t>(n));
        // A relative link counts from the folder that holds it: "/data/out.txt" pointing to
        // "maps/a.txt" becomes "/data/maps/a.txt".
        if (link[0] != '/') {
            const std::size_t slash = cur.rfind('/');
            link = (slash == std::string::npos ? std::string() : cur.substr(0, slash + 1)) + link;
        }
        cur = link;
    }
    return cur;
}

// Write permission as the bits grant it: root passes access() whatever the mode, but a
// file that no one may write is not ours to replace. 0 or the cause.
int write_refusal(const std::string& path, const struct stat& st) {
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return EACCES;
    }
    // AT_EACCESS asks for the effective user, the one an open would be judged by; plain access()
    // uses the real one.
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// The rename changes the folder, so the folder needs its own fsync to keep the new name after a
// crash. Failures are ignored, because the file is already in place.
void sync_folder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Returns a descriptor, or -1 with errno set. O_EXCL refuses any name that exists, a link
// included, so the bytes go only to a file made here. The umask narrows `mode`.
int create_temporary(const std::string& temp, mode_t mode) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), flags, mode);
    if (fd < 0 && errno == EEXIST) {
        // Left by a write that was killed; a folder of that name is not removed.
        if (::unlink(temp.c_str()) == 0) {
            // One retry only: a name that reappears at once is reported as EEXIST.
            fd = ::open(temp.c_str(), flags, mode);
        } else {
            // unlink has put its own code here; write_replacing recognises a folder in the way by
            // EEXIST.
            errno = EEXIST;
        }
    }
    return fd;
}

// The folder of `target` ("." for a bare name, "" for the root) and the temporary file
// beside it.
std::pair<std::string, std::string> temporary_beside(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    std::string dir = slash == std::string::npos ? std::string(".") : target.substr(0, slash);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // pathconf gives -1 when the limit is unknown or the folder cannot be asked; 255 is then
    // assumed.
    const long name_max = ::pathconf(dir.empty() ? "/" : dir.c_str(), _PC_NAME_MAX);
    std::string temp =
        (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) +
        temporary_name(base, name_max > 0 ? static_cast<std::size_t>(name_max) : 255);
    return {std::move(dir), std::move(temp)};
}

Outcome write_replacing(const std::string& path, std::string_view bytes, Language lang) {
    if (path.empty()) {
        return failure(path, ENOENT, lang);
    }
    struct stat st;
    // stat follows links, so the checks below judge the file that is finally reached. A link to a
    // missing name gives ENOENT and counts as a new file; a circle of links gives another error
    // and is refused.
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) {
        return failure(path, errno, lang);
    }
    if (exists) {
        if (S_ISDIR(st.st_mode)) {
            return failure(path, EISDIR, lang);
        }
        // Renaming over a device or a FIFO would put a regular file in its place, so these are
        // opened and written.
        if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) {
            return write_directly(path, bytes, false, lang);
        }
        if (!S_ISREG(st.st_mode)) {
            return Outcome::failed(
                write_failure(path, tr_in(lang, FK_TR("core", "это не обычный файл")), lang));
        }
        // /dev/stdout redirected to a file looks regular to stat. Replacing that file would leave
        // the shell's open descriptor on the old one, so the bytes are appended instead.
        if (names_a_device(path)) {
            return write_directly(path, bytes, true, lang);
        }
        if (const int err = write_refusal(path, st); err != 0) {
            return failure(path, err, lang);
        }
    }
    // The rename must hit the real file: done on the link's own name, it would replace the link.
    const std::string target = final_target(path);
    const auto [dir, temp] = temporary_beside(target);

    // The folder's bits as for the file: a folder that no one may write gets no new
    // file, also from root.
    struct stat dir_st;
    if (::stat(dir.empty() ? "/" : dir.c_str(), &dir_st) == 0 &&
        (dir_st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return failure(path, EACCES, lang);
    }
    // An existing file's permissions apply from the start, so the temporary copy is at no time
    // open to more users than the original. A new file gets 0666 less the umask.
    const int fd = create_temporary(temp, exists ? (st.st_mode & 07777) : 0666);
    if (fd < 0) {
        // Saved before lstat, which sets errno itself.
        const int err = errno;
        struct stat temp_st;
        if (err == EEXIST && ::lstat(temp.c_str(), &temp_st) == 0 && S_ISDIR(temp_st.st_mode)) {
            return Outcome::failed(write_failure(path, temporary_folder_reason(temp, lang), lang));
        }
        return failure(path, err, lang);
    }
    int err = 0;
    bool good = true;
    if (exists) {
        // The owner first: changing it may clear the set-id bits that the mode restores.
        if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
            // Without privileges the owner usually cannot be changed, but the group may be; an id
            // of -1 leaves the owner alone. A failure here does not stop the write.
            [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
        }
        // fchmod ignores the umask, so bits that it removed at creation come back. The comma
        // expression stores errno and yields false; the same form is used for fsync below.
        good = ::fchmod(fd, st.st_mode & 07777) == 0 || (err = errno, false);
    }
    good = good && write_all(fd, bytes, err);
    // On the disk before the rename, so a crash cannot leave an empty file under the name.
    good = good && (::fsync(fd) == 0 || (err = errno, false));
    // The close runs in every case, but its error counts only when nothing failed earlier, so
    // `err` keeps the first cause.
    if (::close(fd) != 0 && good) {
        good = false;
        err = errno;
    }
    // rename swaps the name in one step: other programs see either the whole old file or the whole
    // new one.
    if (good && ::rename(temp.c_str(), target.c_str()) != 0) {
        good = false;
        err = errno;
    }
    if (!good) {
        ::unlink(temp.c_str());
        return failure(path, err, lang);
    }
    sync_folder(dir.empty() ? "/" : dir);
    return Outcome::done();
}

Outcome write_new(const std::string& path, std::string_view bytes, Language lang) {
    if (path.empty()) {
        return failure(path, ENOENT, lang);
    }
    struct stat st;
    // lstat, not stat: a link whose target is missing also counts as an existing name.
    if (::lstat(path.c_str(), &st) == 0) {
        return Outcome::failed(write_failure(path, tr_in(lang, already_there), lang));
    }
    if (errno != ENOENT) {
        return failure(path, errno, lang);
    }
    // Uses the path itself without following links, since nothing may exist under that name.
    const auto [dir, temp] = temporary_beside(path);
    // The mode has no write bits from the start. The descriptor opened with it can still write, as
    // permissions are checked only at the open.
    const int fd = create_temporary(temp, 0444);
    if (fd < 0) {
        return failure(path, errno, lang);
    }
    int err = 0;
    bool good = write_all(fd, bytes, err);
    good = good && (::fsync(fd) == 0 || (err = errno, false));
    if (::close(fd) != 0 && good) {
        good = false;
        err = errno;
    }
    if (good) {
        // Where the file system cannot rename without replacing, a hard link, which
        // never replaces either.
        int moved = ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
        // These two codes mean that the file system or the kernel lacks the operation; any other
        // error, such as EEXIST, is final.
        if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
            moved = ::link(temp.c_str(), path.c_str());
        }
        if (moved != 0) {
            good = false;
            err = errno;
        }
    }
    ::unlink(temp.c_str()); // gone after the rename; the spare name after a link
    if (!good) {
        // EEXIST can come only from the rename or the link here: the name was taken after the
        // first check.
        return err == EEXIST
                   ? Outcome::failed(write_failure(path, tr_in(lang, already_there), lang))
                   : failure(path, err, lang);
    }
    sync_folder(dir.empty() ? "/" : dir);
    return Outcome::done();
}

#endif

} // namespace

std::string temporary_name(const std::string& base, std::size_t name_max) {
    std::string cut = base;
    // With a limit of 255 and the 4 bytes of the suffix, names up to 251 bytes stay whole and a
    // longer one is cut to 251. A limit no larger than the suffix leaves the name uncut.
    if (cut.size() + temp_suffix.size() > name_max && name_max > temp_suffix.size()) {
        cut.resize(name_max - temp_suffix.size());
        // Not inside a UTF-8 sequence.
        while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) {
            cut.pop_back();
        }
        // The loop has dropped the continuation bytes, and this drops the lead byte they belonged
        // to. A character that ended exactly at the cut goes too, so the result may be a few bytes
        // under the limit.
        if (!cut.empty() && static_cast<unsigned char>(cut.back()) >= 0xC0) {
            cut.pop_back();
        }
    }
    std::string temp = cut + std::string(temp_suffix);
    // For example, a 255-byte ASCII name ending in ".fk~" is cut to 251 bytes and gets the same
    // ending back. Without the change the temporary file would be the target itself, and clearing
    // leftovers would delete it.
    if (temp == base) { // a cut name that happened to end like a temporary one
        temp.back() = '#';
    }
    return temp;
}

// Expects errno values. Codes outside the list get the C library's wording, whatever `lang` is.
std::string system_reason(int err, Language lang) {
    switch (err) {
    case EACCES:
    case EPERM:
        return tr_in(lang, FK_TR("core", "нет доступа"));
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return tr_in(lang, FK_TR("core", "нет места на диске"));
    case EISDIR:
        return tr_in(lang, FK_TR("core", "это папка"));
    case EROFS:
        return tr_in(lang, FK_TR("core", "файловая система только для чтения"));
    case ENOENT:
        return tr_in(lang, FK_TR("core", "файл или папка не найдены"));
    case ENOTDIR:
        return tr_in(lang, FK_TR("core", "часть пути не является папкой"));
    case ENAMETOOLONG:
        return tr_in(lang, FK_TR("core", "слишком длинное имя"));
    case EFBIG:
        return tr_in(lang, FK_TR("core", "файл слишком велик"));
    case EIO:
        return tr_in(lang, FK_TR("core", "ошибка ввода-вывода"));
    default:
        return std::strerror(err);
    }
}

Outcome write_file_replacing(const std::string& path, std::string_view bytes, Language lang) {
    return write_replacing(path, bytes, lang);
}

Outcome write_file_new(const std::string& path, std::string_view bytes, Language lang) {
    return write_new(path, bytes, lang);
}

Outcome make_folder(const std::string& path, Language lang) {
    std::error_code ec;
    // Makes the last level only; the parent must exist. The error is kept for the message and does
    // not decide the outcome.
    std::filesystem::create_directory(fs_path(path), ec);
    // Looking at the result covers a folder that was there before as well as one that another
    // program made at the same moment.
    if (is_folder(path)) {
        return Outcome::done();
    }
    return Outcome::failed(tr_in(lang, FK_TR("core", "Не удалось создать папку ")) + path + ": " +
                           (ec && ec != std::errc::file_exists
                                ? system_reason(ec.value(), lang)
                                : tr_in(lang, FK_TR("core", "там уже есть файл"))));
}

std::vector<std::string> folder_names(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms keep the iterator from throwing. An error part way ends the loop, and
    // the names read so far are returned.
    for (std::filesystem::directory_iterator it(fs_path(path), ec), end; !ec && it != end;
         it.increment(ec)) {
        // u8string gives UTF-8 on every platform, but as char8_t, so the bytes are copied into a
        // plain string.
        const std::u8string name = it->path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    // Folder order is up to the file system; sorting by bytes makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

// The absolute path with every link in the part that exists resolved and ".." and "."
// taken out of the rest: the name under which a file not made yet will be made.
std::optional<std::filesystem::path> resolved_path(const std::string& name) {
    std::error_code ec;
    // Made absolute first, because weakly_canonical may leave a path relative when no part of it
    // exists.
    const std::filesystem::path absolute = std::filesystem::absolute(fs_path(name), ec);
    if (ec) {
        return std::nullopt;
    }
    std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, ec);
    if (ec) {
        return std::nullopt;
    }
    return resolved;
}

} // namespace

bool same_file(const std::string& a, const std::string& b) {
    std::error_code ec;
    // Compares the files themselves, so hard links match too. It reports an error when a name does
    // not exist, and the comparison of paths below then decides.
    if (std::filesystem::equivalent(fs_path(a), fs_path(b), ec) && !ec) {
        return true;
    }
    const std::optional<std::filesystem::path> ra = resolved_path(a), rb = resolved_path(b);
    // Two names that both fail to resolve are not the same file: each must have a path.
    return ra && rb && *ra == *rb;
}

std::string unreadable_reason(const std::string& path, Language lang) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(fs_path(path), ec);
    // Tested by type and not by `ec`, which may be set for a missing file as well.
    if (st.type() == std::filesystem::file_type::not_found) {
        return tr_in(lang, FK_TR("core", "нет такого файла"));
    }
    if (st.type() == std::filesystem::file_type::directory) {
        return system_reason(EISDIR, lang);
    }
    // When the status itself could not be read, the open below finds the cause. Other special
    // files stop here, so a FIFO is not opened, which could block.
    if (!ec && st.type() != std::filesystem::file_type::regular) {
        return tr_in(lang, FK_TR("core", "это не обычный файл"));
    }
    errno = 0;
    std::FILE* f = open_file_utf8(path, "rb");
    const int err = errno;
    if (f != nullptr) {
        std::fclose(f);
        // The file opens after all, so the trouble lay in reading it, and the general input error
        // is given.
        return system_reason(EIO, lang);
    }
    return system_reason(err != 0 ? err : EIO, lang);
}

ReadResult read_whole_file(const std::string& path, std::string& out, std::size_t max_bytes) {
    out.clear();
#ifdef _WIN32
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fs_path(path), ec)) {
        return ReadResult::failed;
    }
    std::FILE* f = open_file_utf8(path, "rb");
#else
    // Non-blocking, so a FIFO under the name cannot hold the caller; fstat then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // The check is made on the open descriptor, not on the name, so it holds for the very file
    // that is read.
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return ReadResult::failed;
    }
    // From here the stream owns the descriptor and fclose closes both; only when fdopen fails must
    // it be closed by hand.
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (fd >= 0 && f == nullptr) {
        ::close(fd);
    }
#endif
    if (f == nullptr) {
        return ReadResult::failed;
    }
    char buf[1 << 14];
    ReadResult res = ReadResult::ok;
    for (;;) {
        const std::size_t n = std::fread(buf, 1, sizeof buf, f);
        // out.size() never exceeds max_bytes, so the subtraction cannot wrap. With a limit of
        // 20000, the first 16384 bytes leave room for 3616: a second read of 3616 fits, one of
        // 3617 is too large. `out` then keeps the earlier blocks, so callers must look at the
        // result first.
        if (n > max_bytes - out.size()) {
            res = ReadResult::too_large;
            break;
        }
        out.append(buf, n);
        // fread returns less than asked only at the end or on an error, and ferror tells which. A
        // file of exactly 16384 bytes takes a second read that returns 0.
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
