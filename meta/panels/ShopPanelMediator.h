#pragma once
// The shop: the player's diamonds and coins, a way to the coin exchange, and the diamond cards of
// the product table (built at the first opening, redrawn at every later one). Each opening asks the
// catalogue to load; a load that fails redraws the open cards so none keeps spinning.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "ui/UIPanel.h"

namespace engine {
class Button;
}

namespace MorvaneUIExport {
class ShopPanel;
}

namespace Brivo {

class GemBundleMediator;

class ShopPanelMediator : public MorvaneUI::UIPanel {
public:
    static constexpr float _bannerHeight = 150.0f;
    static constexpr const char* kAnalyticsScene = "panel_shop";

    ShopPanelMediator();
    ~ShopPanelMediator() override;

    MorvaneEvent::ProxyArray EventProxies() override;
    void OnBtnClick(engine::Button* btn) override;

    bool Initialized() const { return Initialized_; }
    // None before the first opening built the cards.
    GemBundleMediator* Bundle() const;
    MorvaneUIExport::ShopPanel* View() const { return _ui.get(); }

protected:
    void OnInitialize() override;
    void BeforeShow() override;
    void AfterHide() override;

private:
    void BuildCards();
    void RefreshCurrency();
    void OnCatalogueFailed();

    std::unique_ptr<MorvaneUIExport::ShopPanel> _ui;
    bool Initialized_ = false;
    engine::Ref<GemBundleMediator> bundle_;
    glm::vec2 _lastPos{0.0f};
    glm::vec2 _changePos{0.0f};
    glm::vec2 _listLastPos{0.0f};
    glm::vec2 _listChangePos{0.0f};
};

}  // namespace Brivo
