#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

// Direction of a moving lane object, of a placed block and of a junction route.
enum class MovementDirection : std::int32_t {
    None = 0,
    Towards = 1,
    Right = 2,
    Left = 3,
    Up = 4,
    Down = 5,
    Forward = 6,
};

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::MovementDirection> : Brivo::Enums::EnumRangeOf<0, 6> {};
