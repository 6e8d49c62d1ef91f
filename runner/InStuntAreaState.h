#pragma once
// Where the default runner stands towards a stunt area: outside, inside (before or during its
// stunt), or past its end without a stunt while a late jump still counts.
#include <cstdint>

namespace Enums {

enum class InStuntAreaState : std::uint8_t { No = 0, Yes = 1, WaitingForLateAnalytics = 2 };

}  // namespace Enums
