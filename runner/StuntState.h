#pragma once
// Phase of the scooter stunt sequence of the default runner.
#include <cstdint>

namespace Enums {

enum class StuntState : std::uint8_t { None = 0, OnStuntRamp = 1, PerformingStunt = 2, StuntFly = 3 };

}  // namespace Enums
