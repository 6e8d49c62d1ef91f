/*
 * Runs the revive offer as a loop: CountdownStep gets a digit's sprite, ShowDigit animates it and
 * sets a timer, and the timer calls CountdownStep again until the digits are used up and EndRun is
 * called. A coin or video revive leaves the loop through ContinueRun, which closes the panel.
 * Sprite loads and videos can finish late, so both carry the offer_ number they started with and
 * are dropped when it no longer matches.
 */
#include "meta/panels/RevivePanelMediator.h"

#include <exception>
#include <string>

#include "core/enums/AudioEffectClips.h"
#include "scenes/audio/AudioSystem.h"
#include "core/enums/SpriteGroupEnum.h"
#include "core/resources/SpriteRuntimeLoadHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteInfo.h"
#include "engine/ui/Text.h"
#include "framework/timer/TimerManager.h"
#include "framework/timer/WaitTimeActionInstance.h"
#include "level/LevelManager.h"
#include "meta/abtest/ABTest.h"
#include "meta/ads/AdManager.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/views/RevivePanel.h"
#include "runner/MainCharacterController.h"
#include "sdk/analytics/LevelEvent.h"
#include "sdk/analytics/UIEvent.h"
#include "ui/UIManger.h"
#include "ui/widgets/ButtonScale.h"

namespace Brivo {

namespace {

// Null when there is no level or the level has no character; ContinueRun and EndRun then just
// close the panel.
MainCharacterController* Player() {
    LevelManager* level = LevelManager::Instance();
    return level ? level->MainCharacterController.Get() : nullptr;
}

void PlayClick() {
    if (Varnel::AudioSystem* audio = Varnel::AudioSystem::instance.Get()) audio->playEffectClip(AudioEffectClips::Click, false);
}

// Accepts a missing button, so the other one still gets its listener. The Refs are tested at the
// press, since the listener may outlast the panel.
void Wire(MorvaneUI::ButtonScale* button, engine::Ref<RevivePanelMediator> self) {
    if (!button) return;
    engine::Ref<engine::Button> pressed = button;
    button->onClick().AddListener([self, pressed] {
        if (RevivePanelMediator* panel = self.Get()) panel->OnBtnClick(pressed.Get());
    });
}

}  // namespace

RevivePanelMediator::RevivePanelMediator() = default;
RevivePanelMediator::~RevivePanelMediator() = default;

void RevivePanelMediator::OnInitialize() {
    MorvaneUI::UIObject* view = ViewObject();
    if (!view) {
        engine::Log::Error("RevivePanel: no node list on the panel's template");
        return;
    }
    try {
        view->CreateView(_ui);
    } catch (const std::exception& e) {
        // A template short of nodes: the panel still opens and closes, without its controls.
        engine::Log::Error(std::string("RevivePanel: ") + e.what());
        _ui.reset();
        return;
    }
    // Listeners are added here and not on each show; adding them per show would make one press
    // count several times, and a coin revive could then charge twice.
    engine::Ref<RevivePanelMediator> self = this;
    Wire(_ui->BtnContinueButtonScale.Get(), self);
    Wire(_ui->BtnReliveButtonScale.Get(), self);
}

void RevivePanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    if (_ui) {
        if (engine::Text* coins = _ui->TxtReviveNum.Get()) {
            // A failure to read the archive costs just the number on the label; the analytics
            // event and the banner below still go out.
            try {
                coins->setText(std::to_string(ArchiveKit::ReviveCoinNumber()));
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("RevivePanel: no revive coins to show: ") + e.what());
            }
        }
    }
    Harlo::LevelEvent::Send(Harlo::LevelEvent::ConditionType::die);
    if (ABTest::rc_showbanner == "1") AdManager::ShowBanner();
}

// Starts a fresh offer. offer_ must change before CountdownStep, which copies it for the sprite
// load. The digit is reset because the last countdown may have stopped at any value, down to -1.
void RevivePanelMediator::AfterShow() {
    UIPanel::AfterShow();
    ++offer_;
    _iconIndex = 2;
    CountdownStep();
}

void RevivePanelMediator::AfterHide() {
    UIPanel::AfterHide();
    ++offer_;  // whatever answer is still on its way belongs to a closed offer
    // The pending step has to be cancelled: CountdownStep checks neither the offer number nor
    // visibility, so with _iconIndex at -1 a leftover step would end a run that was just revived.
    if (_waitTime) _waitTime->ClearAction();
    _waitTime.reset();
    _tweenCoreCount.Kill();
    _tweenCoreCircle.Kill();
}

// Presses on a hidden panel, or without a view, make the sound and nothing else.
void RevivePanelMediator::OnBtnClick(engine::Button* btn) {
    UIPanel::OnBtnClick(btn);
    PlayClick();
    if (!btn || !_ui || !IsVisible) return;
    if (btn == _ui->BtnContinueButtonScale.Get()) ReviveByCoins();
    else if (btn == _ui->BtnReliveButtonScale.Get()) ReviveByVideo();
}

