/*
 * Describes the game's data assets to the engine's registry and supplies the JSON conversions for
 * the records nested inside them. The upper part defines from_json and to_json pairs, most of them
 * through the nlohmann macros, and the lower part registers asset types by name, base and member
 * pointers. nlohmann::json finds a conversion by the type of the value, so each pair has to stand
 * in a namespace tied to its type and ahead of the code that needs it. RegisterDataAssets is the
 * one entry point for all the registrations. Malformed content leaves the readers as an exception.
 */
#include "level/data/RegisterDataAssets.h"

#include <nlohmann/json.hpp>

#include "core/structs/RandomWeight.h"
#include "engine/assets/DataAssetRegistry.h"
#include "playerdata/tables/AbTestGroup.h"
#include "playerdata/tables/AccessoriesAsset.h"
#include "level/data/FeatureOnOff.h"
#include "level/data/AudioDetailsSO.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "playerdata/tables/CharacterModelAsset.h"
#include "playerdata/tables/CurrenciesAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "level/data/GlobalTypeInfoAsset.h"
#include "level/data/LaneObjectInfoAsset.h"
#include "playerdata/tables/MissionDetailsSO.h"
#include "playerdata/tables/MissionFixesAsset.h"
#include "playerdata/tables/MissionsAsset.h"
#include "level/data/PadBundleGroupSort.h"
#include "level/data/RoleAttributeIllustrateFrameScaleDetail.h"
#include "level/data/SpritesLinkerAsset.h"
#include "playerdata/tables/ThemeInfoAsset.h"
#include "level/data/TutorialAsset.h"
#include "engine/render/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/assets/TemplateAsset.h"

// Curves inside records read and write their content form; a malformed one fails the file.
template <>
struct nlohmann::adl_serializer<engine::AnimationCurve> {
    // A specialisation of adl_serializer is chosen by the type alone, so no free functions are
    // needed in the curve's own namespace. It has to be declared before the first record that
    // converts a curve, because a specialisation may not follow a use that would already have
    // instantiated the general template.
    static void from_json(const nlohmann::json& j, engine::AnimationCurve& curve) {
        std::string error;
        auto read = engine::AnimationCurve::FromJson(j, &error);
        // The reader returns nothing, so an exception is the way to report a bad curve to the
        // caller. It is a std::runtime_error and not one of nlohmann's own exception types; a
        // handler that should cover both has to catch std::exception.
        if (!read) throw std::runtime_error("curve: " + error);
        // Reached only after a successful parse, so a malformed curve leaves the target as it was.
        curve = std::move(*read);
    }
    static void to_json(nlohmann::json& j, const engine::AnimationCurve& curve) { j = curve.ToJson(); }
};

namespace Brivo::Structs {
// The macro stands in Brivo::Structs because its functions are found through the namespace of
// Value. Placed in Brivo they would not be considered for a Structs::Value met inside a vector,
// such as the Costs of a repair level.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Value, Type, Amount)
}  // namespace Brivo::Structs

