// The per-site template caches of a run. Level generation reads them before it loads a template
// and stores what it loaded; the application root empties them on the way back to the menu.
#include "core/logging/Log.h"
#include "app/resources/ResLoad.h"
#include "core/resources/AssetKeys.h"
#include "engine/assets/TemplateAsset.h"

namespace Brivo {

namespace {

// The two per-site counts only reserve room in hash maps; a site with more entries makes its map
// grow and loses nothing.
constexpr std::size_t kLaneObjectsPerSite = 30;
constexpr std::int32_t kArrayStart = 20;
constexpr std::size_t kPropsPerSite = 50;

// The per-site maps are keyed by 16-bit integers, so readers and writers both go through this one
// cast.
std::int16_t SiteKey(Enums::Site site) { return static_cast<std::int16_t>(site); }

// The site's entry of a small map, made with `make` on first use.
template <class T, class Make>
T& PerSite(ResLoad::SmallMap<std::shared_ptr<T>>& map, std::int16_t site, Make make) {
    // The local pointer ends with this call, so the returned reference relies on the share kept by
    // the map. It must not be held across ClearLaneObjectCache, which replaces the maps.
    std::shared_ptr<T> entry = map.Get(site);
    if (!entry) {
        entry = make();
        map.Add(site, entry);
    }
    return *entry;
}

}  // namespace

// The reading and the storing side both build their key here, so the same type, shared flag and
// index lead to the same entry. Changing it on one side only would turn every lookup into a miss.
std::int32_t ResLoad::LaneObjectCacheKey(Enums::LaneObjectType type, bool usesSharedAsset, std::int32_t assetIndex) {
    return AssetKeys::LaneObjectCacheKey(type, usesSharedAsset, assetIndex);
}

// Having no registry looks just like a cache miss: the caller gets null and has to load the
// template itself.
ResLoad::Template ResLoad::GetLaneObjectCached(Enums::Site site, Enums::LaneObjectType type, bool usesSharedAsset,
                                               std::int32_t assetIndex) {
    const ResLoad* registry = instance.Get();
    return registry ? registry->CachedLaneObject(site, type, usesSharedAsset, assetIndex) : nullptr;
}

ResLoad::Template ResLoad::CachedLaneObject(Enums::Site site, Enums::LaneObjectType type, bool usesSharedAsset,
                                            std::int32_t assetIndex) const {
    // Looks up the site first, then the object within it. Reading never creates a site's map, and
    // an unknown site and an unknown object both give null.
    const auto perSite = DictSiteToDictLaneObjectTemplate.Get(SiteKey(site));
    if (!perSite) return nullptr;
    auto it = perSite->find(LaneObjectCacheKey(type, usesSharedAsset, assetIndex));
    return it == perSite->end() ? nullptr : it->second;
}

void ResLoad::AddLaneObjectCached(Enums::Site site, Enums::LaneObjectType type, bool usesSharedAsset,
                                  std::int32_t assetIndex, Template lanePrefab) {
    // Without a registry the template is simply not remembered, and the caller is not told.
    if (ResLoad* registry = instance.Get())
        registry->CacheLaneObject(site, type, usesSharedAsset, assetIndex, std::move(lanePrefab));
}

void ResLoad::CacheLaneObject(Enums::Site site, Enums::LaneObjectType type, bool usesSharedAsset, std::int32_t assetIndex,
                              Template lanePrefab) {
    // The map for a site is made when its first lane object is stored, so sites that are never
    // visited cost nothing.
    auto& perSite = PerSite(DictSiteToDictLaneObjectTemplate, SiteKey(site), [] {
        auto map = std::make_shared<std::unordered_map<std::int32_t, Template>>();
        map->reserve(kLaneObjectsPerSite);
        return map;
    });
    // Storing under a key that is already present replaces the earlier template.
    perSite[LaneObjectCacheKey(type, usesSharedAsset, assetIndex)] = std::move(lanePrefab);
}

ResLoad::Template ResLoad::GetSiteTerrainCached(Enums::Site site, std::int32_t assetIndex) const {
    const auto terrains = DictToTerrainPieceTemplate.Get(SiteKey(site));
    return terrains ? terrains->Get(assetIndex) : nullptr;
}

void ResLoad::AddSiteTerrainCached(Enums::Site site, std::int32_t assetIndex, Template terrain) {
    // Storing index 4 for a site that has no array yet first makes one with a starting size of 20
    // and then sets entry 4.
    PerSite(DictToTerrainPieceTemplate, SiteKey(site), [] { return std::make_shared<TemplateArray>(kArrayStart); })
        .Set(assetIndex, std::move(terrain));
}

// Lane parts have a map of their own, so index 4 here and index 4 among the terrain pieces of the
// same site do not collide.
ResLoad::Template ResLoad::GetLanePartCached(Enums::Site site, std::int32_t assetIndex) const {
    const auto parts = DictToLanePartTemplate.Get(SiteKey(site));
    return parts ? parts->Get(assetIndex) : nullptr;
}

void ResLoad::AddLanePartCached(Enums::Site site, std::int32_t assetIndex, Template lanePart) {
    PerSite(DictToLanePartTemplate, SiteKey(site), [] { return std::make_shared<TemplateArray>(kArrayStart); })
        .Set(assetIndex, std::move(lanePart));
}

ResLoad::Template ResLoad::GetPropCached(Enums::Site site, Enums::LaneObjectType type) const {
    const auto perSite = DictToDictPropTemplate.Get(SiteKey(site));
    if (!perSite) return nullptr;
    // Props are keyed by type alone, without an asset index, so a site remembers one template per
    // type. The cast must match the one in AddPropCached.
    auto it = perSite->find(static_cast<std::int16_t>(type));
    return it == perSite->end() ? nullptr : it->second;
}

void ResLoad::AddPropCached(Enums::Site site, Enums::LaneObjectType type, Template prop) {
    auto& perSite = PerSite(DictToDictPropTemplate, SiteKey(site), [] {
        auto map = std::make_shared<std::unordered_map<std::int16_t, Template>>();
        map->reserve(kPropsPerSite);
        return map;
    });
    perSite[static_cast<std::int16_t>(type)] = std::move(prop);
}

void ResLoad::InitCollectableTemplateArrays() {
    using Enums::LaneObjectType;
    // Starting from a new map drops the arrays of the run before. Twelve types are then entered
    // ahead of use, whereas the per-site maps fill on first store.
    DictToCollectableTemplateArray = SmallMap<std::shared_ptr<TemplateArray>>(20);
    // Power-ups get an array of size 10; the other eleven types below get one of size 1.
    DictToCollectableTemplateArray.Add(static_cast<std::int16_t>(LaneObjectType::Collectable_PowerUp),
                                       std::make_shared<TemplateArray>(10));
    for (LaneObjectType type :
         {LaneObjectType::Collectable_Coin, LaneObjectType::Collectable_PowerIcon, LaneObjectType::Collectable_DoubleCoins,
          LaneObjectType::Collectable_Magnet, LaneObjectType::Collectable_FirstPerson, LaneObjectType::Collectable_Pogostick,
          LaneObjectType::Collectable_SuperHero, LaneObjectType::Collectable_Letter, LaneObjectType::Collectable_VillainToken,
          LaneObjectType::Collectable_EnergyBattery, LaneObjectType::Collectable_CharSkinFragment})
        DictToCollectableTemplateArray.Add(static_cast<std::int16_t>(type), std::make_shared<TemplateArray>(1));
}

// Each map is replaced by a new, empty one, which lets go of the per-site maps and arrays it
// shared. The collectable arrays are made again at once, because no code here creates them on
// demand. A new cache that should not outlast a run needs its own line here.
void ResLoad::ClearLaneObjectCache() {
    DictSiteToDictLaneObjectTemplate = decltype(DictSiteToDictLaneObjectTemplate)(5);
    DictToTerrainPieceTemplate = decltype(DictToTerrainPieceTemplate)(3);
    DictToLanePartTemplate = decltype(DictToLanePartTemplate)(3);
    DictToDictPropTemplate = decltype(DictToDictPropTemplate)(2);
    DictEffectTemplates = decltype(DictEffectTemplates)(35);
    InitCollectableTemplateArrays();
}

}  // namespace Brivo
