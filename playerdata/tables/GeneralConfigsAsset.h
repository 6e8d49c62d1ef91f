#pragma once
// The game's global tuning: lane and layer geometry, hit thresholds, swipe gestures, damage, speed
// steps, mission energy, power-up spacing, run bonuses, stunt and vehicle tuning, stunt prices,
// destruction coins, character unlock rules, per-site distances and weights, UI timings and mission
// speed defaults. Readers take ResLoad's GeneralConfigs each time and read the fields directly.
//
// Nested records are values that start at their defaults, so a reader never meets a missing one;
// an authored file that leaves one out keeps those defaults. Fields no code reads yet keep their
// place so that authored files load unchanged. Main thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "core/enums/Character.h"
#include "core/enums/GLOBALTYPE.h"
#include "core/enums/RunBonusType.h"
#include "core/enums/Site.h"
#include "core/enums/UnlockType.h"
#include "core/loc/Loc.h"
#include "core/resources/ResLoadImages.h"
#include "playerdata/tables/SerializedDataAsset.h"
#include "core/structs/RandomWeight.h"
#include "core/structs/Value.h"
#include "core/tuning/MovementSettings.h"
#include "engine/tween/AnimationCurve.h"
#include "playerdata/tables/BOOLEANFLAGS.h"
#include "playerdata/tables/POWERUPSPAWNGROUP.h"
#include "playerdata/tables/RewardQueueItemType.h"
#include "playerdata/tables/StuntType.h"
#include "playerdata/tables/VehicleType.h"
#include "playerdata/data/IAPPlacement.h"
#include "playerdata/data/IntValueFlag.h"
#include "playerdata/data/IntValues.h"

namespace Brivo {

class AbTestGroup;
class MissionsAsset;
class ResLoad;

// Whether a shop item can be bought now.
enum class IAPAvailability : std::int32_t { UnAvailable = 0, RestorableOnly = 1, Available = 2, AvailableForHours = 3 };

struct StuntLevel {
    std::int32_t UpgradePrice = 0;
    std::int32_t Score = 0;
};

// One stunt type's price list; every character stunt of that type shares it.
class CharacterStuntLevel {
public:
    Brivo::StuntType StuntType = Brivo::StuntType::None;
    std::vector<StuntLevel> stuntLevels;
    std::int32_t Length() const { return static_cast<std::int32_t>(stuntLevels.size()); }
    // No range check of its own: the callers check against Length.
    StuntLevel& operator[](std::int32_t index) { return stuntLevels[static_cast<std::size_t>(index)]; }
    const StuntLevel& operator[](std::int32_t index) const { return stuntLevels[static_cast<std::size_t>(index)]; }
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
    struct PowerupSpawnGroupSettings {
        POWERUPSPAWNGROUP GroupType = POWERUPSPAWNGROUP::None;
        float PowerupSpawnDistance = 200;
        float PowerupSpawnDistanceVariance = 50;
    };
    struct VehicleInfo {
        Brivo::VehicleType vehicleType = Brivo::VehicleType::None;
        float characterRotationX = 0;
        float vehicleHeightOffset = 0;
    };
    struct StuntVehicleSettings {
        engine::AnimationCurve stuntTriggerCurve;
        engine::AnimationCurve stuntJumpCurve;
        float stuntJumpHeight = 4;
        float stuntCameraSmootheningY = 1;
        float stuntCameraOffsetY = -2.5f;
        float stuntRampHeight = 4.6f;
        float stuntRampLength = 18;
        engine::AnimationCurve stuntRampCurve;
        float stuntRampSpeedIncrease = 1.2f;
        float stuntRampCharXRotation = -25;  // degrees
        float stuntFlyHeight = 8;
        float stuntFlyDuration = 1;
        float stuntTutorialFlyDuration = 10;
        float coinCheckRange = 20;
        std::vector<VehicleInfo> vehicleInfos;

