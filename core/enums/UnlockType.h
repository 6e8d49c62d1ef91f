#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// How a character or accessory is unlocked.
enum class UnlockType : std::int32_t {
    None = 0,
    Tokens = 1,
    TimeInSeconds = 2,
    CompleteMissions = 3,
    MysteryUnlock = 4,
    Coins = 5,
    OnlySingleRun = 6,
    Only_IAP = 7,
    Coins_AfterTimedIAP = 8,
    OnlySingleRun_AfterTimedIAP = 9,
};

template <>
struct EnumRange<UnlockType> : EnumRangeOf<0, 9> {};

}  // namespace Brivo::Enums
