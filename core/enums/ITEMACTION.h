#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// The event on which a skill group of an item fires.
enum class ITEMACTION : std::uint8_t {
    None = 0,
    OnAttack = 1,
    OnActivate = 2,
    OnDamageTaken = 3,
    OnDeath = 4,
    OnUiPanelActivated = 5,
};

template <>
struct EnumRange<ITEMACTION> : EnumRangeOf<0, 5> {};

}  // namespace Brivo::Enums
