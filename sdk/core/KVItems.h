#pragma once
// Key/value items of analytics events and user properties. Entries keep the order they were added
// in, which is the order a channel writes them. Keys are present values and unique: Add refuses an
// absent or repeated key (std::invalid_argument); Set replaces a value in place.
#include <string>
#include <utility>
#include <vector>

#include "sdk/core/PelValue.h"

namespace Pellon {

class PelJsonObject;

class KVItems {
public:
    using Entry = std::pair<PelValue, PelValue>;

    KVItems() = default;

    void Add(PelValue key, PelValue value);
    void Set(PelValue key, PelValue value);
    bool ContainsKey(const PelValue& key) const { return Find(key) != nullptr; }
    const PelValue* Find(const PelValue& key) const;
    void Clear() { entries_.clear(); }
    std::size_t Count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    const std::vector<Entry>& entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

class KVItemsExtension {
public:
    // For sending: keys by their text form (a later key of the same text replaces the earlier value
    // in its place); an absent value becomes the integer 1, numbers stay numbers, booleans become
    // "true" / "false", anything else its text.
    static PelJsonObject ToTrackDictionaryData(const KVItems& items);
};

}  // namespace Pellon
