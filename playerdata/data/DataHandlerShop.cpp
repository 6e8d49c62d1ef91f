// The data handler's energy use, shop purchases, offer and advert checks and town-repair levels.
#include <algorithm>
#include <string>

#include "core/logging/Log.h"
#include "playerdata/tables/CurrenciesAsset.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/tables/MissionFixesAsset.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/host/PlayerDataHost.h"

namespace Brivo {

using Enums::GLOBALTYPE;
using Varnel::UserDataHandling::IntValueFlag;
using Varnel::UserDataHandling::IntValues;

// Can be null while no config is loaded, so callers check the pointer before reading from it.
const GeneralConfigsAsset* DataHandler::Configs() {
    return Varnel::PlayerDataHost::Get().GeneralConfigs();
}

namespace {

// A missing config reads as false, which leaves the energy rules in TryUseEvergy switched on.
bool Flag(BOOLEANFLAGS flag) {
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    return configs && configs->CheckFlag(flag);
}

}  // namespace

std::int32_t DataHandler::GetEnergyAmount() const { return userData->getInt(IntValues::Mission_Energy); }

// Returns whether a mission may start, which is not the same as energy having been spent. With
// MissionEnergyDisabled it succeeds even at zero energy and takes nothing.
bool DataHandler::TryUseEvergy() {
    if (Flag(BOOLEANFLAGS::MissionEnergyDisabled)) return true;
    if (GetEnergyAmount() <= 0) return false;
    // With this flag set, the player still needs at least one energy to pass the check above, but
    // nothing is deducted here.
    if (!Flag(BOOLEANFLAGS::MissionEnergyDecreaseOnLossOnly)) UseOneEnergy();
    return true;
}

void DataHandler::UseOneEnergy() {
    // Clamped at zero, so a call with no energy left cannot store a negative amount.
    userData->setInt(IntValues::Mission_Energy, std::max(0, GetEnergyAmount() - 1));
    Varnel::PlayerDataHost::Get().UpdateEnergyText();
}

void DataHandler::FillEnergy() {
    // Only ever raises the amount: with a maximum of 5, a stored 2 becomes 5, while a stored 7
    // stays 7.
    if (GetEnergyAmount() < MaxEnergy()) userData->setInt(IntValues::Mission_Energy, MaxEnergy());
    Varnel::PlayerDataHost::Get().UpdateEnergyText();
}

std::int32_t DataHandler::HasFreeRevievesCount() const { return userData->getInt(IntValues::FreeRevivesCount); }

// A subscriber is never forced, and neither is anyone when the config or its day counter key is
// missing. The comparison is strict: with daysOffersAreForced at 3, saved values 0 to 2 return
// true and 3 returns false.
bool DataHandler::AreOffersStillForced() const {
    if (userData->getIntFlag(IntValueFlag::Subscribed_Product_1)) return false;
    const GeneralConfigsAsset* configs = Configs();
    if (!configs || configs->shop.offersForcedDaysSaveValue == IntValues::None) return false;
    return userData->getInt(configs->shop.offersForcedDaysSaveValue) < configs->shop.daysOffersAreForced;
}

bool DataHandler::ShouldInterstitialBeShown() const {
    const GeneralConfigsAsset* configs = Configs();
    const std::int32_t every = configs ? configs->RunCountForForcedAd : 0;
    // A missing config or an interval of zero or less means no spacing between adverts, so the
    // answer is yes.
    if (every <= 0) return true;
    // With an interval of 3 and the last advert watched on run 10, this turns true at run 13.
    // Widening to 64 bits before the addition keeps the sum from overflowing.
    return userData->getStat(Enums::RUNTIMESTAT::CountRuns) >=
           static_cast<std::int64_t>(userData->getInt(IntValues::AdWatchedOnRunNumber)) + every;
}

// Translates a store product id into a list index and the flags that tell HandlePurchase which
// list the index belongs to. The two must match, since the same index names a different item in
// each list.
void DataHandler::RealMoneyPurchaseDone(const std::string& itemID, bool) {
    const GeneralConfigsAsset* configs = Configs();
    if (!configs) {
        Varnel::Log::WriteError("RealMoneyPurchaseDone: no tuning loaded for " + itemID);
        return;
    }
    auto find = [&](const std::vector<GeneralConfigsAsset::ShopItem>& items) -> std::int32_t {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].shopID == itemID) return static_cast<std::int32_t>(i);
        return -1;
    };
    // Special offers are searched first and a match returns, so an id found there is not looked up
    // in the other lists.
    if (const std::int32_t i = find(configs->shop.SpecialOffers); i >= 0) {
        HandlePurchase(i, false, true, false);
        return;
    }
    if (const std::int32_t i = find(configs->shop.ShopItems); i >= 0) HandlePurchase(i, false, false, false);
    if (const std::int32_t i = find(configs->shop.Subscriptions); i >= 0) HandlePurchase(i, false, false, true);
}

