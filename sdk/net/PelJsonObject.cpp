#include "sdk/net/PelJsonObject.h"

namespace Pellon {

const Json* PelJsonObject::Find(const std::string& key) const {
    auto it = data_.find(key);
    return it == data_.end() ? nullptr : &*it;
}

PelJsonObject PelJsonObject::FromJson(const std::string& json) {
    Json parsed = Json::parse(json);
    if (!parsed.is_object())
        throw nlohmann::detail::type_error::create(302, "type must be object, but is " + std::string(parsed.type_name()), &parsed);
    PelJsonObject out;
    out.data_ = std::move(parsed);
    return out;
}

}  // namespace Pellon
