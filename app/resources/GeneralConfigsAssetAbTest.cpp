// A/B groups of the tuning: applying one group to a run-time copy, into the registry's tables.
#include <algorithm>

#include "core/logging/Log.h"
#include "app/resources/ResLoad.h"
#include "playerdata/tables/AbTestGroup.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/tables/MissionsAsset.h"
#include "level/site/SiteTemplate.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/UserData.h"

namespace Brivo {

namespace {

using Varnel::Log;

// HasMember compares against this text, so it must stay the same plain decimal form that
// Enums::ToString gives for a value without a member.
std::string Number(std::int64_t v) { return std::to_string(v); }

template <class E>
bool HasMember(E value) {
    // A value without a member prints as its number.
    return Enums::ToString(value) != Number(static_cast<std::int64_t>(value));
}

// Values without a member are authoring mistakes: said, and nothing is changed in their place.
template <class E>
bool ReportUnknown(const AbTestGroup& group, const char* kind, E type) {
    // The default branches also pass in named values that have no case of their own. Those end
    // here, unapplied and without a message; only a value with no name reaches the log.
    if (HasMember(type)) return false;
    Log::WriteError("AbTestGroup " + group.groupName + ": unknown " + kind + " override " +
                    Number(static_cast<std::int64_t>(type)) + ", not applied");
    return true;
}

// Calls f once per settings group. The two "Everything" overrides in ApplyFloat reach exactly the
// groups listed here, so a new settings group they should cover has to be added. f is called
// repeatedly, which is why it is not forwarded.
template <class F>
void ForEachSpeedSettings(GeneralConfigsAsset& c, F&& f) {
    f(c.BasicRunnerSettings);
    f(c.WallRunSettings);
    f(c.SuperHeroSettings);
}

// Entries run one after another in the group's order, so for the fields assigned directly, such as
// CharacterScale, the last entry of a type wins. None and MAX change nothing and are not reported.
void ApplyFloat(GeneralConfigsAsset& c, const AbTestGroup& group, const AbTestValue_Float& entry) {
    using F = AB_TEST_VALUES_FLOAT;
    const float v = entry.value;
    switch (entry.type) {
        case F::MovementSpeedMult_Basic: c.BasicRunnerSettings.OverrideMovementSpeed(v); break;
        case F::MovementSpeedMultMax_Basic: c.BasicRunnerSettings.OverrideMaxMovementSpeed(v); break;
        case F::MovementSpeedMult_WallRun: c.WallRunSettings.OverrideMovementSpeed(v); break;
        case F::MovementSpeedMultMax_WallRun: c.WallRunSettings.OverrideMaxMovementSpeed(v); break;
        case F::MovementSpeedMult_SuperHero: c.SuperHeroSettings.OverrideMovementSpeed(v); break;
        case F::MovementSpeedMultMax_SuperHero: c.SuperHeroSettings.OverrideMaxMovementSpeed(v); break;
        case F::MovementSpeedMultEverything:
            ForEachSpeedSettings(c, [v](auto& s) {
                s.OverrideMaxMovementSpeed(v);
                s.OverrideMovementSpeed(v);
            });
            break;
        case F::MovementSpeedAbs_Basic: c.BasicRunnerSettings.OverrideMovementSpeedAbs(v); break;
        case F::MovementSpeedAbsMax_Basic: c.BasicRunnerSettings.OverrideMaxMovementSpeedAbs(v); break;
        case F::MovementSpeedAbs_WallRun: c.WallRunSettings.OverrideMovementSpeedAbs(v); break;
        case F::MovementSpeedAbsMax_WallRun: c.WallRunSettings.OverrideMaxMovementSpeedAbs(v); break;
        case F::MovementSpeedAbs_SuperHero: c.SuperHeroSettings.OverrideMovementSpeedAbs(v); break;
        case F::MovementSpeedAbsMax_SuperHero: c.SuperHeroSettings.OverrideMaxMovementSpeedAbs(v); break;
        case F::MovementSpeedAbsEverything:
            ForEachSpeedSettings(c, [v](auto& s) {
                s.OverrideMaxMovementSpeedAbs(v);
                s.OverrideMovementSpeedAbs(v);
            });
            break;
        case F::CharacterScale: c.CharacterScale = v; break;
        case F::JunctionRotationTime: c.JunctionRotationTime = v; break;
        case F::StuntBlockSpacing: c.StuntBlockSpacing = v; break;
        case F::MissionWinFlashOnDuration: c.uiSettings.MissionWinFlashOnDuration = v; break;
        case F::MissionWinFlashOffDuration: c.uiSettings.MissionWinFlashOffDuration = v; break;
        case F::None:
        case F::MAX: break;
        default: ReportUnknown(group, "float", entry.type); break;
    }
}

// An index outside the list changes nothing.
void SetAvailability(std::vector<GeneralConfigsAsset::ShopItem>& list, std::int32_t index, IAPAvailability availability) {
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned
    // number. With three items, index 2 changes the last one, while index 3 changes nothing and,
    // unlike in ApplyShopItems, leaves no message.
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) list[static_cast<std::size_t>(index)].availability = availability;
}

// The entry's value has two meanings. For plain settings it is the new number; for the offer and
// subscription types it is a position in the shop list, so SetOfferUnAvailable with value 2 marks
// SpecialOffers[2] as unavailable.
void ApplyInt(GeneralConfigsAsset& c, const AbTestGroup& group, const AbTestValue_Int& entry) {
    using I = AB_TEST_VALUES_INT;
    const std::int32_t v = entry.value;
    switch (entry.type) {
        case I::MissionEnergyMax: c.MissionEnergyMax = v; break;
        case I::MissionEnergyRecoveryInterval: c.MissionEnergyRecoveryInterval = v; break;
        case I::ChestTimerHours: c.ChestTimerInHours = v; break;
        // Fewer than two steps would divide by zero in every speed step: refused with the group's name.
        case I::SpeedIncreaseSteps: c.SetSpeedIncreaseSteps(v, "AbTestGroup " + group.groupName); break;
        case I::RunSpeedIncreaseDistance: c.RunSpeedIncreaseDistance = v; break;
        case I::MaxBlocksAvailableInList: c.siteValues.maxBlocksInAvailableList = v; break;
        case I::GameEndAdMultiplier: c.gameEndAdMultiplier = v; break;
        case I::SingleRunBonusCoins: c.singleRunBonusCoins = v; break;
        case I::MissionDefaultMinSpeed1: c.missionSettings.defaultMinSpeed1 = v; break;
        case I::MissionDefaultMaxSpeed1: c.missionSettings.defaultMaxSpeed1 = v; break;
        case I::MissionDefaultMinSpeed2: c.missionSettings.defaultMinSpeed2 = v; break;
        case I::MissionDefaultMaxSpeed2: c.missionSettings.defaultMaxSpeed2 = v; break;
        case I::MissionDefaultMinSpeed3: c.missionSettings.defaultMinSpeed3 = v; break;
        case I::MissionDefaultMaxSpeed3: c.missionSettings.defaultMaxSpeed3 = v; break;
        case I::SetAllCharacterPrices: c.characterUnlocks.allCharacterOverridePrice = v; break;
        // The braces give the local pointers their own scope. Without them the later case labels
        // would jump past initialised variables, which C++ rejects.
        case I::MissionEnergyInitialAmount: {
            c.MissionEnergyStartValue = v;
            DataHandler* data = DataHandler::instance.Get();
            // A player with no counted run also receives the amount as current energy. After the
            // first run only the start value in the tuning changes, so a balance already in use is
            // not overwritten. Without a data handler or user data the player part is skipped.
            UserData* user = data ? data->getUserData() : nullptr;
            if (user && user->getStat(Enums::RUNTIMESTAT::CountRuns) == 0)
                user->setInt(Varnel::UserDataHandling::IntValues::Mission_Energy, v);
            break;
        }
        // In these seven cases the label chooses the availability and v chooses the item.
        // ApplyShopItems runs later and replaces whole items, so a shop override for the same
        // position discards the availability set here.
        case I::SetOfferUnAvailable: SetAvailability(c.shop.SpecialOffers, v, IAPAvailability::UnAvailable); break;
        case I::SetOfferRestorableOnly: SetAvailability(c.shop.SpecialOffers, v, IAPAvailability::RestorableOnly); break;
        case I::SetOfferAvailable: SetAvailability(c.shop.SpecialOffers, v, IAPAvailability::Available); break;
        case I::SetOfferAvailableForHours: SetAvailability(c.shop.SpecialOffers, v, IAPAvailability::AvailableForHours); break;
        case I::SetSubscriptionUnAvailable: SetAvailability(c.shop.Subscriptions, v, IAPAvailability::UnAvailable); break;
        case I::SetSubscriptionRestorable: SetAvailability(c.shop.Subscriptions, v, IAPAvailability::RestorableOnly); break;
        case I::SetSubscriptionAvailable: SetAvailability(c.shop.Subscriptions, v, IAPAvailability::Available); break;
        case I::RunCountForForcedAd: c.RunCountForForcedAd = v; break;
        case I::None:
        case I::MAX: break;
        default: ReportUnknown(group, "integer", entry.type); break;
    }
}

void ApplyColor(GeneralConfigsAsset& c, const AbTestGroup& group, const AbTestValue_Color& entry) {
    if (entry.type != AB_TEST_VALUES_COLOR::ObjectRandomizeColorPalette) {
        if (entry.type != AB_TEST_VALUES_COLOR::None && entry.type != AB_TEST_VALUES_COLOR::MAX)
            ReportUnknown(group, "colour", entry.type);
        return;
    }
    // Unlike SetAvailability, a bad position is logged, together with the palette size it missed.
    // The palette is never extended: with 8 colours the valid indexes are 0 to 7.
    if (entry.index < 0 || static_cast<std::size_t>(entry.index) >= c.ObjectRandomizeColorPalette.size()) {
        Log::WriteError("AbTestGroup " + group.groupName + ": colour index " + Number(entry.index) +
                        " outside the palette of " + Number(static_cast<std::int64_t>(c.ObjectRandomizeColorPalette.size())));
        return;
    }
    // Bytes from 0 to 255 become floats from 0 to 1: a red of 51 gives 51 / 255 = 0.2. The float
    // divisor matters, because an integer division would turn everything below 255 into 0.
    const engine::Color32 v = entry.value;
    c.ObjectRandomizeColorPalette[static_cast<std::size_t>(entry.index)] =
        glm::vec4(v.r / 255.0f, v.g / 255.0f, v.b / 255.0f, v.a / 255.0f);
}

// Makes the asset that ApplyMissionIndexes may rewrite, so the slots it changes are not those of
// the base. Fields are copied one by one: a field added to MissionsAsset keeps its default in the
// copy until it is listed here as well.
std::shared_ptr<MissionsAsset> CopyOf(const MissionsAsset& base) {
    auto copy = std::make_shared<MissionsAsset>();
    copy->setName(base.name());
    copy->targetCountPerMission = base.targetCountPerMission;
    copy->missionAssetsPath = base.missionAssetsPath;
    copy->Missions = base.Missions;
    copy->RuntimeVersion = true;
    return copy;
}

void ApplyMissionIndexes(const AbTestGroup& group, ResLoad& resload) {
    const auto& indexes = group.missionIndexes.missionIndexes;
    if (indexes.empty()) return;
    // The indexes refer to the group's own missions if it brings any, otherwise to the authored
    // ones kept aside. The registry's current missionsAsset is not used as the source, so indexes
    // do not build on missions already rearranged.
    const std::shared_ptr<MissionsAsset> base = group.missionsAsset ? group.missionsAsset : resload.missionsAssetOriginal;
    if (!base) {
        Log::WriteError("AbTestGroup " + group.groupName + ": mission indexes without missions to take them from");
        return;
    }
    std::shared_ptr<MissionsAsset> copy = CopyOf(*base);
    const auto baseCount = static_cast<std::int64_t>(base->Missions.size());
    // Surplus indexes are ignored, and missions beyond the index list stay as in the base. With 3
    // indexes and 10 missions, positions 0 to 2 are rewritten and 3 to 9 are kept.
    const std::size_t n = std::min({indexes.size(), copy->Missions.size(), base->Missions.size()});
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t g = indexes[i].goalIndex;
        // A negative index is as far outside the list as one past its end.
        if (g < 0 || g >= baseCount) {
            Log::WriteError("goalIndex oob " + Number(g) + " at position " + Number(static_cast<std::int64_t>(i)));
            continue;
        }
        Mission& slot = copy->Missions[i];
        // Reads from the base, not from the copy, so a slot rewritten earlier cannot feed a later
        // one. Goal indexes 1, 0 therefore swap the first two missions; reading from the copy
        // would put mission 1 into both.
        slot.CopyAllValuesExceptRewards(base->Missions[static_cast<std::size_t>(g)]);
        const std::int32_t r = indexes[i].rewardIndex;
        // Goal and rewards are chosen separately: goalIndex 2 with rewardIndex 0 pairs the goal of
        // mission 2 with the rewards of mission 0. A bad reward index leaves the goal already
        // copied in place and skips just the three reward fields.
        if (r < 0 || r >= baseCount) {
            Log::WriteError("rewardIndex oob " + Number(r) + " at position " + Number(static_cast<std::int64_t>(i)));
            continue;
        }
        const Mission& rewards = base->Missions[static_cast<std::size_t>(r)];
        slot.MissionRewards = rewards.MissionRewards;
        slot.MissionClaimRewards = rewards.MissionClaimRewards;
        slot.MissionReachedRewards = rewards.MissionReachedRewards;
    }
    // The registry switches over only now, when the copy is complete. The base stays unchanged and
    // can serve as the source again.
    resload.missionsAsset = std::move(copy);
}

