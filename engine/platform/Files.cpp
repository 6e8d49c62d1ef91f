/*
 * Reads, writes, copies, moves, deletes and lists files over POSIX calls and std::filesystem,
 * handing failures back as results, empty optionals or shorter lists. Ordinary writes fill a
 * temporary file beside the target, sync it and rename it into place, so the target holds either
 * its old content or all of the new. Copy uses that same write, and so does Move between file
 * systems, while FIFOs and character devices are written directly. RemoveStaleTemporaries depends
 * on the names AtomicWrite gives its temporaries, so the two must change together.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string SystemError(int err) { return std::strerror(err); }

FileResult Fail(const std::string& what, const std::string& path, int err) {
    return FileResult::Failure(what + " " + Quoted(path) + ": " + SystemError(err));
}

FileResult Fail(const std::string& what, const std::string& path, const std::error_code& ec) {
    return FileResult::Failure(what + " " + Quoted(path) + ": " + ec.message());
}

// For "saves/a.db" this gives ".a.db.tmp-"; AtomicWrite adds the process id and a counter, as in
// ".a.db.tmp-4321-0". RemoveStaleTemporaries recognises leftovers by the same prefix.
std::string TempPrefix(const fs::path& target) {
    // Built step by step: the one-expression form trips a false -Wrestrict in GCC 12 release builds.
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += ".tmp-";
    return prefix;
}

// Keeps temporary names apart when several threads of this process write the same target at once.
std::atomic<std::uint64_t> tempCounter{0};

std::mutex stageHookMutex;
std::function<void(Files::WriteStage)> stageHook;

// Returns a copy, so the hook runs outside the mutex and may itself write files or replace the
// hook without deadlock.
std::function<void(Files::WriteStage)> StageHook() {
    std::lock_guard lock(stageHookMutex);
    return stageHook;
}

// Writes all of `data` to `fd`, riding out short writes and signals.
bool WriteFully(int fd, const std::uint8_t* data, std::size_t size, int& err) {
    // A short write moves on by what was taken: 4 of 10 bytes leaves 6 for the next round. Size 0
    // succeeds without a write, and `err` is set just when the result is false.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void SyncFolder(const fs::path& folder) {
    // Makes the rename itself durable; a failure here cannot undo the write, so it is not reported.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

FileResult AtomicWrite(const std::string& path, const std::uint8_t* data, std::size_t size) {
    if (path.empty()) return FileResult::Failure("cannot write a file with an empty path");
    const fs::path target(path);
    if (target.filename().empty()) return FileResult::Failure("cannot write " + Quoted(path) + ": not a file name");
    const fs::path folder = target.parent_path();
    // The temporary sits in the target's own folder because rename cannot cross file systems, and
    // replaces the target in one step within one.
    const fs::path temp = folder / (TempPrefix(target) + std::to_string(::getpid()) + "-" +
                                    std::to_string(tempCounter.fetch_add(1)));

    // Keep the mode of a file being replaced; new files get the usual 0666 less the umask. Links are
    // never followed: a link in the target's place is replaced by the file (rename does not follow
    // it), and what it pointed at is neither written nor asked for its mode.
    mode_t mode = 0666;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) return FileResult::Failure("cannot write " + Quoted(path) + ": it is a folder");
        mode = st.st_mode & 07777;
    }

    const auto hook = StageHook();
    auto stage = [&](Files::WriteStage s) {
        if (hook) hook(s);
    };

    // O_EXCL makes the open fail if the name is taken, so the file is this call's own and the
    // unlink on failure cannot remove somebody else's.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) return Fail("cannot write", path, errno);
    stage(Files::WriteStage::Opened);
    int err = 0;
    // With a hook the data goes out in two parts, so that a test can step in on a half-written
    // file: 5 bytes become 2 and 3. Without one, the first write takes everything.
    const std::size_t half = hook ? size / 2 : size;
    bool ok = WriteFully(fd, data, half, err);
    if (ok && hook) {
        stage(Files::WriteStage::HalfWritten);
        ok = WriteFully(fd, data + half, size - half, err);
    }
    if (ok) stage(Files::WriteStage::Written);
    // The data must reach the disk before the rename. The other way round, a power cut could leave
    // the target's name on a file whose content never arrived.
    if (ok && ::fsync(fd) != 0) {
        err = errno;
        ok = false;
    }
    // Closing happens on failure too, and can itself report a late write error; `err` keeps the
    // earlier error if there was one.
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (ok) stage(Files::WriteStage::Synced);
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return Fail("cannot write", path, err);
    }
    SyncFolder(folder);
    stage(Files::WriteStage::Renamed);
    return FileResult::Success();
}

template <class Out>
bool ReadWhole(const std::string& path, Out& out, std::string* error, std::uint64_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot read " + Quoted(path) + ": " + SystemError(errno);
        return false;
    }
    struct stat st {};
    // A folder opens read-only without complaint, so it is caught here to give a clearer message
    // than a failing read would.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (error) *error = "cannot read " + Quoted(path) + ": it is a folder";
        return false;
    }
    auto tooLong = [&] {
        ::close(fd);
        if (error) *error = "cannot read " + Quoted(path) + ": it holds more than " + std::to_string(maxBytes) + " bytes";
        return false;
    };
    // Refuses a file known to be too long before reading any of it. The size is just a first hint:
    // pipes and some system files report 0, and a file may grow meanwhile, so the loop checks
    // again.
    if (st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) > maxBytes) return tooLong();
    if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved before close, which may overwrite errno.
            const int err = errno;
            ::close(fd);
            if (error) *error = "cannot read " + Quoted(path) + ": " + SystemError(err);
            return false;
        }
        if (n == 0) break;
        // The subtraction cannot wrap, because `out` starts empty and this check keeps it within
        // maxBytes. With a limit of 10 and 8 bytes held, 2 more are accepted and 3 are refused.
        if (static_cast<std::uint64_t>(n) > maxBytes - out.size()) return tooLong();
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return true;
}

// A path that is not a folder gives an empty list, and an error on the way ends the walk with what
// was found so far. Entries keep the given path in front and are sorted, since the system returns
// them in no fixed order. The type checks follow links, so a link to a file is listed as a file.
std::vector<std::string> List(const std::string& path, bool recursive, bool wantFolders) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return out;
    auto take = [&](const fs::directory_entry& e) {
        std::error_code ec2;
        if (wantFolders ? e.is_directory(ec2) : e.is_regular_file(ec2)) out.push_back(e.path().string());
    };
    if (recursive) {
        for (fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec))
            take(*it);
    } else {
        for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) take(*it);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

// Follows links, so one that points nowhere counts as absent, as does a path that cannot be
// examined.
bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool Files::FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool Files::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

// An empty file gives an empty text, not nullopt; `error` is left alone on success.
std::optional<std::string> Files::ReadAllText(const std::string& path, std::string* error, std::uint64_t maxBytes) {
    std::string text;
    if (!ReadWhole(path, text, error, maxBytes)) return std::nullopt;
    return text;
}

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(const std::string& path, std::string* error,
                                                             std::uint64_t maxBytes) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWhole(path, bytes, error, maxBytes)) return std::nullopt;
    return bytes;
}

FileResult Files::WriteAllText(const std::string& path, std::string_view text) {
    return AtomicWrite(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

FileResult Files::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    return AtomicWrite(path, bytes.data(), bytes.size());
}

FileResult Files::WriteOutputText(const std::string& path, std::string_view text) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return WriteAllText(path, text);
    // These are written in place, since the rename of an atomic write would put a regular file
    // where the FIFO or device was.
    if (!S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode))
        return FileResult::Failure("cannot write \"" + path + "\": it is neither a file, a FIFO nor a device");
    // Without a reader a FIFO's open would wait for ever: ask without waiting, then write as usual.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        return FileResult::Failure("cannot write \"" + path + "\": " +
                                   (err == ENXIO ? std::string("no program reads that FIFO") : std::strerror(err)));
    }
    int err = 0;
    // Waiting is switched back on once the open has succeeded. Otherwise a full pipe would return
    // EAGAIN, which WriteFully treats as a failure, instead of waiting for the reader.
    const int flags = ::fcntl(fd, F_GETFL);
    bool ok = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
    if (!ok) err = errno;
    ok = ok && WriteFully(fd, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), err);
    ::close(fd);
    if (!ok) return FileResult::Failure("cannot write \"" + path + "\": " + std::strerror(err));
    return FileResult::Success();
}

FileResult Files::Delete(const std::string& path) {
    std::error_code ec;
    // Looks at the path itself, not through a link: a link to a folder can be deleted here, and
    // its target stays.
    const auto status = fs::symlink_status(path, ec);
    if (ec || !fs::exists(status)) return FileResult::Success();
    if (fs::is_directory(status)) return FileResult::Failure("cannot delete " + Quoted(path) + ": it is a folder");
    // False without an error code means the file vanished after the check, which is the wanted
    // outcome.
    if (!fs::remove(path, ec) && ec) return Fail("cannot delete", path, ec);
    return FileResult::Success();
}

FileResult Files::DeleteDirectory(const std::string& path, bool recursive) {
    std::error_code ec;
    const auto status = fs::symlink_status(path, ec);
    if (ec || !fs::exists(status)) return FileResult::Success();
    // A link to a folder is refused here too, as the status is that of the link.
    if (!fs::is_directory(status)) return FileResult::Failure("cannot delete folder " + Quoted(path) + ": not a folder");
    if (recursive) {
        fs::remove_all(path, ec);
    } else {
        // Fails on a folder that still has something in it.
        fs::remove(path, ec);
    }
    if (ec) return Fail("cannot delete folder", path, ec);
    return FileResult::Success();
}

FileResult Files::Move(const std::string& from, const std::string& to, bool overwrite) {
    std::error_code ec;
    // The status of the link itself is asked for, so a link that points nowhere can still be
    // moved.
    if (!fs::exists(fs::symlink_status(from, ec))) return Fail("cannot move", from, ENOENT);
    if (fs::exists(fs::symlink_status(to, ec))) {
        if (!overwrite) return FileResult::Failure("cannot move " + Quoted(from) + " to " + Quoted(to) + ": the target exists");
        if (fs::is_directory(to, ec) != fs::is_directory(from, ec))
            return FileResult::Failure("cannot move " + Quoted(from) + " over " + Quoted(to) + ": file and folder differ");
    }
    if (::rename(from.c_str(), to.c_str()) == 0) {
        SyncFolder(fs::path(to).parent_path());
        return FileResult::Success();
    }
    // EXDEV means the two paths lie on different file systems; that case alone goes on to copying.
    if (errno != EXDEV) return FileResult::Failure("cannot move " + Quoted(from) + " to " + Quoted(to) + ": " + SystemError(errno));
    if (fs::is_directory(from, ec))
        return FileResult::Failure("cannot move folder " + Quoted(from) + " to another file system");
    // The source is deleted after the copy is complete and synced, so a failed copy leaves it in
    // place. If the deletion fails, both files exist and the move reports failure.
    FileResult copied = Copy(from, to, true);
    if (!copied) return copied;
    return Delete(from);
}

FileResult Files::Copy(const std::string& from, const std::string& to, bool overwrite) {
    if (!overwrite && Exists(to))
        return FileResult::Failure("cannot copy " + Quoted(from) + " to " + Quoted(to) + ": the target exists");
    std::string error;
    const auto bytes = ReadAllBytes(from, &error);
    if (!bytes) return FileResult::Failure("cannot copy: " + error);
    // Goes through the atomic write, so a copy that fails partway leaves an existing target as it
    // was.
    return WriteAllBytes(to, *bytes);
}

FileResult Files::CreateDirectory(const std::string& path) {
    if (path.empty()) return FileResult::Failure("cannot make a folder with an empty path");
    std::error_code ec;
    // Makes missing parents as well, and an existing folder is no error.
    fs::create_directories(path, ec);
    if (ec) return Fail("cannot make folder", path, ec);
    if (!fs::is_directory(path, ec)) return FileResult::Failure("cannot make folder " + Quoted(path) + ": a file has that name");
    return FileResult::Success();
}

std::vector<std::string> Files::ListFiles(const std::string& path, bool recursive) {
    return List(path, recursive, false);
}

std::vector<std::string> Files::ListDirectories(const std::string& path, bool recursive) {
    return List(path, recursive, true);
}

std::optional<std::uint64_t> Files::Size(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return size;
}

// An empty function turns the hook off. A write already under way keeps the hook it started with.
void Files::SetWriteStageHookForTests(std::function<void(WriteStage)> hook) {
    std::lock_guard lock(stageHookMutex);
    stageHook = std::move(hook);
}

std::size_t Files::RemoveStaleTemporaries(const std::string& path) {
    const fs::path target(path);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = TempPrefix(target);
    // The closing dash matters: without it process 432 would take the files of process 4321 for
    // its own. Temporaries of any other process id are removed, even if that process is still
    // running, so the caller must be the sole user of the folder, as DataFolderLock arranges.
    const std::string own = prefix + std::to_string(::getpid()) + "-";
    std::size_t removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Our own temporaries may belong to a write in flight on the writer thread.
        if (name.starts_with(prefix) && !name.starts_with(own)) {
            std::error_code rmEc;
            if (fs::remove(it->path(), rmEc)) ++removed;
        }
    }
    return removed;
}

}  // namespace engine
