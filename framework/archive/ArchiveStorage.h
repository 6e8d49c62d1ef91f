#pragma once
// Where archive text goes, shared by the reader, the writer and the over-writer: the save file (file
// mode) or the preferences key (preferences-store mode), the temporary files of asynchronous writes,
// and the place a stored archive that cannot be read is kept.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace MorvaneArchive {

class IArchive;

// A store that did not reach the disk or the preferences store.
class ArchiveStorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ArchiveStorage {
public:
    // Replaces the stored archive of `user` at once, in the storage mode of the service.
    static void StoreNow(const IArchive& archive, const std::string& user, std::string_view text);

    // "<data folder>/__morvane.archive.<user>.<stamp>.tmp"; stamps are made unique across the
    // process, so two writes in one millisecond never share a temporary file. The path counts as in
    // use until ReleaseTemporaryPath.
    static std::string NextTemporaryPath(const std::string& user, std::int64_t timestampMs);
    static void ReleaseTemporaryPath(const std::string& path);

    // Temporary files of `user` left in the data folder by writes that were cut short (a crash, a
    // quit before the write completed). Temporaries of this process's own writes in flight stay.
    static void RemoveLeftovers(const std::string& user);

    // Moves an unreadable stored archive aside under a new name and logs why; answers false (with
    // nothing moved) when it cannot be moved.
    static bool KeepFileAside(const std::string& path, const std::string& user, const std::string& reason,
                              std::string& error);
    static void KeepPrefsValueAside(const std::string& key, const std::string& user, const std::string& reason);

    // Archive writes of this run that did not reach the disk (each logged where it failed, naming the
    // file): the host reports them when the game ends. Main thread.
    static void NoteFailedWrite(const std::string& message);
    static std::size_t FailedWrites();
    static const std::string& LastFailedWrite();
    static void ResetFailedWritesForTests();
};

}  // namespace MorvaneArchive
