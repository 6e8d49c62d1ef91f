/*
 * Turns a panel type into the string from which UIBinding builds template and package names, so a
 * literal changed here changes what gets loaded.
 */
#include "meta/ui/UIPanelType.h"

namespace Brivo {

std::string PanelTypeName(UIPanelType type) {
    // There is no default case, so a compiler that warns about unhandled enum values can point out
    // a new panel type without a name.
    switch (type) {
        case UIPanelType::CoinExchangePanel: return "CoinExchangePanel";
        case UIPanelType::GameOpenExplainPanel: return "GameOpenExplainPanel";
        case UIPanelType::GamePanel: return "GamePanel";
        case UIPanelType::MainPanel: return "MainPanel";
        case UIPanelType::MapPanel: return "MapPanel";
        case UIPanelType::NetworkErrorPanel: return "NetworkErrorPanel";
        case UIPanelType::PausePanel: return "PausePanel";
        case UIPanelType::RevivePanel: return "RevivePanel";
        case UIPanelType::SettingPanel: return "SettingPanel";
        case UIPanelType::SettlementPanel: return "SettlementPanel";
        case UIPanelType::ShopPanel: return "ShopPanel";
        case UIPanelType::SkinPanel: return "SkinPanel";
        case UIPanelType::LevelLoadingPanel: return "LevelLoadingPanel";
        case UIPanelType::SignInPanel: return "SignInPanel";
        case UIPanelType::OnlineRewardPanel: return "OnlineRewardPanel";
    }
    // Reached by a value outside the cases, such as one cast from an int: 15 gives "15".
    return std::to_string(static_cast<int>(type));
}

}  // namespace Brivo
