#include "level/loading/MultiTemplateLoader.h"

#include <algorithm>

#include "app/logging/Log.h"
#include "app/resources/ResLoad.h"
#include "engine/assets/TemplateAsset.h"
#include "level/data/ThemeInfoAsset.h"

namespace Brivo {

using Varnel::Log;

MultiTemplateLoader::MultiTemplateLoader(std::int32_t count)
    : templates(static_cast<std::size_t>(std::max(count, 0))),
      resourceRequests(static_cast<std::size_t>(std::max(count, 0))),
      ongoingLoads(count) {}

bool MultiTemplateLoader::ValidSlot(std::int32_t index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < templates.size()) return true;
    Log::WriteError("MultiTemplateLoader slot " + std::to_string(index) + " outside 0.." + std::to_string(templates.size()));
    return false;
}

void MultiTemplateLoader::Request(std::int32_t index, std::int16_t key, const std::string& path) {
    const auto at = static_cast<std::size_t>(index);
    if (auto ongoing = ongoingLoads.Get(key)) {
        resourceRequests[at] = std::move(ongoing);
        return;
    }
    auto load = Varnel::ResLoadBase::LoadBundleAssetAsync<engine::TemplateAsset>(path, ".prefab", 0, 1, false);
    resourceRequests[at] = load;
    ongoingLoads.Add(key, std::move(load));
}

bool MultiTemplateLoader::CollectSlot(std::int32_t index, std::int16_t key) {
    if (!ValidSlot(index)) return false;
    const auto at = static_cast<std::size_t>(index);
    const auto& request = resourceRequests[at];
    // A slot the cache supplied has nothing to collect.
    if (!request) return false;
    templates[at] = request->AssetAs<engine::TemplateAsset>();
    // Only the first slot of a key finds it still listed: that one writes the cache.
    return ongoingLoads.Remove(key, -1) >= 0;
}

void MultiTemplateLoader::LoadProp(std::int32_t index, Enums::Site site, Enums::LaneObjectType objectType) {
    if (!ValidSlot(index)) return;
    const auto at = static_cast<std::size_t>(index);
    ResLoad* registry = ResLoad::instance.Get();
    templates[at] = registry ? registry->GetPropCached(site, objectType) : nullptr;
    if (templates[at]) return;
    Request(index, static_cast<std::int16_t>(objectType), ThemeInfoAsset::GetPropPath(site, objectType));
}

void MultiTemplateLoader::LoadTerrain(std::int16_t index, std::int16_t assetIndex, Enums::Site site) {
    if (!ValidSlot(index)) return;
    const auto at = static_cast<std::size_t>(index);
    ResLoad* registry = ResLoad::instance.Get();
    templates[at] = registry ? registry->GetSiteTerrainCached(site, assetIndex) : nullptr;
    if (templates[at]) return;
    Request(index, assetIndex, ThemeInfoAsset::GetSiteTerrainPath(site, assetIndex));
}

MultiTemplateLoader::Template MultiTemplateLoader::LoadDoneTerrain(std::int16_t index, std::int16_t assetIndex, Enums::Site site) {
    if (!CollectSlot(index, assetIndex)) return ValidSlot(index) ? templates[static_cast<std::size_t>(index)] : nullptr;
    const Template& t = templates[static_cast<std::size_t>(index)];
    if (ResLoad* registry = ResLoad::instance.Get()) registry->AddSiteTerrainCached(site, assetIndex, t);
    return t;
}

void MultiTemplateLoader::LoadLanePart(std::int16_t index, std::int16_t assetIndex, Enums::Site site) {
    if (!ValidSlot(index)) return;
    const auto at = static_cast<std::size_t>(index);
    ResLoad* registry = ResLoad::instance.Get();
    templates[at] = registry ? registry->GetLanePartCached(site, assetIndex) : nullptr;
    if (templates[at]) return;
    Request(index, assetIndex, ThemeInfoAsset::GetSiteLanePartPath(site, assetIndex));
}

MultiTemplateLoader::Template MultiTemplateLoader::LoadDoneLanePart(std::int16_t index, std::int16_t assetIndex, Enums::Site site) {
    if (!CollectSlot(index, assetIndex)) return ValidSlot(index) ? templates[static_cast<std::size_t>(index)] : nullptr;
    const Template& t = templates[static_cast<std::size_t>(index)];
    if (ResLoad* registry = ResLoad::instance.Get()) registry->AddLanePartCached(site, assetIndex, t);
    return t;
}

}  // namespace Brivo