namespace Brivo {

namespace {

// Shared records inside records: an object, or null for none.
template <class T>
void ReadShared(const nlohmann::json& j, std::shared_ptr<T>& p) {
    // An explicit null empties the pointer, even if it held a record before. This is the
    // counterpart of WriteShared, which writes null for an empty pointer, so a missing record
    // survives a round trip.
    if (j.is_null()) {
        p.reset();
        return;
    }
    // A new record is made instead of overwriting the one p may already point to, so other owners
    // of the old record do not see their values change.
    auto value = std::make_shared<T>();
    // The unqualified call depends on T and is looked up by argument type when the template is
    // instantiated. That is why the conversions of the record types may stand further down than
    // this template.
    from_json(j, *value);
    // The pointer is replaced only after the whole record has been read. If from_json throws, p
    // still holds what it held before.
    p = std::move(value);
}
template <class T>
void WriteShared(nlohmann::json& j, const std::shared_ptr<T>& p) {
    // Writes the pointed-to record in place, so a record shared by two pointers is written twice
    // and reads back as two separate records.
    if (p)
        to_json(j, *p);
    else
        j = nullptr;
}

}  // namespace

// These macros stand in Brivo itself and not in the unnamed namespace above, since lookup by
// argument type does not reach into an unnamed namespace. An inner record comes before the one
// that holds it: StuntLevel has to be convertible by the time the stuntLevels of
// CharacterStuntLevel are. An absent key takes the value of a default-constructed record, not the
// value the target had: {"UpgradePrice": 500} gives a price of 500 and a Score of 0. A key that is
// present but cannot be converted throws.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RandomWeight, WeightAdd, WeightMultOnChoose, WeightAccumulated)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StuntLevel, UpgradePrice, Score)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CharacterStuntLevel, StuntType, stuntLevels)

void from_json(const nlohmann::json& j, std::shared_ptr<RandomWeight>& p) { ReadShared(j, p); }
// Lookup by argument type also considers the namespaces of template arguments, so a
// std::shared_ptr to a Brivo type finds these overloads here. Each further record type held by
// shared pointer needs such a pair, as nlohmann::json has no conversion for shared pointers of its
// own.
void to_json(nlohmann::json& j, const std::shared_ptr<RandomWeight>& p) { WriteShared(j, p); }
// A list of such pointers may contain null entries, which stay in the list as empty pointers and
// keep the positions of the others. FindStuntPrices tests each entry for that reason.
void from_json(const nlohmann::json& j, std::shared_ptr<CharacterStuntLevel>& p) { ReadShared(j, p); }
void to_json(nlohmann::json& j, const std::shared_ptr<CharacterStuntLevel>& p) { WriteShared(j, p); }

using GC = GeneralConfigsAsset;
// The macros use the member names themselves as JSON keys. Renaming a member therefore renames its
// key, and content still using the old key is not reported: the member silently takes its default.
// A member left out of the list is neither read nor written, so a new member has to be added both
// to its struct and here.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::SwipeSettings, SwipeThresholdCentimeter, SwipeThreshold, HoldConfirmDelay,
                                                SwipeCanInterruptHold, SwipeDownCmPerSecondThreshold,
                                                SwipeUpCmPerSecondThreshold, SwipeLeftRightCmPerSecondThreshold,
                                                CooldownAfterSwipeLeftRight, CooldownAfterSwipeDown, CooldownAfterSwipeUp,
                                                UiPixelDragThreshold)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::PowerupSpawnGroupSettings, GroupType, PowerupSpawnDistance,
                                                PowerupSpawnDistanceVariance)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::VehicleInfo, vehicleType, characterRotationX, vehicleHeightOffset)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::StuntVehicleSettings, stuntTriggerCurve, stuntJumpCurve, stuntJumpHeight,
                                                stuntCameraSmootheningY, stuntCameraOffsetY, stuntRampHeight, stuntRampLength,
                                                stuntRampCurve, stuntRampSpeedIncrease, stuntRampCharXRotation, stuntFlyHeight,
                                                stuntFlyDuration, stuntTutorialFlyDuration, coinCheckRange, vehicleInfos)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::RunBonus, RunBonusType, BasicValue, ImprovedValue, AvailableInMissions,
                                                AvailableInFreeRun, AvailableAfterMission)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::RunBonuses, improvedValueChanceWhenAllUnlocked, runBonuses)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::StuntPrices, stuntLevels)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::NearMissSettings, maxRange, points)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::DestructionCoinSettings, CoinsFromDestroyedObstacles, CoinSpawnDistance,
                                                CoinSpeedModifier, CoinHeightModifier)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::CharacterUnlockValues, characterType, UnlockType, UnlockPrice,
                                                RunBonusAvailabilityLevel, RunsToGetIntoPool, GetIntoPoolTimerSaveValue,
                                                GetIntoPoolAfterHours, UnlockPriceRuntime)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::CharacterUnlocks, unlockValues, allCharacterOverridePrice)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::LeaderboardSettings, base24HScore, varMin, varMax, rewards,
                                                character24hBaseValues)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::DestructionRange, character, range)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::DestructionRangeSettings, destructionRanges)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::UiSettings, MenuLoadingScreenFadeDuration, MissionWinFlashOnDuration,
                                                MissionWinFlashOffDuration, TutorialInputDisableTime, MinimumPanelDisplayTime)
