#pragma once
// The seven-day sign-in. The cards are made at the first show, one per row of the "single" table,
// placed at the matching child of the position marks; every show first runs the daily reset and
// then redraws them. The panel is hidden, not destroyed, so the cards live as long as it does.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIPanel.h"

namespace engine {
class Button;
}

namespace MorvaneUIExport {
class SignInPanel;
}

namespace Brivo {

class SignInItemMediator;

class SignInPanelMediator : public MorvaneUI::UIPanel {
public:
    // The position from which the big card is used.
    static constexpr int kBigItemIndex = 6;

    SignInPanelMediator();
    ~SignInPanelMediator() override;

    MorvaneUIExport::SignInPanel* View() const { return _ui.get(); }
    // The cards in table order; empty before the first show.
    std::vector<SignInItemMediator*> Items() const;

    void OnBtnClick(engine::Button* btn) override;

protected:
    void OnInitialize() override;
    void BeforeShow() override;
    void BeforeHide() override;

private:
    void CreateItems();

    std::unique_ptr<MorvaneUIExport::SignInPanel> _ui;
    std::vector<engine::Ref<SignInItemMediator>> items_;
    bool itemsCreated_ = false;
};

}  // namespace Brivo
