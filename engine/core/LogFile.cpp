#include "engine/core/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

std::string Numbered(const std::string& path, int n) { return n == 0 ? path : path + "." + std::to_string(n); }

// O_NONBLOCK: a FIFO put in the file's place must not hold the game up at open.
int OpenNoFollow(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int err = errno;
        // ENXIO: a FIFO nobody reads.
        error = err == ELOOP   ? "it is a symbolic link, which is not followed"
                : err == ENXIO ? "it is not a regular file"
                               : std::strerror(err);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "it is not a regular file";
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

LogFile::~LogFile() { Close(); }

std::string LogFile::Open(const std::string& path, Limits limits) {
    Close();
    std::string error;
    const int fd = OpenNoFollow(path, error);
    if (fd < 0) return error;
    struct stat st {};
    ::fstat(fd, &st);
    fd_ = fd;
    path_ = path;
    limits_ = limits;
    size_ = static_cast<std::uint64_t>(st.st_size);
    rotationFailed_ = false;
    return {};
}

void LogFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void LogFile::Append(std::string_view text) {
    if (fd_ < 0) return;
    if (size_ > 0 && size_ + text.size() > limits_.maxBytes && !rotationFailed_) Rotate();
    if (fd_ < 0) return;
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;  // a full disk loses log lines, not the game
        }
        data += n;
        left -= static_cast<std::size_t>(n);
        size_ += static_cast<std::uint64_t>(n);
    }
}

void LogFile::Rotate() {
    Close();
    bool moved = true;
    if (limits_.files <= 1) {
        moved = ::unlink(path_.c_str()) == 0 || errno == ENOENT;
    } else {
        // rename() moves links themselves, so an old copy that is a link replaces no file it points at.
        for (int n = limits_.files - 1; n >= 1; --n) {
            if (::rename(Numbered(path_, n - 1).c_str(), Numbered(path_, n).c_str()) != 0 && errno != ENOENT && n == 1)
                moved = false;
        }
    }
    std::string error;
    fd_ = OpenNoFollow(path_, error);
    if (fd_ < 0) return;
    struct stat st {};
    ::fstat(fd_, &st);
    size_ = static_cast<std::uint64_t>(st.st_size);
    // Left as it was (a read-only folder): go on in the one file rather than retry on every line.
    rotationFailed_ = !moved;
}

}  // namespace engine