        // A copy of the first entry of that vehicle; none: "VehicleInfo not found " + name, zeros.
        VehicleInfo GetVehicleInfo(Brivo::VehicleType type) const;
    };
    struct RunBonus {
        Enums::RunBonusType RunBonusType = Enums::RunBonusType::None;
        float BasicValue = 0;
        float ImprovedValue = 0;
        bool AvailableInMissions = false;
        bool AvailableInFreeRun = false;
        std::int32_t AvailableAfterMission = 0;  // completed missions needed
    };
    struct RunBonuses {
        std::int32_t improvedValueChanceWhenAllUnlocked = 0;
        std::vector<RunBonus> runBonuses;
        // By copy, both ways.
        RunBonus operator[](std::int32_t index) const { return runBonuses[static_cast<std::size_t>(index)]; }
        void Set(std::int32_t index, const RunBonus& bonus) { runBonuses[static_cast<std::size_t>(index)] = bonus; }
    };
    struct StuntPrices {
        std::vector<std::shared_ptr<CharacterStuntLevel>> stuntLevels;
    };
    struct NearMissSettings {
        float maxRange = 0;
        std::int32_t points = 0;
    };
    struct DestructionCoinSettings {
        std::int32_t CoinsFromDestroyedObstacles = 6;
        float CoinSpawnDistance = 20;
        float CoinSpeedModifier = 60;
        float CoinHeightModifier = 3;
    };
    struct CharacterUnlockValues {
        Enums::Character characterType = Enums::Character::None;
        Enums::UnlockType UnlockType = Enums::UnlockType::None;
        std::int32_t UnlockPrice = 0;
        std::int32_t RunBonusAvailabilityLevel = 0;
        std::int32_t RunsToGetIntoPool = 0;
        Varnel::UserDataHandling::IntValues GetIntoPoolTimerSaveValue = Varnel::UserDataHandling::IntValues::None;
        std::int32_t GetIntoPoolAfterHours = 0;
        // The price of a character unlocked by completing missions; set by the player data at start.
        std::int32_t UnlockPriceRuntime = 0;
    };
    struct CharacterUnlocks {
        // Entry k belongs to the character of value k + 1.
        std::vector<CharacterUnlockValues> unlockValues;
        // 0 or more replaces every character's price; negative: no override.
        std::int32_t allCharacterOverridePrice = -1;
    };
    struct LeaderboardSettings {
        std::int32_t base24HScore = 0;
        float varMin = 0;
        float varMax = 0;
        std::vector<std::int32_t> rewards;
        std::vector<std::int32_t> character24hBaseValues;
    };
    struct DestructionRange {
        Enums::Character character = Enums::Character::None;
        float range = 0;
    };
    struct DestructionRangeSettings {
        // Entry k belongs to the character of value k + 1.
        std::vector<DestructionRange> destructionRanges;
    };
    struct UiSettings {
        float MenuLoadingScreenFadeDuration = 0.25f;  // both darkening fades around a menu load
        float MissionWinFlashOnDuration = 0;
        float MissionWinFlashOffDuration = 0;
        float TutorialInputDisableTime = 0;
        float MinimumPanelDisplayTime = 0;
    };
    struct WheelOfFortuneReward {
        Enums::GLOBALTYPE type = Enums::GLOBALTYPE::None;
        std::int32_t amount = 0;
        float chanceWeight = 0;
    };
    struct WheelOfFortuneSettings {
        std::int32_t freeSpinsDurationMinutes = 180;
        std::int32_t freeSpinsAmount = 3;
        std::int32_t extraSpinsFromAd = 3;
        std::vector<WheelOfFortuneReward> rewards;
    };
    struct SiteValue {
        Enums::Site site = Enums::Site::None;
        // Metres run in the site before a site change is due.
        std::int32_t distance = 0;
        // When set, the site timer first runs quickChangeDistance and holds the rest back.
        bool tryQuickOptionalSiteChangeFirst = false;
        std::int32_t quickChangeDistance = 0;
        // Shared with the site template of the same site.
        std::shared_ptr<RandomWeight> WeightPickByRandom;
        std::shared_ptr<RandomWeight> WeightOptionalTransition;
        std::shared_ptr<RandomWeight> WeightForcedTransition;
    };
    struct SiteValues {
        std::int32_t maxBlocksInAvailableList = 0;
        // Entry k belongs to the site of value k + 1.
        std::vector<SiteValue> sites;
    };
    struct GameplayUiQueue {
        RewardQueueItemType itemType = RewardQueueItemType::None;
        float displayTime = 0;
        float minDisplayTime = 0;
        float fadeDurationOutSeconds = 0;
    };
    struct GameplayUiSettings {
        float delayAfterQuickItemChange = 0;
        float delayBeforeStuntScoreAppear = 0;
        bool fixedStuntScoreDuration = false;
        float stuntScoreScrollDuration = 0;
        std::vector<GameplayUiQueue> queueSettings;
        float teleporter_wormholeAppearDuration = 0.15f;
        float teleporter_wormholeMinimumDuration = 2;
        float teleporter_wormholeFadeOutDuration = 0.7f;
    };
    struct MissionSettings {
        std::int32_t defaultMinSpeed1 = 1;
        std::int32_t defaultMaxSpeed1 = 2;
        std::int32_t defaultMinSpeed2 = 2;
        std::int32_t defaultMaxSpeed2 = 3;
        std::int32_t defaultMinSpeed3 = 3;
        std::int32_t defaultMaxSpeed3 = 5;
        // By the mission's completion index: 0, 1, then the third pair for every later index.
        std::int32_t GetMinSpeed(std::int32_t index) const;
        std::int32_t GetMaxSpeed(std::int32_t index) const;
    };
    struct MissionIndexValues {
        std::int32_t goalIndex = 0;
        std::int32_t rewardIndex = 0;
    };
    struct MissionIndexes {
        std::vector<MissionIndexValues> missionIndexes;
        // Every slot takes goal and rewards from its own mission.
        void Reset();
    };
    struct FreeRunOpponent {
        std::string OpponentName;
        ResLoadImages OpponentIcon = ResLoadImages::None;
        std::int32_t OpponentScore = 0;
        std::int32_t RewardWhenPassed = 0;
    };

