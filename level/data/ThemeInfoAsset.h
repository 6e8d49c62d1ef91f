#pragma once
// Per site its theme, unlock flag, icons and name, as far as the asset registry reads them (the
// theme is part of obstacle key paths). Entry s belongs to the site of value s.
#include <cstdint>
#include <vector>

#include "app/resources/ResLoadImages.h"
#include "app/enums/Site.h"
#include "app/enums/Theme.h"
#include "engine/assets/DataAsset.h"

namespace Brivo {

class ThemeInfoAsset : public engine::DataAsset {
public:
    struct SiteInfo {
        Enums::Site Site = Enums::Site::None;
        Enums::Theme Theme = Enums::Theme::None;
        std::int32_t UnlockValue = 0;  // IntValueFlag set when the site is unlocked
        ResLoadImages SiteIcon = ResLoadImages::None;
        std::int32_t SiteName = 0;  // translation id
        ResLoadImages SitePreviewImage = ResLoadImages::None;
    };

    std::vector<SiteInfo> SiteInfos;

    // None for a site outside the table.
    Enums::Theme GetSiteTheme(Enums::Site site) const;
};

}  // namespace Brivo
