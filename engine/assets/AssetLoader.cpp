#include "engine/assets/AssetLoader.h"

#include <stdexcept>

#include "engine/core/JsonErrorText.h"

namespace engine {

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

}  // namespace detail
}  // namespace engine
