#pragma once
// The log's file on disk. It is appended to and never reached through a symbolic link: a link, or
// anything but a regular file, in its place is refused, so a planted link cannot make the game
// write into another file. A new file is owner-only. It is rotated so that it cannot grow without
// end: when a line would take it past `maxBytes`, <path>.1 moves to <path>.2 and so on, the oldest
// of `files` is dropped, the file itself becomes <path>.1 and a new one is started.
// Not thread-safe: the log serialises its writes.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class LogFile {
public:
    struct Limits {
        std::uint64_t maxBytes = 1u << 20;
        int files = 3;  // the file and its older copies, in all
    };

    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Closes any file open before. Answers an empty text, or why the file cannot be used.
    std::string Open(const std::string& path, Limits limits);
    void Close();
    bool isOpen() const { return fd_ >= 0; }
    // Whole lines, newline included.
    void Append(std::string_view text);

private:
    void Rotate();

    int fd_ = -1;
    std::string path_;
    Limits limits_;
    std::uint64_t size_ = 0;
    bool rotationFailed_ = false;
};

}  // namespace engine
