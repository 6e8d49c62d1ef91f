#pragma once
// The coin exchange: diamonds into meta coins at 100 coins a diamond, and 1000 coins for a rewarded
// video. The amount to exchange starts at 0 at every opening and stays after an exchange, so the
// same amount can be exchanged again while the diamonds last.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "ui/UIPanel.h"

namespace engine {
class Button;
}

namespace MorvaneUIExport {
class CoinExchangePanel;
}

namespace Brivo {

class CoinExchangePanelMediator : public MorvaneUI::UIPanel {
public:
    static constexpr float _bannerHeight = 160.0f;
    static constexpr std::int32_t kFreeCoins = 1000;
    static constexpr std::int32_t kExchangeRate = 100;
    static constexpr const char* kAnalyticsScene = "panel_shop";

    CoinExchangePanelMediator();
    ~CoinExchangePanelMediator() override;

    void OnBtnClick(engine::Button* btn) override;

    void InitData();
    // Wide enough for every diamond balance at the rate.
    std::int64_t GetExchangeCoinNum() const;
    std::int32_t GetCostDiamond() const { return exchangeCount_; }
    std::int32_t FreeCoins() const { return freeCoins_; }
    MorvaneUIExport::CoinExchangePanel* View() const { return _ui.get(); }

protected:
    void OnInitialize() override;
    void BeforeShow() override;
    void BeforeHide() override;

private:
    void DrawStatic();
    void DrawExchange();
    void Exchange();
    void FreeCoinsByVideo();

    std::unique_ptr<MorvaneUIExport::CoinExchangePanel> _ui;
    std::int32_t freeCoins_ = kFreeCoins;
    std::int32_t exchangeCount_ = 0;
    std::int32_t exchangeRate_ = kExchangeRate;
    glm::vec2 _lastPos{0.0f};
    glm::vec2 _changePos{0.0f};
};

}  // namespace Brivo
