#pragma once
// Copies a delivered pack's files into the pack root: every file below the pack's "assets" folder
// keeps its path relative to that folder. A file whose copy under the root already has the same
// MD5 is not written again, so a second start copies only what changed.
//
// The pack folder comes from the host and is not trusted: it must be an absolute path without "..";
// links (to files or folders) inside it are refused, as is any target that would leave the root or
// pass through a link below it. Each refusal is logged with the file's name; the other files are
// still copied. Files outside the "assets" folder are left where they are.
#include <optional>
#include <string>
#include <vector>

namespace Pellon {

class PadAssetCopy {
public:
    struct Outcome {
        std::vector<std::string> copied;   // targets written
        std::vector<std::string> skipped;  // targets already equal
        std::vector<std::string> refused;  // source files (or the folder) refused
        std::vector<std::string> failed;   // copies that failed (logged)
    };

    static Outcome CopyFolderIfNoExistsOrMD5NoMatch(const std::string& from, const std::string& to);
    // False when path2 does not exist; otherwise whether both files' MD5 digests are equal.
    static bool PadFileIsMatch(const std::string& path1, const std::string& path2);

    // The pack name of the host's state text ("{packName=pack_a, status=4}"): braces and blanks
    // removed, split at ",", the first piece starting "packName=". None when there is no such piece.
    static std::optional<std::string> PackNameFromData(const std::string& data);
    // A pack name is one folder name: not empty, no path separator, not "." or "..".
    static bool IsPlainPackName(const std::string& name);
};

}  // namespace Pellon