    // The runner's own shop: what each product gives, which flags record it, where and when an offer
    // shows. runtimePlacement and isSubscription are filled in by the offer queries.
    struct ShopItem {
        std::string shopID;
        Varnel::Loc::ID itemName = Varnel::Loc::ID::loc_none;
        Varnel::UserDataHandling::IntValueFlag nonConsumableSaveValue = Varnel::UserDataHandling::IntValueFlag::None;
        std::vector<Structs::Value> itemValues;
        Varnel::Loc::ID offerDescription = Varnel::Loc::ID::loc_none;
        Varnel::Loc::ID secondOfferDescription = Varnel::Loc::ID::loc_none;
        std::vector<ResLoadImages> itemImages;
        std::vector<Varnel::Loc::ID> itemNames;
        float offlinePrice = 0;
        bool showValueStamp = false;
        Varnel::Loc::ID valueStampText = Varnel::Loc::ID::loc_none;
        std::string valueStampTextArg;
        std::int32_t availabilityInHours = 0;
        IAPAvailability availability = IAPAvailability::UnAvailable;
        // Holds the epoch second at which a timed offer was first found; 0: not started.
        Varnel::UserDataHandling::IntValues availabilityHoursSaveValue = Varnel::UserDataHandling::IntValues::None;
        // Any one set hides the offer.
        std::vector<Varnel::UserDataHandling::IntValueFlag> blockingSaveValues;
        std::vector<IAPPlacement> placements;
        IAPPlacement runtimePlacement = IAPPlacement::None;
        bool isSubscription = false;
    };
    // The flag first, so that a benefit written as {flag} stays the flag.
    struct Benefit {
        Varnel::UserDataHandling::IntValueFlag benefitSaveValueFlag = Varnel::UserDataHandling::IntValueFlag::None;
        Varnel::Loc::ID itemName = Varnel::Loc::ID::loc_none;
        ResLoadImages itemImage = ResLoadImages::None;
        Structs::Value itemValue{};
    };
    struct SubscriberBenefits {
        Varnel::UserDataHandling::IntValueFlag requiredSaveValue = Varnel::UserDataHandling::IntValueFlag::None;
        std::vector<Benefit> subscriberBenefits;
    };
    struct Shop {
        std::int32_t daysOffersAreForced = 0;
        Varnel::UserDataHandling::IntValues offersForcedDaysSaveValue = Varnel::UserDataHandling::IntValues::None;
        std::vector<ShopItem> SpecialOffers;
        std::vector<ShopItem> PossibleFreeItems;
        std::vector<ShopItem> ShopItems;
        std::vector<ShopItem> Subscriptions;
        std::vector<SubscriberBenefits> subscriberBenefits;
    };

    static constexpr std::int32_t kDefaultSpeedIncreaseSteps = 5;

    std::int16_t SerializedVersion() override { return 11; }

