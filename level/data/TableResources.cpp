// The content tables' accessors that load what a record names, images and prefabs, through the
// game's resource registry. The records themselves live with the player's data, which loads nothing.
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "core/resources/AssetKeys.h"
#include "engine/assets/TemplateAsset.h"
#include "playerdata/tables/AccessoriesAsset.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/CurrenciesAsset.h"
#include "playerdata/tables/ThemeInfoAsset.h"

namespace Brivo {

using Enums::ToString;

// A chest type for which FindChest gives no record yields a null sprite, so callers must accept
// null. The run's resource registry is asked only once a record is in hand.
std::shared_ptr<engine::Sprite> CurrenciesAsset::GetChestClosedImage(Enums::GLOBALTYPE chestType) const {
    const Chest* chest = FindChest(chestType);
    return chest ? RunContext::Current().Resources().GetImage(chest->ClosedImage) : nullptr;
}

std::shared_ptr<engine::Sprite> CurrenciesAsset::GetChestOpenImage(Enums::GLOBALTYPE chestType) const {
    const Chest* chest = FindChest(chestType);
    return chest ? RunContext::Current().Resources().GetImage(chest->OpenImage) : nullptr;
}

// Null when Find has no record for the type, the same contract as the chest images.
std::shared_ptr<engine::Sprite> AccessoriesAsset::GetAccessoryImage(Brivo::AccessoryType t) const {
    const Accessory* a = Find(t);
    return a ? RunContext::Current().Resources().GetImage(a->AccesoryImage) : nullptr;
}

// Info's result is used directly, so there is no missing-record path at this level, unlike the
// chest and accessory lookups.
std::shared_ptr<engine::Sprite> CharacterInfoAsset::GetCharacterIcon(Enums::Character c) const {
    return RunContext::Current().Resources().GetImage(Info(c).characterIcon);
}

// Uses the same key as GetCharacterIcon but hands back the loader, from which the caller gets the
// image later.
std::shared_ptr<Varnel::AsyncABLoader> CharacterInfoAsset::GetCharacterIconAsync(Enums::Character c) const {
    return RunContext::Current().Resources().GetImageAsync(Info(c).characterIcon);
}

std::shared_ptr<engine::Sprite> CharacterInfoAsset::GetCharacterLockedIcon(Enums::Character c) const {
    return RunContext::Current().Resources().GetImage(Info(c).characterIconHidden);
}

// The site's numeric value is the index into SiteInfos, and the subscript does no range check. The
// site must therefore lie below SiteInfos.size(); the same holds for the three site image
// accessors that follow.
std::shared_ptr<engine::Sprite> ThemeInfoAsset::GetSiteIcon(Enums::Site site) const {
    return RunContext::Current().Resources().GetImage(SiteInfos[static_cast<std::size_t>(site)].SiteIcon);
}

std::shared_ptr<Varnel::AsyncABLoader> ThemeInfoAsset::GetSiteIconAsync(Enums::Site site) const {
    return RunContext::Current().Resources().GetImageAsync(SiteInfos[static_cast<std::size_t>(site)].SiteIcon);
}

std::shared_ptr<engine::Sprite> ThemeInfoAsset::GetSitePreviewImage(Enums::Site site) const {
    return RunContext::Current().Resources().GetImage(SiteInfos[static_cast<std::size_t>(site)].SitePreviewImage);
}

std::shared_ptr<Varnel::AsyncABLoader> ThemeInfoAsset::GetSitePreviewImageAsync(Enums::Site site) const {
    return RunContext::Current().Resources().GetImageAsync(SiteInfos[static_cast<std::size_t>(site)].SitePreviewImage);
}

std::string ThemeInfoAsset::GetSiteLanePartPath(Enums::Site site, std::int32_t assetIndex) {
    return "Prefabs/LaneParts/" + ToString(site) + "/" + AssetKeys::AssetIndexText(assetIndex);
}

// The theme folder comes from the current run's registry, so a run context is needed even to build
// the key. Site::None adds no site folder: its terrains sit at "Prefabs/Terrains/<theme>/<index>",
// those of other sites at "Prefabs/Terrains/<theme>/<site>/<index>".
std::string ThemeInfoAsset::GetSiteTerrainPath(Enums::Site site, std::int32_t assetIndex) {
    std::string key = "Prefabs/Terrains/" + ToString(RunContext::Current().Resources().GetThemeFromSite(site)) + "/";
    if (site != Enums::Site::None) key += ToString(site) + "/";
    return key + AssetKeys::AssetIndexText(assetIndex);
}

// A type whose name starts with "Shared_" is looked up in the theme's Shared folder instead of the
// site's. The prefix stays in the file name, so Shared_X ends in "/Shared/Shared_X", while a plain
// X ends in "/<site>/X".
std::string ThemeInfoAsset::GetPropPath(Enums::Site site, Enums::LaneObjectType propType) {
    const std::string name = ToString(propType);
    const bool shared = name.starts_with("Shared_");
    return "Prefabs/LaneObjects/Props/" + ToString(RunContext::Current().Resources().GetThemeFromSite(site)) + "/" +
           (shared ? std::string("Shared") : ToString(site)) + "/" + name;
}

// A negative index means no lane part and returns null before a path is built; 0 is a real index.
ThemeInfoAsset::Template ThemeInfoAsset::GetSiteLanePart(Enums::Site site, std::int32_t assetIndex) {
    if (assetIndex < 0) return nullptr;
    return RunContext::Current().Resources().LoadBundleAsset<engine::TemplateAsset>(GetSiteLanePartPath(site, assetIndex), ".prefab");
}

ThemeInfoAsset::Template ThemeInfoAsset::GetSiteTerrain(Enums::Site site, std::int32_t assetIndex) {
    if (assetIndex < 0) return nullptr;
    return RunContext::Current().Resources().LoadBundleAsset<engine::TemplateAsset>(GetSiteTerrainPath(site, assetIndex), ".prefab");
}

// Props are keyed by type alone, so there is no index to rule out and each call reaches the
// registry.
ThemeInfoAsset::Template ThemeInfoAsset::GetProp(Enums::Site site, Enums::LaneObjectType propType) {
    return RunContext::Current().Resources().LoadBundleAsset<engine::TemplateAsset>(GetPropPath(site, propType), ".prefab");
}

}  // namespace Brivo
