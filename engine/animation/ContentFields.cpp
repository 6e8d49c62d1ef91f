/*
 * Strict reads of single members out of parsed JSON. CheckObject comes first for each object: it
 * rejects non-objects and unknown members, and the readers then take one member each by name.
 * Errors are thrown as runtime_error and start with `what`, the caller's label for the object.
 */
#include "engine/animation/ContentFields.h"

#include <cmath>
#include <stdexcept>

namespace engine::detail {

void CheckObject(const nlohmann::json& j, std::initializer_list<const char*> allowed, const std::string& what) {
    if (!j.is_object()) throw std::runtime_error(what + " must be a JSON object, found " + j.type_name());
    // Allowed members that are missing pass here; the `required` argument of the readers catches
    // those.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) throw std::runtime_error(what + ": unknown member \"" + it.key() + "\"");
    }
}

float ReadNumber(const nlohmann::json& j, const char* member, const std::string& what, bool required, float fallback) {
    // On a json value that is not an object, find returns end(), so without CheckObject first it
    // would look like an absent member. A member present as null is not absent and fails the type
    // check.
    auto it = j.find(member);
    if (it == j.end()) {
        if (required) throw std::runtime_error(what + " has no \"" + member + "\"");
        return fallback;
    }
    if (!it->is_number()) throw std::runtime_error(what + ": \"" + member + "\" must be a number");
    const float v = it->get<float>();
    // Tested after the narrowing: 1e39 is finite as a double but becomes infinity as a float.
    if (!std::isfinite(v)) throw std::runtime_error(what + ": \"" + member + "\" is out of range");
    return v;
}

std::string ReadText(const nlohmann::json& j, const char* member, const std::string& what, bool required) {
    auto it = j.find(member);
    if (it == j.end()) {
        if (required) throw std::runtime_error(what + " has no \"" + member + "\"");
        return {};
    }
    if (!it->is_string()) throw std::runtime_error(what + ": \"" + member + "\" must be text");
    return it->get<std::string>();
}

bool ReadFlag(const nlohmann::json& j, const char* member, const std::string& what, bool fallback) {
    auto it = j.find(member);
    if (it == j.end()) return fallback;
    if (!it->is_boolean()) throw std::runtime_error(what + ": \"" + member + "\" must be true or false");
    return it->get<bool>();
}

const nlohmann::json& ReadArray(const nlohmann::json& j, const char* member, const std::string& what) {
    // The result is a reference, so an absent member needs an array that outlives the call.
    // Otherwise it points into `j`, which must outlive its use.
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = j.find(member);
    if (it == j.end()) return empty;
    if (!it->is_array()) throw std::runtime_error(what + ": \"" + member + "\" must be an array");
    return *it;
}

}  // namespace engine::detail
