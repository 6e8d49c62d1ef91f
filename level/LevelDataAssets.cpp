#include "level/LevelDataAssets.h"

#include <nlohmann/json.hpp>

#include "engine/assets/DataAssetRegistry.h"
#include "level/blocks/BlockGroupSO.h"
#include "level/data/AudioDetailsSO.h"
#include "level/data/CharacterInfoAsset.h"
#include "level/data/GeneralConfigsAsset.h"
#include "level/data/GlobalTypeInfoAsset.h"
#include "level/data/LaneObjectInfoAsset.h"
#include "level/data/MissionDetailsSO.h"
#include "level/data/MissionsAsset.h"
#include "level/data/SpritesLinkerAsset.h"
#include "level/data/ThemeInfoAsset.h"
#include "level/site/SiteTemplate.h"

namespace Brivo {

// Shared records inside records: an object, or null for none.
template <class T>
void ReadShared(const nlohmann::json& j, std::shared_ptr<T>& p) {
    if (j.is_null()) {
        p.reset();
        return;
    }
    auto value = std::make_shared<T>();
    from_json(j, *value);
    p = std::move(value);
}
template <class T>
void WriteShared(nlohmann::json& j, const std::shared_ptr<T>& p) {
    if (p)
        to_json(j, *p);
    else
        j = nullptr;
}

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SiteTemplate::RandomWeight, WeightAdd, WeightMultOnChoose, WeightAccumulated)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StuntLevel, UpgradePrice, Score)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CharacterStuntLevel, StuntType, stuntLevels)

void from_json(const nlohmann::json& j, std::shared_ptr<SiteTemplate::RandomWeight>& p) { ReadShared(j, p); }
void to_json(nlohmann::json& j, const std::shared_ptr<SiteTemplate::RandomWeight>& p) { WriteShared(j, p); }
void from_json(const nlohmann::json& j, std::shared_ptr<CharacterStuntLevel>& p) { ReadShared(j, p); }
void to_json(nlohmann::json& j, const std::shared_ptr<CharacterStuntLevel>& p) { WriteShared(j, p); }

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GeneralConfigsAsset::SwipeSettings, SwipeThresholdCentimeter, SwipeThreshold,
                                                HoldConfirmDelay, SwipeCanInterruptHold, SwipeDownCmPerSecondThreshold,
                                                SwipeUpCmPerSecondThreshold, SwipeLeftRightCmPerSecondThreshold,
                                                CooldownAfterSwipeLeftRight, CooldownAfterSwipeDown, CooldownAfterSwipeUp,
                                                UiPixelDragThreshold)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GeneralConfigsAsset::SiteValue, site, distance, tryQuickOptionalSiteChangeFirst,
                                                quickChangeDistance, WeightPickByRandom, WeightOptionalTransition,
                                                WeightForcedTransition)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GeneralConfigsAsset::SiteValues, sites)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GeneralConfigsAsset::StuntPrices, stuntLevels)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GeneralConfigsAsset::UISettings, MenuLoadingScreenFadeDuration)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CharacterInfoAsset::Stunt, StuntType, StuntImage, StuntLevels)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CharacterInfoAsset::CharacterInfo, Character, Stunts, CopyValuesFrom)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GlobalTypeInfoAsset::GlobalTypeInfo, myGlobalType, myLocalizationID, image, flags,
                                                globalTypeGroup)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LaneObjectInfoAsset::LaneObjectInfo, LaneObjectType, LaneObjectAssetType, PowerUp)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ThemeInfoAsset::SiteInfo, Site, Theme, UnlockValue, SiteIcon, SiteName,
                                                SitePreviewImage)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MissionDetailsSO::MissionInfo, MissionGoal, MissionType, TargetLaneObject,
                                                MissionIcon, TargetTheme, TargetSite)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Mission, MissionGoal, SiteRestrictions, completion)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BlockGroupSO::BlockTemplate, BlockIdentifier, Site, TargetSite)

void RegisterLevelDataAssets() {
    engine::RegisterDataAsset<GlobalTypeInfoAsset>("GlobalTypeInfoAsset").Field("infos", &GlobalTypeInfoAsset::infos);
    engine::RegisterDataAsset<GeneralConfigsAsset>("GeneralConfigsAsset")
        .Base<Varnel::SerializedDataAsset>()
        .Field("swipeSettings", &GeneralConfigsAsset::swipeSettings)
        .Field("siteValues", &GeneralConfigsAsset::siteValues)
        .Field("stuntPrices", &GeneralConfigsAsset::stuntPrices)
        .Field("uiSettings", &GeneralConfigsAsset::uiSettings);
    engine::RegisterDataAsset<CharacterInfoAsset>("CharacterInfoAsset").Field("Characters", &CharacterInfoAsset::Characters);
    engine::RegisterDataAsset<LaneObjectInfoAsset>("LaneObjectInfoAsset").Field("infos", &LaneObjectInfoAsset::infos);
    engine::RegisterDataAsset<ThemeInfoAsset>("ThemeInfoAsset").Field("SiteInfos", &ThemeInfoAsset::SiteInfos);
    engine::RegisterDataAsset<MissionsAsset>("MissionsAsset")
        .Base<Varnel::SerializedDataAsset>()
        .Field("targetCountPerMission", &MissionsAsset::targetCountPerMission)
        .Field("missionAssetsPath", &MissionsAsset::missionAssetsPath)
        .Field("Missions", &MissionsAsset::Missions);
    engine::RegisterDataAsset<MissionDetailsSO>("MissionDetailsSO").Field("infos", &MissionDetailsSO::infos);
    engine::RegisterDataAsset<AudioDetailsSO>("AudioDetailsSO").Field("effectClips", &AudioDetailsSO::effectClips);
    engine::RegisterDataAsset<SpritesLinkerAsset>("SpritesLinkerAsset").Field("LoadedImages", &SpritesLinkerAsset::LoadedImages);
    engine::RegisterDataAsset<BlockGroupSO>("BlockGroupSO").Field("Blocks", &BlockGroupSO::Blocks);
    engine::RegisterDataAsset<SiteTemplate>("SiteTemplate")
        .Field("site", &SiteTemplate::site)
        .Field("levelBlockGroupSo", &SiteTemplate::levelBlockGroupSo)
        .Field("TransitionBlocks", &SiteTemplate::TransitionBlocks)
        .Field("FogColor", &SiteTemplate::FogColor)
        .Field("FogDistance", &SiteTemplate::FogDistance)
        .Field("FogDensity", &SiteTemplate::FogDensity);
}

}  // namespace Brivo