// Shop items read and write through GeneralConfigsAssetOffers.cpp, which the A/B groups share.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::Benefit, itemName, itemImage, itemValue, benefitSaveValueFlag)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::SubscriberBenefits, requiredSaveValue, subscriberBenefits)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::Shop, daysOffersAreForced, offersForcedDaysSaveValue, SpecialOffers,
                                                PossibleFreeItems, ShopItems, Subscriptions, subscriberBenefits)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::WheelOfFortuneReward, type, amount, chanceWeight)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::WheelOfFortuneSettings, freeSpinsDurationMinutes, freeSpinsAmount,
                                                extraSpinsFromAd, rewards)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::SiteValue, site, distance, tryQuickOptionalSiteChangeFirst,
                                                quickChangeDistance, WeightPickByRandom, WeightOptionalTransition,
                                                WeightForcedTransition)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::SiteValues, maxBlocksInAvailableList, sites)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::GameplayUiQueue, itemType, displayTime, minDisplayTime,
                                                fadeDurationOutSeconds)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::GameplayUiSettings, delayAfterQuickItemChange, delayBeforeStuntScoreAppear,
                                                fixedStuntScoreDuration, stuntScoreScrollDuration, queueSettings,
                                                teleporter_wormholeAppearDuration, teleporter_wormholeMinimumDuration,
                                                teleporter_wormholeFadeOutDuration)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::MissionSettings, defaultMinSpeed1, defaultMaxSpeed1, defaultMinSpeed2,
                                                defaultMaxSpeed2, defaultMinSpeed3, defaultMaxSpeed3)
// The speeds stored by overrides are not authored.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BasicRunnerSettings, CurveSettings, MovementSpeed, MaxMovementSpeed,
                                                HitInterruptDuration, TransitionJumpCurve, TransitionJumpCurveHeight,
                                                CharacterForwardRotation, LaneChangeDuration, LaneChangeJumpHeight,
                                                LaneChangeMovementCurve, LaneChangeJumpCurve, SlideDistance,
                                                SlideChangeDistance, JumpDistance, JumpCurve, JumpHeight, DropSpeed,
                                                QuickLandingSpeed, QuickLandingRollDistance, SafeEdgeThreshold,
                                                PogostickJumpDistance, PogostickJumpCurve, PogostickJumpHeight, GlideSpeed)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WallRunSettings, CurveSettings, MovementSpeed, MaxMovementSpeed,
                                                HitInterruptDuration, TransitionJumpCurve, TransitionJumpCurveHeight,
                                                CharacterForwardRotation, LaneChangeDuration, MidWallLaneChangeDuration,
                                                LaneChangeMovementCurve, LaneChangeJumpCurve, LaneChangeJumpHeight,
                                                RoofRotationDuration, BottomBounceDuration, BottomBounceCurve,
                                                BottomBounceCurveHeight, WallOffset, RunAngle)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SuperHeroSettings, CurveSettings, MovementSpeed, MaxMovementSpeed,
                                                HitInterruptDuration, TransitionJumpCurve, TransitionJumpCurveHeight,
                                                CharacterForwardRotation, LaneChangeDuration, LaneChangeMovementCurve,
                                                CoinsDistanceFromStart, CoinsGap, CoinsDistanceFromEnd, CoinsPerLaneChange,
                                                NumberOfCoins, CoinLaneChangeRange, CannonShootSpeed, FlashDuration, Acceleration,
                                                InitialFlyLoopSpeed, FlyLoopSpeedMultiplier, CameraShakeMultiplier,
                                                SkipStartAnimationsAfterLaunches, x10CoinInterval)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GC::FreeRunOpponent, OpponentName, OpponentIcon, OpponentScore,
                                                RewardWhenPassed)

