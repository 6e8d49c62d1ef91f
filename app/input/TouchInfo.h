#pragma once
// A tracked touch with the gesture state that swipe and hold detection keep on it.
#include <glm/vec2.hpp>

#include "app/input/TouchInfoBase.h"

namespace Varnel::Input {

class TouchInfo : public TouchInfoBase {
public:
    static constexpr std::int32_t Flag_FirstSwipeCheckDone = 1024;
    static constexpr std::int32_t Flag_InputHolding = 2048;

    using TouchInfoBase::TouchInfoBase;

    // Touch time until which swipes are refused.
    float TimeCooldown = 0;
    // Travel towards a swipe, centimetres (x right, y up).
    glm::vec2 AccumulatedMovement{0.0f};

    void Reset() override;
};

}  // namespace Varnel::Input
