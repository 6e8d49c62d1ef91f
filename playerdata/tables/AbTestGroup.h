#pragma once
// One A/B test group of the global tuning: the share of players it takes and the values it
// overrides in a run-time copy of the tuning (speeds, scale, energy, offers, colours, flags,
// missions, site block groups, opponents, shop items). Applied by GeneralConfigsAsset::ApplyAbTestGroup.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/enums/EnumNames.h"
#include "core/enums/Site.h"
#include "engine/render/Color.h"
#include "engine/tween/AnimationCurve.h"
#include "playerdata/tables/BOOLEANFLAGS.h"
#include "playerdata/tables/GeneralConfigsAsset.h"

namespace Brivo {

class BlockGroupSO;
class MissionsAsset;

enum class AB_TEST_VALUES_FLOAT : std::int32_t {
    None = 0,
    MovementSpeedMult_Basic = 1,
    MovementSpeedMultMax_Basic = 2,
    MovementSpeedMult_WallRun = 3,
    MovementSpeedMultMax_WallRun = 4,
    MovementSpeedMult_SuperHero = 5,
    MovementSpeedMultMax_SuperHero = 6,
    MovementSpeedMultEverything = 7,
    MovementSpeedAbs_Basic = 8,
    MovementSpeedAbsMax_Basic = 9,
    MovementSpeedAbs_WallRun = 10,
    MovementSpeedAbsMax_WallRun = 11,
    MovementSpeedAbs_SuperHero = 12,
    MovementSpeedAbsMax_SuperHero = 13,
    MovementSpeedAbsEverything = 14,
    CharacterScale = 15,
    JunctionRotationTime = 16,
    StuntBlockSpacing = 17,
    MissionWinFlashOnDuration = 18,
    MissionWinFlashOffDuration = 19,
    MAX = 20,
};

enum class AB_TEST_VALUES_INT : std::int32_t {
    None = 0,
    MissionEnergyMax = 1,
    MissionEnergyRecoveryInterval = 2,
    ChestTimerHours = 3,
    SpeedIncreaseSteps = 4,
    RunSpeedIncreaseDistance = 5,
    MaxBlocksAvailableInList = 6,
    GameEndAdMultiplier = 7,
    SingleRunBonusCoins = 8,
    MissionDefaultMinSpeed1 = 9,
    MissionDefaultMaxSpeed1 = 10,
    MissionDefaultMinSpeed2 = 11,
    MissionDefaultMaxSpeed2 = 12,
    MissionDefaultMinSpeed3 = 13,
    MissionDefaultMaxSpeed3 = 14,
    SetAllCharacterPrices = 15,
    MissionEnergyInitialAmount = 16,
    SetOfferUnAvailable = 17,
    SetOfferRestorableOnly = 18,
    SetOfferAvailable = 19,
    SetOfferAvailableForHours = 20,
    SetSubscriptionUnAvailable = 21,
    SetSubscriptionRestorable = 22,
    SetSubscriptionAvailable = 23,
    RunCountForForcedAd = 24,
    MAX = 25,
};

enum class AB_TEST_VALUES_COLOR : std::int32_t { None = 0, ObjectRandomizeColorPalette = 1, MAX = 2 };
enum class AB_TEST_VALUES_CURVE : std::int32_t { None = 0, MAX = 1 };

// Which shop list an item override replaces into.
enum class ShopItemType : std::int32_t { SpecialOffers = 0, PossibleFreeItems = 1, ShopItems = 2, Subscriptions = 3 };

struct AbTestValue_Float {
    AB_TEST_VALUES_FLOAT type = AB_TEST_VALUES_FLOAT::None;
    float value = 0;
};
struct AbTestValue_Int {
    AB_TEST_VALUES_INT type = AB_TEST_VALUES_INT::None;
    std::int32_t value = 0;
};
struct AbTestValue_Color {
    AB_TEST_VALUES_COLOR type = AB_TEST_VALUES_COLOR::None;
    std::int32_t index = 0;
    engine::Color32 value{};
};
struct AbTestValue_Flag {
    BOOLEANFLAGS flag = BOOLEANFLAGS::None;
    bool enable = false;
};
struct AbTestValue_Curve {
    AB_TEST_VALUES_CURVE type = AB_TEST_VALUES_CURVE::None;
    engine::AnimationCurve value;
};
struct BlockOverride {
    Enums::Site site = Enums::Site::None;
    std::shared_ptr<BlockGroupSO> levelBlocks;
    std::shared_ptr<BlockGroupSO> transitionBlocks;
};
class AbTestValue_ShopItem {
public:
    ShopItemType productType = ShopItemType::SpecialOffers;
    std::int32_t index = 0;
    GeneralConfigsAsset::ShopItem shopItem;
};

class AbTestGroup {
public:
    std::string groupName;
    std::int32_t percentageOfUsers = 50;
    std::vector<AbTestValue_Float> floats;
    std::vector<AbTestValue_Int> ints;
    std::vector<AbTestValue_Color> colors;
    std::vector<AbTestValue_Flag> flags;
    std::vector<AbTestValue_Curve> curves;
    std::shared_ptr<MissionsAsset> missionsAsset;
    // The missions as UTF-8 JSON text while the tuning is serialised.
    std::vector<std::uint8_t> missionAssetBytes;
    bool missionAssetNoInPlaceSerialize = false;
    GeneralConfigsAsset::MissionIndexes missionIndexes;
    std::vector<BlockOverride> blockOverrides;
    std::vector<GeneralConfigsAsset::FreeRunOpponent> freeRunOpponents;
    std::vector<std::shared_ptr<AbTestValue_ShopItem>> shop;

    // The player's bucket: the user number modulo 100, unsigned.
    static std::int32_t BucketOf(std::uint64_t userId);
    // The first group whose running sum of shares exceeds the bucket; -1 (the control) when none.
    static std::int32_t PickGroupIndex(const std::vector<std::shared_ptr<AbTestGroup>>& groups, std::int32_t bucket);
};

// The authored form: a group is an object (null for none); block groups and a missions asset by key.
void from_json(const nlohmann::json& j, std::shared_ptr<AbTestGroup>& group);
void to_json(nlohmann::json& j, const std::shared_ptr<AbTestGroup>& group);

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::AB_TEST_VALUES_FLOAT> : Brivo::Enums::EnumRangeOf<0, 20> {};
template <>
struct Brivo::Enums::EnumRange<Brivo::AB_TEST_VALUES_INT> : Brivo::Enums::EnumRangeOf<0, 25> {};
template <>
struct Brivo::Enums::EnumRange<Brivo::AB_TEST_VALUES_COLOR> : Brivo::Enums::EnumRangeOf<0, 2> {};
template <>
struct Brivo::Enums::EnumRange<Brivo::ShopItemType> : Brivo::Enums::EnumRangeOf<0, 3> {};
