#pragma once
// The town-repair steps of the meta scene: the fixable parts at their three positions and, per
// repair level, the missions it needs, its costs and what it shows or hides. Read by the town
// repair and by the player data's purchase of the next level.
#include <cstdint>
#include <string>
#include <vector>

#include "app/structs/Value.h"
#include "engine/assets/DataAsset.h"
#include "level/data/RepairAction.h"
#include "scenes/RepairableType.h"

namespace Brivo {

class MissionFixesAsset : public engine::DataAsset {
public:
    struct Fixable {
        std::string AssetName;
        // Objects of the town scene, by their path in it.
        std::string FixableAsset;
        std::int32_t minFixesDoneCount = 0;
        std::int32_t maxFixedDoneCount = 0;
        std::string AddedTransform;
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
