#pragma once
// One usable item (every timed power-up of a run is one): its key, its levelable stats and the skill
// groups the skill executer runs when the item is used. Shared, read-only data at run time, except
// for a stat's run-time addend, which the stat-changing skill may move.
#include <cstdint>
#include <string>
#include <vector>

#include "core/enums/GLOBALTYPE.h"
#include "core/enums/ITEMACTION.h"
#include "core/enums/SKILLTYPE.h"
#include "core/enums/STATTYPE.h"
#include "core/utils/ExtendedStructArrayDataAsset.h"
#include "runmodes/skills/LevelableFloat.h"
#include "runmodes/skills/SkillGroup.h"

namespace Brivo {

class ItemAssetBase : public Varnel::Base::ExtendedStructArrayDataAsset {
public:
    struct ItemStat {
        Enums::STATTYPE statType = Enums::STATTYPE::None;
        Varnel::Skills::LevelableFloat value;
        std::int32_t modifyStatAction = 0;  // authored companion value
    };

    std::vector<ItemStat> stats;  // the first entry of a kind is the one looked up
    std::vector<Varnel::Skills::SkillGroup> SkillGroups;
    Enums::GLOBALTYPE globalType = Enums::GLOBALTYPE::None;
    std::int32_t itemName = 0;
    std::int32_t itemDescription = 0;
    std::vector<Enums::SKILLTYPE> alwaysEnabledSkills;

    // A copy of the first stat of that kind; an all-zero record when there is none.
    ItemStat GetStatValues(Enums::STATTYPE statType) const;
    // The first stat of that kind at a level; 0 when there is none.
    float TryGetStatFlatValue(Enums::STATTYPE statType, std::int32_t level) const;
    // The first group at or after startIndex started by that action; -1 when there is none.
    std::int32_t GetSkillGroupIndex(Enums::ITEMACTION actionType, std::int32_t startIndex) const;
};

class ItemAsset : public ItemAssetBase {
public:
    std::string txtName;
};

}  // namespace Brivo

namespace Brivo {
// Registers the data asset "ItemAsset" and the skill assets the game itself defines.
void RegisterItemAsset();
}  // namespace Brivo
