#pragma once
// The menu's home screen: meta coin and diamond balances, the progress through the current chapter
// of five levels (text, five dots, a bar), and the buttons to roles and skins, the map, the shop,
// the settings, diamonds, the coin exchange and play. Play starts whatever mission is selected.
//
// The balance subscriptions are on only while the panel is shown; a change while hidden shows at
// the next open, which redraws everything. The play button's rings spin from show to hide.
#include <array>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "ui/UIPanel.h"

namespace engine {
class Button;
}

namespace MorvaneUIExport {
class MainPanel;
}

namespace Harlo {
struct UIEvent;
}

namespace Brivo {

class LevelProgressItemMediator;

class MainPanelMediator : public MorvaneUI::UIPanel {
public:
    // Where the play button sits in the panel's template (the headless run starter presses it).
    static constexpr const char* kPlayButtonPath = "BottomArea/BtnPlay";
    static constexpr int kLevelsPerChapter = 5;

    MainPanelMediator();
    ~MainPanelMediator() override;

    MorvaneEvent::ProxyArray EventProxies() override;
    void OnBtnClick(engine::Button* btn) override;

    // Balances, progress, then the play button's rings on.
    void UpdateUI();
    // The coin and diamond balances.
    void UpdateChangeUI();
    // The chapter text, the five dots and the bar's width.
    void UpdateLevelUI();
    void PlayBtnPlayAni(bool isPlay);

    // The view, built on initialisation; null before (or for a template short of nodes).
    MorvaneUIExport::MainPanel* View() const { return _ui.get(); }
    // The five dots in the order of the view's LevelProgressItem1..5; a dot destroyed reads as null.
    LevelProgressItemMediator* ProgressItem(int index) const;
    // The bar's width for the step within the chapter (0..4).
    float LvBarLength(int step) const { return _lvBarLengths.at(static_cast<std::size_t>(step)); }
    float BannerHeight() const { return _bannerHeight; }

protected:
    void OnInitialize() override;
    void BeforeShow() override;
    void BeforeHide() override;
    void AfterHide() override;

private:
    // The action of one of the seven buttons; sets the record's click name.
    void RunButton(engine::Button* btn, Harlo::UIEvent& record);

    std::unique_ptr<MorvaneUIExport::MainPanel> _ui;
    std::vector<engine::Ref<LevelProgressItemMediator>> _levelProgressItemMediators;
    std::array<float, 5> _lvBarLengths;
    float _bannerHeight;
    glm::vec2 _lastPos{0.0f};
    glm::vec2 _changePos{0.0f};
};

}  // namespace Brivo
