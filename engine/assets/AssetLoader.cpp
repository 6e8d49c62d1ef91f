/*
 * Default loader steps and the JSON helpers for loaders. ParseJson turns text into a tree, and
 * FileKeysIn walks such a tree for the texts that could name files.
 */
#include "engine/assets/AssetLoader.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/AssetKey.h"
#include "engine/core/JsonErrorText.h"

namespace engine {

// The payload holds a std::string, so a Create relying on this default must any_cast to that type.
std::any AssetLoader::Decode(const std::string&, std::string bytes) const { return std::any(std::move(bytes)); }

std::vector<std::string> AssetLoader::References(const std::any&) const { return {}; }

namespace detail {

nlohmann::json ParseJson(const std::string& text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error("JSON " + JsonErrorText(text, e.byte));
    }
}

namespace {
void CollectFileKeys(const nlohmann::json& j, std::vector<std::string>& keys) {
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        // A guess by form: any text with a dot after its first character may pass, whether or not
        // such a file exists.
        if (!AssetKey::Extension(text).empty() && AssetKey::Check(text) && std::find(keys.begin(), keys.end(), text) == keys.end())
            keys.push_back(text);
    } else if (j.is_structured()) {
        // Iterating an object visits its values, so member names are not collected.
        for (const nlohmann::json& item : j) CollectFileKeys(item, keys);
    }
}
}  // namespace

std::vector<std::string> FileKeysIn(const nlohmann::json& j) {
    std::vector<std::string> keys;
    CollectFileKeys(j, keys);
    return keys;
}

}  // namespace detail
}  // namespace engine
