#pragma once
// The mover that flies a collectable to the player or to a point, as far as its lane object clears
// it: the mark that the flight was stopped and the one-time clean-up that removes the mover.
#include <cstdint>

#include "engine/scene/Component.h"

namespace Brivo {

class MoveTowardsTarget : public engine::Component {
public:
    bool isMovingTowardsTarget = false;
    // Set once the flight has been stopped.
    std::uint8_t cleaned = 0;
    std::uint8_t expectToBeKilled = 0;

    // Once only: stops the flight and removes the mover from its object.
    virtual void HandleDestroyComponent();
};

}  // namespace Brivo
