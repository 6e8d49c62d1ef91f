#include "sdk/cloud/LocalHostCloudArchive.h"

namespace Pellon {

std::string LocalHostCloudArchive::ToJson() const {
    Json out = Json::object();
    for (const auto& [key, item] : Data) out[key] = item;
    return PelJson::Dump(out);
}

bool LocalHostCloudArchive::FromJson(const std::string& content, std::string* error) {
    Data.clear();
    if (content.find_first_not_of(" \t\r\n\f\v") == std::string::npos) return true;
    Json parsed = Json::parse(content, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        if (error) *error = parsed.is_discarded() ? "not JSON" : "not a JSON object";
        return false;
    }
    std::string skipped;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        try {
            DataItem item = it.value().get<DataItem>();
            item.Key = it.key();  // the member name is the key, whatever the item says
            Data[it.key()] = std::move(item);
        } catch (const std::exception& e) {
            skipped += (skipped.empty() ? "" : "; ") + it.key() + ": " + e.what();
        }
    }
    if (skipped.empty()) return true;
    if (error) *error = "items that do not read: " + skipped;
    return false;
}

}  // namespace Pellon
