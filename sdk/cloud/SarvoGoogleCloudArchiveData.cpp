/*
 * Converts the snapshot between JSON text and its item vector, and looks items up by a linear
 * search.
 */
#include "sdk/cloud/SarvoGoogleCloudArchiveData.h"

#include <algorithm>

namespace Pellon {

ArchiveDataItem* SarvoGoogleCloudArchiveData::Find(const std::string& key) {
    auto it = std::find_if(items.begin(), items.end(), [&key](const ArchiveDataItem& item) { return item.key == key; });
    // Points into the vector, so adding or removing items may invalidate it.
    return it == items.end() ? nullptr : &*it;
}

const ArchiveDataItem* SarvoGoogleCloudArchiveData::Find(const std::string& key) const {
    // The cast only reuses the search above, which changes nothing.
    return const_cast<SarvoGoogleCloudArchiveData*>(this)->Find(key);
}

std::string SarvoGoogleCloudArchiveData::ToJson() const { return PelJson::ToJson(items); }

SarvoGoogleCloudArchiveData SarvoGoogleCloudArchiveData::FromJson(const std::string& text) {
    const Json parsed = Json::parse(text);
    // An object or a bare null is valid JSON, so it passes parse and is refused here.
    if (!parsed.is_array())
        throw nlohmann::detail::type_error::create(302, "type must be array, but is " + std::string(parsed.type_name()), &parsed);
    SarvoGoogleCloudArchiveData document;
    parsed.get_to(document.items);
    return document;
}

}  // namespace Pellon
