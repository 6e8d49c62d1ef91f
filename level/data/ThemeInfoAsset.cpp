#include "level/data/ThemeInfoAsset.h"

#include "app/logging/Log.h"

namespace Brivo {

Enums::Theme ThemeInfoAsset::GetSiteTheme(Enums::Site site) const {
    const auto s = static_cast<std::size_t>(site);
    if (s < SiteInfos.size()) return SiteInfos[s].Theme;
    Varnel::Log::WriteError("GetSiteTheme site oob " + std::to_string(s) + " " + Enums::ToString(site));
    return Enums::Theme::None;
}

}  // namespace Brivo