void ApplyBlockOverrides(const AbTestGroup& group, ResLoad& resload) {
    // Templates whose groups were replaced, each held once. The pointers do not own anything; the
    // registry's SiteTemplates keep the objects alive, and that array is not altered here.
    std::vector<SiteTemplate*> changed;
    changed.reserve(resload.SiteTemplates.size());
    for (const BlockOverride& entry : group.blockOverrides) {
        const auto site = static_cast<std::int32_t>(entry.site);
        if (site < 1 || site > 5) {
            Log::WriteError("site oob " + Number(site) + " " + Enums::ToString(entry.site));
            continue;
        }
        // The slot is filled when the site's load completes, so an override applied before that
        // finds null and is logged and dropped. It is not applied later when the template arrives.
        SiteTemplate* templ = resload.SiteTemplates[static_cast<std::size_t>(site)].get();
        if (!templ) {
            Log::WriteError("AbTestGroup " + group.groupName + ": no site template for " + Enums::ToString(entry.site));
            continue;
        }
        bool touched = false;
        if (entry.levelBlocks) {
            // The group in use is set aside only while no original is stored. If two entries
            // replace the same site's blocks, the second finds the original already kept and does
            // not overwrite it with the first entry's blocks.
            if (!templ->LevelBlockGroupSoOriginal) templ->LevelBlockGroupSoOriginal = templ->levelBlockGroupSo;
            templ->levelBlockGroupSo = entry.levelBlocks;
            touched = true;
        }
        if (entry.transitionBlocks) {
            if (!templ->TransitionBlocksOriginal) templ->TransitionBlocksOriginal = templ->TransitionBlocks;
            templ->TransitionBlocks = entry.transitionBlocks;
            touched = true;
        }
        if (touched && std::find(changed.begin(), changed.end(), templ) == changed.end()) changed.push_back(templ);
    }
    // Sorting waits until all entries are in, so a site whose level and transition blocks come
    // from two separate entries is categorised once, with both in place.
    for (SiteTemplate* templ : changed) templ->CategorizeBlocks();
}

