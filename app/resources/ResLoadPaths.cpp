// The asset keys of the game: folder + member names of the enumerations, numbered variants "01",
// "02", ..., and the loads of templates by key.
#include "core/logging/Log.h"
#include "app/resources/ResLoad.h"
#include "core/resources/AssetKeys.h"
#include "engine/assets/TemplateAsset.h"

namespace Brivo {

using Varnel::Log;
using Enums::ToString;

std::string ResLoad::AssetIndexText(std::int32_t assetIndex) { return AssetKeys::AssetIndexText(assetIndex); }

std::string ResLoad::GetLaneObjectPath(Enums::Site site, Enums::LaneObjectType type, bool usesSharedAsset,
                                       std::int32_t assetIndex) {
    // Takes whichever registry is in place at the moment of the call; with none, the overload
    // below receives null and the result is an empty key.
    return GetLaneObjectPath(instance.Get(), site, type, usesSharedAsset, assetIndex);
}

// The registry decides two things: the asset type, which picks the folder layout, and the site's
// theme. The rest comes from the enumerators' names. An empty result means that no key could be
// built, so test for it before loading.
std::string ResLoad::GetLaneObjectPath(const ResLoad* registry, Enums::Site site, Enums::LaneObjectType type,
                                       bool usesSharedAsset, std::int32_t assetIndex) {
    const LaneObjectAssetType assetType = registry ? registry->LaneObjectAssetTypeOf(type) : LaneObjectAssetType::None;
    switch (assetType) {
        case LaneObjectAssetType::Obstacle: {
            // A null registry yields None above and so does not get here, which is why the
            // SiteTheme call needs no test. With a theme printed as Forest, a site as Lake and a
            // type as Log, the key begins "Prefabs/LaneObjects/Obstacles/Forest/Lake/Log/", or
            // "Prefabs/LaneObjects/Obstacles/Forest/Shared/Log/" for a shared asset, and ends with
            // the index text.
            std::string key = "Prefabs/LaneObjects/Obstacles/";
            key += ToString(registry->SiteTheme(site));
            if (usesSharedAsset) {
                key += "/Shared/";
            } else {
                key += '/';
                key += ToString(site);
                key += '/';
            }
            key += ToString(type);
            key += '/';
            key += AssetIndexText(assetIndex);
            return key;
        }
        case LaneObjectAssetType::Collectable:
            // Neither the site nor usesSharedAsset enters this key, so one collectable asset
            // serves every site.
            return "Prefabs/LaneObjects/Collectables/" + ToString(type) + "/" + AssetIndexText(assetIndex);
        default:
            // A call without a registry also ends here, reported with the type None.
            Log::WriteError("Unhandled LaneObjectAssetType " + std::to_string(static_cast<int>(assetType)) + " " +
                            ToString(assetType));
            return {};
    }
}

std::string ResLoad::GetSiteTemplatePath(Enums::Site site) { return "ScriptObjectAssets/Sites/" + ToString(site); }
std::string ResLoad::GetEffectTemplatePath(EffectTemplates t) { return AssetKeys::EffectTemplatePath(t); }
std::string ResLoad::GetRepairablePath(RepairableType type) { return "Prefabs/Repairables/" + ToString(type); }
std::string ResLoad::GetItemAssetPath(Enums::GLOBALTYPE type) { return "ScriptObjectAssets/Items/" + ToString(type); }
std::string ResLoad::GetSpritePath(Images image) { return "Sprites/" + ToString(image); }
std::string ResLoad::GetAudioEffectPath(AudioEffectClips clip) { return "Audio/Effect/" + ToString(clip); }
std::string ResLoad::GetAudioMusicPath(BackgroundMusic music) { return "Audio/Music/" + ToString(music); }

ResLoad::Template ResLoad::GetLaneObject(Enums::Site site, Enums::LaneObjectType type, bool usesSharedAsset,
                                         std::int32_t assetIndex) {
    const std::string path = GetLaneObjectPath(site, type, usesSharedAsset, assetIndex);
    // The key builder has already logged the reason, so nothing more is reported here.
    if (path.empty()) return nullptr;
    return LoadBundleAsset<engine::TemplateAsset>(path, ".prefab");
}

ResLoad::Template ResLoad::GetRepairableObject(RepairableType type) {
    // This key has a fixed prefix and is never empty, hence no test as in GetLaneObject. Nothing
    // is cached here either.
    return LoadBundleAsset<engine::TemplateAsset>(GetRepairablePath(type), ".prefab");
}

ResLoad::Template ResLoad::LoadEffect(EffectTemplates t) {
    const auto key = static_cast<std::int16_t>(t);
    // Only a non-null entry counts as a hit; an entry left by a failed load falls through to a new
    // load.
    if (Template cached = DictEffectTemplates.Get(key)) return cached;
    // A failed load is entered as nothing and tried again at the next request; the success then
    // takes the first empty slot, so a failure never shadows it and the map does not grow.
    Template loaded = LoadBundleAsset<engine::TemplateAsset>(GetEffectTemplatePath(t), ".prefab");
    DictEffectTemplates.AddOverride(key, loaded);
    return loaded;
}

}  // namespace Brivo
