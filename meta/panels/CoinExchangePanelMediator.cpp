/*
 * Lets the player choose a number of diamonds and turn them into coins, or watch a video for a
 * fixed amount. OnInitialize builds the view and sends its buttons to OnBtnClick, which changes
 * exchangeCount_ and redraws, or starts an exchange or a video. BeforeShow resets the amounts
 * before drawing them and places the middle area according to the banner setting. The view pointer
 * stays null when the template cannot be built, so the code that draws or handles clicks checks it
 * first.
 */
#include "meta/panels/CoinExchangePanelMediator.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>

#include "core/enums/AudioEffectClips.h"
#include "scenes/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/abtest/ABTest.h"
#include "meta/ads/AdManager.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/views/CoinExchangePanel.h"
#include "sdk/analytics/UIEvent.h"
#include "ui/UIManger.h"
#include "ui/widgets/ButtonScale.h"

namespace Brivo {

namespace {

void PlayClick() {
    if (Varnel::AudioSystem* audio = Varnel::AudioSystem::instance.Get()) audio->playEffectClip(AudioEffectClips::Click, false);
}

void SetNumber(const engine::Ref<engine::Text>& text, std::int64_t value) {
    if (engine::Text* target = text.Get()) target->setText(std::to_string(value));
}

// A null argument leaves its field at the event's default, so show and hide send only an action
// and the free button only a click.
void SendUe(const char* action, const char* click) {
    Harlo::UIEvent event;
    event.scene = CoinExchangePanelMediator::kAnalyticsScene;
    if (action) event.ue_action = action;
    if (click) event.ue_click = click;
    Harlo::UIEvent::Send(event);
}

}  // namespace

CoinExchangePanelMediator::CoinExchangePanelMediator() = default;
CoinExchangePanelMediator::~CoinExchangePanelMediator() = default;

void CoinExchangePanelMediator::OnInitialize() {
    MorvaneUI::UIObject* view = ViewObject();
    if (!view) {
        engine::Log::Error("CoinExchangePanel: no node list on the panel's template");
        return;
    }
    try {
        view->CreateView(_ui);
    } catch (const std::exception& e) {
        // A template short of nodes: the panel still opens and closes, without its controls.
        engine::Log::Error(std::string("CoinExchangePanel: ") + e.what());
        // Drops a half-built view, so the later null checks treat the panel as having no controls.
        _ui.reset();
        return;
    }
    engine::Ref<CoinExchangePanelMediator> self = this;
    // The casts give the braced list a single element type, which the loop needs.
    for (engine::Button* button : {static_cast<engine::Button*>(_ui->BtnClose.Get()), static_cast<engine::Button*>(_ui->BtnFree.Get()),
                                   static_cast<engine::Button*>(_ui->BtnAdd.Get()), static_cast<engine::Button*>(_ui->BtnReduce.Get()),
                                   static_cast<engine::Button*>(_ui->BtnMax.Get()),
                                   static_cast<engine::Button*>(_ui->BtnExchangeByDiamond.Get())}) {
        if (!button) continue;
        // The listener holds Refs to both the button and the panel, and does nothing when the
        // panel is gone.
        engine::Ref<engine::Button> pressed = button;
        button->onClick().AddListener([self, pressed] {
            if (CoinExchangePanelMediator* panel = self.Get()) panel->OnBtnClick(pressed.Get());
        });
    }
    if (engine::RectTransform* middle = _ui->MidleArea.Get()) {
        // Both positions are taken once, from the template's layout. Reading them at each opening
        // would start from an already lowered area and push it down by another 160 every time.
        _lastPos = middle->anchoredPosition();
        _changePos = _lastPos - glm::vec2(0.0f, _bannerHeight);
    }
}

void CoinExchangePanelMediator::InitData() {
    freeCoins_ = kFreeCoins;
    exchangeCount_ = 0;
    exchangeRate_ = kExchangeRate;
}

void CoinExchangePanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    SendUe("show", nullptr);
    // Must come before the two draws, which print the values it resets.
    InitData();
    DrawStatic();
    DrawExchange();
    const bool banner = ABTest::rc_showbanner == "1";
    if (_ui)
        if (engine::RectTransform* middle = _ui->MidleArea.Get()) middle->setAnchoredPosition(banner ? _changePos : _lastPos);
    if (banner) AdManager::ShowBanner();
}

