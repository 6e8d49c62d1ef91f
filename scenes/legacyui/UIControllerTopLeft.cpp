// The top-left counter of the top bar: the flip between coins and stunt points, the stunt points'
// scroll and the icon's shine and bounce.
#include <algorithm>
#include <cmath>

#include "core/logging/Log.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Waits.h"
#include "engine/scene/SceneObject.h"
#include "level/context/RunContext.h"
#include "level/context/RunHost.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteInfo.h"
#include "playerdata/tables/GeneralConfigsAsset.h"
#include "playerdata/data/DataHandler.h"
#include "playerdata/data/RuntimeStatisticsData.h"
#include "scenes/legacyui/UIController.h"

namespace Brivo {
namespace {

constexpr float kHalfTurnSeconds = 0.5f;

// The run's stunt score so far, or 0 while the run's host has no statistics, so callers need no
// check of their own.
std::int32_t RunStuntScore() {
    const RuntimeStatisticsData* stats = RunContext::Current().Host().RuntimeStatistics();
    return stats ? stats->GetValue(Enums::RUNTIMESTAT::StuntScoreGained) : 0;
}

const GeneralConfigsAsset::GameplayUiSettings* UiSettings() {
    const GeneralConfigsAsset* configs = DataHandler::Configs();
    return configs ? &configs->gameplayUiSettings : nullptr;
}

}  // namespace

// Runs from 0 up to 1 at the middle and back to 0. Used as an ease, it carries a tween to its
// target at half time and back to its starting value at the end.
engine::AnimationCurve UIController::DefaultBounceCurve() {
    return engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
}

// Runs the timer only while it is above 0. The flip it triggers sets the timer to -1, so one
// countdown asks for one flip.
void UIController::Update() {
    if (automaticResourceFlipTimer <= 0.0f) return;
    automaticResourceFlipTimer -= engine::Time::deltaTime();
    if (automaticResourceFlipTimer <= 0.0f) Tween_FlipTopLeftResource(TopLeftResource::Coins);
}

// Looks up the amount that belongs to the target and hands it to the overload below. Coins count
// as 0 until the user data exists.
void UIController::Tween_FlipTopLeftResource(TopLeftResource target) {
    switch (target) {
        case TopLeftResource::Stunts: Tween_FlipTopLeftResource(target, RunStuntScore()); return;
        case TopLeftResource::Coins: {
            DataHandler* data = DataHandler::instance.Get();
            Tween_FlipTopLeftResource(target, data && data->getUserData() ? data->CurrentCoinAmount() : 0);
            return;
        }
    }
    // Both enumerators return above, so only a value cast from outside the enum gets here; the
    // counter then stays as it is.
    Varnel::Log::WriteError("Unhandled topLeftResource");
}

void UIController::Tween_FlipTopLeftResource(TopLeftResource target, std::int32_t amount) {
    // The bounce drives the scale of the same indicator that the flip mirrors. Left running, it
    // would overwrite the mirrored scale halfway through.
    bounceTween.Kill();
    automaticResourceFlipTimer = -1.0f;
    // A flip under way shows this amount at its middle.
    resourceTargetAmountAfterFlip = amount;
    if (target == currentTopLeftResource || topLeftResourceFlipOnGoing) return;
    // Set before the turn starts: without an indicator both halves run inside the call below, and
    // OnFlipDone has already cleared the flag when it returns. Setting it afterwards would block
    // every later flip.
    topLeftResourceFlipOnGoing = true;
    TurnIndicator(90.0f, &UIController::SwapTopLeftResourceSprite);
}

// Turns the indicator to toY degrees about its vertical axis, then calls done. A flip chains two
// of these: 0 to 90 ending in SwapTopLeftResourceSprite, then 90 to 180 ending in OnFlipDone, one
// second in all.
void UIController::TurnIndicator(float toY, void (UIController::*done)()) {
    engine::SceneObject* indicator = topLeftCornerIndicator.Get();
    if (!indicator) {
        // Nothing to turn: the flip completes at once rather than staying under way for ever.
        (this->*done)();
        return;
    }
    // The tween can outlive this component, so the callback holds a Ref and looks it up again
    // instead of using a raw this.
    engine::Ref<UIController> self = this;
    engine::Tweens::LocalEulerAngles(indicator->transform(), {0.0f, toY, 0.0f}, kHalfTurnSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, done] {
            if (UIController* bar = self.Get()) (bar->*done)();
        });
}

// Runs at the middle of a flip, when the indicator stands edge-on at 90 degrees and the change of
// sprite can't be seen. currentTopLeftResource changes only here, so during the first half it
// still names the old resource.
void UIController::SwapTopLeftResourceSprite() {
    const bool toStunts = currentTopLeftResource == TopLeftResource::Coins;
    currentTopLeftResource = toStunts ? TopLeftResource::Stunts : TopLeftResource::Coins;
    if (engine::SceneObject* image = topLeftCornerIndicatorImage.Get())
        if (auto* img = image->GetComponent<engine::Image>())
            img->setSprite(engine::SpriteInfo::FromKey(toStunts ? StuntSprite : CoinSprite));
    if (engine::SceneObject* indicator = topLeftCornerIndicator.Get()) {
        // Mirrored for the second half turn, so the face reads the right way round.
        indicator->transform()->setLocalScale({-1.0f, 1.0f, 1.0f});
        indicator->transform()->setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    }
    SetCoinText(resourceTargetAmountAfterFlip);
    TurnIndicator(180.0f, &UIController::OnFlipDone);
}