// Returns a pointer into the given shop, so writing through it changes the tuning itself. A value
// outside the enumeration falls through the switch to null, which ApplyShopItems reports.
std::vector<GeneralConfigsAsset::ShopItem>* ShopList(GeneralConfigsAsset::Shop& shop, ShopItemType type) {
    switch (type) {
        case ShopItemType::SpecialOffers: return &shop.SpecialOffers;
        case ShopItemType::PossibleFreeItems: return &shop.PossibleFreeItems;
        case ShopItemType::ShopItems: return &shop.ShopItems;
        case ShopItemType::Subscriptions: return &shop.Subscriptions;
    }
    return nullptr;
}

void ApplyShopItems(GeneralConfigsAsset& c, const AbTestGroup& group) {
    for (std::size_t i = 0; i < group.shop.size(); ++i) {
        const AbTestValue_ShopItem* entry = group.shop[i].get();
        // The position in the group's override list, added to the messages. It is not
        // entry->index, which is the position in the shop list being changed.
        const std::string at = " at index " + Number(static_cast<std::int64_t>(i));
        if (!entry) {
            Log::WriteError("AbTestGroup " + group.groupName + ": empty shop item override" + at);
            continue;
        }
        std::vector<GeneralConfigsAsset::ShopItem>* list = ShopList(c.shop, entry->productType);
        if (!list) {
            Log::WriteError("Unhandled ShopItemType " + Number(static_cast<std::int64_t>(entry->productType)) + " " +
                            Enums::ToString(entry->productType) + at);
            continue;
        }
        if (entry->index < 0 || static_cast<std::size_t>(entry->index) >= list->size()) {
            Log::WriteError("ShopItem target index oob " + Number(entry->index) + " type " +
                            Enums::ToString(entry->productType) + at);
            continue;
        }
        (*list)[static_cast<std::size_t>(entry->index)] = entry->shopItem;
    }
}

}  // namespace