    std::string ConfigVersionName;
    bool AbTestApplied = false;
    float JunctionRotationTime = 0;
    // Lane centres lie at x = -LaneWidth, 0, +LaneWidth.
    float LaneWidth = 0;
    float LayerHeight = 5;
    SwipeSettings swipeSettings;
    // Contact offset, in character widths and heights, that separates head-on from side hits.
    float FullHitThreshold = 0;
    float RampSideHitMaxStep = 1;
    float EnergyFromBattery = 0.5f;
    float MagnetPullRange = 30;
    float MagnetPullSpeedMoreThanPlayerSpeed = 10;
    float DoubleCoinsMaxDistance = 20;
    float DoubleCoinsSpawnAnimationSpeed = 1;
    std::int32_t BooleanFlags = 0;
    std::int32_t MaxPower = 3;
    // Speeds and jump times divide by SpeedIncreaseSteps - 1: fewer than 2 is refused when the
    // registry takes the asset up (CheckSpeedIncreaseSteps) and by SetSpeedIncreaseSteps.
    std::int32_t SpeedIncreaseSteps = kDefaultSpeedIncreaseSteps;
    std::int32_t RunSpeedIncreaseDistance = 1800;
    std::int32_t MissionEnergyStartValue = 5;
    std::int32_t MissionEnergyMax = 5;
    std::int64_t MissionEnergyRecoveryInterval = 600;  // seconds per point
    std::int32_t ChestTimerInHours = 3;
    std::int32_t OpenChestInstantlyCost = 200;
    std::int32_t ResourceBaseCost = 1000;
    float CharacterScale = 1;
    float StuntBlockSpacing = 400;
    std::int32_t FirstStuntMission = 3;
    float ResumeRunCutOffDistance = 40;
    std::int32_t CoinsFromAd = 200;
    std::int32_t gameEndAdMultiplier = 0;
    std::int32_t RunCountForForcedAd = 0;
    std::int32_t ForcedContinueWithAdOfferInterval = 0;
    std::int32_t ForcedSingleRunBonusAdOfferInterval = 0;
    std::int32_t ForcedReturnToMainMenuOfferInterval = 0;
    std::int32_t ShowKeepRunningOfferAfterFails = 0;
    std::int32_t VisitsToHomePanelForBackgroundCharOffer = 0;
    std::int32_t LaunchesForGameStartOfferInterval = 0;
    std::vector<std::int32_t> ContinueRunCostsWithoutAds;
    std::int32_t MinimumTimeWatchAd = 10;
    bool AlwaysCheckMinimumTimeForReward = false;
    std::int32_t OfferFirstTimeShownAfterMission = 0;
    std::int32_t OfferShowMissionInterval = 0;
    std::int32_t singleRunBonusCoins = 3000;
    std::int32_t ShowHintsCount = 5;
    // Seconds given to cancelling a jump at a junction, a layer change and death.
    float MovementTransitionDuration = 0.1f;
    // Tuning of the default three-lane mode; the runner keeps a pointer to it.
    ::Brivo::BasicRunnerSettings BasicRunnerSettings;
    ::Brivo::WallRunSettings WallRunSettings;
    ::Brivo::SuperHeroSettings SuperHeroSettings;
    DestructionRangeSettings destructionRange;
    std::vector<std::int32_t> FreeRunDistanceTargets;
    std::vector<std::int32_t> RateMeCheckMissionsCompleted;
    // Group g at g - 1.
    std::vector<PowerupSpawnGroupSettings> DefaultSpawnGroupSettings;
    StuntVehicleSettings stuntVehicleSettings;
    RunBonuses runBonuses;
    std::vector<glm::vec4> ObjectRandomizeColorPalette;  // r, g, b, a
    std::vector<Structs::Value> LoginRewards;            // by day
    std::int32_t FreeMysteryChestTimerInHours = 0;
    WheelOfFortuneSettings WheelOfFortune;
    StuntPrices stuntPrices;
    NearMissSettings nearMiss;
    DestructionCoinSettings destructionCoinSettings;
    CharacterUnlocks characterUnlocks;
    LeaderboardSettings leaderboardSettings;
    std::vector<FreeRunOpponent> FreeRunOpponents;
    SiteValues siteValues;
    UiSettings uiSettings;
    GameplayUiSettings gameplayUiSettings;
    MissionSettings missionSettings;
    std::int32_t EnergyBatteryNumForBrooster = 1;
    std::int32_t reviveLife = 20;
    std::int32_t headCollisonDamage = 10;
    std::int32_t sideCollisonDamage = 5;
    Shop shop;

