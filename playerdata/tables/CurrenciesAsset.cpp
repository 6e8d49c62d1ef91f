/*
 * Turns a chest type into rewards by weighted random draws. One opening copies the fixed rewards,
 * gathers guaranteed and random picks into a count per tier, then draws one resource per count and
 * merges it into the caller's list by type. Overloads without a generator pass on AppRandom. The
 * order of draws matters: the same generator state and tables give the same rewards only while
 * that order is kept.
 */
#include "playerdata/tables/CurrenciesAsset.h"

#include <array>

#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "engine/platform/MT19937.h"
#include "playerdata/host/PlayerDataHost.h"

namespace Brivo {

namespace {

// The app's seeded generator; before the app root exists a generator of the default seed.
engine::MT19937& AppRandom() {
    // The host is asked at each call, so draws move to the app's generator once it exists. The
    // fallback is static so that successive calls continue one sequence instead of restarting it.
    if (engine::MT19937* random = Varnel::PlayerDataHost::Get().AppRandom()) return *random;
    static engine::MT19937 fallback;
    return fallback;
}

constexpr std::size_t kTierSlots = static_cast<std::size_t>(Tier::COUNT);

}  // namespace

const CurrenciesAsset::Chest* CurrenciesAsset::FindChest(Enums::GLOBALTYPE chestType) const {
    for (const Chest& chest : Chests)
        if (chest.ChestType == chestType) return &chest;
    return nullptr;
}

bool CurrenciesAsset::IsChest(Enums::GLOBALTYPE type) const { return FindChest(type) != nullptr; }

ResLoadImages CurrenciesAsset::GetChestClosedImageEnum(Enums::GLOBALTYPE chestType) const {
    const Chest* chest = FindChest(chestType);
    return chest ? chest->ClosedImage : ResLoadImages::None;
}

std::vector<Structs::Value> CurrenciesAsset::CreateChestRewards(Enums::GLOBALTYPE chestType) const {
    std::vector<Structs::Value> rewards;
    CreateChestRewardsToList(chestType, rewards);
    return rewards;
}

std::vector<Structs::Value>& CurrenciesAsset::CreateChestRewardsToList(Enums::GLOBALTYPE chestType,
                                                                       std::vector<Structs::Value>& rewardsToAdd) const {
    return CreateChestRewardsToList(chestType, rewardsToAdd, AppRandom());
}

std::vector<Structs::Value>& CurrenciesAsset::CreateChestRewardsToList(Enums::GLOBALTYPE chestType,
                                                                       std::vector<Structs::Value>& rewardsToAdd,
                                                                       engine::MT19937& random) const {
    const Chest* chest = FindChest(chestType);
    if (!chest) {
        Varnel::Log::WriteError("Unknow chestType: " + Enums::ToString(chestType));
        return rewardsToAdd;
    }
    // Appended without merging: if the list already holds a type, it gets a second entry, and
    // later draws of that type add to the first.
    rewardsToAdd.insert(rewardsToAdd.end(), chest->ChestPredefinedRewards.begin(), chest->ChestPredefinedRewards.end());

    std::array<std::int32_t, kTierSlots> counts{};
    for (const ChestGuaranteedReward& g : chest->ChestGuaranteedRewards) {
        const auto t = static_cast<std::size_t>(g.CurrencyTier);
        // Several entries of one tier add up. A None entry lands in slot 0, which the reward loop
        // skips by starting at 1.
        if (t < kTierSlots) counts[t] += g.Count;
    }
    // Weight 0 belongs to None, so a draw never lands there while any tier weighs something.
    std::array<float, kTierSlots> weights{};
    const auto& randomRewards = chest->ChestRandomRewards.RandomRewards;
    // The slot comes from the position in the list, not from the entry's CurrencyTier: weights 70,
    // 20, 10 fill slots 1, 2, 3. The second condition keeps a longer list from writing past the
    // array.
    for (std::size_t j = 0; j < randomRewards.size() && j + 1 < kTierSlots; ++j)
        weights[j + 1] = static_cast<float>(randomRewards[j].Propability);
    const std::int32_t draws =
        random.RandomInt(chest->ChestRandomRewards.RandomMinCount, chest->ChestRandomRewards.RandomMaxCount);
    for (std::int32_t i = 0; i < draws; ++i) {
        const std::int32_t tier = Varnel::Tools::doRandomSelect(weights, random);
        if (tier >= 0 && static_cast<std::size_t>(tier) < kTierSlots) ++counts[static_cast<std::size_t>(tier)];
    }

    for (std::size_t t = 1; t < kTierSlots; ++t) {
        for (std::int32_t n = 0; n < counts[t]; ++n) {
            const Structs::Value drawn = RandomizeResourcesFromTier(static_cast<Tier>(t), random);
            bool merged = false;
            // The search covers what the caller passed in as well: with 100 of a type present,
            // draws of 50 and 30 leave one entry of 180.
            for (Structs::Value& have : rewardsToAdd) {
                if (have.Type != drawn.Type) continue;
                have.Amount += drawn.Amount;
                merged = true;
                break;
            }
            if (!merged) rewardsToAdd.push_back(drawn);
        }
    }
    return rewardsToAdd;
}

Structs::Value CurrenciesAsset::RandomizeResourcesFromTier(Tier tier) const {
    return RandomizeResourcesFromTier(tier, AppRandom());
}

Structs::Value CurrenciesAsset::RandomizeResourcesFromTier(Tier tier, engine::MT19937& random) const {
    for (const CurrencyTier& entry : CurrencyTiers) {
        if (entry.Tier != tier) continue;
        // An empty entry ends the search with the error below, and later entries of the same tier
        // are not tried; RandomizeTierResourceIndex instead passes over empty ones.
        if (entry.Currencies.empty()) break;  // authored tiers hold at least one currency
        const Currency& currency = entry.Currencies[static_cast<std::size_t>(
            random.RandomInt(0, static_cast<int>(entry.Currencies.size()) - 1))];
        // A currency without amounts counts as a single unit and takes no second draw from the
        // generator.
        if (currency.CurrencyAmounts.empty()) return {currency.CurrencyType, 1};
        std::vector<float> weights;
        weights.reserve(currency.CurrencyAmounts.size());
        for (const CurrencyAmount& amount : currency.CurrencyAmounts) weights.push_back(static_cast<float>(amount.Propability));
        const std::int32_t pick = Varnel::Tools::doRandomSelect(weights, random);
        return {currency.CurrencyType, currency.CurrencyAmounts[static_cast<std::size_t>(pick)].Amount};
    }
    Varnel::Log::WriteError("Resource not found from CurrencyTiers!");
    return {};
}

// The index means something only within that same non-empty entry, and each successful call
// advances the generator that chest openings draw from by default.
std::int32_t CurrenciesAsset::RandomizeTierResourceIndex(Tier tier) const {
    for (const CurrencyTier& entry : CurrencyTiers)
        if (entry.Tier == tier && !entry.Currencies.empty())
            return AppRandom().RandomInt(0, static_cast<int>(entry.Currencies.size()) - 1);
    return -1;
}

}  // namespace Brivo
