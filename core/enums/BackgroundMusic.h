#pragma once
// The music tracks, loaded from "Audio/Music/" + name + ".wav" or ".mp3".
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo {

enum class BackgroundMusic : std::int32_t {
    None = 0,
    Game = 1,
    Menu = 2,
    Win = 3,
    Game_MiniTown = 4,
    Game_FossiMuseum = 5,
    Game_SweetTown = 6,
    Game_Plante = 7,
    Game_YouLeYuan = 8,
};


}  // namespace Brivo

template <>
struct Brivo::Enums::EnumRange<Brivo::BackgroundMusic> : Brivo::Enums::EnumRangeOf<0, 8> {};
