#pragma once
// The run's energy and mission meter, as far as the level load reaches it.
#include <vector>

#include "app/enums/MissionType.h"
#include "engine/scene/Component.h"

namespace Brivo {

class EnergyController : public engine::Component {
public:
    // The mission type the run was prepared for; None until InitMission.
    Enums::MissionType missionType = Enums::MissionType::None;
    bool missionInitialized = false;
    // Letters still to collect; placed letter collectables show one of them.
    std::vector<char> lettersLeft;

    // Prepares the run's energy and the mission's meter; once per level load.
    virtual void InitMission(Enums::MissionType type) {
        missionType = type;
        missionInitialized = true;
    }
};

}  // namespace Brivo
