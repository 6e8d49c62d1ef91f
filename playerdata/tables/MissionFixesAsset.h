#pragma once
// The town-repair steps of the meta scene: the fixable parts at their three positions and, per
// repair level, the missions it needs, its costs and what it shows or hides. Read by the town
// repair and by the player data's purchase of the next level.
//
// With n levels done, the actions of level min(n, count - 1) describe the town: a Show target
// stands and is visible, any other action hides it. Within a level the targets that stay visible
// come before the one that is new.
#include <cstdint>
#include <string>
#include <vector>

#include "core/structs/Value.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "playerdata/tables/RepairAction.h"
#include "core/enums/RepairableType.h"

namespace Brivo {

class MissionFixesAsset : public engine::DataAsset {
public:
    struct Fixable {
        std::string AssetName;
        // Template key without extension.
        std::string FixableAsset;
        // Present from this target count of fixes on.
        std::int32_t minFixesDoneCount = 0;
        // Removed once the target count exceeds it; negative: never removed.
        std::int32_t maxFixedDoneCount = 0;
        // The placed instance; run time only, it lasts as long as the loaded asset.
        engine::Ref<engine::Transform> AddedTransform;
    };
    struct RepairTarget {
        Brivo::RepairableType RepairableType = Brivo::RepairableType::None;
        Brivo::RepairAction RepairAction = Brivo::RepairAction::None;
    };
    struct RepairableLevel {
        std::string description;
        std::int32_t missionsRequired = 0;
        std::vector<Structs::Value> Costs;
        std::vector<RepairTarget> LevelActions;
    };

    std::vector<Fixable> FixablesFirstPos;
    std::vector<Fixable> FixablesSecondPos;
    std::vector<Fixable> FixablesThirdPos;
    std::vector<RepairableLevel> RepairableLevels;
};

}  // namespace Brivo
