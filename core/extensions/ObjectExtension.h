#pragma once
// Objects to and from JSON text through their to_json / from_json. Text that does not read as the
// type gives nothing and one error line; it never throws.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Brivo {

class ObjectExtension {
public:
    template <class T>
    static std::string ToJSON(const T& target) {
        return nlohmann::json(target).dump();
    }

    template <class T>
    static std::optional<T> FromJSON(std::string_view json) {
        if (json.empty()) return std::nullopt;
        try {
            return nlohmann::json::parse(json).template get<T>();
        } catch (const nlohmann::json::exception& e) {
            ReportBadJson(json, e.what());
            return std::nullopt;
        }
    }

private:
    static void ReportBadJson(std::string_view json, const char* what);
};

}  // namespace Brivo