// One turn of the countdown. _iconIndex is the digit to show now, and -1 means digit 0 has had its
// full time, so the run ends.
void RevivePanelMediator::CountdownStep() {
    if (_iconIndex == -1) {
        EndRun();
        return;
    }
    const std::uint64_t offer = offer_;
    engine::Ref<RevivePanelMediator> self = this;
    // Replaces the three characters of the placeholder with the digit: index 2 turns "{0}_" into
    // "2_".
    std::string name = kDigitSpriteFormat;
    name.replace(name.find("{0}"), 3, std::to_string(_iconIndex));
    SpriteRuntimeLoadHandler::SpriteTask task = SpriteRuntimeLoadHandler::GetSprite(name, SpriteGroupEnum::IconCount);
    // A loaded group shows the digit in this same call, without a routine. A faulted task passes
    // an empty sprite on, so the countdown keeps its pace without the picture.
    if (task.isDone()) {
        std::shared_ptr<engine::Sprite> sprite;
        if (!task.IsFaulted()) sprite = task.result();
        ShowDigit(offer, sprite);
        return;
    }
    // The group is still loading: the digit shows when it has arrived; a load that fails shows none
    // but the countdown still goes on.
    engine::StartRoutine(this, engine::MakeRoutine([self, offer, task]() -> engine::Routine {
        std::shared_ptr<engine::Sprite> sprite;
        try {
            sprite = co_await task;
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("RevivePanel: count digit not loaded: ") + e.what());
        }
        if (RevivePanelMediator* panel = self.Get()) panel->ShowDigit(offer, sprite);
    }));
}

void RevivePanelMediator::ShowDigit(std::uint64_t offer, const std::shared_ptr<engine::Sprite>& sprite) {
    if (offer != offer_ || !IsVisible) return;  // the offer closed while the digit loaded
    _tweenCoreCount.Kill();
    _tweenCoreCircle.Kill();
    // Counted down as the digit is shown, so time spent loading doesn't use up a digit. From 2 the
    // calls leave 1, 0 and -1; the step after that ends the run, about 3 x 0.8 = 2.4 s after the
    // first digit when the sprites are ready.
    --_iconIndex;
    if (_ui) {
        engine::RectTransform* count = _ui->ImgCountRectTransform.Get();
        engine::RectTransform* circle = _ui->ImgCircleRectTransform.Get();
        // The previous digit's tweens left the scales enlarged, up to 1.3 and 2.4; without this
        // reset the next digit would have nothing to grow from.
        if (count) count->transform()->setLocalScale(glm::vec3(1.0f));
        if (circle) circle->transform()->setLocalScale(glm::vec3(1.0f));
        // The group's sprites are whole images: the picture is the texture's.
        const engine::Texture2D* texture = sprite ? sprite->texture().get() : nullptr;
        if (engine::Image* image = _ui->ImgCountImage.Get(); image && texture) {
            image->setSprite(engine::SpriteInfo::FromKey(texture->key()));
            image->SetNativeSize();
        }
        if (count) _tweenCoreCount = engine::Tweens::LocalScale(count->transform(), _imgCountScale, _duration).SetEase(engine::Ease::OutQuad);
        if (circle)
            _tweenCoreCircle = engine::Tweens::LocalScale(circle->transform(), _imgCircleScale, _duration).SetEase(engine::Ease::OutQuad);
    }
    engine::Ref<RevivePanelMediator> self = this;
    // Scheduled even without a view or sprite, because this timer is the one thing that drives the
    // countdown to its end. The extra 0.3 s holds the digit at full size after its 0.5 s tween.
    _waitTime = MorvaneUtils::TimerManager::Instance()->WaitUpdateTimeToDo(_duration + 0.3f, [self] {
        if (RevivePanelMediator* panel = self.Get()) panel->CountdownStep();
    });
}

// The balance is checked before anything is taken: with 1 coin the press does nothing, with 2 the
// balance drops to 0 and the run continues. If the archive throws, there is no revive and the
// countdown still runs.
void RevivePanelMediator::ReviveByCoins() {
    try {
        if (!ArchiveKit::HasEnoughReviveCoin(kReviveCoinCost)) return;  // the countdown goes on
        ArchiveKit::AddReviveCoin(-kReviveCoinCost, true);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("RevivePanel: revive coins not readable: ") + e.what());
        return;
    }
    ContinueRun();
}

void RevivePanelMediator::ReviveByVideo() {
    Harlo::UIEvent click;
    click.scene = "panel_revive";
    click.ue_click = "click_video_revive";
    Harlo::UIEvent::Send(click);
    engine::Ref<RevivePanelMediator> self = this;
    // Copied now, because by the time the reward comes offer_ may belong to a later showing.
    const std::uint64_t offer = offer_;
    AdManager::ShowVideo(VideoSceneName::RevivePanel, [self, offer] {
        if (RevivePanelMediator* panel = self.Get()) panel->OnVideoRewarded(offer);
    });
}

// Example: the first showing is offer 1, hiding makes it 2 and the next showing 3. A video started
// in offer 1 that pays out during offer 3 is refused, although the panel is visible again.
void RevivePanelMediator::OnVideoRewarded(std::uint64_t offer) {
    if (offer != offer_ || !IsVisible) {
        engine::Log::Warning("RevivePanel: video reward after the offer closed, no revive");
        return;
    }
    ContinueRun();
}

// Shared end of both revives. Closing the panel also changes offer_ through AfterHide, so a reward
// still on its way can't continue the run a second time.
void RevivePanelMediator::ContinueRun() {
    Harlo::LevelEvent::Send(Harlo::LevelEvent::ConditionType::revive);
    if (MainCharacterController* player = Player()) player->ContinueRun();
    MorvaneUI::UIManger::ClosePanel<RevivePanelMediator>();
}

void RevivePanelMediator::EndRun() {
    if (MainCharacterController* player = Player()) player->EndRun();
    MorvaneUI::UIManger::ClosePanel<RevivePanelMediator>();
}

}  // namespace Brivo
