#include "sdk/pad/PadAssetCopy.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Hash.h"
#include "sdk/core/PellonSdk.h"

namespace Pellon {
namespace fs = std::filesystem;
namespace {

void Refuse(PadAssetCopy::Outcome& outcome, const std::string& path, const std::string& why) {
    engine::Log::Error("[PAD][拒绝复制] " + path + ": " + why);
    outcome.refused.push_back(path);
}

bool HasDotDot(const fs::path& p) {
    return std::any_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}

bool IsLink(const fs::path& p) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(p, ec));
}

// Whether an existing folder between root and target (both included) is a link.
bool PassesLink(const fs::path& root, const fs::path& relative) {
    fs::path at = root;
    if (IsLink(at)) return true;
    for (const fs::path& part : relative.parent_path()) {
        at /= part;
        if (IsLink(at)) return true;
    }
    return false;
}

}  // namespace

bool PadAssetCopy::PadFileIsMatch(const std::string& path1, const std::string& path2) {
    if (!engine::Files::FileExists(path2)) return false;
    const auto first = engine::Hash::Md5HexOfFile(path1);
    const auto second = engine::Hash::Md5HexOfFile(path2);
    return first && second && *first == *second;
}

PadAssetCopy::Outcome PadAssetCopy::CopyFolderIfNoExistsOrMD5NoMatch(const std::string& from, const std::string& to) {
    Outcome outcome;
    std::string fromText = from;
    std::replace(fromText.begin(), fromText.end(), '\\', '/');
    if (fromText.empty()) return outcome;  // the pack is not on the device
    const fs::path source(fromText);
    if (!source.is_absolute() || HasDotDot(source)) {
        Refuse(outcome, from, "pack folder must be an absolute path without ..");
        return outcome;
    }
    if (IsLink(source)) {
        Refuse(outcome, from, "pack folder is a link");
        return outcome;
    }
    if (!engine::Files::DirectoryExists(fromText)) return outcome;

    const fs::path assets = source / "assets";
    const fs::path root = fs::path(to).lexically_normal();
    std::error_code ec;
    // Links are not followed into: a linked folder is refused as a whole.
    fs::recursive_directory_iterator it(source, fs::directory_options::none, ec);
    if (ec) {
        engine::Log::Error("[PAD] cannot read pack folder " + fromText + ": " + ec.message());
        return outcome;
    }
    // Collected and sorted first: the copy order (and its log) does not depend on the file system.
    std::vector<fs::path> files;
    std::vector<fs::path> links;
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) {
            engine::Log::Error("[PAD] cannot read pack folder " + fromText + ": " + ec.message());
            break;
        }
        const fs::path path = it->path();
        if (IsLink(path)) {
            links.push_back(path);
            continue;
        }
        std::error_code typeError;
        if (fs::is_regular_file(fs::symlink_status(path, typeError))) files.push_back(path);
    }
    std::sort(links.begin(), links.end());
    for (const fs::path& link : links) Refuse(outcome, link.generic_string(), "link");
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files) {
        const std::string fileText = file.generic_string();
        const fs::path relative = file.lexically_relative(assets);
        if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") {
            PellonSdk::Log("[PAD][不在assets内，跳过]" + fileText);
            continue;
        }
        if (HasDotDot(relative)) {
            Refuse(outcome, fileText, "name leaves the pack folder");
            continue;
        }
        const fs::path target = (root / relative).lexically_normal();
        const auto rootEnd = std::mismatch(root.begin(), root.end(), target.begin(), target.end()).first;
        if (rootEnd != root.end() || PassesLink(root, relative)) {
            Refuse(outcome, fileText, "target leaves " + root.generic_string());
            continue;
        }
        const std::string targetText = target.generic_string();
        if (PadFileIsMatch(fileText, targetText)) {
            PellonSdk::Log("[PAD][文件一致，跳过复制]from：" + fileText + " to:" + targetText);
            outcome.skipped.push_back(targetText);
            continue;
        }
        engine::FileResult result = engine::Files::CreateDirectory(target.parent_path().generic_string());
        if (result) result = engine::Files::Copy(fileText, targetText, true);
        if (!result) {
            engine::Log::Error("[PAD] " + result.error);
            outcome.failed.push_back(fileText);
            continue;
        }
        PellonSdk::Log("[PAD][复制文件]从 " + fileText + " 到 " + targetText);
        outcome.copied.push_back(targetText);
    }
    return outcome;
}

std::optional<std::string> PadAssetCopy::PackNameFromData(const std::string& data) {
    std::string text;
    for (const char ch : data)
        if (ch != '{' && ch != '}' && !std::isspace(static_cast<unsigned char>(ch))) text += ch;
    constexpr std::string_view kKey = "packName=";
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string_view piece(text.data() + start, end - start);
        if (piece.starts_with(kKey)) return std::string(piece.substr(kKey.size()));
        start = end + 1;
    }
    return std::nullopt;
}

bool PadAssetCopy::IsPlainPackName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace Pellon
