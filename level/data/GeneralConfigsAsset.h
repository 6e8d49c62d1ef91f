#pragma once
// The global tuning, as far as the asset registry and the scene flow read it: the swipe settings
// (the UI drag threshold), the per-site random weights that the site templates share, the stunt
// price lists that every character stunt refers to, and the menu loading's fade duration.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/resources/SerializedDataAsset.h"
#include "app/enums/Site.h"
#include "level/data/StuntType.h"
#include "level/site/SiteTemplate.h"

namespace Brivo {

struct StuntLevel {
    std::int32_t UpgradePrice = 0;
    std::int32_t Score = 0;
};

class CharacterStuntLevel {
public:
    Brivo::StuntType StuntType = Brivo::StuntType::None;
    std::vector<StuntLevel> stuntLevels;
    std::int32_t Length() const { return static_cast<std::int32_t>(stuntLevels.size()); }
};

class GeneralConfigsAsset : public Varnel::SerializedDataAsset {
public:
    struct SwipeSettings {
        float SwipeThresholdCentimeter = 0.2f;
        float SwipeThreshold = 40;
        float HoldConfirmDelay = 0.1f;
        bool SwipeCanInterruptHold = false;
        float SwipeDownCmPerSecondThreshold = 2.5f;
        float SwipeUpCmPerSecondThreshold = 2.5f;
        float SwipeLeftRightCmPerSecondThreshold = 2.5f;
        float CooldownAfterSwipeLeftRight = 0.35f;
        float CooldownAfterSwipeDown = 0.4f;
        float CooldownAfterSwipeUp = 0.5f;
        std::int32_t UiPixelDragThreshold = 30;
    };
    struct SiteValue {
        Enums::Site site = Enums::Site::None;
        float distance = 0;
        bool tryQuickOptionalSiteChangeFirst = false;
        float quickChangeDistance = 0;
        std::shared_ptr<SiteTemplate::RandomWeight> WeightPickByRandom;
        std::shared_ptr<SiteTemplate::RandomWeight> WeightOptionalTransition;
        std::shared_ptr<SiteTemplate::RandomWeight> WeightForcedTransition;
    };
    struct SiteValues {
        std::vector<SiteValue> sites;
    };
    struct UISettings {
        // Both darkening fades around a menu load.
        float MenuLoadingScreenFadeDuration = 0.25f;
    };
    struct StuntPrices {
        std::vector<std::shared_ptr<CharacterStuntLevel>> stuntLevels;
    };

    SwipeSettings swipeSettings;
    SiteValues siteValues;
    StuntPrices stuntPrices;
    UISettings uiSettings;

    // The first price list of that stunt type; none: "Stunt prices not found " + number + " " + name.
    std::shared_ptr<CharacterStuntLevel> FindStuntPrices(Brivo::StuntType type) const;
};

}  // namespace Brivo
