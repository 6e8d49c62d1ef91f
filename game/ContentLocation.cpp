#include "game/ContentLocation.h"

#include <filesystem>
#include <system_error>

namespace Brivo {

std::string ContentDirBeside(const std::string& executable) {
    if (executable.empty()) return {};
    namespace fs = std::filesystem;
    const fs::path binDir = fs::path(executable).parent_path();
    return (binDir / ".." / "share" / "brivo" / "content").lexically_normal().string();
}

std::string DefaultContentDir(const std::string& argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) {
        // No /proc: the name we were started by, made absolute from the working folder.
        self = fs::absolute(fs::path(argv0), ec);
        if (ec) return ContentDirBeside(argv0);
    }
    return ContentDirBeside(self.string());
}

}  // namespace Brivo