// Assets inside records are their keys, as fields holding assets are.
template <class T>
void ReadAssetKey(const nlohmann::json& j, std::shared_ptr<T>& p) {
    // The engine's own codec does the work, so an asset key has one form whether it stands in a
    // registered field or deep inside a record. A record reader is handed only the JSON value and
    // the target, with no field context to pass on, hence the detached one.
    engine::detail::FieldCodec<std::shared_ptr<T>>::Read(p, j, engine::detail::DetachedFieldContext());
}
template <class T>
nlohmann::json WriteAssetKey(const std::shared_ptr<T>& p) {
    // Uses the same codec and the same detached context as ReadAssetKey; the two have to stay a
    // pair for a written key to be readable again.
    return engine::detail::FieldCodec<std::shared_ptr<T>>::Write(p, engine::detail::DetachedFieldContext());
}
// Here the JSON holds a reference to a model that is an asset in its own right, whereas the shared
// records above are written out in place. Choosing ReadShared for this type would expect the whole
// model as an object where the content has a key.
void from_json(const nlohmann::json& j, std::shared_ptr<CharacterModelAsset>& p) { ReadAssetKey(j, p); }
void to_json(nlohmann::json& j, const std::shared_ptr<CharacterModelAsset>& p) { j = WriteAssetKey(p); }

// Written by hand because each mesh goes through ReadAssetKey. Calling it directly for the list
// entries avoids a separate pair of overloads for the mesh pointer type.
void from_json(const nlohmann::json& j, SwappableBodyPartsModelAsset::BodyPartCollection& c) {
    // Clearing first means that an absent key leaves an empty list and not the previous meshes. It
    // also means that a failure further down does not bring the old list back, unlike ReadShared,
    // which keeps its old value.
    c.MeshesList.clear();
    // find returns end() for a missing key and also when j is not an object at all, so both cases
    // end as an empty list without an error.
    const auto found = j.find("MeshesList");
    if (found == j.end()) return;
    const nlohmann::json& meshes = *found;
    // Without this test a null would pass as an empty list, because its size() is 0. The test
    // turns it into an error that names the key, and does the same for a single key written
    // without the array around it.
    if (!meshes.is_array()) throw std::runtime_error("MeshesList: expected an array of mesh keys");
    // The slots are made before the loop because ReadAssetKey fills an existing pointer. Slot i
    // always receives entry i, so three keys fill slots 0, 1 and 2 in the order of the content.
    c.MeshesList.resize(meshes.size());
    for (std::size_t i = 0; i < meshes.size(); ++i) ReadAssetKey(meshes[i], c.MeshesList[i]);
}
void to_json(nlohmann::json& j, const SwappableBodyPartsModelAsset::BodyPartCollection& c) {
    j = nlohmann::json::object();
    // The array is created before the loop so that an empty list is written as [] and the key is
    // still present. The reader accepts that form, while it would reject a null under the same
    // key.
    j["MeshesList"] = nlohmann::json::array();
    for (const auto& mesh : c.MeshesList) j["MeshesList"].push_back(WriteAssetKey(mesh));
}
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SwappableBodyPartsModelAsset::NamedCurve, Name, Curve)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CharacterModelAsset::StuntVehicleClips, vehicleType, stuntClipOverrides,
                                                stuntTriggers)

using CI = CharacterInfoAsset;
// The alias only shortens the type name given to the macro; it does not appear in the JSON, whose
// keys come from the member list alone. As above, the records are listed from the innermost
// outwards, and a new nested record belongs before the one that contains it.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CI::PowerUpLevel, Price, Duration)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CI::CharacterPowerUps, PowerUp, PriceCurrency, CollectableType, PowerUpSaveValue,
                                                PowerUpLevels)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CI::Stunt, StuntType, StuntName, StuntImage, PriceCurrency, StuntSaveValue,
                                                StuntLevels)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CI::CharacterInfo, characterID, Character, characterRigType, UnlockSaveValue,
                                                AccessoryEquippedSaveValue, PowerUps, Stunts, characterModelAsset, CharacterName, characterIcon,
                                                characterIconHidden, CharacterSelectAudio, CharacterSpecialJumpAudio,
                                                CharacterFallAudio, CopyValuesFrom, defaultAccessory, UsableAccessories)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CI::AnimClipInfo, animationClipType, animationClip)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CI::AnimationClipInfos, rigType, animClipInfos)

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AccessoriesAsset::Accessory, AccessoryType, AccessoryName, AccesoryImage,
                                                UnlockSaveValue, UnlockType, UnlockPrice, AccessoryMechanics, AppearanceFlags)

