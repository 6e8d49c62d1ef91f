/*
 * Builds one card per row of the online reward table on initialisation and keeps them for later
 * showings. The panel holds no claim state of its own: at each show it brings the daily data up to
 * date and publishes one event, on which the cards redraw themselves from the archive.
 */
#include "meta/panels/OnlineRewardPanelMediator.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/event/EventKit.h"
#include "framework/tables/AllTables.h"
#include "framework/tables/TableHelper.h"
#include "meta/archive/ArchiveKit.h"
#include "core/messages/UIMessage.h"
#include "meta/panels/OnlineRewardItemMediator.h"
#include "meta/views/OnlineRewardPanel.h"
#include "ui/UIManger.h"

namespace Brivo {

OnlineRewardPanelMediator::OnlineRewardPanelMediator() = default;
OnlineRewardPanelMediator::~OnlineRewardPanelMediator() = default;

void OnlineRewardPanelMediator::OnInitialize() {
    // A failure here or in CreateView returns before the loop below, leaving the panel without
    // cards and without a close listener.
    MorvaneUI::UIObject* view = ViewObject();
    if (!view) {
        engine::Log::Error("OnlineRewardPanel: no node list on the panel's template");
        return;
    }
    try {
        view->CreateView(_ui);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("OnlineRewardPanel: ") + e.what());
        _ui.reset();
        return;
    }
    engine::Ref<OnlineRewardPanelMediator> self = this;
    if (engine::Button* close = _ui->BtnClose.Get()) {
        engine::Ref<engine::Button> pressed = close;
        close->onClick().AddListener([self, pressed] {
            if (OnlineRewardPanelMediator* panel = self.Get()) panel->OnBtnClick(pressed.Get());
        });
    }
    const auto& rows = Morvane::Excel2Json::Export::TableHelper::AllTables().onlineReward.Data;
    // Surplus rows are only logged; their cards are still made and show as not claimable.
    if (rows.size() > static_cast<std::size_t>(kSlotCount))
        engine::Log::Error("OnlineRewardPanel: " + std::to_string(rows.size()) + " rows, the archive keeps claims of " +
                           std::to_string(kSlotCount) + ": the further cards cannot be claimed");
    engine::RectTransform* container = _ui->ItemContainer.Get();
    engine::Transform* parent = container ? container->transform() : nullptr;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        OnlineRewardItemMediator* item = nullptr;
        // The try sits inside the loop so that one failing card does not cost the player the
        // remaining ones.
        try {
            item = MorvaneUI::UIManger::CreateComponent<OnlineRewardItemMediator>(parent);
        } catch (const std::exception& e) {
            engine::Log::Error("OnlineRewardPanel: card " + std::to_string(i + 1) + " not made: " + e.what());
            continue;
        }
        if (!item) continue;
        // The card gets its row index, not its position in items_. If the second card fails, the
        // third still uses archive slot 2 and claims stay with their rows.
        item->Init(rows[i], static_cast<int>(i));
        items_.emplace_back(item);
    }
}

// Entries whose Ref yields null are left out, so a position in the result need not match the row;
// a card's ItemIndex does.
std::vector<OnlineRewardItemMediator*> OnlineRewardPanelMediator::Items() const {
    std::vector<OnlineRewardItemMediator*> items;
    for (const engine::Ref<OnlineRewardItemMediator>& item : items_)
        if (OnlineRewardItemMediator* live = item.Get()) items.push_back(live);
    return items;
}

void OnlineRewardPanelMediator::BeforeShow() {
    // Must come before the event: the cards read online time and claim counts as they handle it,
    // and would otherwise draw the values from before the daily update.
    ArchiveKit::UpdateDailyData();
    UIPanel::BeforeShow();
    MorvaneEvent::EventKit::Publish(UIMessage::RefreshOnlineRewardItem{});
}

void OnlineRewardPanelMediator::OnBtnClick(engine::Button* btn) {
    UIPanel::OnBtnClick(btn);
    // Presses that arrive while the panel is not visible are ignored, so they cannot ask for a
    // second close.
    if (!btn || !_ui || !IsVisible) return;
    if (btn == _ui->BtnClose.Get()) MorvaneUI::UIManger::ClosePanel<OnlineRewardPanelMediator>();
}

}  // namespace Brivo
