/*
 * Turns a reward row, the saved online time and the slot's claim count into one of three button
 * states, and pays when a claim is pressed. The archive is the source of truth: UpdateReceiveType
 * derives the state from it and RefreshUI draws that state. Init must supply the row and slot
 * first; afterwards the refresh event and the one-second tick in Update keep the card current.
 * Both claim buttons pay through ReceiveReward, which records the claim and redraws.
 */
#include "meta/panels/OnlineRewardItemMediator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/event/EventProxy.h"
#include "meta/ads/AdManager.h"
#include "meta/archive/ArchiveKit.h"
#include "core/messages/UIMessage.h"
#include "meta/panels/OnlineRewardPanelMediator.h"
#include "meta/panels/RewardCard.h"
#include "meta/views/OnlineRewardItem.h"
#include "sdk/core/PellonSdk.h"

namespace Brivo {

namespace {

// Accepts a scene object or a component, which is switched through the object that owns it. Null
// fails both casts and changes nothing, so absent buttons need no test by the caller.
void SetActive(engine::Object* node, bool active) {
    if (auto* object = dynamic_cast<engine::SceneObject*>(node)) {
        object->SetActive(active);
    } else if (auto* component = dynamic_cast<engine::Component*>(node)) {
        component->gameObject()->SetActive(active);
    }
}

}  // namespace

OnlineRewardItemMediator::OnlineRewardItemMediator() = default;
OnlineRewardItemMediator::~OnlineRewardItemMediator() = default;

void OnlineRewardItemMediator::OnInitialize() {
    MorvaneUI::UIObject* view = ViewObject();
    if (!view) {
        engine::Log::Error("OnlineRewardItem: no node list on the card's template");
        return;
    }
    try {
        view->CreateView(_ui);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("OnlineRewardItem: ") + e.what());
        _ui.reset();
        return;
    }
    engine::Ref<OnlineRewardItemMediator> self = this;
    if (engine::Button* claim = _ui->BtnClaim.Get())
        claim->onClick().AddListener([self] {
            if (OnlineRewardItemMediator* item = self.Get()) item->OnBtnClaim();
        });
    if (engine::Button* video = _ui->BtnVideoClaim.Get())
        video->onClick().AddListener([self] {
            if (OnlineRewardItemMediator* item = self.Get()) item->OnBtnVideoClaim();
        });
}

MorvaneEvent::ProxyArray OnlineRewardItemMediator::EventProxies() {
    // Both calls are needed: the countdown redraws the buttons only once the time has run out, and
    // RefreshUI never writes the text.
    return {MorvaneEvent::MakeProxy<UIMessage::RefreshOnlineRewardItem>([this](const UIMessage::RefreshOnlineRewardItem&) {
        RefreshUI();
        RefreshTxtCountdown();
    })};
}

void OnlineRewardItemMediator::Init(const Morvane::Excel2Json::Export::TableOnlineReward& row, int index) {
    _tableOnlineReward = row;
    _itemIndex = index;
    if (!_ui) return;
    RewardCard::LoadIcon(this, _ui->ImgRewardIcon.Get(), _tableOnlineReward.Icon, SpriteGroupEnum::IconOnlineReward);
    if (engine::Text* num = _ui->TxtRewardNum.Get()) num->setText(std::to_string(_tableOnlineReward.Num));
}

void OnlineRewardItemMediator::UpdateReceiveType() {
    const float online = ArchiveKit::OnlineTime();
    // Time is tested before claims. For a row of 600 s, 599 s online gives Unable; from 600 s on,
    // 0 claims give Free, 1 gives Video and 2 or more give Unable. The slot test also keeps an
    // index out of range from reaching the archive.
    if (online < static_cast<float>(_tableOnlineReward.ReceiveTime) || _itemIndex < 0 ||
        _itemIndex >= OnlineRewardPanelMediator::kSlotCount) {
        // A card beyond the archive's slots can never be claimed.
        _receiveType = ReceiveType::Unable;
        return;
    }
    const int claims = ArchiveKit::OnlineRewardReceivedTimes(_itemIndex);
    _receiveType = claims == 0 ? ReceiveType::Free : claims == 1 ? ReceiveType::Video : ReceiveType::Unable;
}

