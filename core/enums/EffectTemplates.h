/*
 * Numbers the effect prefabs and registers them with the compile-time name table, from which
 * ToString gives "Collect_Coin" for 1. Renaming a member therefore changes the prefab path its
 * value leads to.
 */
#pragma once
// The effect templates, each loaded from "Prefabs/Effects/" + its name + ".prefab".
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

enum class EffectTemplates : std::int8_t {
    None = 0,
    Collect_Coin = 1,
    Character_Hit = 2,
    Obstacle_Crystalbeam = 3,
    Effect_Win_Confetti_in_Game = 4,
    Effect_Collect_Powerup = 5,
    Effect_PowerUp_LongDistance_Shine_Yellow = 6,
    Obstacle_Crystalbeam_Wall = 7,
    Effect_Crystal_Spark_Orb = 8,
    Effect_Collide_LiquidSplash_Green = 9,
    Effect_Character_Obstacle_Collision_01 = 10,
    Effect_SpeedLines_in_Space = 11,
    Effect_SpeedLines_in_Space_Intense = 12,
    Effect_Lawnmower_GrassTrail = 13,
    Effect_Crystalbeam_Wall_Inner_Looping = 14,
    Effect_Crystalbeam_Wall_Outer_Looping = 15,
    Effect_Sleeping_Gas_Atmospheric_2D = 16,
    Effect_Trick_Get_Vehicle = 17,
    Effect_Trick_Performed_BASIC = 18,
    Effect_Trick_Performed_GREAT = 19,
    Effect_Trick_Performed_PERFECT = 20,
    Effect_Trick_Trail_BASIC = 21,
    Effect_Trick_Trail_GREAT = 22,
    Effect_Trick_Trail_PERFECT = 23,
    Effect_ObstacleDestroy_Shockwave = 24,
    Effect_Teleport_In = 25,
    Effect_Teleport_Out = 26,
    Effect_Rocket_Fire = 27,
    Effect_Scooter_Fire = 28,
    Effect_Character_Power_Boom = 29,
    Obstacle_Geysir = 30,
    Obstacle_StormSpew = 31,
    Obstacle_Steam = 32,
    Obstacle_BlueBurner = 33,
    WormholeCanvas = 34,
    // One past the last effect and no prefab itself; a new effect takes 35 and moves this up,
    // within the 127 an int8_t can hold.
    MAX = 35,
};


}  // namespace Brivo

// The upper bound has to grow with the members: for a value above it ToString gives the bare
// number instead of a prefab name.
template <>
struct Brivo::Enums::EnumRange<Brivo::EffectTemplates> : Brivo::Enums::EnumRangeOf<0, 35> {};
