#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

// What a block contains, as bits; bit 0 is never used and COUNT is no flag.
enum class BlockFlags : std::int32_t {
    None = 0,
    ContainsMoving = 2,
    ContainsSidewaysMoving = 4,
    DisableMirroring = 8,
    StuntLanesOnly = 16,
    AllowLongTransitionBlock = 32,
    COUNT = 33,
};

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::BlockFlags> : Brivo::Enums::EnumRangeOf<0, 33, true> {};
