#pragma once
// The enumerations of items, skill groups and skills that are not shared with the rest of the game
// (the skill kinds and categories, stat kinds and item actions are in app/enums).
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Varnel::Skills {

// How a levelable stat grows per level.
enum class LEVELINGTYPE : std::uint8_t { Percentage = 0, Flat = 1, Exponential = 2 };

// The kinds of data a skill's activation record offers to the skills after it.
enum class SkillData : std::int32_t {
    None = 0,
    Source = 1,
    ActivationPosition = 2,
    TargetInstance = 4,
    TargetInstanceList = 8,
    TargetPosition = 16,
    TargetPositionList = 32,
    Parent = 64,
    Coroutine = 128,
    Instance = 256,
    Instance_Projectile = 512,
    Instance_ParticleSystem = 1024,
};

constexpr SkillData operator|(SkillData a, SkillData b) {
    return static_cast<SkillData>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
// Every bit of `wanted` is in `offered`.
constexpr bool HasAll(SkillData offered, SkillData wanted) {
    return (static_cast<std::int32_t>(offered) & static_cast<std::int32_t>(wanted)) == static_cast<std::int32_t>(wanted);
}

}  // namespace Varnel::Skills

template <>
struct Brivo::Enums::EnumRange<Varnel::Skills::LEVELINGTYPE> : Brivo::Enums::EnumRangeOf<0, 2> {};
template <>
struct Brivo::Enums::EnumRange<Varnel::Skills::SkillData> : Brivo::Enums::EnumRangeOf<0, 1024, true> {};
