/*
 * Answers look-ups by text key from a map built out of the two authored lists on first need. Has
 * and both object getters go through AssetsMap, so an edit of the lists after that shows only once
 * ClearAssetsMap has dropped the map.
 */
#include "framework/assetgroup/AssetsGroupProto.h"

#include <algorithm>

#include "framework/common/Errors.h"

namespace MorvaneAssetsGroup {

const AssetsGroupProto::AssetsMapType& AssetsGroupProto::AssetsMap() {
    if (!_assetsMap) {
        AssetsMapType map;
        const std::size_t count = std::min(m_Objects.size(), m_Paths.size());
        map.reserve(count);
        for (std::size_t i = 0; i < count; ++i) map[m_Paths[i]] = m_Objects[i];
        _assetsMap = std::move(map);
    }
    return *_assetsMap;
}

bool AssetsGroupProto::Has(std::string_view key) { return AssetsMap().find(key) != AssetsMap().end(); }

std::shared_ptr<engine::Asset> AssetsGroupProto::GetObject(std::string_view key) {
    const AssetsMapType& map = AssetsMap();
    auto found = map.find(key);
    if (found == map.end())
        throw MorvaneUtils::KeyNotFoundError("asset group \"" + name() + "\" has no key \"" + std::string(key) + "\"");
    return found->second;
}

std::shared_ptr<engine::Asset> AssetsGroupProto::GetObjectOrDefault(std::string_view key) {
    const AssetsMapType& map = AssetsMap();
    auto found = map.find(key);
    // A key may be present with a null asset, so a null answer does not prove the key absent; Has
    // tells the two apart.
    return found == map.end() ? nullptr : found->second;
}

}  // namespace MorvaneAssetsGroup
