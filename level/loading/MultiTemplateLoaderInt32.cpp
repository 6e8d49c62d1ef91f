/*
 * Fills a loader's slots with lane-object templates in two steps that must run in order. The first
 * step puts a cached template into the slot, or points the slot at a bundle load, joining one
 * already in flight for the same key. Once that load has finished, the second step, called with
 * the same arguments, takes its result and writes the cache. A slot index out of range is logged
 * and yields no template.
 */
#include "level/loading/MultiTemplateLoaderInt32.h"

#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "core/resources/AssetKeys.h"
#include "engine/assets/TemplateAsset.h"

namespace Brivo {

void MultiTemplateLoaderInt32::LoadLaneObject(std::int32_t index, Enums::Site site, Enums::LaneObjectType objectType,
                                              bool usesSharedAsset, std::int32_t assetIndex) {
    if (!ValidSlot(index)) return;
    const auto at = static_cast<std::size_t>(index);
    templates[at] = RunContext::Current().Resources().GetLaneObjectCached(site, objectType, usesSharedAsset, assetIndex);
    // A hit starts no request, so on a freshly reset slot the later collect finds nothing and
    // leaves this template in place.
    if (templates[at]) return;
    Request(index, AssetKeys::LaneObjectCacheKey(objectType, usesSharedAsset, assetIndex),
            RunContext::Current().Resources().GetLaneObjectPath(site, objectType, usesSharedAsset, assetIndex));
}

MultiTemplateLoaderInt32::Template MultiTemplateLoaderInt32::LoadDoneLaneObject(std::int32_t index, Enums::Site site,
                                                                                Enums::LaneObjectType objectType,
                                                                                bool usesSharedAsset, std::int32_t assetIndex) {
    if (!ValidSlot(index)) return nullptr;
    const auto at = static_cast<std::size_t>(index);
    // The first completion of a key writes the cache, a failed load too, so the site does not ask again.
    if (Collect(index, AssetKeys::LaneObjectCacheKey(objectType, usesSharedAsset, assetIndex)))
        RunContext::Current().Resources().AddLaneObjectCached(site, objectType, usesSharedAsset, assetIndex, templates[at]);
    return templates[at];
}

}  // namespace Brivo
