#include "sdk/core/KVItems.h"

#include <stdexcept>

#include "sdk/net/PelJsonObject.h"

namespace Pellon {

const PelValue* KVItems::Find(const PelValue& key) const {
    for (auto& [k, v] : entries_)
        if (k == key) return &v;
    return nullptr;
}

void KVItems::Add(PelValue key, PelValue value) {
    if (IsAbsent(key)) throw std::invalid_argument("KVItems: a key must be present");
    if (ContainsKey(key)) throw std::invalid_argument("KVItems: the key \"" + ToText(key) + "\" is already present");
    entries_.emplace_back(std::move(key), std::move(value));
}

void KVItems::Set(PelValue key, PelValue value) {
    if (IsAbsent(key)) throw std::invalid_argument("KVItems: a key must be present");
    for (auto& [k, v] : entries_) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

PelJsonObject KVItemsExtension::ToTrackDictionaryData(const KVItems& items) {
    PelJsonObject out;
    for (const auto& [key, value] : items) {
        const std::string name = ToText(key);
        if (IsAbsent(value)) out.Set(name, 1);
        else if (auto* b = std::get_if<bool>(&value)) out.Set(name, *b ? "true" : "false");
        else if (auto* s = std::get_if<std::string>(&value)) out.Set(name, *s);
        else out[name] = ToJsonValue(value);
    }
    return out;
}

}  // namespace Pellon