using CA = CurrenciesAsset;
// A key is the exact spelling of its member, Propability included, so a change of spelling has to
// be made in the member, in this list and in the content together. If only the code changed, the
// old key would be ignored and the value would fall back to its default.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CA::CurrencyAmount, Propability, Amount)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CA::Currency, CurrencyType, CurrencyAmounts)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CA::CurrencyTier, Tier, Currencies)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CA::ChestGuaranteedReward, CurrencyTier, Count)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CA::RandomReward, CurrencyTier, Propability)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CA::ChestRandomReward, RandomMinCount, RandomMaxCount, RandomRewards)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CA::Chest, ChestType, ClosedImage, OpenImage, OpensInstantly,
                                                ChestPredefinedRewards, ChestGuaranteedRewards, ChestRandomRewards)

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MissionFixesAsset::Fixable, AssetName, FixableAsset, minFixesDoneCount,
                                                maxFixedDoneCount)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MissionFixesAsset::RepairTarget, RepairableType, RepairAction)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MissionFixesAsset::RepairableLevel, description, missionsRequired, Costs,
                                                LevelActions)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TutorialAsset::TutorialState, tutorialId, stepId, tutorialEnd, triggerType,
                                                triggerCount, requiredCount)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GlobalTypeInfoAsset::GlobalTypeInfo, myGlobalType, myLocalizationID, image, flags,
                                                globalTypeGroup)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LaneObjectInfoAsset::LaneObjectInfo, LaneObjectType, LaneObjectAssetType, PowerUp)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ThemeInfoAsset::SiteInfo, Site, Theme, UnlockValue, SiteIcon, SiteName,
                                                SitePreviewImage)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MissionDetailsSO::MissionInfo, MissionGoal, MissionType, TargetLaneObject,
                                                MissionIcon, TargetTheme, TargetSite)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Mission::Reward, RewardType, RewardValue)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Mission::Rewards, TargetRewards)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Mission, targetMax, MissionTargetType, SaveValueInt, MissionGoal,
                                                SiteRestrictions, PredefinedBlocks, EndBlock, TargetString1,
                                                TargetString2, TargetString3, MissionDesc, ObjectiveDesc,
                                                MissionDifficultyModifier, TargetSpacingVariance, TargetSpacing1,
                                                TargetSpacing2, TargetSpacing3, HealthSpacingVariance, HealthSpacing1,
                                                HealthSpacing2, HealthSpacing3, MinSpeed1, MaxSpeed1, MinSpeed2,
                                                MaxSpeed2, MinSpeed3, MaxSpeed3, MissionRewards, MissionClaimRewards,
                                                MissionReachedRewards, HelpsWithFixes, MissionEvent, Flags, completion)

