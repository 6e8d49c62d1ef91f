/*
 * Makes the sign-in cards once, places them on the marks of the template and has them redrawn at
 * later shows. Control enters through BeforeShow, which runs the daily reset and then either
 * creates the cards or publishes RefreshSignInItem. The panel holds the cards by Ref and leaves
 * claiming to them; its own button handling is closing.
 */
#include "meta/panels/SignInPanelMediator.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/event/EventKit.h"
#include "framework/tables/AllTables.h"
#include "framework/tables/TableHelper.h"
#include "meta/archive/ArchiveKit.h"
#include "core/messages/UIMessage.h"
#include "meta/panels/SignInBigItemMediator.h"
#include "meta/panels/SignInItemMediator.h"
#include "meta/views/SignInPanel.h"
#include "ui/UIManger.h"

namespace Brivo {

SignInPanelMediator::SignInPanelMediator() = default;
SignInPanelMediator::~SignInPanelMediator() = default;

void SignInPanelMediator::OnInitialize() {
    MorvaneUI::UIObject* view = ViewObject();
    if (!view) {
        engine::Log::Error("SignInPanel: no node list on the panel's template");
        return;
    }
    try {
        view->CreateView(_ui);
    } catch (const std::exception& e) {
        // A template short of nodes: the panel still opens and closes, without its cards.
        engine::Log::Error(std::string("SignInPanel: ") + e.what());
        _ui.reset();
        return;
    }
    // Panel and button are both captured as Refs and resolved at the press; OnBtnClick turns away
    // a null button.
    engine::Ref<SignInPanelMediator> self = this;
    if (engine::Button* close = _ui->BtnClose.Get()) {
        engine::Ref<engine::Button> pressed = close;
        close->onClick().AddListener([self, pressed] {
            if (SignInPanelMediator* panel = self.Get()) panel->OnBtnClick(pressed.Get());
        });
    }
}

// Cards that are gone are left out, and a card that could not be made was never added, so a
// position in the result need not equal the card's DayIndex.
std::vector<SignInItemMediator*> SignInPanelMediator::Items() const {
    std::vector<SignInItemMediator*> items;
    for (const engine::Ref<SignInItemMediator>& item : items_)
        if (SignInItemMediator* live = item.Get()) items.push_back(live);
    return items;
}

void SignInPanelMediator::BeforeShow() {
    // The reset has to come before both paths below, since the cards draw from the archive and
    // would otherwise show the state from before it.
    ArchiveKit::UpdateDailyData();
    UIPanel::BeforeShow();
    // At the first show Init draws each card as it is made, so no refresh message is needed.
    if (!itemsCreated_) {
        CreateItems();
        return;
    }
    MorvaneEvent::EventKit::Publish(UIMessage::RefreshSignInItem{});
}

void SignInPanelMediator::BeforeHide() { UIPanel::BeforeHide(); }

void SignInPanelMediator::CreateItems() {
    // Set before the work and left set when the view is missing or a card fails: creation is tried
    // once, and a later show cannot add a second set of cards.
    itemsCreated_ = true;
    if (!_ui) return;
    engine::RectTransform* container = _ui->ItemContainer.Get();
    engine::Transform* parent = container ? container->transform() : nullptr;
    engine::SceneObject* positions = _ui->ItemPositon.Get();
    const auto& rows = Morvane::Excel2Json::Export::TableHelper::AllTables().single.Data;
    // The panel was just made: its marks get their places in the layout pass before the draw, and
    // the cards need them now.
    engine::Canvas::ForceUpdateCanvases();
    // Row i, mark i and day index i belong together. A card that cannot be made is skipped without
    // shifting the later ones: if row 2 fails, row 3 still goes to mark 3. Index 6, the seventh
    // row, takes the big card.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int index = static_cast<int>(i);
        SignInItemMediator* item = nullptr;
        try {
            if (index == kBigItemIndex)
                item = MorvaneUI::UIManger::CreateComponent<SignInBigItemMediator>(parent);
            else
                item = MorvaneUI::UIManger::CreateComponent<SignInItemMediator>(parent);
        } catch (const std::exception& e) {
            engine::Log::Error("SignInPanel: card " + std::to_string(index + 1) + " not made: " + e.what());
            continue;
        }
        if (!item) continue;
        engine::Transform* mark = positions ? positions->transform()->GetChild(i) : nullptr;
        if (mark) {
            item->transform()->setPosition(mark->position());
            // The card's rect is new this frame: written back, the move is what the layout keeps.
            if (auto* rect = item->gameObject()->GetComponent<engine::RectTransform>())
                rect->setAnchoredPosition(rect->anchoredPosition());
        } else
            engine::Log::Error("SignInPanel: no position mark for card " + std::to_string(index + 1));
        // A card without a mark is still filled and kept; it stays where its creation put it.
        item->Init(rows[i], index);
        items_.emplace_back(item);
    }
}

void SignInPanelMediator::OnBtnClick(engine::Button* btn) {
    UIPanel::OnBtnClick(btn);
    // The base class has had the press by now. The panel's own answer also needs the view and a
    // visible panel, so a press that arrives while it is hidden does not close it again.
    if (!btn || !_ui || !IsVisible) return;
    if (btn == _ui->BtnClose.Get()) {
        engine::Log::Info("关闭");
        MorvaneUI::UIManger::ClosePanel<SignInPanelMediator>();
    }
}

}  // namespace Brivo
