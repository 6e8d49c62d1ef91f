#pragma once
// One input of a recorded autopilot sequence.
#include <cstdint>

namespace Brivo {

enum class AutopilotAction : std::int8_t {
    Wait100ms = 0,
    InputLeft = 1,
    InputRight = 2,
    InputUp = 3,
    InputDown = 4,
    Hold200ms = 5,
    Count = 6,
};

}  // namespace Brivo