namespace {

// Kept apart from RegisterDataAssets because of its length; being in the unnamed namespace, it can
// be reached only from this source file. Unlike the macros, this list pairs a hand-written name
// with a member pointer, so the compiler checks that the member exists but not that the string
// matches it.
void RegisterGeneralConfigs() {
    using A = GeneralConfigsAsset;
    // The group lists for the A/B tests are registered side by side, and the choice between them
    // is made later: GetAbTestGroups takes AbTestGroupsAndroid unless it is empty and then falls
    // back to AbTestGroups. RuntimeVersion, which MakeRuntimeCopy sets on its copy, is not among
    // the fields listed here.
    engine::RegisterDataAsset<A>("GeneralConfigsAsset")
        .Base<Varnel::SerializedDataAsset>()
        .Field("ConfigVersionName", &A::ConfigVersionName)
        .Field("AbTestApplied", &A::AbTestApplied)
        .Field("JunctionRotationTime", &A::JunctionRotationTime)
        .Field("LaneWidth", &A::LaneWidth)
        .Field("LayerHeight", &A::LayerHeight)
        .Field("swipeSettings", &A::swipeSettings)
        .Field("FullHitThreshold", &A::FullHitThreshold)
        .Field("RampSideHitMaxStep", &A::RampSideHitMaxStep)
        .Field("EnergyFromBattery", &A::EnergyFromBattery)
        .Field("MagnetPullRange", &A::MagnetPullRange)
        .Field("MagnetPullSpeedMoreThanPlayerSpeed", &A::MagnetPullSpeedMoreThanPlayerSpeed)
        .Field("DoubleCoinsMaxDistance", &A::DoubleCoinsMaxDistance)
        .Field("DoubleCoinsSpawnAnimationSpeed", &A::DoubleCoinsSpawnAnimationSpeed)
        .Field("BooleanFlags", &A::BooleanFlags)
        .Field("MaxPower", &A::MaxPower)
        .Field("SpeedIncreaseSteps", &A::SpeedIncreaseSteps)
        .Field("RunSpeedIncreaseDistance", &A::RunSpeedIncreaseDistance)
        .Field("MissionEnergyStartValue", &A::MissionEnergyStartValue)
        .Field("MissionEnergyMax", &A::MissionEnergyMax)
        .Field("MissionEnergyRecoveryInterval", &A::MissionEnergyRecoveryInterval)
        .Field("ChestTimerInHours", &A::ChestTimerInHours)
        .Field("OpenChestInstantlyCost", &A::OpenChestInstantlyCost)
        .Field("ResourceBaseCost", &A::ResourceBaseCost)
        .Field("CharacterScale", &A::CharacterScale)
        .Field("StuntBlockSpacing", &A::StuntBlockSpacing)
        .Field("FirstStuntMission", &A::FirstStuntMission)
        .Field("ResumeRunCutOffDistance", &A::ResumeRunCutOffDistance)
        .Field("CoinsFromAd", &A::CoinsFromAd)
        .Field("gameEndAdMultiplier", &A::gameEndAdMultiplier)
        .Field("RunCountForForcedAd", &A::RunCountForForcedAd)
        .Field("ForcedContinueWithAdOfferInterval", &A::ForcedContinueWithAdOfferInterval)
        .Field("ForcedSingleRunBonusAdOfferInterval", &A::ForcedSingleRunBonusAdOfferInterval)
        .Field("ForcedReturnToMainMenuOfferInterval", &A::ForcedReturnToMainMenuOfferInterval)
        .Field("ShowKeepRunningOfferAfterFails", &A::ShowKeepRunningOfferAfterFails)
        .Field("VisitsToHomePanelForBackgroundCharOffer", &A::VisitsToHomePanelForBackgroundCharOffer)
        .Field("LaunchesForGameStartOfferInterval", &A::LaunchesForGameStartOfferInterval)
        .Field("ContinueRunCostsWithoutAds", &A::ContinueRunCostsWithoutAds)
        .Field("MinimumTimeWatchAd", &A::MinimumTimeWatchAd)
        .Field("AlwaysCheckMinimumTimeForReward", &A::AlwaysCheckMinimumTimeForReward)
        .Field("OfferFirstTimeShownAfterMission", &A::OfferFirstTimeShownAfterMission)
        .Field("OfferShowMissionInterval", &A::OfferShowMissionInterval)
        .Field("singleRunBonusCoins", &A::singleRunBonusCoins)
        .Field("ShowHintsCount", &A::ShowHintsCount)
        .Field("MovementTransitionDuration", &A::MovementTransitionDuration)
        .Field("BasicRunnerSettings", &A::BasicRunnerSettings)
        .Field("WallRunSettings", &A::WallRunSettings)
        .Field("SuperHeroSettings", &A::SuperHeroSettings)
        .Field("destructionRange", &A::destructionRange)
        .Field("FreeRunDistanceTargets", &A::FreeRunDistanceTargets)
        .Field("RateMeCheckMissionsCompleted", &A::RateMeCheckMissionsCompleted)
        .Field("DefaultSpawnGroupSettings", &A::DefaultSpawnGroupSettings)
        .Field("stuntVehicleSettings", &A::stuntVehicleSettings)
        .Field("runBonuses", &A::runBonuses)
        .Field("ObjectRandomizeColorPalette", &A::ObjectRandomizeColorPalette)
        .Field("LoginRewards", &A::LoginRewards)
        .Field("FreeMysteryChestTimerInHours", &A::FreeMysteryChestTimerInHours)
        .Field("WheelOfFortune", &A::WheelOfFortune)
        .Field("stuntPrices", &A::stuntPrices)
        .Field("nearMiss", &A::nearMiss)
        .Field("destructionCoinSettings", &A::destructionCoinSettings)
        .Field("characterUnlocks", &A::characterUnlocks)
        .Field("leaderboardSettings", &A::leaderboardSettings)
        .Field("FreeRunOpponents", &A::FreeRunOpponents)
        .Field("siteValues", &A::siteValues)
        .Field("uiSettings", &A::uiSettings)
        .Field("gameplayUiSettings", &A::gameplayUiSettings)
        .Field("missionSettings", &A::missionSettings)
        .Field("EnergyBatteryNumForBrooster", &A::EnergyBatteryNumForBrooster)
        .Field("reviveLife", &A::reviveLife)
        .Field("headCollisonDamage", &A::headCollisonDamage)
        .Field("sideCollisonDamage", &A::sideCollisonDamage)
        .Field("shop", &A::shop)
        .Field("AbTestGroups", &A::AbTestGroups)
        .Field("AbTestGroupsAndroid", &A::AbTestGroupsAndroid)
        .Field("AbTestGroupsIos", &A::AbTestGroupsIos);
}

}  // namespace

