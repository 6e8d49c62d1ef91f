/*
 * Answers per-site questions from the table, indexed by the site's numeric value, except for the
 * distance, which comes from the general configs held by the player data host.
 */
#include "playerdata/tables/ThemeInfoAsset.h"

#include "core/logging/Log.h"
#include "playerdata/host/PlayerDataHost.h"
#include "playerdata/tables/GeneralConfigsAsset.h"

namespace Brivo {

using Enums::ToString;

const ThemeInfoAsset::SiteInfo* ThemeInfoAsset::Find(Enums::Site site) const {
    // As an unsigned number a negative value becomes huge, so one comparison covers both ends of
    // the range.
    const auto s = static_cast<std::size_t>(site);
    return s < SiteInfos.size() ? &SiteInfos[s] : nullptr;
}

Enums::Theme ThemeInfoAsset::GetSiteTheme(Enums::Site site) const {
    if (const SiteInfo* info = Find(site)) return info->Theme;
    Varnel::Log::WriteError("GetSiteTheme site oob " + std::to_string(static_cast<int>(site)) + " " + ToString(site));
    return Enums::Theme::None;
}

Varnel::UserDataHandling::IntValueFlag ThemeInfoAsset::GetUnlockValue(Enums::Site site) const {
    return SiteInfos[static_cast<std::size_t>(site)].UnlockValue;
}

std::string ThemeInfoAsset::GetSiteName(Enums::Site site) const {
    return Varnel::Loc::getString(SiteInfos[static_cast<std::size_t>(site)].SiteName);
}

std::int32_t ThemeInfoAsset::GetSiteDistance(Enums::Site site) {
    const GeneralConfigsAsset* tuning = Varnel::PlayerDataHost::Get().GeneralConfigs();
    // Without loaded configs the distance is 0.
    if (!tuning) return 0;
    // This list starts at site value 1, so site 4 reads entry 3.
    return tuning->siteValues.sites[static_cast<std::size_t>(site) - 1].distance;
}

}  // namespace Brivo
