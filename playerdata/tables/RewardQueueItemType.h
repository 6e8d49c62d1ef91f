#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

// The kinds of score pop-ups the HUD queues.
enum class RewardQueueItemType : std::uint8_t { None = 0, OldRewardQueueItem = 1, NearMissPoints = 2, StuntPoints = 3, Stars = 4, StuntFailed = 5 };

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::RewardQueueItemType> : Brivo::Enums::EnumRangeOf<0, 5> {};
