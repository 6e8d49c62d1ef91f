#pragma once
// The component on the templates of power-up slots: the slot's spawn group and, per mission type,
// the collectables it may become with their weights. The slot is filled at placement time.
#include <cstdint>
#include <vector>

#include "core/enums/LaneObjectType.h"
#include "core/enums/MissionType.h"
#include "engine/scene/Component.h"
#include "playerdata/tables/POWERUPSPAWNGROUP.h"

namespace Brivo {

class CollectableCreator : public engine::Component {
public:
    struct AvailableCollectable {
        Enums::LaneObjectType CollectableType = Enums::LaneObjectType::None;
        float probability = 0;
    };
    struct MissionAvailableCollectables {
        Enums::MissionType MissionType = Enums::MissionType::None;
        std::vector<AvailableCollectable> Available;
    };

    POWERUPSPAWNGROUP PowerupSpawnGroup = POWERUPSPAWNGROUP::None;
    std::vector<MissionAvailableCollectables> Collectables;

    // Registers "CollectableCreator" and its authored fields for templates.
    static void RegisterComponentType();

    // The list of the first entry of missionType; none when no entry matches.
    const std::vector<AvailableCollectable>* GetAvailableCollectables(Enums::MissionType missionType) const;
    // A weighted pick on level stream randomIndex (one draw, none when nothing can be picked); the
    // run's bonus collectable counts double and halves the others. None for no list or no weight.
    static Enums::LaneObjectType RandomizeCollectable(const std::vector<AvailableCollectable>* AvailableCollectables,
                                                      std::uint8_t randomIndex, Enums::LaneObjectType bonusObjectType);
};

}  // namespace Brivo
