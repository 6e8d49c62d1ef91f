#pragma once
// The looping effects, loaded on demand from "Audio/Loop/" + name + ".wav".
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

enum class AudioEffectLoopingClips : std::int32_t {
    None = 0,
    Wind = 1,
    Spin = 2,
    JumpJ = 3,
    Countdown = 4,
    SpittingFire = 5,
};

}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::AudioEffectLoopingClips> : Brivo::Enums::EnumRangeOf<0, 5> {};
