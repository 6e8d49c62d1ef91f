#pragma once
// One mission of the missions asset, as far as the asset registry reads it: the goal it counts.
#include "app/enums/MissionGoal.h"

namespace Brivo {

struct Mission {
    Enums::MissionGoal MissionGoal = Enums::MissionGoal::None;
};

}  // namespace Brivo
