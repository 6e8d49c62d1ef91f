#pragma once
// The mission's chase target, as far as the run's start uses it: the props shown until the run
// starts, the prop it carries and its autopilot, which the start switches on.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "runner/LANE.h"
#include "scenes/TimelineType.h"

namespace Brivo {

class MissionObject : public engine::Component {
public:
    // Seconds of its start animation before the run starts; 0 starts it at once.
    float startAnimDuration = 0.0f;
    std::vector<engine::Ref<engine::Transform>> startProps;
    engine::Ref<engine::Transform> prop;
    engine::Ref<engine::Component> autopilot;
    // The cut-scene the mission's victory plays, in the lane the object runs in.
    TimelineType missionEndTimeline = TimelineType::None;
    ::Enums::LANE currentLane = ::Enums::LANE::Middle;
};

}  // namespace Brivo
