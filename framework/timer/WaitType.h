#pragma once
#include <cstdint>

namespace MorvaneUtils {

// How a delayed action counts its wait.
enum class WaitType : std::int32_t {
    Update = 0,              // scaled frame time (s)
    UnScaleUpdate = 1,       // unscaled frame time (s)
    FixedUpdate = 2,         // scaled physics-step time (s)
    UnScaleFixedUpdate = 3,  // unscaled physics-step time (s)
    Frame = 4,               // frames
};

}  // namespace MorvaneUtils