// Works on the tuning copy and on the registry together: numbers, colours and flags go into this
// object, missions and blocks into resload. The order of the steps decides which override remains
// when two touch the same data.
void GeneralConfigsAsset::ApplyAbTestGroup(const AbTestGroup& group, ResLoad& resload) {
    if (!RuntimeVersion) {
        Log::WriteError("Cannot apply ab test group to main asset");
        return;
    }
    if (AbTestApplied) Log::WriteError("Ab test already applied to instance. This may cause corruption");
    AbTestApplied = true;
    for (const AbTestValue_Float& entry : group.floats) ApplyFloat(*this, group, entry);
    for (const AbTestValue_Int& entry : group.ints) ApplyInt(*this, group, entry);
    for (const AbTestValue_Color& entry : group.colors) ApplyColor(*this, group, entry);
    for (const AbTestValue_Flag& entry : group.flags) {
        // Enabling sets the bits and disabling clears them, leaving the others alone. Starting
        // from 5, enabling 2 gives 7, and then disabling 4 gives 3.
        const auto bits = static_cast<std::int32_t>(entry.flag);
        BooleanFlags = entry.enable ? (BooleanFlags | bits) : (BooleanFlags & ~bits);
    }
    // Curves have no kind to apply yet.
    if (group.missionsAsset) resload.missionsAsset = group.missionsAsset;
    // Has to follow the assignment of the group's missions. The other way round, that assignment
    // would replace the rearranged copy stored by this call.
    ApplyMissionIndexes(group, resload);
    ApplyBlockOverrides(group, resload);
    // An empty list means the group has no opinion, so a group cannot use it to remove all
    // opponents.
    if (!group.freeRunOpponents.empty()) FreeRunOpponents = group.freeRunOpponents;
    // Comes after the integer entries, so a complete item from the group has the last word over a
    // single availability change.
    ApplyShopItems(*this, group);
}

}  // namespace Brivo
