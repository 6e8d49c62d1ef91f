#pragma once
// The input handler, as far as the application root needs it: the frame's input-used counter and
// the swallowing of current touches on a change of game state. Touch tracking comes with the input
// handler's own step.
#include <cstdint>

#include "engine/scene/Component.h"

namespace Varnel::Input {

class InputHandlerBase : public engine::Component {
public:
    // Raised by whoever consumes a user action this frame; while above 0 the root ignores the back key.
    std::int32_t inputUsedForFrame = 0;

    // The rest of every current touch gives no gesture.
    virtual void IgnoreAllCurrentTouches() {}
};

}  // namespace Varnel::Input
