#pragma once
// File operations on UTF-8 paths. Nothing here throws: failures answer an empty optional or a
// FileResult carrying the reason (operation, path and the system's message).
//
// Every whole-file write is atomic: the bytes go to a temporary file in the target's own folder, are
// flushed and synced, and the temporary file is renamed over the target (then the folder is synced).
// A crash at any moment leaves the old content or the new one, never a mix; at worst a stray
// temporary ".<name>.tmp-<pid>-<n>" remains, which RemoveStaleTemporaries clears. No write goes
// through a symbolic link: a link in the target's place is replaced, the file it names left alone.
//
// Asynchronous writes run on one writer thread, in the order they were asked for, so two writes of
// the same path land in order. Their completion callback runs on the main thread, in the Completions
// phase, through Loop::CallOnMainThread.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FileResult {
    bool ok = true;
    std::string error;  // empty when ok

    explicit operator bool() const { return ok; }
    static FileResult Success() { return {}; }
    static FileResult Failure(std::string error) { return {false, std::move(error)}; }
};

class Files {
public:
    static bool Exists(const std::string& path);  // file or folder
    static bool FileExists(const std::string& path);
    static bool DirectoryExists(const std::string& path);

    // A file longer than `maxBytes` (a device, a runaway file) is refused after reading that much.
    static constexpr std::uint64_t kNoLimit = ~std::uint64_t{0};
    static std::optional<std::string> ReadAllText(const std::string& path, std::string* error = nullptr,
                                                  std::uint64_t maxBytes = kNoLimit);
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path,
                                                                 std::string* error = nullptr,
                                                                 std::uint64_t maxBytes = kNoLimit);
    // Atomic replace (see above). The folder must exist.
    static FileResult WriteAllText(const std::string& path, std::string_view text);
    static FileResult WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);

    // Output the player names (a trace): a FIFO or a character device (a pipe to a reader, the null
    // device) receives the text as it is, never replaced; a regular file, a link or no file is
    // replaced atomically as above; anything else is refused. A FIFO nobody reads is refused at once.
    static FileResult WriteOutputText(const std::string& path, std::string_view text);

    // A missing file is not an error. A folder is refused.
    static FileResult Delete(const std::string& path);
    // A missing folder is not an error; a non-empty one needs `recursive`.
    static FileResult DeleteDirectory(const std::string& path, bool recursive);
    // File or folder. Without `overwrite` an existing target is refused. Across file systems a file
    // is copied (atomically) and the source removed.
    static FileResult Move(const std::string& from, const std::string& to, bool overwrite = false);
    // Files only; the target is written atomically.
    static FileResult Copy(const std::string& from, const std::string& to, bool overwrite = false);
    // Makes the folder and any missing parents; an existing folder is fine.
    static FileResult CreateDirectory(const std::string& path);
    // Regular files below `path` (in sub-folders too when `recursive`), full paths, sorted.
    static std::vector<std::string> ListFiles(const std::string& path, bool recursive);
    static std::vector<std::string> ListDirectories(const std::string& path, bool recursive);
    static std::optional<std::uint64_t> Size(const std::string& path);

    // Removes temporaries left by interrupted writes of `path` by other processes. Answers how many.
    static std::size_t RemoveStaleTemporaries(const std::string& path);

    using WriteCallback = std::function<void(const FileResult&)>;
    static void WriteAllTextAsync(const std::string& path, std::string text, WriteCallback done = {});
    static void WriteAllBytesAsync(const std::string& path, std::vector<std::uint8_t> bytes,
                                   WriteCallback done = {});
    // Blocks until every write asked for so far is on disk (quit and pause saves). Callbacks still
    // come in the next Completions phase.
    static void WaitForAsyncWrites();
    // Headless runs: write inside the call, callback still through the main-thread queue, so the
    // frame a callback fires in does not depend on disk speed.
    static void SetAsyncWritesInline(bool inlineWrites);
    static bool asyncWritesInline();

    // Crash tests: called at each step of every atomic write (a forked child kills itself there).
    enum class WriteStage { Opened, HalfWritten, Written, Synced, Renamed };
    static void SetWriteStageHookForTests(std::function<void(WriteStage)> hook);
};

}  // namespace engine
