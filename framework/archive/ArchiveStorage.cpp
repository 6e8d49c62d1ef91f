/*
 * Stores archive text synchronously, names the temporary files of asynchronous writes and sets
 * unreadable archives aside. The names in use and the tally of failed writes are static state
 * shared by the whole process and held without a lock. A path from NextTemporaryPath stays in that
 * set until ReleaseTemporaryPath, and RemoveLeftovers consults the set to spare files still being
 * written.
 */
#include "framework/archive/ArchiveStorage.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "framework/archive/ArchiveUser.h"
#include "framework/archive/IArchive.h"

namespace MorvaneArchive {
namespace {

// UTC time to the second: 1970-01-02 03:04:05 gives "19700102-030405". Two calls within one second
// give the same text, so callers add a number when the name is taken.
std::string Stamp() {
    const auto t = static_cast<std::time_t>(engine::Time::UtcNowSeconds());
    std::tm tm{};
    ::gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

bool AllDigits(std::string_view s) {
    // all_of is true for an empty range, so emptiness is tested separately.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Names of the temporary files of this process's writes in flight; their completions clean up after them.
// Main thread only, as the writes' starts and completions are.
std::set<std::string>& TemporariesInUse() {
    // Holds bare file names without the folder, the form in which RemoveLeftovers sees directory
    // entries.
    static std::set<std::string> paths;
    return paths;
}

struct FailedWriteRecord {
    std::size_t count = 0;
    std::string last;
};
FailedWriteRecord& Failed() {
    static FailedWriteRecord record;
    return record;
}

}  // namespace

// In both modes a failure is counted before it is thrown, so a caller that catches the error must
// not note it again.
void ArchiveStorage::StoreNow(const IArchive& archive, const std::string& user, std::string_view text) {
    if (archive.UseFileMode()) {
        const std::string path = archive.GetFileSavePath(user);
        const engine::FileResult written = engine::Files::WriteAllText(path, text);
        if (!written) {
            const std::string message =
                ArchiveUser::MaskIn("the archive " + path + " could not be stored: " + written.error, user);
            NoteFailedWrite(message);
            throw ArchiveStorageError(message);
        }
        return;
    }
    engine::Prefs& prefs = engine::Prefs::Shared();
    // The value is set before the save, so a failed Save still leaves the new text in the
    // preferences object.
    prefs.SetString(archive.GetPrefsKey(user), std::string(text));
    const engine::FileResult saved = prefs.Save();
    if (!saved) {
        const std::string message = ArchiveUser::MaskIn("the archive could not be stored: " + saved.error, user);
        NoteFailedWrite(message);
        throw ArchiveStorageError(message);
    }
}

// The message is kept as given, so the user id must already be masked in it.
void ArchiveStorage::NoteFailedWrite(const std::string& message) {
    ++Failed().count;
    Failed().last = message;
}

std::size_t ArchiveStorage::FailedWrites() { return Failed().count; }
const std::string& ArchiveStorage::LastFailedWrite() { return Failed().last; }
void ArchiveStorage::ResetFailedWritesForTests() { Failed() = {}; }

std::string ArchiveStorage::NextTemporaryPath(const std::string& user, std::int64_t timestampMs) {
    static std::int64_t lastStamp = 0;
    // The stamp rises even if the clock stands still or goes back: times 1000, 1000, 990 give
    // 1000, 1001, 1002.
    const std::int64_t stamp = std::max(timestampMs, lastStamp + 1);
    lastStamp = stamp;
    std::string path =
        engine::AppInfo::persistentDataPath() + "/__morvane.archive." + user + "." + std::to_string(stamp) + ".tmp";
    TemporariesInUse().insert(std::filesystem::path(path).filename().string());
    return path;
}

void ArchiveStorage::ReleaseTemporaryPath(const std::string& path) {
    TemporariesInUse().erase(std::filesystem::path(path).filename().string());
}

void ArchiveStorage::RemoveLeftovers(const std::string& user) {
    namespace fs = std::filesystem;
    // The closing dot keeps user "ab" from matching the files of user "abc".
    const std::string own = "__morvane.archive." + user + ".";
    // The engine's own temporaries of a write in progress: ".<target>.tmp-<pid>-<n>".
    const std::string ownPid = ".tmp-" + std::to_string(::getpid()) + "-";
    std::error_code ec;
    // The error_code forms do not throw for a folder that cannot be listed; the loop just ends.
    for (fs::directory_iterator it(engine::AppInfo::persistentDataPath(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        bool leftover = false;
        if (name.starts_with(own) && name.ends_with(".tmp")) {
            // The part between prefix and ".tmp" must be a stamp. For user "ab" the prefix has 21
            // characters, so "__morvane.archive.ab.1234.tmp" with 29 leaves 4, "1234".
            leftover = AllDigits(std::string_view(name).substr(own.size(), name.size() - own.size() - 4));
        } else if (name.starts_with("." + own) && name.find(".tmp-") != std::string::npos) {
            // A name carrying another process id counts as left behind; one with this process's id
            // may belong to a running write.
            leftover = name.find(ownPid) == std::string::npos;
        }
        if (leftover && !TemporariesInUse().contains(name)) engine::Files::Delete(it->path().string());
    }
}

bool ArchiveStorage::KeepFileAside(const std::string& path, const std::string& user, const std::string& reason,
                                   std::string& error) {
    const std::string base = path + ".corrupt-" + Stamp() + "-" + std::to_string(::getpid());
    std::string aside = base;
    // Takes the first free name: the base, then the base with "-1", "-2" and so on.
    for (int n = 1; engine::Files::Exists(aside); ++n) aside = base + "-" + std::to_string(n);
    const engine::FileResult moved = engine::Files::Move(path, aside, false);
    if (!moved) {
        // Nothing is logged on this path; the caller gets the cause through `error`.
        error = moved.error;
        return false;
    }
    engine::Log::Error(ArchiveUser::MaskIn("[Archive] The archive \"" + path + "\" cannot be read: " + reason +
                                               ". It was kept as \"" + aside + "\" and a new archive was started.",
                                           user));
    return true;
}

void ArchiveStorage::KeepPrefsValueAside(const std::string& key, const std::string& user, const std::string& reason) {
    engine::Prefs& prefs = engine::Prefs::Shared();
    std::string aside = key + ".corrupt-" + Stamp();
    for (int n = 1; prefs.HasKey(aside); ++n) aside = key + ".corrupt-" + Stamp() + "-" + std::to_string(n);
    // Copy first, delete second, so the text is under at least one key throughout; the one Save
    // covers both changes.
    prefs.SetString(aside, prefs.GetString(key));
    prefs.DeleteKey(key);
    prefs.Save();
    engine::Log::Error(ArchiveUser::MaskIn("[Archive] The archive in the preferences key \"" + key + "\" cannot be read: " +
                                               reason + ". It was kept under \"" + aside + "\" and a new archive was started.",
                                           user));
}

}  // namespace MorvaneArchive
