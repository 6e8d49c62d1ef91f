#pragma once
// The track's three lanes; lane slot k (0, 1, 2) is LANE k - 1.
#include <cstdint>

namespace Enums {

enum class LANE : std::int8_t { Left = -1, Middle = 0, Right = 1 };

}  // namespace Enums
