#pragma once
// Authored data on a lane part of a track block, read by the block building.
#include <cstdint>
#include <vector>

#include "core/utils/LaneType.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "core/enums/LANE.h"

class LaneAsset : public engine::Component {
public:
    Enums::LaneType LaneType = Enums::LaneType::Solid;
    bool LaneDependent = false;
    Enums::LANE Lane = Enums::LANE::Middle;
    std::uint8_t used = 0;
    engine::Ref<engine::Transform> VisibilityBlocker;
    engine::Ref<engine::Transform> Shadow;
    bool CannotOptimizeInstantiate = false;
    std::vector<engine::Ref<engine::Transform>> Renderers;
    bool FetchRenderers = false;
};
