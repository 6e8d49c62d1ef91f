/*
 * Draws one day's card from its table row and the archive, and turns a press on the card's button
 * into a claim. Init stores the row and the index and draws; SignIn pays, moves the archive on by
 * a day and publishes RefreshSignInItem, whose proxy leads back to RefreshUI. The card keeps no
 * claim state of its own, so a redraw asks the archive afresh.
 */
#include "meta/panels/SignInItemMediator.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/event/EventKit.h"
#include "framework/event/EventProxy.h"
#include "meta/archive/ArchiveKit.h"
#include "core/messages/UIMessage.h"
#include "meta/panels/RewardCard.h"
#include "meta/views/SignInItem.h"

namespace Brivo {

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& node, bool active) {
    if (engine::SceneObject* object = node.Get()) object->SetActive(active);
}

}  // namespace

SignInItemMediator::SignInItemMediator() = default;
SignInItemMediator::~SignInItemMediator() = default;

void SignInItemMediator::OnInitialize() {
    MorvaneUI::UIObject* view = ViewObject();
    if (!view) {
        engine::Log::Error("SignInItem: no node list on the card's template");
        return;
    }
    try {
        view->CreateView(_ui);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("SignInItem: ") + e.what());
        _ui.reset();
        return;
    }
    // The listener resolves a Ref at the press instead of using a bare this, so a press that finds
    // the card gone does nothing.
    engine::Ref<SignInItemMediator> self = this;
    if (engine::Button* receive = _ui->BtnReceive.Get())
        receive->onClick().AddListener([self] {
            if (SignInItemMediator* item = self.Get()) item->SignIn();
        });
}

MorvaneEvent::ProxyArray SignInItemMediator::EventProxies() {
    return {MorvaneEvent::MakeProxy<UIMessage::RefreshSignInItem>([this](const UIMessage::RefreshSignInItem&) { RefreshUI(); })};
}

void SignInItemMediator::Init(const Morvane::Excel2Json::Export::TableSingle& row, int index) {
    _tableSingle = row;
    _dayIndex = index;
    // Row and index are stored before this return, so a card without a view can still answer
    // GetReceiveState and SignIn.
    if (!_ui) return;
    RewardCard::LoadIcon(this, _ui->ImgRewardIcon.Get(), _tableSingle.Icon, SpriteGroupEnum::IconSignIn);
    if (engine::Text* day = _ui->TxtDayNum.Get()) day->setText(std::to_string(index + 1));
    RefreshUI();
}

bool SignInItemMediator::GetReceiveState() const { return _dayIndex == ArchiveKit::GetSignInDay() && !ArchiveKit::hasSignIn(); }

void SignInItemMediator::RefreshUI() {
    if (!_ui) return;
    const bool canReceive = GetReceiveState();
    const int signedDays = ArchiveKit::GetSignInDay();
    SetActive(_ui->ImgCanReceive, canReceive);
    SetActive(_ui->BgCanReceive, canReceive);
    // With 2 days signed, cards 0 and 1 lose the button and get the mask and the received mark.
    // Card 2 and later ones keep the button, so SignIn has to turn away a press on a waiting card.
    if (engine::Button* receive = _ui->BtnReceive.Get()) receive->gameObject()->SetActive(_dayIndex >= signedDays);
    SetActive(_ui->BgMask, _dayIndex < signedDays);
    SetActive(_ui->ImgReceived, _dayIndex < signedDays);
}

void SignInItemMediator::SignIn() {
    if (!GetReceiveState()) return;
    // An unknown reward type still uses up the day: the sequence must not stall on a bad row.
    RewardCard::Pay(RewardCard::RewardTypeId(_tableSingle), _tableSingle.Num);
    // The day advances before the publish, because the redraw it causes reads the day from the
    // archive.
    ArchiveKit::UpdateSignDay(true);
    MorvaneEvent::EventKit::Publish(UIMessage::RefreshSignInItem{});
}

}  // namespace Brivo
