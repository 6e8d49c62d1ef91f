#pragma once
// One copy of the game per data folder. Two copies on one folder corrupt each other's saves (the
// database is locked under one of them, launches are counted twice, each clears the other's
// temporary files), so the folder is locked for the life of the process: an exclusive flock on
// kFileName in the folder. The system drops it when the process ends, however it ends, so a crash
// leaves no stale lock. The lock file is opened without following links; the holder writes its
// process id in it only so that a second copy can say who holds the folder.
//
// The folder itself is locked too, on a descriptor of the folder: deleting brivo.lock while the game
// runs would otherwise let a second copy make a new file and lock that, and a folder cannot be
// deleted from under an open descriptor in a way that lets another copy lock the same folder.
#include <optional>
#include <string>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "brivo.lock";

    // The folder must exist. Nothing, with `error` set, when another process holds the lock or the
    // lock file cannot be used; the folder is then left as it was.
    static std::optional<DataFolderLock> Acquire(const std::string& folder, std::string& error);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    DataFolderLock(int folderFd, int fd) : folderFd_(folderFd), fd_(fd) {}
    int folderFd_ = -1;
    int fd_ = -1;
};

}  // namespace engine
