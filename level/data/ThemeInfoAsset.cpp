/*
 * Answers per-site questions from the SiteInfos table, where a site's numeric value is its index,
 * and builds the keys under which a site's prefabs are loaded. The theme lookup goes through the
 * range-checked Find, while the other table readers subscript directly and rely on the caller for
 * a site inside the table. Images are fetched from ResLoad by the key in the record; prefabs first
 * get a path from the matching path method, and ResLoad receives the extension separately.
 * Distances come from the general configs instead of this table.
 */
#include "level/data/ThemeInfoAsset.h"

#include "core/logging/Log.h"
#include "app/resources/ResLoad.h"
#include "engine/assets/TemplateAsset.h"
#include "level/data/GeneralConfigsAsset.h"

namespace Brivo {

using Enums::ToString;

// The cast to an unsigned type lets one comparison do the whole range check, since a negative
// value would become huge and fail it too. The pointer leads into the vector, so it must not be
// kept across a resize of SiteInfos.
const ThemeInfoAsset::SiteInfo* ThemeInfoAsset::Find(Enums::Site site) const {
    const auto s = static_cast<std::size_t>(site);
    return s < SiteInfos.size() ? &SiteInfos[s] : nullptr;
}

// A site outside the table is logged with both number and name, and the caller carries on with
// Theme::None.
Enums::Theme ThemeInfoAsset::GetSiteTheme(Enums::Site site) const {
    if (const SiteInfo* info = Find(site)) return info->Theme;
    Varnel::Log::WriteError("GetSiteTheme site oob " + std::to_string(static_cast<int>(site)) + " " + ToString(site));
    return Enums::Theme::None;
}

Varnel::UserDataHandling::IntValueFlag ThemeInfoAsset::GetUnlockValue(Enums::Site site) const {
    return SiteInfos[static_cast<std::size_t>(site)].UnlockValue;
}

// The record holds a translation id, not text; the string is looked up anew on each call.
std::string ThemeInfoAsset::GetSiteName(Enums::Site site) const {
    return Varnel::Loc::getString(SiteInfos[static_cast<std::size_t>(site)].SiteName);
}

std::shared_ptr<engine::Sprite> ThemeInfoAsset::GetSiteIcon(Enums::Site site) const {
    return ResLoad::GetImage(SiteInfos[static_cast<std::size_t>(site)].SiteIcon);
}

std::shared_ptr<Varnel::AsyncABLoader> ThemeInfoAsset::GetSiteIconAsync(Enums::Site site) const {
    return ResLoad::GetImageAsync(SiteInfos[static_cast<std::size_t>(site)].SiteIcon);
}

std::shared_ptr<engine::Sprite> ThemeInfoAsset::GetSitePreviewImage(Enums::Site site) const {
    return ResLoad::GetImage(SiteInfos[static_cast<std::size_t>(site)].SitePreviewImage);
}

std::shared_ptr<Varnel::AsyncABLoader> ThemeInfoAsset::GetSitePreviewImageAsync(Enums::Site site) const {
    return ResLoad::GetImageAsync(SiteInfos[static_cast<std::size_t>(site)].SitePreviewImage);
}

// Returns 0 while the registry or its general configs are absent. The sites array starts with the
// site of value 1, so value 3 reads entry 2, and the value passed must be at least 1.
std::int32_t ThemeInfoAsset::GetSiteDistance(Enums::Site site) {
    const Varnel::ResLoadBase* registry = Varnel::ResLoadBase::_instance.Get();
    if (!registry || !registry->GeneralConfigs) return 0;
    return registry->GeneralConfigs->siteValues.sites[static_cast<std::size_t>(site) - 1].distance;
}

std::string ThemeInfoAsset::GetSiteLanePartPath(Enums::Site site, std::int32_t assetIndex) {
    return "Prefabs/LaneParts/" + ToString(site) + "/" + ResLoad::AssetIndexText(assetIndex);
}

std::string ThemeInfoAsset::GetSiteTerrainPath(Enums::Site site, std::int32_t assetIndex) {
    std::string key = "Prefabs/Terrains/" + ToString(ResLoad::GetThemeFromSite(site)) + "/";
    if (site != Enums::Site::None) key += ToString(site) + "/";
    return key + ResLoad::AssetIndexText(assetIndex);
}

std::string ThemeInfoAsset::GetPropPath(Enums::Site site, Enums::LaneObjectType propType) {
    const std::string name = ToString(propType);
    const bool shared = name.starts_with("Shared_");
    return "Prefabs/LaneObjects/Props/" + ToString(ResLoad::GetThemeFromSite(site)) + "/" +
           (shared ? std::string("Shared") : ToString(site)) + "/" + name;
}

ThemeInfoAsset::Template ThemeInfoAsset::GetSiteLanePart(Enums::Site site, std::int32_t assetIndex) {
    if (assetIndex < 0) return nullptr;
    return ResLoad::LoadBundleAsset<engine::TemplateAsset>(GetSiteLanePartPath(site, assetIndex), ".prefab");
}

ThemeInfoAsset::Template ThemeInfoAsset::GetSiteTerrain(Enums::Site site, std::int32_t assetIndex) {
    if (assetIndex < 0) return nullptr;
    return ResLoad::LoadBundleAsset<engine::TemplateAsset>(GetSiteTerrainPath(site, assetIndex), ".prefab");
}

ThemeInfoAsset::Template ThemeInfoAsset::GetProp(Enums::Site site, Enums::LaneObjectType propType) {
    return ResLoad::LoadBundleAsset<engine::TemplateAsset>(GetPropPath(site, propType), ".prefab");
}

}  // namespace Brivo
