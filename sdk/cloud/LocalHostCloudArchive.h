#pragma once
// One cloud document of the local cloud store: key -> (key, version, content), in the order the
// keys were first written or were listed in the stored text. Its stored form is one JSON object
// whose members are the keys, each {"Key": text, "Version": integer, "Content": text}.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/net/PelJson.h"

namespace Pellon {

class LocalHostCloudArchive {
public:
    struct DataItem {
        DataItem() = default;
        DataItem(std::string key, std::int64_t version, std::string content)
            : Key(std::move(key)), Version(version), Content(std::move(content)) {}
        std::string Key;
        std::int64_t Version = 0;
        std::string Content;

        template <class Self, class V>
        static void Fields(Self& self, V&& field) {
            field("Key", self.Key);
            field("Version", self.Version);
            field("Content", self.Content);
        }
    };

    std::string ToJson() const;
    // Replaces Data by the document in content. Empty or white-space text gives an empty document.
    // Text that does not read gives an empty document too, and answers false with the reason; items
    // that do not read are skipped (false as well), the others kept.
    bool FromJson(const std::string& content, std::string* error = nullptr);

    nlohmann::ordered_map<std::string, DataItem> Data;
};

}  // namespace Pellon
