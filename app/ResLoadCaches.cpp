// The per-site template caches of a run. Level generation reads them before it loads a template
// and stores what it loaded; the application root empties them on the way back to the menu.
#include "app/Log.h"
#include "app/ResLoad.h"
#include "engine/assets/TemplateAsset.h"

namespace Brivo {

using Varnel::Log;

namespace {

// Starting sizes only: maps and arrays grow past them when a site needs more.
constexpr std::size_t kLaneObjectsPerSite = 30;
constexpr std::size_t kArrayStart = 20;
constexpr std::size_t kPropsPerSite = 50;

std::int16_t SiteKey(Enums::Site site) { return static_cast<std::int16_t>(site); }

// Growable arrays: reads outside give nothing, a write beyond the end doubles the storage until the
// index fits, a negative index is refused.
ResLoad::Template ArrayGet(const ResLoad::TemplateArray* array, std::int32_t index) {
    // The null test lets callers pass the result of Find directly. The sign is tested before the
    // cast, since a negative index would turn into a huge unsigned number.
    if (!array || index < 0 || static_cast<std::size_t>(index) >= array->size()) return nullptr;
    return (*array)[static_cast<std::size_t>(index)];
}

void ArraySet(ResLoad::TemplateArray& array, std::int32_t index, ResLoad::Template value) {
    if (index < 0) {
        Log::WriteError("Negative index used in Array " + std::to_string(index));
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    if (i >= array.size()) {
        // Starts from at least 1, because doubling an empty array's size of 0 would loop forever.
        std::size_t size = std::max<std::size_t>(array.size(), 1);
        // With 20 slots and index 45 the size goes 20, 40, 80. The new slots are empty and read as
        // "not cached".
        do size *= 2;
        while (size <= i);
        array.resize(size);
    }
    array[i] = std::move(value);
}

// Looks up without inserting, unlike operator[], so a read never creates a site entry. The pointer
// is borrowed from the map's shared_ptr and must not be used after the caches are cleared.
template <class Map>
auto* Find(const Map& map, std::int16_t key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.get();
}

// Gives the site's array for writing and creates it with 20 empty slots on first use.
ResLoad::TemplateArray& ArrayOf(std::unordered_map<std::int16_t, std::shared_ptr<ResLoad::TemplateArray>>& map,
                                std::int16_t key) {
    auto& slot = map[key];
    if (!slot) slot = std::make_shared<ResLoad::TemplateArray>(kArrayStart);
    return *slot;
}

}  // namespace

// Packs the three parts into one key: the shared flag in bit 0, the type in bits 8 to 23, the
// asset index in bits 24 to 31. Shared, type 3 and index 2 give 1 + 768 + 33554432 = 33555201.
// Only the low 8 bits of the index are kept, so indices are distinct from 0 to 255; 256 gives the
// same key as 0.
std::int32_t ResLoad::LaneObjectCacheKey(Enums::LaneObjectType type, bool usesSharedAsset, std::int32_t assetIndex) {
    // Going through uint16_t first keeps a negative type from spreading its sign bits into the
    // index part.
    const std::uint32_t bits = (usesSharedAsset ? 1u : 0u) | (std::uint32_t{static_cast<std::uint16_t>(type)} << 8) |
                               ((static_cast<std::uint32_t>(assetIndex) & 255u) << 24);
    return static_cast<std::int32_t>(bits);
}

// Two look-ups, first the site and then the packed key. A null result means the caller has to load
// the template: no registry, no entry for the site, or no entry for the key.
ResLoad::Template ResLoad::GetLaneObjectCached(Enums::Site site, Enums::LaneObjectType type, bool usesSharedAsset,
                                               std::int32_t assetIndex) {
    const ResLoad* registry = instance.Get();
    if (!registry) return nullptr;
    const auto* perSite = Find(registry->DictSiteToDictLaneObjectTemplate, SiteKey(site));
    if (!perSite) return nullptr;
    auto it = perSite->find(LaneObjectCacheKey(type, usesSharedAsset, assetIndex));
    return it == perSite->end() ? nullptr : it->second;
}

// Must be given the same four values as the later GetLaneObjectCached call. A second add under the
// same key replaces the template, and without a registry nothing is kept.
void ResLoad::AddLaneObjectCached(Enums::Site site, Enums::LaneObjectType type, bool usesSharedAsset,
                                  std::int32_t assetIndex, Template lanePrefab) {
    ResLoad* registry = instance.Get();
    if (!registry) return;
    // A reference to the map's slot, so the new inner map assigned below is stored in the registry
    // itself.
    auto& perSite = registry->DictSiteToDictLaneObjectTemplate[SiteKey(site)];
    if (!perSite) {
        perSite = std::make_shared<std::unordered_map<std::int32_t, Template>>();
        perSite->reserve(kLaneObjectsPerSite);
    }
    (*perSite)[LaneObjectCacheKey(type, usesSharedAsset, assetIndex)] = std::move(lanePrefab);
}

// A site without an array, an index outside it and a slot not yet filled all give null.
ResLoad::Template ResLoad::GetSiteTerrainCached(Enums::Site site, std::int32_t assetIndex) const {
    return ArrayGet(Find(DictToTerrainPieceTemplate, SiteKey(site)), assetIndex);
}

// Creates the site's array before the index is checked, so a refused negative index still leaves
// an empty array for that site.
void ResLoad::AddSiteTerrainCached(Enums::Site site, std::int32_t assetIndex, Template terrain) {
    ArraySet(ArrayOf(DictToTerrainPieceTemplate, SiteKey(site)), assetIndex, std::move(terrain));
}

// Works like the terrain cache but on its own map, so equal indices of terrain and lane parts do
// not collide.
ResLoad::Template ResLoad::GetLanePartCached(Enums::Site site, std::int32_t assetIndex) const {
    return ArrayGet(Find(DictToLanePartTemplate, SiteKey(site)), assetIndex);
}

void ResLoad::AddLanePartCached(Enums::Site site, std::int32_t assetIndex, Template lanePart) {
    ArraySet(ArrayOf(DictToLanePartTemplate, SiteKey(site)), assetIndex, std::move(lanePart));
}

// Props are kept by type alone within a site, so there is one template for each type and no asset
// index.
ResLoad::Template ResLoad::GetPropCached(Enums::Site site, Enums::LaneObjectType type) const {
    const auto* perSite = Find(DictToDictPropTemplate, SiteKey(site));
    if (!perSite) return nullptr;
    auto it = perSite->find(static_cast<std::int16_t>(type));
    return it == perSite->end() ? nullptr : it->second;
}

// Adding a type again replaces its template; the inner map is made on the site's first prop.
void ResLoad::AddPropCached(Enums::Site site, Enums::LaneObjectType type, Template prop) {
    auto& perSite = DictToDictPropTemplate[SiteKey(site)];
    if (!perSite) {
        perSite = std::make_shared<std::unordered_map<std::int16_t, Template>>();
        perSite->reserve(kPropsPerSite);
    }
    (*perSite)[static_cast<std::int16_t>(type)] = std::move(prop);
}

// Gives every collectable type listed here an array of empty slots, so the entries exist before a
// template is stored. The arrays belong to the type and are not split by site.
void ResLoad::InitCollectableTemplateArrays() {
    using Enums::LaneObjectType;
    DictToCollectableTemplateArray.clear();
    DictToCollectableTemplateArray.reserve(20);
    // Power-ups get ten slots, the types in the list below one slot each.
    DictToCollectableTemplateArray[static_cast<std::int16_t>(LaneObjectType::Collectable_PowerUp)] =
        std::make_shared<TemplateArray>(10);
    for (LaneObjectType type :
         {LaneObjectType::Collectable_Coin, LaneObjectType::Collectable_PowerIcon, LaneObjectType::Collectable_DoubleCoins,
          LaneObjectType::Collectable_Magnet, LaneObjectType::Collectable_FirstPerson, LaneObjectType::Collectable_Pogostick,
          LaneObjectType::Collectable_SuperHero, LaneObjectType::Collectable_Letter, LaneObjectType::Collectable_VillainToken,
          LaneObjectType::Collectable_EnergyBattery, LaneObjectType::Collectable_CharSkinFragment})
        DictToCollectableTemplateArray[static_cast<std::int16_t>(type)] = std::make_shared<TemplateArray>(1);
}

// Empties the caches for all sites and makes room again for the next run; reserve sets a starting
// capacity, not a limit. A read afterwards gives null until the template is stored again.
void ResLoad::ClearLaneObjectCache() {
    DictSiteToDictLaneObjectTemplate.clear();
    DictSiteToDictLaneObjectTemplate.reserve(5);
    DictToTerrainPieceTemplate.clear();
    DictToTerrainPieceTemplate.reserve(3);
    DictToLanePartTemplate.clear();
    DictToLanePartTemplate.reserve(3);
    DictToDictPropTemplate.clear();
    DictToDictPropTemplate.reserve(2);
    DictEffectTemplates.clear();
    DictEffectTemplates.reserve(35);
    // Comes with the clearing because the collectable arrays are replaced by fresh empty ones, not
    // removed like the other entries.
    InitCollectableTemplateArrays();
}

}  // namespace Brivo
