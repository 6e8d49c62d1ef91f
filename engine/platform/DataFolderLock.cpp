#include "engine/platform/DataFolderLock.h"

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
        error = "cannot lock the data folder \"" + folder + "\": cannot open " + kFileName + " in it (" +
                (err == ELOOP ? std::string("it is a symbolic link, which is not followed") : std::strerror(err)) + ")";
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || (!writable && S_ISDIR(st.st_mode)))) {
        ::close(fd);
        error = "cannot lock the data folder \"" + folder + "\": " + kFileName + " in it is not a regular file";
        return std::nullopt;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            const std::string holder = Holder(fd);
            error = "the data folder \"" + folder + "\" is in use by another copy of the game" +
                    (holder.empty() ? std::string() : " (process " + holder + ")") + "; only one copy may use it at a time";
        } else {
            error = "cannot lock the data folder \"" + folder + "\": " + std::strerror(err);
        }
        ::close(fd);
        return std::nullopt;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (writable && ::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);  // only for the message
    }
    return DataFolderLock(fd);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    // Closing the last descriptor drops the flock.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
