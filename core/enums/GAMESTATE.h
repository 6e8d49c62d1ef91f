#pragma once
#include <cstdint>

#include "core/enums/EnumNames.h"

namespace Brivo::Enums {

// The application's state, changed only through the application root. DatabaseLoad (0) is the
// state of a new statistics object; there is no None and no sentinel.
enum class GAMESTATE : std::uint8_t {
    DatabaseLoad = 0,
    Init = 1,
    MainMenu = 2,
    LoadingScreen = 3,
    Game = 4,
    ModelPreview = 5,
    MissionArea = 6,
    MenuWithoutHome = 7,
    RestartMission = 8,
};

template <>
struct EnumRange<GAMESTATE> : EnumRangeOf<0, 8> {};

}  // namespace Brivo::Enums
