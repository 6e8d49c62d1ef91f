#pragma once
// Content keys: paths below content/ with "/" between folders ("Audio/Effect/X.wav"). A key that
// could leave the content folder or name it ambiguously is refused before any disk access.
#include <string>
#include <string_view>

namespace engine {

class AssetKey {
public:
    // True for a usable key; otherwise false with the reason ("refused asset key ...") in `error`.
    // Refused: empty, absolute ("/x"), "." or ".." steps, backslashes, empty steps ("a//b", "a/"),
    // control characters.
    static bool Check(std::string_view key, std::string* error = nullptr);
    // ".prefab" (lower case, with the dot); empty when the file name has none.
    static std::string Extension(std::string_view key);
    // File name without folder and extension.
    static std::string Stem(std::string_view key);
    // Template keys may be written without "Prefabs/" and ".prefab"; this adds what is missing.
    static std::string Template(std::string_view name);
};

}  // namespace engine
