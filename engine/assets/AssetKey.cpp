/*
 * Pure text work on content keys, with no disk access. Check judges a key, Extension and Stem
 * split its last step at the last dot, and Template completes a short name without checking it.
 */
#include "engine/assets/AssetKey.h"

#include <cctype>

namespace engine {

bool AssetKey::Check(std::string_view key, std::string* error) {
    auto refuse = [&](const char* why) {
        if (error) *error = "refused asset key \"" + std::string(key) + "\": " + why;
        return false;
    };
    if (key.empty()) return refuse("empty");
    if (key.front() == '/') return refuse("absolute path");
    // Unsigned, because as negative chars the bytes of UTF-8 names would fall below 0x20 and be
    // refused.
    for (unsigned char ch : key) {
        if (ch == '\\') return refuse("backslash (folders are separated by \"/\")");
        if (ch < 0x20 || ch == 0x7f) return refuse("control character");
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = key.find('/', start);
        // For "a/" the first step is "a"; start then becomes 2, the key's length, where substr is
        // still valid and gives the empty step that is refused.
        const std::string_view step = key.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (step.empty()) return refuse("empty folder or file name");
        if (step == "..") return refuse("\"..\" step");
        if (step == ".") return refuse("\".\" step");
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string AssetKey::Extension(std::string_view key) {
    const std::size_t slash = key.rfind('/');
    const std::string_view file = slash == std::string_view::npos ? key : key.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    // A leading dot starts a name, not an extension: ".prefab" has no extension and its stem is
    // ".prefab". For "a.tar.gz" the extension is ".gz" and the stem "a.tar".
    if (dot == std::string_view::npos || dot == 0) return {};
    std::string ext(file.substr(dot));
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

std::string AssetKey::Stem(std::string_view key) {
    const std::size_t slash = key.rfind('/');
    std::string_view file = slash == std::string_view::npos ? key : key.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    if (dot != std::string_view::npos && dot != 0) file = file.substr(0, dot);
    return std::string(file);
}

// "Coin" becomes "Prefabs/Coin.prefab". The comparison is case-sensitive, so "Coin.PREFAB" gets a
// second ending.
std::string AssetKey::Template(std::string_view name) {
    std::string key(name);
    if (!key.starts_with("Prefabs/")) key = "Prefabs/" + key;
    if (!key.ends_with(".prefab")) key += ".prefab";
    return key;
}

}  // namespace engine