// A mirrored face turned by 180 degrees looks the same as an unmirrored one at 0, so this reset
// isn't visible and the next flip can start from 0 again.
void UIController::OnFlipDone() {
    topLeftResourceFlipOnGoing = false;
    if (engine::SceneObject* indicator = topLeftCornerIndicator.Get()) {
        indicator->transform()->setLocalScale(glm::vec3(1.0f));
        indicator->transform()->setLocalEulerAngles(glm::vec3(0.0f));
    }
}

float UIController::StuntScrollDuration(std::int32_t previous, std::int32_t next) {
    const auto* ui = UiSettings();
    const float d = ui ? ui->stuntScoreScrollDuration : 0.0f;
    if (ui && ui->fixedStuntScoreDuration) return d;
    // No rate to scroll at: the new value shows at once.
    if (d <= 0.0f || next <= 0) return 0.0f;
    const float added = static_cast<float>(next - previous);
    return std::min(d, added / (static_cast<float>(next) / d));
}

void UIController::UpdateStuntPointsText() {
    if (currentTopLeftResource != TopLeftResource::Stunts || topLeftResourceFlipOnGoing) return;
    // currentUIStuntPointsValue already holds the target of the scroll being stopped. A gain in
    // mid-scroll therefore jumps to that target and counts on from there, and two routines never
    // write the text at once.
    if (stuntPointsScroll.IsValid()) engine::StopRoutine(this, stuntPointsScroll);
    SetCoinText(currentUIStuntPointsValue);
    // The component is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension.
    stuntPointsScroll = engine::StartRoutine(this, [](UIController* self) -> engine::Routine {
        const std::int32_t previous = self->currentUIStuntPointsValue;
        const std::int32_t next = RunStuntScore();
        self->currentUIStuntPointsValue = next;
        const std::int32_t added = next - previous;
        const float duration = StuntScrollDuration(previous, next);
        if (duration > 0.0f && added >= 1) {
            for (float elapsed = 0.0f; elapsed < duration; elapsed += engine::Time::deltaTime()) {
                // Rounded up, so from 100 to 400 the halfway frame shows 250. A scroll from 0
                // begins with 1 instead of 0.
                const double shown =
                    std::ceil(std::min(elapsed / duration, 1.0f) * static_cast<double>(added) + previous);
                self->SetCoinText(shown == 0.0 ? 1 : static_cast<std::int32_t>(shown));
                co_await nullptr;
            }
        }
        // The loop ends before the full duration is drawn, so the exact value is written here. It
        // also covers the case where nothing scrolls.
        self->SetCoinText(next);
        co_await engine::WaitForSeconds(1.0f);
        self->stuntPointsScroll = {};
        self->Tween_FlipTopLeftResource(TopLeftResource::Coins);
    }(this));
    Tween_StuntPointsReceived();
    const auto* ui = UiSettings();
    // A second way back to coins, should the routine not get there. With 2 seconds configured it
    // fires after 4, while the routine flips after 3 at most, and that flip cancels this timer.
    automaticResourceFlipTimer = (ui ? ui->stuntScoreScrollDuration : 0.0f) + 2.0f;
}

void UIController::Tween_StuntPointsReceived() {
    engine::SceneObject* shine = topLeftCornerShine.Get();
    if (!shine) return;
    shineTween.Kill();
    engine::Transform* t = shine->transform();
    // The shine grows during the first half second, turns once over three seconds and shrinks away
    // between 2.0 and 2.5, so the end of the turn is not seen.
    shineTween = engine::Tweens::NewSequence();
    shineTween.Append(engine::Tweens::LocalScale(t, glm::vec3(1.0f), 0.5f))
        .Insert(0.0f, engine::Tweens::LocalEulerAngles(t, {0.0f, 0.0f, 360.0f}, 3.0f).SetEase(engine::Ease::Linear))
        .Insert(2.0f, engine::Tweens::LocalScale(t, glm::vec3(0.0f), 0.5f));
}

void UIController::Tween_CoinsReceived() {
    bounceTween.Kill();
    engine::SceneObject* indicator = topLeftCornerIndicator.Get();
    if (!indicator) return;
    // A killed bounce can leave the icon half squashed. As the curve returns to the starting
    // scale, the new bounce has to start from 1 or the distortion would stay.
    indicator->transform()->setLocalScale(glm::vec3(1.0f));
    bounceTween = engine::Tweens::LocalScale(indicator->transform(), {0.8f, 1.2f, 1.0f}, 1.0f).SetEase(coinReceivedCurve);
}

// Puts the counter back to coins at once, without a flip. The scroll is stopped first, since it
// would otherwise go on writing stunt points over the coins.
void UIController::ResetCurrencyView() {
    if (stuntPointsScroll.IsValid()) engine::StopRoutine(this, stuntPointsScroll);
    stuntPointsScroll = {};
    if (engine::SceneObject* image = topLeftCornerIndicatorImage.Get())
        if (auto* img = image->GetComponent<engine::Image>()) img->setSprite(engine::SpriteInfo::FromKey(CoinSprite));
    if (engine::SceneObject* indicator = topLeftCornerIndicator.Get()) {
        indicator->transform()->setLocalScale(glm::vec3(1.0f));
        indicator->transform()->setLocalEulerAngles(glm::vec3(0.0f));
    }
    if (engine::SceneObject* shine = topLeftCornerShine.Get()) shine->transform()->setLocalScale(glm::vec3(0.0f));
    currentTopLeftResource = TopLeftResource::Coins;
    currentUICoinValue = 0;
    currentUIStuntPointsValue = 0;
    UpdateCoinsText(false);
    topLeftResourceFlipOnGoing = false;
    automaticResourceFlipTimer = -1.0f;
}

}  // namespace Brivo
