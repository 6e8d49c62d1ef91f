#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Enums {

// What a touch in a run turned into; the player facade answers with the one it carried out.
enum class SWIPETYPE : std::uint8_t { None = 0, Left = 1, Right = 2, Up = 3, Down = 4, Hold = 5 };

}  // namespace Enums

namespace Brivo::Enums {

template <>
struct EnumRange<::Enums::SWIPETYPE> : EnumRangeOf<0, 5> {};

}  // namespace Brivo::Enums
