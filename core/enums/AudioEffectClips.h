/*
 * Numbers the one-shot sounds and gives their range to the enum name support. The spelling of an
 * enumerator is also its file name, so Jump stands for "Audio/Effect/Jump.wav", and renaming one
 * means renaming its file too.
 */
#pragma once
// The one-shot sound effects, preloaded by the asset registry from "Audio/Effect/" + name + ".wav".
// Authored data (lane objects, characters) stores these values.
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

// Stored data holds the numbers, so existing values must not be shifted or reused; a new clip goes
// at the end, next as 62.
enum class AudioEffectClips : std::int32_t {
    None = 0,
    Car_Big = 1,
    Car_Small = 2,
    ShouJiJinBi = 3,
    Stop = 4,
    Brock = 5,
    QiDong = 6,
    ZhuangJi = 7,
    Jump = 8,
    Change = 9,
    Minor = 10,
    Beam = 11,
    Upgrade = 12,
    MissionUnlock = 13,
    Doors = 14,
    Enter = 15,
    SiteUnlock = 16,
    RoDurEdoCollide = 17,
    Jump_RoDurEdo = 18,
    RankUp = 19,
    YolvarCollide = 20,
    Jump_Yolvar = 21,
    Click = 22,
    Landing = 23,
    Bling = 24,
    Open = 25,
    RewardShown = 26,
    RewardCollected = 27,
    ChuangRu = 28,
    ChuangChu = 29,
    ShouJiDaoJu = 30,
    FastLanding = 31,
    SpecialJumpB = 32,
    SpecialJumpL = 33,
    WheelGet = 34,
    TokenCollect = 35,
    DoubleCoin = 36,
    HuMuJing = 37,
    TanHuang = 38,
    CiLi = 39,
    Fly = 40,
    One = 41,
    Two = 42,
    Three = 43,
    OpenDoor = 44,
    Jump_RudiVe = 45,
    Jump_DiroVude = 46,
    SpecialJumpS = 47,
    Jump_ZuzirOreRo = 48,
    JumpLaunch = 49,
    JumpLand = 50,
    Air = 51,
    Completed = 52,
    Fail = 53,
    Cage = 54,
    Press = 55,
    Mushroom = 56,
    XingLinCollider = 57,
    ZuzirOreRoCollider = 58,
    RudiVeCollider = 59,
    StarLight = 60,
    BroosterBrock = 61,
};


}  // namespace Brivo

// Both bounds are included. The upper one has to follow the last enumerator: a clip numbered 62
// would lie outside 0..61 until it is raised.
template <>
struct Brivo::Enums::EnumRange<Brivo::AudioEffectClips> : Brivo::Enums::EnumRangeOf<0, 61> {};
