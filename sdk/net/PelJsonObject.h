#pragma once
// A JSON object built member by member: request bodies list their members in the order they are set.
#include <string>

#include "sdk/net/PelJson.h"

namespace Pellon {

class PelJsonObject {
public:
    PelJsonObject() : data_(Json::object()) {}

    // Sets or replaces a member (a replaced member keeps its place).
    template <class T>
    void Set(const std::string& key, const T& value) {
        data_[key] = value;
    }
    Json& operator[](const std::string& key) { return data_[key]; }
    bool ContainsKey(const std::string& key) const { return data_.contains(key); }
    // The member, or nullptr when it is missing.
    const Json* Find(const std::string& key) const;
    bool Remove(const std::string& key) { return data_.erase(key) > 0; }
    std::size_t Count() const { return data_.size(); }

    const Json& json() const { return data_; }
    auto begin() const { return data_.items().begin(); }
    auto end() const { return data_.items().end(); }

    std::string ToJson() const { return PelJson::Dump(data_); }
    // Throws the reader's error on malformed text or when the text is not one JSON object.
    static PelJsonObject FromJson(const std::string& json);

private:
    Json data_;
};

}  // namespace Pellon
