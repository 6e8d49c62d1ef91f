#pragma once
// Currency tiers and chests, and the rewards of one chest opening: the chest's fixed rewards, then
// one draw per guaranteed or randomly counted tier slot, merged into the list by item type. Draws
// take the app's seeded generator unless one is given.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/enums/GLOBALTYPE.h"
#include "core/resources/ResLoadImages.h"
#include "core/structs/Value.h"
#include "engine/assets/DataAsset.h"
#include "playerdata/tables/Tier.h"

namespace engine {
class MT19937;
class Sprite;
}  // namespace engine

namespace Brivo {

class CurrenciesAsset : public engine::DataAsset {
public:
    struct CurrencyAmount {
        std::int32_t Propability = 0;  // weight
        std::int32_t Amount = 0;
    };
    struct Currency {
        Enums::GLOBALTYPE CurrencyType = Enums::GLOBALTYPE::None;
        std::vector<CurrencyAmount> CurrencyAmounts;
    };
    struct CurrencyTier {
        Brivo::Tier Tier = Brivo::Tier::None;
        std::vector<Currency> Currencies;
    };
    struct ChestGuaranteedReward {
        Tier CurrencyTier = Tier::None;
        std::int32_t Count = 0;
    };
    struct RandomReward {
        Tier CurrencyTier = Tier::None;
        std::int32_t Propability = 0;  // weight
    };
    struct ChestRandomReward {
        std::int32_t RandomMinCount = 0;
        std::int32_t RandomMaxCount = 0;
        // Entry j weighs Tier_(j + 1); at most 3 entries.
        std::vector<RandomReward> RandomRewards;
    };
    struct Chest {
        Enums::GLOBALTYPE ChestType = Enums::GLOBALTYPE::None;
        ResLoadImages ClosedImage = ResLoadImages::None;
        ResLoadImages OpenImage = ResLoadImages::None;
        bool OpensInstantly = false;
        std::vector<Structs::Value> ChestPredefinedRewards;
        std::vector<ChestGuaranteedReward> ChestGuaranteedRewards;
        ChestRandomReward ChestRandomRewards;
    };

    std::vector<CurrencyTier> CurrencyTiers;
    std::vector<Chest> Chests;

    bool IsChest(Enums::GLOBALTYPE type) const;
    ResLoadImages GetChestClosedImageEnum(Enums::GLOBALTYPE chestType) const;
    std::shared_ptr<engine::Sprite> GetChestClosedImage(Enums::GLOBALTYPE chestType) const;
    std::shared_ptr<engine::Sprite> GetChestOpenImage(Enums::GLOBALTYPE chestType) const;

    std::vector<Structs::Value> CreateChestRewards(Enums::GLOBALTYPE chestType) const;
    // Adds one opening's rewards to the list; an unknown chest: "Unknow chestType: " + name, and the
    // list unchanged.
    std::vector<Structs::Value>& CreateChestRewardsToList(Enums::GLOBALTYPE chestType,
                                                         std::vector<Structs::Value>& rewardsToAdd) const;
    std::vector<Structs::Value>& CreateChestRewardsToList(Enums::GLOBALTYPE chestType,
                                                         std::vector<Structs::Value>& rewardsToAdd,
                                                         engine::MT19937& random) const;
    // One reward of the tier; a tier no entry has: "Resource not found from CurrencyTiers!" and None 0.
    Structs::Value RandomizeResourcesFromTier(Tier tier) const;
    Structs::Value RandomizeResourcesFromTier(Tier tier, engine::MT19937& random) const;
    // A uniform index into the first non-empty entry of the tier, else -1.
    std::int32_t RandomizeTierResourceIndex(Tier tier) const;

private:
    const Chest* FindChest(Enums::GLOBALTYPE chestType) const;
};

}  // namespace Brivo
