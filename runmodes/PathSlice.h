#pragma once
// One stretch of a look-ahead cell's lane and the byte-sized kinds it is described with.
#include <cstdint>

namespace Brivo {

enum class PathSliceFieldType : std::uint8_t { Good = 0, Great = 1, Ramp = 2, Bad = 3 };
enum class PathSliceGroundType : std::uint8_t { Grounded = 0, Air = 1 };
// The kind of object a slice was closed at.
enum class PathSliceForceChange : std::uint8_t { None = 0, Left = 1, Right = 2, Up = 3, Down = 4, Trigger = 5 };

struct PathSlice {
    float MyStartPosZ = 0;
    // The slice covers MyStartPosZ .. MyStartPosZ + Distance.
    float Distance = 0;
    std::int32_t CountSnapshots = 0;
    float ExactEntryPointZ = 0;
    PathSliceFieldType MyFieldType = PathSliceFieldType::Good;
    PathSliceGroundType MyGroundType = PathSliceGroundType::Grounded;
    PathSliceForceChange ForceChange = PathSliceForceChange::None;
    // 1 once the slice is closed.
    std::uint8_t BuildDone = 0;

    float StartPosZ() const { return MyStartPosZ; }
    float EndZ() const { return MyStartPosZ + Distance; }
};

}  // namespace Brivo