void OnlineRewardItemMediator::RefreshUI() {
    UpdateReceiveType();
    if (!_ui) return;
    SetActive(_ui->BtnClaim.Get(), _receiveType == ReceiveType::Free);
    SetActive(_ui->BtnVideoClaim.Get(), _receiveType == ReceiveType::Video);
    SetActive(_ui->BtnCanNotClaim.Get(), _receiveType == ReceiveType::Unable);
}

std::string OnlineRewardItemMediator::CountdownText(int remainingSeconds) {
    // Negative input counts as zero. 510 gives 08:30, and 3725 gives 02:05 because its full hour
    // is dropped.
    const int seconds = std::max(remainingSeconds, 0);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d:%02d", (seconds / 60) % 60, seconds % 60);
    // The colour tag is closed, or the text would show it instead of colouring the digits.
    return std::string(kCountdownPrefix) + digits + kCountdownSuffix;
}

void OnlineRewardItemMediator::RefreshTxtCountdown() {
    const float required = static_cast<float>(_tableOnlineReward.ReceiveTime);
    // std::clamp requires an upper bound not below the lower one, hence the max for a negative
    // required time.
    const float remaining = std::clamp(required - ArchiveKit::OnlineTime(), 0.0f, std::max(required, 0.0f));
    // Whole seconds left, as the clock shows them: 89.6 s online of 600 reads 08:30.
    if (engine::Text* text = _ui ? _ui->TxtCountdown.Get() : nullptr)
        text->setText(CountdownText(static_cast<int>(remaining)));
    // Tests the unrounded value: with 0.4 s left the text already reads 00:00, but the claim
    // button waits for a later tick. Setting the flag ends the ticking in Update, and RefreshUI
    // brings up the claim while the panel is open.
    if (remaining <= 0.0f) {
        _isTimeOver = true;
        RefreshUI();
    }
}

void OnlineRewardItemMediator::Update() {
    if (_isTimeOver) return;
    _time += engine::Time::deltaTime();
    if (_time >= 1.0f) {
        RefreshTxtCountdown();
        // Subtracting keeps the part beyond the second, so a tick at 1.02 s leaves 0.02 s for the
        // next. After a long frame of 3.5 s the surplus is worked off by one refresh per frame.
        _time -= 1.0f;
    }
}

void OnlineRewardItemMediator::OnBtnClaim() {
    // Relies on the state from the last refresh. A paid claim redraws at once, so a second press
    // no longer finds Free.
    if (_receiveType == ReceiveType::Free) ReceiveReward();
}

// One video at a time: a second press while the first plays shows nothing, and a success pays
// only while the card still offers its video claim.
void OnlineRewardItemMediator::OnBtnVideoClaim() {
    if (_receiveType != ReceiveType::Video || _videoPlaying) return;
    // Without a video the player gets a notice and no outcome ever comes.
    _videoPlaying = Pellon::PellonSdk::Instance()->HasVideo();
    engine::Ref<OnlineRewardItemMediator> self = this;
    AdManager::ShowVideo(
        VideoSceneName::OnlineRewardPanel,
        [self] {
            OnlineRewardItemMediator* item = self.Get();
            if (!item) return;
            item->_videoPlaying = false;
            // The state is derived afresh because the archive may have changed while the video
            // ran. If the claim count went back to 0, for example, the card is no longer at Video
            // and is only redrawn.
            item->UpdateReceiveType();
            if (item->_receiveType == ReceiveType::Video) item->ReceiveReward();
            else item->RefreshUI();
        },
        [self] {
            // This outcome pays nothing; clearing the flag lets the player start another video.
            if (OnlineRewardItemMediator* item = self.Get()) item->_videoPlaying = false;
        });
}

void OnlineRewardItemMediator::ReceiveReward() {
    if (_itemIndex < 0 || _itemIndex >= OnlineRewardPanelMediator::kSlotCount) return;
    // Payment comes before the count, so a refused payment leaves the claim on offer.
    if (!RewardCard::Pay(RewardCard::RewardTypeId(_tableOnlineReward), _tableOnlineReward.Num)) return;
    // Must precede the redraw, which reads the count: going from 0 to 1 replaces the free button
    // with the video one.
    ArchiveKit::UpdateOnlineRewardReceivedTimes(_itemIndex);
    RefreshUI();
}

}  // namespace Brivo
