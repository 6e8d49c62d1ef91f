#include "engine/assets/AssetLoader.h"

#include <stdexcept>

namespace engine {

std::any AssetLoader::Decode(const std::string&, std::string bytes) const { return std::any(std::move(bytes)); }

namespace detail {

nlohmann::json ParseJson(const std::string& text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " prefix; keep its line and column.
        std::string what = e.what();
        if (auto close = what.find("] "); what.starts_with("[json.exception") && close != std::string::npos)
            what.erase(0, close + 2);
        throw std::runtime_error("JSON " + what);
    }
}

}  // namespace detail
}  // namespace engine
