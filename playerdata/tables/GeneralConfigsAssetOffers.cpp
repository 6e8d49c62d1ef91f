// The shop's offer and subscription queries: by purchase flag, by placement, and the timed windows
// of offers that are available for a number of hours from the first time they are found.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/UserData.h"

namespace Brivo {

namespace {

using Varnel::UserDataHandling::IntValueFlag;
using Varnel::UserDataHandling::IntValues;

// Null when there is no data handler, and possibly null even with one, so each caller tests the
// result before using it.
Varnel::UserDataHandling::UserDataBase* PlayerData() {
    DataHandler* data = DataHandler::instance.Get();
    return data ? data->getUserData() : nullptr;
}

// Without player data nothing has been bought and no flag is set.
bool FlagSet(IntValueFlag flag) {
    const Varnel::UserDataHandling::UserDataBase* user = PlayerData();
    return user && user->getIntFlag(flag);
}

bool HasPlacement(const GeneralConfigsAsset::ShopItem& item, IAPPlacement placement) {
    return std::find(item.placements.begin(), item.placements.end(), placement) != item.placements.end();
}

// A timed offer's window starts the first time a query finds it.
void StartWindow(const GeneralConfigsAsset::ShopItem& offer) {
    if (offer.availability != IAPAvailability::AvailableForHours || offer.availabilityHoursSaveValue == IntValues::None)
        return;
    Varnel::UserDataHandling::UserDataBase* user = PlayerData();
    // Only a stored 0 is overwritten, so later queries leave the start time alone and cannot
    // prolong the window.
    if (user && user->getInt(offer.availabilityHoursSaveValue) == 0)
        user->setInt(offer.availabilityHoursSaveValue, Varnel::Tools::getSecondsSinceEpoch());
}

bool InRange(std::int32_t index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

// An absent key leaves the field untouched, which is how omitted members keep their defaults. A
// key that is present but holds a value of an unsuitable kind makes the JSON library throw.
template <class T>
void ReadIf(const nlohmann::json& j, const char* key, T& field) {
    if (const auto it = j.find(key); it != j.end()) it->get_to(field);
}

nlohmann::json ValueJson(const Structs::Value& v) { return {{"Type", v.Type}, {"Amount", v.Amount}}; }
Structs::Value ValueOf(const nlohmann::json& j) {
    Structs::Value v;
    ReadIf(j, "Type", v.Type);
    ReadIf(j, "Amount", v.Amount);
    return v;
}

}  // namespace

void to_json(nlohmann::json& j, const GeneralConfigsAsset::ShopItem& item) {
    // Created as an array so that an item without values is written as [] and not as null.
    nlohmann::json values = nlohmann::json::array();
    for (const Structs::Value& v : item.itemValues) values.push_back(ValueJson(v));
    // Every member is written, defaults included. The keys must match those in from_json exactly,
    // since a key that is not found there is passed over without an error.
    j = {{"shopID", item.shopID},
         {"itemName", item.itemName},
         {"nonConsumableSaveValue", item.nonConsumableSaveValue},
         {"itemValues", std::move(values)},
         {"offerDescription", item.offerDescription},
         {"secondOfferDescription", item.secondOfferDescription},
         {"itemImages", item.itemImages},
         {"itemNames", item.itemNames},
         {"offlinePrice", item.offlinePrice},
         {"showValueStamp", item.showValueStamp},
         {"valueStampText", item.valueStampText},
         {"valueStampTextArg", item.valueStampTextArg},
         {"availabilityInHours", item.availabilityInHours},
         {"availability", item.availability},
         {"availabilityHoursSaveValue", item.availabilityHoursSaveValue},
         {"blockingSaveValues", item.blockingSaveValues},
         {"placements", item.placements},
         {"runtimePlacement", item.runtimePlacement},
         {"isSubscription", item.isSubscription}};
}

void from_json(const nlohmann::json& j, GeneralConfigsAsset::ShopItem& item) {
    ReadIf(j, "shopID", item.shopID);
    ReadIf(j, "itemName", item.itemName);
    ReadIf(j, "nonConsumableSaveValue", item.nonConsumableSaveValue);
    if (const auto it = j.find("itemValues"); it != j.end()) {
        // An authored list replaces the current one instead of being appended to it; without the
        // key the current values stay.
        item.itemValues.clear();
        for (const nlohmann::json& v : *it) item.itemValues.push_back(ValueOf(v));
    }
    ReadIf(j, "offerDescription", item.offerDescription);
    ReadIf(j, "secondOfferDescription", item.secondOfferDescription);
    ReadIf(j, "itemImages", item.itemImages);
    ReadIf(j, "itemNames", item.itemNames);
    ReadIf(j, "offlinePrice", item.offlinePrice);
    ReadIf(j, "showValueStamp", item.showValueStamp);
    ReadIf(j, "valueStampText", item.valueStampText);
    ReadIf(j, "valueStampTextArg", item.valueStampTextArg);
    ReadIf(j, "availabilityInHours", item.availabilityInHours);
    ReadIf(j, "availability", item.availability);
    ReadIf(j, "availabilityHoursSaveValue", item.availabilityHoursSaveValue);
    ReadIf(j, "blockingSaveValues", item.blockingSaveValues);
    ReadIf(j, "placements", item.placements);
    ReadIf(j, "runtimePlacement", item.runtimePlacement);
    ReadIf(j, "isSubscription", item.isSubscription);
}

// Reports the authored availability alone: neither a purchase nor an elapsed window changes the
// answer.
IAPAvailability GeneralConfigsAsset::GetSpecialOfferAvailabilityWithSaveValue(IntValueFlag saveValue) const {
    const std::int32_t i = GetSpecialOfferIndexWithSaveValue(saveValue);
    return i >= 0 ? shop.SpecialOffers[static_cast<std::size_t>(i)].availability : IAPAvailability::UnAvailable;
}

// When several offers share a flag, the first in list order wins.
std::int32_t GeneralConfigsAsset::GetSpecialOfferIndexWithSaveValue(IntValueFlag saveValue) const {
    for (std::size_t i = 0; i < shop.SpecialOffers.size(); ++i)
        if (shop.SpecialOffers[i].nonConsumableSaveValue == saveValue) return static_cast<std::int32_t>(i);
    return -1;
}

bool GeneralConfigsAsset::IsSpecialOfferBought(std::int32_t offerIndex) const {
    if (!InRange(offerIndex, shop.SpecialOffers.size())) {
        Varnel::Log::WriteError("SpecialOffer index out of range.");
        return true;
    }
    return FlagSet(shop.SpecialOffers[static_cast<std::size_t>(offerIndex)].nonConsumableSaveValue);
}

bool GeneralConfigsAsset::CanSubscriptionBeBought(std::int32_t subscriptionIndex) const {
    if (!InRange(subscriptionIndex, shop.Subscriptions.size())) {
        Varnel::Log::WriteError("Subscriptions index out of range.");
        return false;
    }
    return !FlagSet(shop.Subscriptions[static_cast<std::size_t>(subscriptionIndex)].nonConsumableSaveValue);
}

std::int32_t GeneralConfigsAsset::GetUsableSubscriptionIndexWithSaveValue(IntValueFlag saveValue) const {
    for (std::size_t i = 0; i < shop.Subscriptions.size(); ++i) {
        const ShopItem& item = shop.Subscriptions[i];
        // Entries that are UnAvailable are passed over, so a later entry with the same flag can
        // still be found. RestorableOnly counts as usable, and a purchase is not looked at here.
        if (item.nonConsumableSaveValue == saveValue && item.availability != IAPAvailability::UnAvailable)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Offers are tried in list order and the first that passes wins, so the order of the list is their
// priority. Bought, unavailable and expired offers are stepped over, but a blocked one stops the
// search. For example, with offer 0 bought, offer 1 expired and offer 2 matching but blocked, the
// result is -2 even if offer 3 would fit.
std::int32_t GeneralConfigsAsset::FindSpecialOffer(IAPPlacement placement, bool checkAvailability) {
    Varnel::UserDataHandling::UserDataBase* user = PlayerData();
    for (std::size_t i = 0; i < shop.SpecialOffers.size(); ++i) {
        const ShopItem& offer = shop.SpecialOffers[i];
        const auto index = static_cast<std::int32_t>(i);
        // Without the availability check the placement alone decides; purchases, windows and
        // blocking flags are ignored, so -2 cannot come from this path.
        if (!checkAvailability) {
            if (HasPlacement(offer, placement)) return index;
            continue;
        }
        if (IsSpecialOfferBought(index)) continue;
        const bool timed = offer.availability == IAPAvailability::AvailableForHours;
        if (offer.availability != IAPAvailability::Available && !timed) continue;
        if (timed) {
            // With no save value there is nowhere to keep the start time and the window could
            // never end, so such an offer is not shown.
            if (offer.availabilityHoursSaveValue == IntValues::None) continue;
            // A start of 0 means the window has not begun, and the offer passes. With 24 hours and
            // a start of 1000000, the offer still shows at 1086400, exactly 86400 seconds later,
            // and is gone at 1086401.
            const std::int32_t started = user ? user->getInt(offer.availabilityHoursSaveValue) : 0;
            // 64-bit: an authored window of many hours must not wrap.
            if (started != 0 && static_cast<std::int64_t>(Varnel::Tools::getSecondsSinceEpoch()) - started >
                                    static_cast<std::int64_t>(offer.availabilityInHours) * 3600)
                continue;
        }
        // Tested before the blocking flags, so that a blocked offer meant for another placement
        // cannot end this search.
        if (!HasPlacement(offer, placement)) continue;
        for (IntValueFlag blocking : offer.blockingSaveValues)
            if (FlagSet(blocking)) return -2;
        return index;
    }
    return -1;
}

bool GeneralConfigsAsset::IsSpecialOfferAvailableWithPlacement(IAPPlacement placement, bool checkAvailability,
                                                               bool checkSubscriptions) {
    const std::int32_t found = FindSpecialOffer(placement, checkAvailability);
    // Must come before the test for negative values: -2 is negative too, and a blocked offer would
    // otherwise fall through to the subscriptions.
    if (found == -2) return false;
    if (found < 0) return checkSubscriptions && IsSubscriptionAvailableWithPlacement(placement, checkAvailability);
    // Merely asking starts the clock of a timed offer, even when checkAvailability is false.
    StartWindow(shop.SpecialOffers[static_cast<std::size_t>(found)]);
    return true;
}

// Runs the same search as IsSpecialOfferAvailableWithPlacement and starts the window in the same
// way, so either may be called first. A blocked offer and no offer at all both come back as a
// default item, with an empty shopID and runtimePlacement None.
GeneralConfigsAsset::ShopItem GeneralConfigsAsset::GetSpecialOfferWithPlacement(IAPPlacement placement,
                                                                                 bool checkAvailability,
                                                                                 bool checkSubscriptions) {
    const std::int32_t found = FindSpecialOffer(placement, checkAvailability);
    if (found == -2) return {};
    if (found < 0) return checkSubscriptions ? GetSubscriptionWithPlacement(placement, checkAvailability) : ShopItem{};
    const ShopItem& offer = shop.SpecialOffers[static_cast<std::size_t>(found)];
    StartWindow(offer);
    // The placement is written to a copy, so the shop's own entry stays as authored and can serve
    // several placements.
    ShopItem copy = offer;
    copy.runtimePlacement = placement;
    return copy;
}

std::int32_t GeneralConfigsAsset::FindSubscription(IAPPlacement placement, bool checkAvailability) const {
    for (std::size_t i = 0; i < shop.Subscriptions.size(); ++i) {
        const ShopItem& item = shop.Subscriptions[i];
        if (!HasPlacement(item, placement)) continue;
        // Simpler than the special offers: only Available passes, so a subscription marked
        // AvailableForHours is never found with the check on, and blocking flags are not
        // consulted. Without the check, the first entry at the placement is taken even if it is
        // already bought.
        if (checkAvailability && (item.availability != IAPAvailability::Available ||
                                  !CanSubscriptionBeBought(static_cast<std::int32_t>(i))))
            continue;
        return static_cast<std::int32_t>(i);
    }
    return -1;
}

bool GeneralConfigsAsset::IsSubscriptionAvailableWithPlacement(IAPPlacement placement, bool checkAvailability) const {
    return FindSubscription(placement, checkAvailability) >= 0;
}

GeneralConfigsAsset::ShopItem GeneralConfigsAsset::GetSubscriptionWithPlacement(IAPPlacement placement,
                                                                                 bool checkAvailability) const {
    const std::int32_t found = FindSubscription(placement, checkAvailability);
    if (found < 0) return {};
    ShopItem copy = shop.Subscriptions[static_cast<std::size_t>(found)];
    copy.runtimePlacement = placement;
    // GetSpecialOfferWithPlacement can return either kind of item, and this mark lets its caller
    // tell a subscription from an offer.
    copy.isSubscription = true;
    return copy;
}

}  // namespace Brivo
