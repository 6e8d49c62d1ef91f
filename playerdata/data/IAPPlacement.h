/*
 * Numbers the places where an offer can appear. Each value is written out, so adding a name in
 * between does not shift the others.
 */
#pragma once
#include <cstdint>

namespace Brivo {

// The tuning's offer placements.
enum class IAPPlacement : std::int32_t {
    None = 0,
    ShopOnly = 1,
    MainMenuLeft = 2,
    MainMenuRight = 3,
    ContinueWithAd_Autom = 4,
    SingleRunBonusCharAd_Autom = 5,
    ContinueRun_Autom = 6,
    ShopAndContinueRun = 7,
    MenuBackgroundCharacter = 8,
    GameStart_Autom = 9,
    CharactersScrolledThrough = 10,
    ReturnToMainMenu_Autom = 11,
    MainMenuBottomRight = 12,
};

}  // namespace Brivo
