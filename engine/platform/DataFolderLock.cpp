#include "engine/platform/DataFolderLock.h"

#include "engine/platform/Utf8.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// The holder's process id as it wrote it; empty when unreadable.
std::string Holder(int fd) {
    char buffer[24] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    std::string pid;
    for (ssize_t i = 0; i < n && std::isdigit(static_cast<unsigned char>(buffer[i])); ++i) pid += buffer[i];
    return pid;
}

}  // namespace

std::optional<DataFolderLock> DataFolderLock::Acquire(const std::string& folder, std::string& error) {
    const std::string path = folder + "/" + kFileName;
    // The folder may come from the command line: shown cut short, control bytes escaped.
    const std::string shown = Utf8::Excerpt(folder, 200);
    // O_NONBLOCK: a FIFO planted in its place must not hold the start up.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    bool writable = fd >= 0;
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        // Read-only files or folder: a lock on a read-only descriptor excludes just as well. Where the
        // file cannot even be made, the folder itself carries the lock (every copy faces the same folder).
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (fd < 0) {
        const int err = errno;
        error = "cannot lock the data folder \"" + shown + "\": cannot open " + kFileName + " in it (" +
                (err == ELOOP ? std::string("it is a symbolic link, which is not followed") : std::strerror(err)) + ")";
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || (!writable && S_ISDIR(st.st_mode)))) {
        ::close(fd);
        error = "cannot lock the data folder \"" + shown + "\": " + kFileName + " in it is not a regular file";
        return std::nullopt;
    }
    // In the read-only fallback `fd` already is the folder's own descriptor; a second descriptor of
    // the folder would conflict with it (flock belongs to the open file, not the process).
    int folderFd = -1;
    if (!S_ISDIR(st.st_mode)) {
        folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folderFd < 0) {
            error = "cannot lock the data folder \"" + shown + "\": " + std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
    }
    const auto lockOrExplain = [&](int lockFd) {
        int locked;
        do {
            locked = ::flock(lockFd, LOCK_EX | LOCK_NB);
        } while (locked != 0 && errno == EINTR);
        if (locked == 0) return true;
        const int err = errno;
        if (err == EWOULDBLOCK) {
            const std::string holder = Holder(fd);
            error = "the data folder \"" + shown + "\" is in use by another copy of the game" +
                    (holder.empty() ? std::string() : " (process " + holder + ")") + "; only one copy may use it at a time";
        } else {
            error = "cannot lock the data folder \"" + shown + "\": " + std::strerror(err);
        }
        return false;
    };
    // The folder first: it stays locked even when brivo.lock is deleted under a running copy.
    if ((folderFd >= 0 && !lockOrExplain(folderFd)) || !lockOrExplain(fd)) {
        if (folderFd >= 0) ::close(folderFd);
        ::close(fd);
        return std::nullopt;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (writable && ::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);  // only for the message
    }
    return DataFolderLock(folderFd, fd);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : folderFd_(std::exchange(other.folderFd_, -1)), fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        if (folderFd_ >= 0) ::close(folderFd_);
        folderFd_ = std::exchange(other.folderFd_, -1);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    // Closing the last descriptor drops the flock.
    if (fd_ >= 0) ::close(fd_);
    if (folderFd_ >= 0) ::close(folderFd_);
}

}  // namespace engine
