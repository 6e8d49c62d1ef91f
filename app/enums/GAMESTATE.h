#pragma once
#include <cstdint>

namespace Brivo::Enums {

// The application's state; changed only through the application root.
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

}  // namespace Brivo::Enums