void CoinExchangePanelMediator::BeforeHide() {
    SendUe("hide", nullptr);
    UIPanel::BeforeHide();
}

void CoinExchangePanelMediator::DrawStatic() {
    if (!_ui) return;
    SetNumber(_ui->TxtExchangeRate, exchangeRate_);
    SetNumber(_ui->TxtFreeCoinNum, freeCoins_);
}

void CoinExchangePanelMediator::DrawExchange() {
    if (!_ui) return;
    SetNumber(_ui->TxtGetCoinNum, GetExchangeCoinNum());
    SetNumber(_ui->TxtDiamondNum, exchangeCount_);
    // One unit of the amount is one diamond, so this label, the diamond label and the cost all
    // show the same number.
    SetNumber(_ui->TxtExchangeNum, exchangeCount_);
    SetNumber(_ui->TxtCostDiamond, GetCostDiamond());
}

std::int64_t CoinExchangePanelMediator::GetExchangeCoinNum() const {
    // Widened before the multiplication: 21474837 diamonds at 100 give 2147483700, just past the
    // 32-bit limit of 2147483647.
    return static_cast<std::int64_t>(exchangeCount_) * exchangeRate_;
}

// Buttons are told apart by pointer. The base handler and the click sound run for every press,
// even when no branch matches.
void CoinExchangePanelMediator::OnBtnClick(engine::Button* btn) {
    UIPanel::OnBtnClick(btn);
    PlayClick();
    if (!btn || !_ui) return;
    if (btn == _ui->BtnClose.Get()) {
        engine::Log::Info("关闭");
        MorvaneUI::UIManger::ClosePanel<CoinExchangePanelMediator>();
    } else if (btn == _ui->BtnFree.Get()) {
        engine::Log::Info("免费获取钻石");
        FreeCoinsByVideo();
    } else if (btn == _ui->BtnAdd.Get()) {
        engine::Log::Info("增加");
        // Capped by the current balance, which also pulls down an amount left over from an
        // exchange: with 3 diamonds left and an amount of 5, min(3, 6) gives 3.
        exchangeCount_ = std::min(ArchiveKit::Diamond(), exchangeCount_ + 1);
        DrawExchange();
    } else if (btn == _ui->BtnReduce.Get()) {
        engine::Log::Info("减少");
        // Stops at 0, so the amount never turns negative and an exchange cannot run backwards.
        exchangeCount_ = std::max(0, exchangeCount_ - 1);
        DrawExchange();
    } else if (btn == _ui->BtnMax.Get()) {
        engine::Log::Info("最大");
        exchangeCount_ = ArchiveKit::Diamond();
        DrawExchange();
    } else if (btn == _ui->BtnExchangeByDiamond.Get()) {
        engine::Log::Info("钻石转换金币");
        Exchange();
    }
}

void CoinExchangePanelMediator::Exchange() {
    // Checked again here because the amount survives an exchange: with 8 diamonds and an amount of
    // 5, the first press leaves 3 and the second stops here. An amount of 0 passes and changes
    // both balances by 0.
    if (ArchiveKit::Diamond() < exchangeCount_) return;
    // The coin balance stops at its largest value rather than wrapping.
    const std::int64_t coins = std::min<std::int64_t>(GetExchangeCoinNum(), std::numeric_limits<std::int32_t>::max());
    ArchiveKit::AddDiamond(-exchangeCount_, true);
    ArchiveKit::AddCoin(static_cast<std::int32_t>(coins), true);
}

void CoinExchangePanelMediator::FreeCoinsByVideo() {
    engine::Log::Info("获取金币" + std::to_string(freeCoins_));
    SendUe(nullptr, "click_free");
    // Copied into the callback so the reward does not depend on the panel still existing when the
    // video ends.
    const std::int32_t coins = freeCoins_;
    AdManager::ShowVideo(VideoSceneName::CoinExchangePanel, [coins] { ArchiveKit::AddCoin(coins, true); });
}

}  // namespace Brivo
