#pragma once
// Rewards for today's time in the game, one card per row of the "onlineReward" table (at most
// five: the archive keeps five claim slots). The cards are made with the panel and live with it;
// each show runs the daily reset and redraws them. The online time itself is kept by
// OnlineTimeKeeper, whether or not this panel was ever made.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIPanel.h"

namespace engine {
class Button;
}

namespace MorvaneUIExport {
class OnlineRewardPanel;
}

namespace Brivo {

class OnlineRewardItemMediator;

class OnlineRewardPanelMediator : public MorvaneUI::UIPanel {
public:
    static constexpr int kSlotCount = 5;

    OnlineRewardPanelMediator();
    ~OnlineRewardPanelMediator() override;

    MorvaneUIExport::OnlineRewardPanel* View() const { return _ui.get(); }
    std::vector<OnlineRewardItemMediator*> Items() const;

    void OnBtnClick(engine::Button* btn) override;

protected:
    void OnInitialize() override;
    void BeforeShow() override;

private:
    std::unique_ptr<MorvaneUIExport::OnlineRewardPanel> _ui;
    std::vector<engine::Ref<OnlineRewardItemMediator>> items_;
};

}  // namespace Brivo
