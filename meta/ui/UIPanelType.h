#pragma once
// The game's screens. A value's name is the name of the panel's template and, with "_UIPackage"
// appended, the name (and load key) of its package.
#include <string>

namespace Brivo {

enum class UIPanelType : int {
    CoinExchangePanel = 0,
    GameOpenExplainPanel = 1,
    GamePanel = 2,
    MainPanel = 3,
    MapPanel = 4,
    NetworkErrorPanel = 5,
    PausePanel = 6,
    RevivePanel = 7,
    SettingPanel = 8,
    SettlementPanel = 9,
    ShopPanel = 10,
    SkinPanel = 11,
    LevelLoadingPanel = 12,
    SignInPanel = 13,
    OnlineRewardPanel = 14,
};

inline constexpr int kUIPanelTypeCount = 15;

// "MainPanel", ...; the number for a value without a name.
std::string PanelTypeName(UIPanelType type);

}  // namespace Brivo
