#include "level/loading/MultiTemplateLoaderInt32.h"

#include <algorithm>

#include "app/logging/Log.h"
#include "app/resources/ResLoad.h"
#include "engine/assets/TemplateAsset.h"

namespace Brivo {

using Varnel::Log;

MultiTemplateLoaderInt32::MultiTemplateLoaderInt32(std::int32_t count)
    : templates(static_cast<std::size_t>(std::max(count, 0))),
      resourceRequests(static_cast<std::size_t>(std::max(count, 0))),
      ongoingLoads(count) {}

bool MultiTemplateLoaderInt32::ValidSlot(std::int32_t index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < templates.size()) return true;
    Log::WriteError("MultiTemplateLoaderInt32 slot " + std::to_string(index) + " outside 0.." + std::to_string(templates.size()));
    return false;
}

void MultiTemplateLoaderInt32::LoadLaneObject(std::int32_t index, Enums::Site site, Enums::LaneObjectType objectType,
                                              bool usesSharedAsset, std::int32_t assetIndex) {
    if (!ValidSlot(index)) return;
    const auto at = static_cast<std::size_t>(index);
    templates[at] = ResLoad::GetLaneObjectCached(site, objectType, usesSharedAsset, assetIndex);
    if (templates[at]) return;
    const std::int32_t key = ResLoad::LaneObjectCacheKey(objectType, usesSharedAsset, assetIndex);
    if (auto ongoing = ongoingLoads.Get(key)) {
        resourceRequests[at] = std::move(ongoing);
        return;
    }
    auto load = Varnel::ResLoadBase::LoadBundleAssetAsync<engine::TemplateAsset>(
        ResLoad::GetLaneObjectPath(site, objectType, usesSharedAsset, assetIndex), ".prefab", 0, 1, false);
    resourceRequests[at] = load;
    ongoingLoads.Add(key, std::move(load));
}

MultiTemplateLoaderInt32::Template MultiTemplateLoaderInt32::LoadDoneLaneObject(std::int32_t index, Enums::Site site,
                                                                                Enums::LaneObjectType objectType,
                                                                                bool usesSharedAsset, std::int32_t assetIndex) {
    if (!ValidSlot(index)) return nullptr;
    const auto at = static_cast<std::size_t>(index);
    const auto& request = resourceRequests[at];
    // A slot the cache supplied has nothing to collect.
    if (!request) return templates[at];
    templates[at] = request->AssetAs<engine::TemplateAsset>();
    const std::int32_t key = ResLoad::LaneObjectCacheKey(objectType, usesSharedAsset, assetIndex);
    // The first completion of a key writes the cache, a failed load too, so the site does not ask again.
    if (ongoingLoads.Remove(key, -1) >= 0)
        ResLoad::AddLaneObjectCached(site, objectType, usesSharedAsset, assetIndex, templates[at]);
    return templates[at];
}

}  // namespace Brivo