    // Every bit of the mask set in BooleanFlags (the mask 0 is always true).
    bool CheckFlag(BOOLEANFLAGS flag) const;
    // The tuning asks for forced adverts, the feature switches allow adverts and the player has not
    // bought their removal.
    bool IsForcedAdsEnabled() const;
    // DefaultSpawnGroupSettings[group - 1]; out of the list: "POWERUPSPAWNGROUP oob " + number +
    // " " + name, and nothing.
    std::optional<PowerupSpawnGroupSettings> GetPowerupSpawnGroupSettings(POWERUPSPAWNGROUP spawnGroup) const;
    // The first price list of that stunt type; none: "Stunt prices not found " + number + " " + name.
    std::shared_ptr<CharacterStuntLevel> FindStuntPrices(Brivo::StuntType type) const;
    // Fewer than 2 steps is refused with an error naming `source`; the old value stays. The way an
    // override (A/B groups) sets the steps.
    bool SetSpeedIncreaseSteps(std::int32_t steps, const std::string& source);
    // An authored value below 2 is reported naming `source` and replaced by the default; false then.
    bool CheckSpeedIncreaseSteps(const std::string& source);

    // --- A/B groups (GeneralConfigsAssetAbTest.cpp) and shop offers (GeneralConfigsAssetOffers.cpp) ---
    std::vector<std::shared_ptr<AbTestGroup>> AbTestGroups;
    std::vector<std::shared_ptr<AbTestGroup>> AbTestGroupsAndroid;
    std::vector<std::shared_ptr<AbTestGroup>> AbTestGroupsIos;

    // The Android list when it has a group, else the generic one; the iOS list is never answered.
    const std::vector<std::shared_ptr<AbTestGroup>>& GetAbTestGroups() const;
    // Applies one group to this run-time copy and to the registry's missions and site templates.
    // The loaded asset itself is refused; a second application only warns.
    void ApplyAbTestGroup(const AbTestGroup& group, ResLoad& resload);
    // A fresh run-time copy of this asset, made through its authored form, ready for a group.
    std::shared_ptr<GeneralConfigsAsset> MakeRuntimeCopy() const;
    // Serialising the tuning keeps each group's missions asset as JSON text; PreSerialize hands
    // back the assets it took out, PostSerialize puts them back.
    std::vector<std::shared_ptr<MissionsAsset>> PreSerialize();
    void PostSerialize(const std::vector<std::shared_ptr<MissionsAsset>>& list);
    std::any PreDeserialize() override { return {}; }
    void PostDeserialize(std::any state) override;

    IAPAvailability GetSpecialOfferAvailabilityWithSaveValue(Varnel::UserDataHandling::IntValueFlag saveValue) const;
    std::int32_t GetSpecialOfferIndexWithSaveValue(Varnel::UserDataHandling::IntValueFlag saveValue) const;
    // Out of the list: reported, and true (so nothing is offered).
    bool IsSpecialOfferBought(std::int32_t offerIndex) const;
    // Out of the list: reported, and false.
    bool CanSubscriptionBeBought(std::int32_t subscriptionIndex) const;
    std::int32_t GetUsableSubscriptionIndexWithSaveValue(Varnel::UserDataHandling::IntValueFlag saveValue) const;
    // The first special offer shown at the placement; with checkAvailability only one that is not
    // bought and is available (a timed window starts the first time it is found). A matching offer
    // with a blocking flag set ends the search with nothing.
    bool IsSpecialOfferAvailableWithPlacement(IAPPlacement placement, bool checkAvailability, bool checkSubscriptions);
    // A copy of it with runtimePlacement set; an all-default item when none.
    ShopItem GetSpecialOfferWithPlacement(IAPPlacement placement, bool checkAvailability, bool checkSubscriptions);
    bool IsSubscriptionAvailableWithPlacement(IAPPlacement placement, bool checkAvailability) const;
    ShopItem GetSubscriptionWithPlacement(IAPPlacement placement, bool checkAvailability) const;

private:
    // Index of the found offer, -1 for none, -2 when a blocking flag ended the search.
    std::int32_t FindSpecialOffer(IAPPlacement placement, bool checkAvailability);
    std::int32_t FindSubscription(IAPPlacement placement, bool checkAvailability) const;
};

// The authored form of a shop item, shared by the shop lists and the A/B groups' replacements
// (GeneralConfigsAssetOffers.cpp). Members left out keep their defaults.
void to_json(nlohmann::json& j, const GeneralConfigsAsset::ShopItem& item);
void from_json(const nlohmann::json& j, GeneralConfigsAsset::ShopItem& item);

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::IAPAvailability> : Brivo::Enums::EnumRangeOf<0, 3> {};