// Hands over only type names, bases and member pointers; no asset is loaded here. The function
// keeps no flag of its own, so a second call would repeat each registration.
void RegisterDataAssets() {
    RegisterFeatureOnOff();
    // The order of the records in infos carries meaning, because GlobalTypeInfoAsset::Find uses
    // the type's value as the index. The type of value 3 gets infos[3], the fourth record,
    // whatever its myGlobalType says. Inserting a record in the middle shifts the answers for all
    // later types, so a gap needs a placeholder record.
    engine::RegisterDataAsset<GlobalTypeInfoAsset>("GlobalTypeInfoAsset").Field("infos", &GlobalTypeInfoAsset::infos);
    RegisterGeneralConfigs();
    engine::RegisterDataAsset<CharacterInfoAsset>("CharacterInfoAsset")
        .Field("myType", &CharacterInfoAsset::myType)
        .Field("Characters", &CharacterInfoAsset::Characters)
        .Field("animationClipInfos", &CharacterInfoAsset::animationClipInfos);
    using S = SwappableBodyPartsModelAsset;
    // Registered as a type of its own and also named as the base of CharacterModelAsset below. Its
    // BodyPartCollections consist of the records whose meshes are converted by hand above.
    engine::RegisterDataAsset<S>("SwappableBodyPartsModelAsset")
        .Field("BodyPartCollections", &S::BodyPartCollections)
        .Field("LightingLookupCurves", &S::LightingLookupCurves)
        .Field("LightingLookupValues", &S::LightingLookupValues)
        .Field("LightingColors", &S::LightingColors)
        .Field("LightingTex", &S::LightingTex);
    using M = CharacterModelAsset;
    // Naming S as the base is what ties this type to the body part and lighting fields, which is
    // why they are not listed again here. A field added to S belongs in the registration of S.
    engine::RegisterDataAsset<M>("CharacterModelAsset")
        .Base<S>()
        .Field("model", &M::model)
        .Field("characterHeight", &M::characterHeight)
        .Field("shockwaveEffect", &M::shockwaveEffect)
        .Field("hitZModifier", &M::hitZModifier)
        .Field("defaultMat", &M::defaultMat)
        .Field("capeMat", &M::capeMat)
        .Field("goldenMat", &M::goldenMat)
        .Field("scooterTexture", &M::scooterTexture)
        .Field("runController", &M::runController)
        .Field("vehicleController", &M::vehicleController)
        .Field("customHitAnim", &M::customHitAnim)
        .Field("hitWeapon", &M::hitWeapon)
        .Field("stuntClipOverrides", &M::stuntClipOverrides);
    engine::RegisterDataAsset<AccessoriesAsset>("AccessoriesAsset").Field("Accessories", &AccessoriesAsset::Accessories);
    engine::RegisterDataAsset<CurrenciesAsset>("CurrenciesAsset")
        .Field("CurrencyTiers", &CurrenciesAsset::CurrencyTiers)
        .Field("Chests", &CurrenciesAsset::Chests);
    // As with the global types, a record's position is its key: LaneObjectInfoAsset::Find never
    // compares the LaneObjectType stored in the record. Appending is harmless to existing types,
    // while reordering gives them each other's asset kind and power-up mark.
    engine::RegisterDataAsset<LaneObjectInfoAsset>("LaneObjectInfoAsset").Field("infos", &LaneObjectInfoAsset::infos);
    engine::RegisterDataAsset<ThemeInfoAsset>("ThemeInfoAsset").Field("SiteInfos", &ThemeInfoAsset::SiteInfos);
    // The Mission conversion above covers single missions, while this entry describes the asset
    // that lists them. It names the same base as the general configs, Varnel::SerializedDataAsset,
    // which this function does not register itself.
    engine::RegisterDataAsset<MissionsAsset>("MissionsAsset")
        .Base<Varnel::SerializedDataAsset>()
        .Field("targetCountPerMission", &MissionsAsset::targetCountPerMission)
        .Field("missionAssetsPath", &MissionsAsset::missionAssetsPath)
        .Field("Missions", &MissionsAsset::Missions);
    // Positional as well: the value of a MissionGoal selects the record, so there has to be one
    // record for each value up to the highest goal in use. A goal beyond the end is logged and
    // answered with None.
    engine::RegisterDataAsset<MissionDetailsSO>("MissionDetailsSO").Field("infos", &MissionDetailsSO::infos);
    // The three position lists hold the same record type, so one conversion of Fixable serves them
    // all, and the list a part stands in is what tells its position. The levels go through
    // RepairableLevel, whose Costs rely on the Value conversion in Brivo::Structs.
    engine::RegisterDataAsset<MissionFixesAsset>("MissionFixesAsset")
        .Field("FixablesFirstPos", &MissionFixesAsset::FixablesFirstPos)
        .Field("FixablesSecondPos", &MissionFixesAsset::FixablesSecondPos)
        .Field("FixablesThirdPos", &MissionFixesAsset::FixablesThirdPos)
        .Field("RepairableLevels", &MissionFixesAsset::RepairableLevels);
    engine::RegisterDataAsset<TutorialAsset>("TutorialAsset").Field("tutorialStates", &TutorialAsset::tutorialStates);
    engine::RegisterDataAsset<AudioDetailsSO>("AudioDetailsSO").Field("effectClips", &AudioDetailsSO::effectClips);
    // A plain list of strings needs no conversion from this file, as nlohmann::json handles
    // vectors and strings itself. The array order is kept on reading, which matters because the
    // names are stored in the order in which the packs are to be requested.
    engine::RegisterDataAsset<PadBundleGroupSort>("PadBundleGroupSort")
        .Field("padLoadNameList", &PadBundleGroupSort::padLoadNameList);
    engine::RegisterDataAsset<SpritesLinkerAsset>("SpritesLinkerAsset").Field("LoadedImages", &SpritesLinkerAsset::LoadedImages);
    using R = RoleAttributeIllustrateFrameScaleDetail;
    // The alias serves only to keep the member pointers short; the registered name is still the
    // full string, so changing the alias has no effect on content.
    engine::RegisterDataAsset<R>("RoleAttributeIllustrateFrameScaleDetail")
        .Field("frameBgMaxWidth", &R::frameBgMaxWidth)
        .Field("frameTextMaxWidth", &R::frameTextMaxWidth)
        .Field("frameBgUpBorderSpacing", &R::frameBgUpBorderSpacing)
        .Field("frameBgDownBorderSpacing", &R::frameBgDownBorderSpacing)
        .Field("frameBgLeftBorderSpacing", &R::frameBgLeftBorderSpacing)
        .Field("frameBgRightBorderSpacing", &R::frameBgRightBorderSpacing);
}

}  // namespace Brivo
