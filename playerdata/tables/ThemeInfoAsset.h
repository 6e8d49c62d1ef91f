#pragma once
// Per site its theme, unlock flag, icons and name, and the keys of the site's lane parts, terrain
// pieces and props that the block loaders use. Entry s belongs to the site of value s (entry 0 to
// None).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/enums/LaneObjectType.h"
#include "core/enums/Site.h"
#include "core/enums/Theme.h"
#include "core/loc/Loc.h"
#include "core/resources/ResLoadImages.h"
#include "engine/assets/DataAsset.h"
#include "playerdata/data/IntValueFlag.h"

namespace engine {
class Sprite;
class TemplateAsset;
}  // namespace engine
namespace Varnel {
class AsyncABLoader;
}

namespace Brivo {

class ThemeInfoAsset : public engine::DataAsset {
public:
    struct SiteInfo {
        Enums::Site Site = Enums::Site::None;
        Enums::Theme Theme = Enums::Theme::None;
        // Set when the site is unlocked.
        Varnel::UserDataHandling::IntValueFlag UnlockValue = Varnel::UserDataHandling::IntValueFlag::None;
        ResLoadImages SiteIcon = ResLoadImages::None;
        Varnel::Loc::ID SiteName = Varnel::Loc::ID::loc_none;
        ResLoadImages SitePreviewImage = ResLoadImages::None;
    };
    using Template = std::shared_ptr<engine::TemplateAsset>;

    std::vector<SiteInfo> SiteInfos;

    // None for a site outside the table (after an error: the theme is part of obstacle keys).
    Enums::Theme GetSiteTheme(Enums::Site site) const;
    Varnel::UserDataHandling::IntValueFlag GetUnlockValue(Enums::Site site) const;
    std::string GetSiteName(Enums::Site site) const;
    std::shared_ptr<engine::Sprite> GetSiteIcon(Enums::Site site) const;
    std::shared_ptr<Varnel::AsyncABLoader> GetSiteIconAsync(Enums::Site site) const;
    std::shared_ptr<engine::Sprite> GetSitePreviewImage(Enums::Site site) const;
    std::shared_ptr<Varnel::AsyncABLoader> GetSitePreviewImageAsync(Enums::Site site) const;
    // The tuning's siteValues.sites[site - 1].distance.
    static std::int32_t GetSiteDistance(Enums::Site site);

    // Keys without extension; the theme comes from the registry's theme asset. Main thread only.
    static std::string GetSiteLanePartPath(Enums::Site site, std::int32_t assetIndex);
    static std::string GetSiteTerrainPath(Enums::Site site, std::int32_t assetIndex);
    static std::string GetPropPath(Enums::Site site, Enums::LaneObjectType propType);
    // Synchronous template loads of those keys; nothing for a negative index or a missing asset.
    static Template GetSiteLanePart(Enums::Site site, std::int32_t assetIndex);
    static Template GetSiteTerrain(Enums::Site site, std::int32_t assetIndex);
    static Template GetProp(Enums::Site site, Enums::LaneObjectType propType);

private:
    const SiteInfo* Find(Enums::Site site) const;
};

}  // namespace Brivo
