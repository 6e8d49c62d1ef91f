// The game's panel types and binding table.
#include <set>

#include "RealUiKit.h"

#include "framework/common/Errors.h"

namespace realui {
namespace {

using Brivo::UIPanelType;
using MorvaneUI::CanvasLayer;

TEST(BindingTableTest, RegistersTheTwentyFourBindingsInTableOrder) {
    MorvaneUI::UIBinding table;
    table.Initialize();
    struct Row {
        const char* cls;
        const char* package;
        const char* source;
        int layer;  // 0: an item (component binding)
    };
    // Sixteen panels, then eight items. The order is part of the check, since priorities are
    // compared by position. ToastPanel is the one panel that lives in another panel's package,
    // MainPanel_UIPackage.
    const Row rows[] = {
        {"MainPanelMediator", "MainPanel_UIPackage", "MainPanel", 900},
        {"GamePanelMediator", "GamePanel_UIPackage", "GamePanel", 900},
        {"SkinPanelMediator", "SkinPanel_UIPackage", "SkinPanel", 800},
        {"SettlementPanelMediator", "SettlementPanel_UIPackage", "SettlementPanel", 800},
        {"RevivePanelMediator", "RevivePanel_UIPackage", "RevivePanel", 800},
        {"SettingPanelMediator", "SettingPanel_UIPackage", "SettingPanel", 800},
        {"CoinExchangePanelMediator", "CoinExchangePanel_UIPackage", "CoinExchangePanel", 700},
        {"PausePanelMediator", "PausePanel_UIPackage", "PausePanel", 800},
        {"MapPanelMediator", "MapPanel_UIPackage", "MapPanel", 800},
        {"NetworkErrorPanelMediator", "NetworkErrorPanel_UIPackage", "NetworkErrorPanel", 100},
        {"ShopPanelMediator", "ShopPanel_UIPackage", "ShopPanel", 800},
        {"GameOpenExplainPanelMediator", "GameOpenExplainPanel_UIPackage", "GameOpenExplainPanel", 800},
        {"SignInPanelMediator", "SignInPanel_UIPackage", "SignInPanel", 700},
        {"LevelLoadingPanelMediator", "LevelLoadingPanel_UIPackage", "LevelLoadingPanel", 300},
        {"OnlineRewardPanelMediator", "OnlineRewardPanel_UIPackage", "OnlineRewardPanel", 700},
        {"ToastPanelMediator", "MainPanel_UIPackage", "ToastPanel", 100},
        {"LevelProgressItemMediator", "MainPanel_UIPackage", "LevelProgressItem", 0},
        {"SkinItemMediator", "SkinPanel_UIPackage", "SkinItem", 0},
        {"MapItemMediator", "MapPanel_UIPackage", "MapItem", 0},
        {"GemCardMediator", "ShopPanel_UIPackage", "GemCard", 0},
        {"GemBundleMediator", "ShopPanel_UIPackage", "GemBundle", 0},
        {"SignInItemMediator", "SignInPanel_UIPackage", "SignInItem", 0},
        {"SignInBigItemMediator", "SignInPanel_UIPackage", "SignInBigItem", 0},
        {"OnlineRewardItemMediator", "OnlineRewardPanel_UIPackage", "OnlineRewardItem", 0},
    };
    const auto& items = table.RegisterBindings();
    // Fatal on a mismatch, because the loop indexes `rows` by the table's own size.
    ASSERT_EQ(items.size(), std::size(rows));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.cls);
        const std::string script = std::string("Brivo.") + row.cls;
        EXPECT_EQ(items[i].Script, script);
        EXPECT_EQ(items[i].Package, row.package);
        EXPECT_EQ(items[i].SourceName, row.source);
        // Compared with the first entry rather than with a fixed number: the fourth row must have
        // the first one's priority plus 3. A row inserted in the middle therefore shifts the
        // priority of each later one.
        EXPECT_EQ(items[i].Priority, items[0].Priority + static_cast<int>(i)) << "priority follows the row number";
        // Panels must answer with their layer. Items have none, and asking for one throws instead
        // of returning a default.
        if (row.layer)
            EXPECT_EQ(static_cast<int>(table.GetPanelBindingOf(script).second), row.layer);
        else
            EXPECT_THROW(table.GetPanelBindingOf(script), MorvaneUtils::KeyNotFoundError);
    }
    // The table is already filled, so a repeated call meets the first panel class again and
    // throws; Initialize() is to be called once per table.
    EXPECT_THROW(table.Initialize(), MorvaneUtils::DuplicateKeyError) << "a second panel binding of one class fails";
}

TEST(BindingTableTest, EveryPanelTypeHasExactlyOnePanelBindingOfItsName) {
    MorvaneUI::UIBinding table;
    table.Initialize();
    std::set<std::string> bound;
    // Walks the enum by number, which requires its values to run from 0 without gaps up to the
    // count. A new panel type is picked up here without editing the loop, but needs its binding
    // and the number 15 below adjusted.
    for (int v = 0; v < Brivo::kUIPanelTypeCount; ++v) {
        const auto type = static_cast<UIPanelType>(v);
        const std::string name = Brivo::PanelTypeName(type);
        SCOPED_TRACE(name);
        EXPECT_EQ(MorvaneUI::UIBinding::GetPackageName(type), name + "_UIPackage");
        EXPECT_EQ(MorvaneUI::UIBinding::GetSourceName(type), name);
        // Package, source name and panel binding must all agree. SkinItem shares
        // SkinPanel_UIPackage but has another source name, so it does not count as a second match
        // for SkinPanel.
        int matches = 0;
        for (const auto& item : table.RegisterBindings())
            if (item.Package == name + "_UIPackage" && item.SourceName == name && table.GetPanelBinding(item.Script)) {
                ++matches;
                EXPECT_NO_THROW(table.GetPanelBindingOf(item.Script));
            }
        EXPECT_EQ(matches, 1);
        bound.insert(name);
    }
    // The set drops repeated names, so two types that share a name would bring this below fifteen.
    // The table's sixteenth panel, ToastPanel, cannot pass the package check above and so has no
    // panel type.
    EXPECT_EQ(bound.size(), 15u) << "fifteen distinct names";
    EXPECT_EQ(Brivo::PanelTypeName(UIPanelType::LevelLoadingPanel), "LevelLoadingPanel");
    // A value outside the enum is given as its number in text rather than as an empty name.
    EXPECT_EQ(Brivo::PanelTypeName(static_cast<UIPanelType>(99)), "99");
}

}  // namespace
}  // namespace realui
