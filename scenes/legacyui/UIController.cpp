/*
 * Drives the top bar: coins, energy, power count, tips and the visibility of its parts. Awake
 * publishes the instance, keeps the hierarchy across scene loads and registers the methods that
 * content calls by name. The update methods read current values from the data handler and write
 * them to labels, and they return quietly when player data is absent. The energy countdown runs as
 * a routine that SetEnergyVisible starts and stops. Configuration flags can turn off the energy
 * display and the power icon.
 */
#include "scenes/legacyui/UIController.h"

#include <algorithm>
#include <limits>

#include "core/logging/Log.h"
#include "core/tools/Tools.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/input/Screen.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "playerdata/tables/BOOLEANFLAGS.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"
#include "core/animation/AnimatorExtensions.h"
#include "scenes/legacyui/LegacyHudCanvas.h"

namespace Brivo {
namespace {

constexpr const char* kPeso = "\xE2\x82\xB1";  // U+20B1

// Missing configuration reads as "flag off", so energy and power behave as enabled until the
// tuning is there.
bool Flag(BOOLEANFLAGS flag) {
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    return configs && configs->CheckFlag(flag);
}

// Accepts null, so a label the scene leaves unset is skipped without a test at each call.
void SetText(engine::Text* text, std::string value) {
    if (text) text->setText(std::move(value));
}

void ShowObject(engine::Component* c, bool visible) {
    if (c) c->gameObject()->SetActive(visible);
}

}  // namespace

engine::Ref<UIController> UIController::instance;

void UIController::Register() {
    engine::RegisterComponent<UIController>("UIController")
        .Field("UIResourceCanvas", &UIController::UIResourceCanvas)
        .Field("TopBarBackground", &UIController::TopBarBackground)
        .Field("CloseButton", &UIController::CloseButton)
        .Field("CoinsHolder", &UIController::CoinsHolder)
        .Field("EnergyHolder", &UIController::EnergyHolder)
        .Field("CharacterTokensHolder", &UIController::CharacterTokensHolder)
        .Field("PowerUpTokensHolder", &UIController::PowerUpTokensHolder)
        .Field("PowerIcon", &UIController::PowerIcon)
        .Field("SettingsButton", &UIController::SettingsButton)
        .Field("PauseButton", &UIController::PauseButton)
        .Field("topLeftCornerShine", &UIController::topLeftCornerShine)
        .Field("topLeftCornerIndicator", &UIController::topLeftCornerIndicator)
        .Field("topLeftCornerIndicatorImage", &UIController::topLeftCornerIndicatorImage)
        .Field("CoinAdd", &UIController::CoinAdd)
        .Field("GameTip", &UIController::GameTip)
        .Field("CoinCountText", &UIController::CoinCountText)
        .Field("EnergyCountText", &UIController::EnergyCountText)
        .Field("EnergyTimerText", &UIController::EnergyTimerText)
        .Field("CharacterTokensCountText", &UIController::CharacterTokensCountText)
        .Field("PowerUpTokensCountText", &UIController::PowerUpTokensCountText)
        .Field("PowerCountText", &UIController::PowerCountText)
        .Field("ConnectedToServerText", &UIController::ConnectedToServerText)
        .Field("GameTipText", &UIController::GameTipText)
        .Field("CoinSprite", &UIController::CoinSprite)
        .Field("StuntSprite", &UIController::StuntSprite)
        .Field("ModelCamera", &UIController::ModelCamera)
        .Field("ModelHandler", &UIController::ModelHandler)
        .Field("coinReceivedCurve", &UIController::coinReceivedCurve)
        .Field("StuntUp", &UIController::StuntUp)
        .Field("powerIconAnimator", &UIController::powerIconAnimator)
        .Field("NotEnoughCoinsTip", &UIController::NotEnoughCoinsTip)
        .Field("AddCoinTip", &UIController::AddCoinTip);
}

void UIController::Awake() {
    // A second controller is logged but still takes over as the instance; the earlier one is not
    // destroyed here.
    if (instance.Get() && instance.Get() != this) Varnel::Log::WriteError("multiple instances of MenuController");
    instance = this;
    // Applied to the root of the hierarchy, not just this object, so everything under the same
    // root survives a scene load.
    engine::SceneObject::DontDestroyOnLoad(transform()->root()->gameObject());
    ResizeToSafeArea(UIResourceCanvas.Get(), true);
    anim = gameObject()->GetComponent<engine::Animator>();
    // Scenes and animations reach these by name.
    RegisterMethod("AddCoin", [this] { AddCoin(); });
    RegisterMethod("UpdateStuntPointsText", [this] { UpdateStuntPointsText(); });
    RegisterMethod("Tween_CoinsReceived", [this] { Tween_CoinsReceived(); });
    RegisterMethod("ResetCurrencyView", [this] { ResetCurrencyView(); });
    RegisterMethod("UpdateMenuItems", [this] { UpdateMenuItems(); });
}

void UIController::OnDestroy() {
    // The tweens are ended with the component so that they do not go on driving it afterwards.
    shineTween.Kill();
    bounceTween.Kill();
}

// Anchors are fractions of the screen. On a height of 2000 with a safe area from y 100 and 1800
// high, the top anchor is 1900 / 2000 = 0.95, and the bottom one, when asked for, 100 / 2000 =
// 0.05.
void UIController::ResizeToSafeArea(LegacyHudCanvas* canvas, bool onlyMaxY) {
    engine::RectTransform* panel = canvas ? canvas->CanvasPanel.Get() : nullptr;
    if (!panel) return;
    const engine::ScreenRect safe = engine::Screen::safeArea();
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // Both sizes are divisors below, so a screen that has no size yet leaves the anchors alone.
    if (w <= 0.0f || h <= 0.0f) return;
    // Starts from the current anchors, so with `onlyMaxY` the other three edges keep their
    // authored values.
    glm::vec2 min = panel->anchorMin(), max = panel->anchorMax();
    max.y = (safe.y + safe.height) / h;
    if (!onlyMaxY) {
        min = {safe.x / w, safe.y / h};
        max.x = (safe.x + safe.width) / w;
    }
    panel->setAnchorMin(min);
    panel->setAnchorMax(max);
}

// --- energy ---

void UIController::UpdateEnergyText() {
    if (Flag(BOOLEANFLAGS::MissionEnergyDisabled)) return;
    DataHandler* data = DataHandler::instance.Get();
    if (!data || !data->getUserData()) return;
    const std::int32_t n = data->GetEnergyAmount(), max = data->MaxEnergy();
    SetText(EnergyCountText.Get(), std::to_string(n) + "/" + std::to_string(max));
    if (engine::Text* timer = EnergyTimerText.Get()) {
        // The timer object is shown only below the maximum: 3/5 shows it, 5/5 hides it. Its old
        // text is cleared at the maximum so that it cannot flash up when the timer is shown again;
        // the countdown itself is written by UpdateEnergyTimerText.
        const bool below = n < max;
        timer->gameObject()->SetActive(below);
        if (!below) timer->setText("");
    }
}

// Keeps the holder and its countdown routine in step: showing starts the routine, hiding stops it.
// With energy disabled by the flag neither is touched, so even a call to hide has no effect.
void UIController::SetEnergyVisible(bool visible) {
    if (Flag(BOOLEANFLAGS::MissionEnergyDisabled)) return;
    ShowObject(EnergyHolder.Get(), visible);
    if (visible) {
        // A valid handle means that a countdown is already running, so showing twice does not
        // start a second one.
        if (!missionTimerRoutine.IsValid()) {
            // The controller is passed as a parameter, not captured. A coroutine copies its
            // parameters into its own frame, but captures stay in the lambda object, which is gone
            // after this statement while the routine still runs.
            missionTimerRoutine = engine::StartRoutine(this, [](UIController* self) -> engine::Routine {
                for (;;) {
                    engine::RectTransform* holder = self->EnergyHolder.Get();
                    // Tests the holder's own switch, so the countdown also ends when other code
                    // turns the holder off, but not when merely a parent is hidden.
                    if (!holder || !holder->gameObject()->activeSelf()) break;
                    self->CalcEnergyRestoreTime();
                    self->UpdateEnergyTimerText(self->GetEnergyRestoreTime());
                    co_await engine::WaitForSecondsRealtime(1.0f);
                }
                // Clearing the handle on a natural end lets the next SetEnergyVisible(true) start
                // a new countdown.
                self->missionTimerRoutine = {};
            }(this));
        }
    } else if (missionTimerRoutine.IsValid()) {
        engine::StopRoutine(this, missionTimerRoutine);
        missionTimerRoutine = {};
    }
}

void UIController::CalcEnergyRestoreTime() {
    DataHandler* data = DataHandler::instance.Get();
    if (!data || !data->getUserData()) return;
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    // The configuration's interval wins; the data handler's own tuning is the fallback.
    const double interval = configs ? static_cast<double>(configs->MissionEnergyRecoveryInterval)
                                    : static_cast<double>(data->tuning.MissionEnergyRecoveryInterval);
    // With an interval of 600 and 450 seconds gone, 150 remain. The result may be negative or very
    // large; GetEnergyRestoreTime brings it into range.
    energyRestoreTime = interval - data->CheckMissionTimer();
}

std::int32_t UIController::GetEnergyRestoreTime() const {
    // Before the recovery clock has started the facade answers the seconds since 0001-01-01:
    // that would not fit, and no countdown runs then anyway.
    const double clamped = std::clamp(energyRestoreTime, 0.0, static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    // The clamp must come before this cast, since converting a double outside the integer's range
    // is undefined. The fraction is dropped: 59.9 becomes 59.
    return static_cast<std::int32_t>(clamped);
}

void UIController::UpdateEnergyTimerText(std::int32_t secondsLeft) {
    if (Flag(BOOLEANFLAGS::MissionEnergyDisabled)) return;
    engine::Text* timer = EnergyTimerText.Get();
    if (!timer) return;
    DataHandler* data = DataHandler::instance.Get();
    const bool below = data && data->getUserData() && data->GetEnergyAmount() < data->MaxEnergy();
    // At 0 seconds the timer stays as long as energy is below the maximum, so it does not vanish
    // just before the refill is counted. It is hidden only when both conditions fail. This branch
    // does not switch the object on; UpdateEnergyText does that.
    if (secondsLeft > 0 || below) {
        timer->setText(Varnel::Tools::returnTimeInMinutesSecondsFormat(secondsLeft));
    } else {
        timer->gameObject()->SetActive(false);
        timer->setText("");
    }
}

// --- coins, tips, power ---

void UIController::UpdateCoinsText(bool animateIcon) {
    // Coins are written only while the corner shows them and is not in the middle of a flip. A
    // skipped call also leaves `currentUICoinValue` at its old amount.
    if (currentTopLeftResource != TopLeftResource::Coins || topLeftResourceFlipOnGoing) return;
    DataHandler* data = DataHandler::instance.Get();
    if (!data || !data->getUserData()) return;
    currentUICoinValue = data->CurrentCoinAmount();
    SetCoinText(currentUICoinValue);
    if (animateIcon) Tween_CoinsReceived();
}

void UIController::SetCoinText(std::int32_t amount) { SetText(CoinCountText.Get(), std::to_string(amount)); }

// The text is set before the object is switched on, so an earlier tip's wording is not shown.
// Nothing here hides the tip again.
void UIController::ShowTip(const std::string& text) {
    SetText(GameTipText.Get(), text);
    engine::SceneObject* tip = GameTip.Get();
    if (!tip) return;
    tip->SetActive(true);
    if (auto* animation = tip->GetComponent<engine::Animation>()) animation->Play();
}

void UIController::AddCoin() { ShowTip(AddCoinTip); }

void UIController::PlayPowerDecreaseAnim() {
    engine::Animator* animator = powerIconAnimator.Get();
    if (animator && animator->gameObject()->activeInHierarchy()) animator->SetTrigger("Play");
}

// Triggers still waiting are cleared first, so a leftover "Play" cannot restart the animation
// after "Reset". An inactive animator gets no "Reset". The count text is found by position as the
// icon's second child, so reordering the children in the scene breaks this.
void UIController::StopPowerDecreaseAnim() {
    engine::Animator* animator = powerIconAnimator.Get();
    if (!animator) return;
    AnimatorExtensions::ResetAllTriggers(animator);
    if (animator->gameObject()->activeInHierarchy()) animator->SetTrigger("Reset");
    // The animation fades the count in; stopped, it stays out of sight.
    if (engine::Transform* second = animator->transform()->GetChild(1))
        if (auto* text = second->gameObject()->GetComponent<engine::Text>()) text->setColor({1, 1, 1, 0});
}

// A negative count is shown as zero: 3 gives "x3", -2 gives "x0". The text is kept in
// `powerCountText` even when the label is missing.
void UIController::UpdatePowerCountText(std::int32_t count) {
    powerCountText = "x" + std::to_string(std::max<std::int32_t>(0, count));
    SetText(PowerCountText.Get(), powerCountText);
}

void UIController::EnableDisableResources(bool enable) { ShowObject(UIResourceCanvas.Get(), enable); }

// Not symmetrical: hiding also hides both token holders, but showing brings back only the energy.
void UIController::SetMenuItemsVisibility(bool visible) {
    SetEnergyVisible(visible);
    if (!visible) {
        ShowObject(CharacterTokensHolder.Get(), false);
        ShowObject(PowerUpTokensHolder.Get(), false);
    }
}

void UIController::SetGameplayItemsVisibility(bool visible) {
    if (Flag(BOOLEANFLAGS::EnableInstakill)) {
        // One hit ends the run: there is no power to count.
        ShowObject(PowerIcon.Get(), false);
    } else {
        // The icon is switched before the animation is stopped, because StopPowerDecreaseAnim
        // sends "Reset" only to an active animator.
        ShowObject(PowerIcon.Get(), visible);
        StopPowerDecreaseAnim();
    }
    // The pause button follows `visible` whichever way the flag is set.
    ShowObject(PauseButton.Get(), visible);
}

// The first argument is ignored; only the close button changes.
void UIController::EnableDisableTopBarBackground(bool, bool enableCloseButton) {
    ShowObject(CloseButton.Get(), enableCloseButton);
}

// Refreshes the coins without the received-coins animation, since nothing was earned.
void UIController::UpdateMenuItems() {
    UpdateCoinsText(false);
    UpdateEnergyText();
}

// The answer depends on the string alone: a peso sign makes it false whatever text object is
// passed.
bool UIController::TextMeshProCanRender(const engine::Text*, const std::string& s) {
    return s.find(kPeso) == std::string::npos;
}

std::string UIController::FilterOrReplaceBadCharacters(const engine::Text*, const std::string& s) {
    std::string out = s;
    const std::string peso = kPeso;
    // The search goes on three bytes later, past the inserted "PHP", so each sign is replaced
    // once. A peso sign followed by 50 becomes "PHP50".
    for (std::size_t at = out.find(peso); at != std::string::npos; at = out.find(peso, at + 3)) out.replace(at, peso.size(), "PHP");
    return out;
}

}  // namespace Brivo
