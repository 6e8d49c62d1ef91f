#pragma once
// The store's snapshot: one JSON document holding every saved key with its version and content,
// an array of {"key","version","data"} in that order. Keys are unique in practice; lookups take the
// first item with a key.
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/net/PelJson.h"

namespace Pellon {

struct ArchiveDataItem {
    std::string key;
    std::int64_t version = 0;
    std::string data;

    friend bool operator==(const ArchiveDataItem&, const ArchiveDataItem&) = default;
    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        field("key", self.key);
        field("version", self.version);
        field("data", self.data);
    }
};

struct SarvoGoogleCloudArchiveData {
    std::vector<ArchiveDataItem> items;

    // The first item with the key, or nullptr.
    ArchiveDataItem* Find(const std::string& key);
    const ArchiveDataItem* Find(const std::string& key) const;

    std::string ToJson() const;
    // Throws nlohmann::json::exception when the text is no array of such objects.
    static SarvoGoogleCloudArchiveData FromJson(const std::string& text);
};

}  // namespace Pellon
