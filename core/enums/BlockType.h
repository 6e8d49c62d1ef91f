#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// The role of an authored track block; Default is 0 and there is no sentinel.
enum class BlockType : std::uint8_t {
    Default = 0,
    Junction_Right = 1,
    Junction_Left = 2,
    LowLaneEntrance = 3,
    HighLaneEntrance = 4,
    Junction_LeftAndRight = 5,
    StartingBlock = 6,
    EndingBlock = 7,
    SiteEntrance = 8,
    FreeRunCheckpoint = 9,
    Stunt = 10,
    Corridor = 11,
    Plug = 12,
    TeleportTransition = 13,
};

template <>
struct EnumRange<BlockType> : EnumRangeOf<0, 13> {};

}  // namespace Brivo::Enums
