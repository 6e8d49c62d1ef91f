/*
 * Lists the hit reactions as plain numbers with a name table, not as bits to combine: 3 equals 1 |
 * 2, yet 4 is a separate member.
 */
#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// How an obstacle reacts when hit.
enum class EffectType : std::uint8_t {
    None = 0,
    ParticleEffect = 1,
    Animation = 2,
    ParticleEffectAndAnimation = 3,
    AnimationAndParticleEffect = 4,
    AnimationParticleAnimation = 5,
    AnimationIdle = 6,
    AnimationIdleAndReact = 7,
    AnimationIdleAndParticleEffect = 8,
    AnimationAndInteractAnimation = 9,
    InteractAnimation = 10,
};

template <>
struct EnumRange<EffectType> : EnumRangeOf<0, 10> {};

}  // namespace Brivo::Enums