// Grants the contents of one configured item; taking payment is not part of it. When several flags
// are set, the list is picked in the order freeItem, specialOffer, subscription, and listName
// follows the same order so that errors name the list actually used.
void DataHandler::HandlePurchase(std::int32_t itemIndex, bool freeItem, bool specialOffer, bool subscription) {
    const GeneralConfigsAsset* configs = Configs();
    const char* listName = freeItem       ? "PossibleFreeItems"
                           : specialOffer ? "SpecialOffers"
                           : subscription ? "Subscriptions"
                                          : "ShopItems";
    if (!configs) {
        Varnel::Log::WriteError(std::string("HandlePurchase: no tuning loaded for ") + listName);
        return;
    }
    const GeneralConfigsAsset::Shop& shop = configs->shop;
    const auto& items = freeItem       ? shop.PossibleFreeItems
                        : specialOffer ? shop.SpecialOffers
                        : subscription ? shop.Subscriptions
                                       : shop.ShopItems;
    // The index comes from the shop's UI or a store callback: an index outside the list buys nothing.
    if (itemIndex < 0 || itemIndex >= static_cast<std::int32_t>(items.size())) {
        Varnel::Log::WriteError(std::string("HandlePurchase: item index ") + std::to_string(itemIndex) +
                                " outside " + listName + " (" + std::to_string(items.size()) + " items)");
        return;
    }
    const GeneralConfigsAsset::ShopItem& item = items[static_cast<std::size_t>(itemIndex)];
    const std::vector<Structs::Value> values = item.itemValues;
    // An ordinary or free item without values has nothing to give. Offers and subscriptions carry
    // on, because their save flag is an effect of its own.
    if (values.empty() && !specialOffer && !subscription) return;
    if (specialOffer || subscription) userData->setIntFlag(item.nonConsumableSaveValue, true);
    if (subscription) {
        for (const GeneralConfigsAsset::SubscriberBenefits& group : shop.subscriberBenefits) {
            // Benefit groups are tied to a subscription by sharing its save flag, not by index, so
            // several groups can apply to one subscription.
            if (group.requiredSaveValue != item.nonConsumableSaveValue) continue;
            for (const GeneralConfigsAsset::Benefit& benefit : group.subscriberBenefits)
                if (benefit.benefitSaveValueFlag != IntValueFlag::None)
                    userData->setIntFlag(benefit.benefitSaveValueFlag, true);
        }
    }
    for (const Structs::Value& value : values) {
        switch (value.Type) {
            case GLOBALTYPE::None: break;
            case GLOBALTYPE::Currency_Coins: CoinsGiven(value.Amount, true); break;
            case GLOBALTYPE::Reward_NoAds: userData->setIntFlag(IntValueFlag::No_Ads_Bought, true); break;
            case GLOBALTYPE::Reward_IncreaseMaxEnergy:
                // The amount is a new maximum, not an increment, and never lowers the current one:
                // with 8 stored, an item worth 5 changes nothing and one worth 10 stores 10.
                if (userData->getInt(IntValues::MissionMaxEnergy) < value.Amount)
                    userData->setInt(IntValues::MissionMaxEnergy, value.Amount);
                break;
            // Sets the count to 1 whatever the amount, so buying it again does not stack.
            case GLOBALTYPE::Reward_FreeRevive: userData->setInt(IntValues::FreeRevivesCount, 1); break;
            case GLOBALTYPE::Reward_UnlockAllCharacters:
                Varnel::Log::WriteError("Unhandled Reward_UnlockAllCharacters");
                break;
            case GLOBALTYPE::Reward_UnlockCharacter:
                // The amount names the character; the authored value is not trusted.
                if (value.Amount < 1 || value.Amount > 5)
                    Varnel::Log::WriteError("HandlePurchase: no character " + std::to_string(value.Amount) + " in " +
                                            listName + " item " + std::to_string(itemIndex));
                else
                    TryToUnlockCharacter(static_cast<Enums::Character>(value.Amount));
                break;
            default: {
                const CurrenciesAsset* currencies = Varnel::PlayerDataHost::Get().Currencies();
                // A bought chest is opened at once and its rewards granted, whereas GiveCurrency
                // adds a chest to the owned count.
                if (currencies && currencies->IsChest(value.Type)) OpenChest(value.Type);
                break;
            }
        }
    }
}

std::int32_t DataHandler::GetMissionFixedDoneCount() const { return userData->getInt(IntValues::MissionFixesDoneCount); }

namespace {

// Points into the loaded asset rather than copying the list; null when there is no asset, which
// both callers check.
const std::vector<MissionFixesAsset::RepairableLevel>* RepairLevels() {
    const MissionFixesAsset* fixes = Varnel::PlayerDataHost::Get().MissionFixes();
    return fixes ? &fixes->RepairableLevels : nullptr;
}

}  // namespace

bool DataHandler::CanAffordNextRepairable() const {
    const auto* levels = RepairLevels();
    // The number of levels done doubles as the index of the next one: with 2 done, the next is
    // levels[2], the third. Once the count reaches the list size, nothing is left to afford.
    const std::int32_t next = GetMissionFixedDoneCount();
    if (!levels || next < 0 || next >= static_cast<std::int32_t>(levels->size())) return false;
    const MissionFixesAsset::RepairableLevel& level = (*levels)[static_cast<std::size_t>(next)];
    return CheckIfEnoughResources(level.Costs) &&
           userData->getInt(IntValues::MissionsCompletedCount) >= level.missionsRequired;
}

// Buys the level at the done count and then raises the count, so each successful call moves on by
// one level.
bool DataHandler::TryToBuyNextRepairablesLevel() {
    const auto* levels = RepairLevels();
    const std::int32_t next = GetMissionFixedDoneCount();
    // With every level bought there is nothing to buy.
    if (!levels || next < 0 || next >= static_cast<std::int32_t>(levels->size())) return false;
    // Spending comes before the count is raised, so a failed payment leaves the repair progress
    // where it was.
    if (!TrySpendCurrencies((*levels)[static_cast<std::size_t>(next)].Costs)) return false;
    userData->modifyInt(IntValues::MissionFixesDoneCount, 1);
    return true;
}

}  // namespace Brivo
