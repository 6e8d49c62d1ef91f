/*
 * Fills the table that leads from a mediator's class name to its package, template and layer.
 * Package and template names are derived from the panel type, so a panel row needs only the type.
 * Binding enters the panels first, then the toast and the items, which borrow the package of a
 * panel.
 */
#include "meta/ui/UIBinding.h"

#include "engine/core/TypeRegistry.h"

namespace MorvaneUI {

using Brivo::UIPanelType;

// MainPanel gives "MainPanel_UIPackage". A value without a name would give its number, such as
// "99_UIPackage".
std::string UIBinding::GetPackageName(UIPanelType type) { return Brivo::PanelTypeName(type) + "_UIPackage"; }

// The template carries the plain type name, so a changed string in PanelTypeName moves template
// and package together.
std::string UIBinding::GetSourceName(UIPanelType type) { return Brivo::PanelTypeName(type); }

void UIBinding::Binding() {
    // Panels: each bound to the package and template of the panel type of its own name.
    const struct {
        // Written out and not derived from the type, so a new row has to keep the two in step:
        // "Brivo.MapPanelMediator" goes with MapPanel.
        const char* script;
        UIPanelType type;
        CanvasLayer layer;
    } panels[] = {
        {"Brivo.MainPanelMediator", UIPanelType::MainPanel, CanvasLayer::Bottom},
        {"Brivo.GamePanelMediator", UIPanelType::GamePanel, CanvasLayer::Bottom},
        {"Brivo.SkinPanelMediator", UIPanelType::SkinPanel, CanvasLayer::BottomRise},
        {"Brivo.SettlementPanelMediator", UIPanelType::SettlementPanel, CanvasLayer::BottomRise},
        {"Brivo.RevivePanelMediator", UIPanelType::RevivePanel, CanvasLayer::BottomRise},
        {"Brivo.SettingPanelMediator", UIPanelType::SettingPanel, CanvasLayer::BottomRise},
        {"Brivo.CoinExchangePanelMediator", UIPanelType::CoinExchangePanel, CanvasLayer::Middle},
        {"Brivo.PausePanelMediator", UIPanelType::PausePanel, CanvasLayer::BottomRise},
        {"Brivo.MapPanelMediator", UIPanelType::MapPanel, CanvasLayer::BottomRise},
        {"Brivo.NetworkErrorPanelMediator", UIPanelType::NetworkErrorPanel, CanvasLayer::Notice},
        {"Brivo.ShopPanelMediator", UIPanelType::ShopPanel, CanvasLayer::BottomRise},
        {"Brivo.GameOpenExplainPanelMediator", UIPanelType::GameOpenExplainPanel, CanvasLayer::BottomRise},
        {"Brivo.SignInPanelMediator", UIPanelType::SignInPanel, CanvasLayer::Middle},
        {"Brivo.LevelLoadingPanelMediator", UIPanelType::LevelLoadingPanel, CanvasLayer::Top},
        {"Brivo.OnlineRewardPanelMediator", UIPanelType::OnlineRewardPanel, CanvasLayer::Middle},
    };
    // The MapPanel row, for example, binds "Brivo.MapPanelMediator" to package
    // "MapPanel_UIPackage", template "MapPanel" and layer BottomRise.
    for (const auto& row : panels) BindScript(row.script, GetPackageName(row.type), GetSourceName(row.type), row.layer);

    // The toast lives in the main panel's package; the items live in their panel's package.
    BindScript("Brivo.ToastPanelMediator", GetPackageName(UIPanelType::MainPanel), "ToastPanel", CanvasLayer::Notice);
    // Items pass no layer, and their template names are literals because UIPanelType has no values
    // for them.
    BindScript("Brivo.LevelProgressItemMediator", GetPackageName(UIPanelType::MainPanel), "LevelProgressItem");
    BindScript("Brivo.SkinItemMediator", GetPackageName(UIPanelType::SkinPanel), "SkinItem");
    BindScript("Brivo.MapItemMediator", GetPackageName(UIPanelType::MapPanel), "MapItem");
    // One package can serve several items: GemCard and GemBundle both come from
    // "ShopPanel_UIPackage".
    BindScript("Brivo.GemCardMediator", GetPackageName(UIPanelType::ShopPanel), "GemCard");
    BindScript("Brivo.GemBundleMediator", GetPackageName(UIPanelType::ShopPanel), "GemBundle");
    BindScript("Brivo.SignInItemMediator", GetPackageName(UIPanelType::SignInPanel), "SignInItem");
    BindScript("Brivo.SignInBigItemMediator", GetPackageName(UIPanelType::SignInPanel), "SignInBigItem");
    BindScript("Brivo.OnlineRewardItemMediator", GetPackageName(UIPanelType::OnlineRewardPanel), "OnlineRewardItem");
}

// Has to run before the UI manager is initialised, and the string has to stay the name the manager
// asks for; MetaStartUp::Prelude calls it first.
void RegisterUIBinding() { engine::RegisterType<UIBinding>("MorvaneUI.UIBinding"); }

}  // namespace MorvaneUI
