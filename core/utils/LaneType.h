#pragma once
// What a lane part of a track block is.
#include <cstdint>

namespace Enums {

enum class LaneType : std::uint8_t {
    Solid = 0,
    HoleStarting = 1,
    Hole = 2,
    HoleEnding = 3,
    Turn_Right = 4,
    Turn_Left = 5,
    Turn_From_Right = 6,
    Turn_From_Left = 7,
    Stunt = 8,
};

}  // namespace Enums
