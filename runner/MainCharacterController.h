#pragma once
// The player character's controller, as far as the loading screen's report needs it.
#include "engine/scene/Component.h"

namespace Brivo {

class MainCharacterController : public engine::Component {
public:
    // Set while the default runner mode performs a lane-height change.
    bool LaneHeightChangeInProgress = false;
    bool IsLaneHeightChangeOngoing() const { return LaneHeightChangeInProgress; }
};

}  // namespace Brivo
