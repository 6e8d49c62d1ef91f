#pragma once
// A short list of inputs the autopilot tried, with the situation it was made in (free distances
// left, right, ahead, one row up and one row down) and the time score it was made at. The store
// finds a sequence again by identity: the distances and the action list are shared, and two records
// are equal only when they share them.
#include <array>
#include <memory>
#include <vector>

#include "runmodes/AutopilotAction.h"
#include "runner/BaseMovementController.h"
#include "core/enums/LANE.h"

namespace Brivo {

struct ActionSequence {
    static constexpr std::size_t kDistanceCount = 5;
    using Distances = std::array<float, kDistanceCount>;

    float score = 0;
    std::shared_ptr<Distances> distances;
    ::Enums::LANE currentLane = ::Enums::LANE::Middle;
    BaseMovementController::MOVEMENTSTATE currentState = BaseMovementController::MOVEMENTSTATE::Running;
    std::shared_ptr<std::vector<AutopilotAction>> autopilotActions;
    bool isBad = false;

    bool operator==(const ActionSequence& other) const {
        return score == other.score && distances == other.distances && currentLane == other.currentLane &&
               currentState == other.currentState && autopilotActions == other.autopilotActions && isBad == other.isBad;
    }
};

}  // namespace Brivo
